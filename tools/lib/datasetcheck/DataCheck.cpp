/*
 * Checks a data folder against the list of files the game names. checkFolder expands each
 * DataFiles entry to file names and hands those not held open to checkFile, which reads the bytes,
 * picks a check by the entry's kind and gives back one reason, or an empty string for no fault.
 * Table faults are gathered once and picture verdicts kept for the whole run. Meanwhile the global
 * g_appPath names the checked folder, so two runs must not overlap. readOpenList reads a set of
 * open patterns from a text file.
 */
#include "DataCheck.h"
#include "FileChecks.h"

#include "app/program/AppPath.h"
#include "lib/toolcli/CommandLine.h"
#include "MovieButtons.h"
#include "data/PyDataArrays.h"
#include "lib/qbxdata_writer/TableCheck.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace datacheck
{
//! A file's bytes; false for none, and for a folder or a device (which the
//! stream opens, and whose size it gives as anything).
bool readAll(const std::string& path, std::vector<uint8_t>& bytes)
{
    struct stat s;
    if (stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode))
        return false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    // The stream was opened at its end, so the position is the file's size.
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    // An empty file counts as read, without asking the stream for anything.
    return size == 0 || static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

//! Why readAll took nothing of the path.
std::string notRead(const std::string& path)
{
    struct stat s;
    if (stat(path.c_str(), &s) != 0)
        return "missing";
    return S_ISDIR(s.st_mode) ? "is a folder, not a file" : S_ISREG(s.st_mode) ? "cannot be read" : "is no file";
}

namespace
{
using DataFiles::Kind;

std::string checkFile(const std::string& folder, const std::string& name, const DataFiles::Entry& entry,
                      const std::vector<std::string>& tableFaults, PictureVerdicts& pictures)
{
    const Kind kind = entry.kind;
    std::vector<uint8_t> bytes;
    if (!readAll(folder + name, bytes))
        return notRead(folder + name);
    switch (kind) {
    // Only the first line that mentions the file is given. For a file "a.x", the line "a.x: bad
    // row" becomes "bad row"; a line naming it further on stays whole.
    case Kind::Table:
        // The check's lines begin with their file, which the report names.
        for (const std::string& f : tableFaults)
            if (f.find(name) != std::string::npos)
                return f.rfind(name + ": ", 0) == 0 ? f.substr(name.size() + 2) : f;
        return "";
    case Kind::Sprite:
        return checkSprite(folder, bytes, entry.pattern);
    case Kind::Picture: {
        // Equal bytes under several names are checked once. The extension is part of the key
        // because it selects the decoder; the size check depends on the pattern, so it stays
        // outside the stored verdict.
        const auto key = std::make_pair(name.compare(name.size() - 4, 4, ".png") == 0, bytes);
        auto known = pictures.find(key);
        if (known == pictures.end())
            known = pictures.emplace(key, checkPicture(name, bytes)).first;
        return known->second.why.empty() ? checkPictureSize(known->second, entry.pattern) : known->second.why;
    }
    case Kind::Strings:
        return checkSheet(name);
    case Kind::Constants:
        return checkConstants(name);
    case Kind::Scene:
        return checkScene(folder, name, entry.pattern, bytes);
    case Kind::Font:
        return checkFont(name, bytes);
    case Kind::Text:
        return bytes.empty() ? "empty" : datacheck::checkTemplate(bytes);
    case Kind::Movie:
        return checkMovie(folder, name, bytes);
    case Kind::Sound:
    case Kind::ResourceList:
        return bytes.empty() && kind != Kind::ResourceList ? "empty" : "";
    }
    return "";
}
} // namespace

Report checkFolder(const std::string& folder, const std::set<std::string>& openPatterns)
{
    Report report;
    // The game's readers open their files under g_appPath.
    char saved[APP_PATH_SIZE];
    // The path is copied back at the end; a return added in between would leave the process on the
    // checked folder.
    std::memcpy(saved, g_appPath, sizeof saved);
    SetAppPath(folder.c_str());
    const std::vector<std::string> tableFaults = qbxdata::checkTables(folder);
    PictureVerdicts pictures;
    // The rosters, for the names formed from the players.
    PyDataArrays tables(nullptr, nullptr);
    // Calls load until it gives something other than 0; that last value is not looked at.
    while (tables.load() == 0) {
    }
    std::size_t count = 0;
    const DataFiles::Entry* entries = DataFiles::entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        const DataFiles::Entry& e = entries[i];
        const bool open = openPatterns.count(e.pattern) != 0;
        for (const std::string& name : DataFiles::expand(e)) {
            if (open) {
                report.open.push_back(name + " (" + e.pattern + ", " + e.site + ")");
                continue;
            }
            // Counts faulty and missing files too, but not open ones.
            ++report.checked;
            const std::string why = checkFile(folder, name, e, tableFaults, pictures);
            // The sound and movie button checks run only on a file that passed its own check.
            if (!why.empty())
                report.faults.push_back(name + ": " + why + " (" + e.pattern + ", " + e.site + ")");
            else if (e.kind == Kind::ResourceList)
                checkSounds(folder, e, report);
            else if (e.kind == Kind::Movie && name.size() > 4 && name.compare(name.size() - 4, 4, ".swf") == 0)
                for (const std::string& f : CheckMovieButtons(folder, name))
                    report.faults.push_back(name + ": " + f + " (" + e.pattern + ", " + e.site + ")");
        }
    }
    checkMatchTouchSizes(folder, report);
    std::memcpy(g_appPath, saved, sizeof saved);
    return report;
}

bool readOpenList(const std::string& file, std::set<std::string>& patterns, std::string& error)
{
    std::string text;
    if (!cli::readInput(file, text, error))
        return false;
    std::istringstream in(text);
    std::string line;
    // n also counts blank and comment lines, so the error names the line as an editor shows it.
    for (int n = 1; std::getline(in, line); ++n) {
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        const std::size_t b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos)
            continue;
        // "  ab # x" is cut to "  ab "; b is 2 and the last kept character is at 3, so 3 + 1 - 2 =
        // 2 characters remain: "ab".
        line = line.substr(b, line.find_last_not_of(" \t\r") + 1 - b);
        if (!DataFiles::find(line.c_str())) {
            error = file + ":" + std::to_string(n) + ": \"" + cli::shown(line) + "\" is no name of the game's list";
            return false;
        }
        // Adds to what the caller's set holds; after a failure the patterns of earlier lines
        // remain in it.
        patterns.insert(line);
    }
    return true;
}
} // namespace datacheck
