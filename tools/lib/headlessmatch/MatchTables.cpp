/*
 * Turns a table description into filled static arrays by writing binary tables to a temporary
 * folder and pointing the loader at it. LoadProject wraps this in a once-per-process call, while
 * LoadDescription loads anew each time.
 */
#include "MatchTables.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/program/AppPath.h"
#include "lib/qbxdata_writer/Description.h"
#include "data/PyDataArrays.h"
#include "lib/qbxdata_writer/TableWriter.h"

namespace
{
// The loader owns the tables' contents. It is never destroyed at exit: the
// static arrays it would finalize may already be gone by then.
PyDataArrays* s_loader = nullptr;
} // namespace

namespace MatchTables
{
bool LoadDescription(const std::string& path, std::string& error)
{
    qbxdata::Tables tables;
    if (!qbxdata::loadDescription(path, tables, error))
        return false;
    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/qbx-matchsim-XXXXXX";
    if (!mkdtemp(tmpl)) {
        error = "cannot make a temporary folder";
        return false;
    }
    const std::string dir = std::string(tmpl) + "/";
    bool ok = qbxdata::writeTables(tables, dir, error);
    if (ok) {
        char saved[APP_PATH_SIZE];
        // The loader finds its files through the global path, so the path is swapped for the load
        // and then put back.
        std::memcpy(saved, g_appPath, sizeof saved);
        SetAppPath(dir.c_str());
        // The old loader goes only after the new files are written; a failed description leaves
        // the loaded tables in place.
        delete s_loader;
        s_loader = new PyDataArrays(nullptr, nullptr);
        s_loader->addPostLoadFile("Playbook_pyarray.bin");
        s_loader->addPostLoadFile("Stats_pyarray.bin");
        while (s_loader->load() == 0) {
        }
        while (s_loader->postLoad() == 0) {
        }
        std::memcpy(g_appPath, saved, sizeof saved);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return ok;
}

std::vector<std::string> ProjectFiles()
{
    return {QBX_TABLES_DESCRIPTION, std::string(QBX_MATCH_DATA_DIR) + "/match/clips.txt"};
}

bool LoadProject(std::string& error)
{
    // Declared before s_ok, whose initializer fills it. Tables replaced later through
    // LoadDescription are not loaded back by this call.
    static std::string s_error;
    static const bool s_ok = LoadDescription(QBX_TABLES_DESCRIPTION, s_error);
    error = s_error;
    return s_ok;
}
} // namespace MatchTables
