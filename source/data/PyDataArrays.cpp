/*
 * Loads the binary tables in two phases that share readFile and reloadData, told apart by
 * m_constructing. During construction a file that opens only has its name queued; afterwards
 * load() walks that queue and postLoad() the deferred list, one entry a call. Each file read is
 * copied to memory and passed through the readers registered under its name, in registration
 * order. The finalizers run when the loader is destroyed.
 */
#include "PyDataArrays.h"

#include <cstdio>

#include "Arrays.h"
#include "app/FileSystemSDL.h"
#include "app/Logs.h"
#include "app/MemoryStream.h"

namespace
{
// The table files, in the order in which they are queued, with the fixed line
// printed when one is missing at start.
struct TableFile
{
    const char* name;
    const char* missing;
};

const TableFile TABLE_FILES[] = {
    {"Playbook2_pyarray.bin", "[PyData Arrays] : ERROR LOADING \"Playbook2_pyarray.bin\""},
    {"Menu_pyarray.bin", "[PyData Arrays] : ERROR LOADING \"Menu_pyarray.bin\""},
    {"Gameplay_pyarray.bin", "[PyData Arrays] : ERROR LOADING \"Gameplay_pyarray.bin\""},
    {"Schedule_pyarray.bin", "[PyData Arrays] : ERROR LOADING \"Schedule_pyarray.bin\""},
    {"Stats_pyarray.bin", "[PyData Arrays] : ERROR LOADING \"Stats_pyarray.bin\""},
    {"Playbook_pyarray.bin", "[PyData Arrays] : ERROR LOADING \"Playbook_pyarray.bin\""},
    {"Res_pyarray.bin", "[PyData Arrays] : ERROR LOADING \"Res_pyarray.bin\""},
};

template <class Table>
void registerTable(PyDataArrays& loader, const char* file)
{
    // Each table type supplies a static read and finalize, which are stored as plain function
    // pointers.
    loader.addFuncsForFile(file, &Table::read, &Table::finalize);
}
} // namespace

PyDataArrays::PyDataArrays(DataReloaderManager* manager, void (*onFileLoaded)(), FileSystemBase* files)
    : m_manager(manager), m_onFileLoaded(onFileLoaded), m_queueCursor(0), m_constructing(true), m_postLoadCursor(0),
      m_files(files), m_ownFiles(nullptr)
{
    // m_ownFiles stays null when the caller supplies a file system, so the destructor deletes only
    // one created here.
    if (!m_files)
        m_files = m_ownFiles = new FileSystemSDL();

    // Registration order within a file must match the order of the tables in it, because the
    // readers take their bytes one after another from a single stream.
    registerTable<Arrays::BasicFormationInfoArray>(*this, "Playbook2_pyarray.bin");
    registerTable<Arrays::ComputerFormationAllowPerDifficultyLevel>(*this, "Playbook2_pyarray.bin");
    registerTable<Arrays::Bouttons>(*this, "Menu_pyarray.bin");
    registerTable<Arrays::AnimationStances>(*this, "Gameplay_pyarray.bin");
    registerTable<Arrays::CameraModes>(*this, "Gameplay_pyarray.bin");
    registerTable<Arrays::PathsColor>(*this, "Gameplay_pyarray.bin");
    registerTable<Arrays::PlayerNumbersInfo>(*this, "Gameplay_pyarray.bin");
    registerTable<Arrays::ListMatch>(*this, "Schedule_pyarray.bin");
    registerTable<Arrays::schedule>(*this, "Schedule_pyarray.bin");
    for (const Arrays::Roster& r : Arrays::RostersInFileOrder)
        addFuncsForFile("Stats_pyarray.bin", r.read, r.finalize);
    registerTable<Arrays::FormationInfoArray>(*this, "Playbook_pyarray.bin");
    registerTable<Arrays::Playbook>(*this, "Playbook_pyarray.bin");

    // A file that does not open is reported here and never enters the queue, so load() does not
    // try it again.
    for (const TableFile& f : TABLE_FILES)
        if (!readFile(f.name))
            Logs::info(f.missing);

    m_queueCursor = 0;
    m_constructing = false;
}

PyDataArrays::~PyDataArrays()
{
    // This covers every registered table, whether or not its file was ever read, so each finalize
    // has to cope with a table that was never filled.
    for (const auto& file : m_registry)
        for (const _Funcs& f : file.second)
            f.finalize();
    delete m_ownFiles;
}

void PyDataArrays::addFuncsForFile(const char* name, bool (*read)(IStreamBase*), void (*finalize)())
{
    auto it = m_registry.find(name);
    if (it == m_registry.end()) {
        Logs::infof("[PyData Arrays] : Registering \"%s\"", name);
        it = m_registry.emplace(name, std::vector<_Funcs>()).first;
    }
    it->second.push_back({read, finalize});
}

void PyDataArrays::addPostLoadFile(const char* name)
{
    // After the rewind the next postLoad() starts from the first deferred name again, including
    // files it has already read. A name added twice is read twice.
    m_postLoad.emplace_back(name);
    m_postLoadCursor = 0;
}

bool PyDataArrays::isPostLoadFile(const char* name) const
{
    for (const std::string& deferred : m_postLoad)
        if (deferred == name)
            return true;
    return false;
}

bool PyDataArrays::readFile(const char* name)
{
    IFileStream* stream = m_files->openResource(name);
    if (!stream)
        return false;
    if (m_constructing) {
        // Only queued: the file's presence is all that counts here.
        reloadData(stream, name);
        m_files->closeFile(stream);
        return true;
    }
    // Tables are read a field at a time: from memory, not through the file.
    MemoryStream bytes(MemoryStream::readRest(stream));
    // The file can be closed before the tables are read because the bytes were already taken from
    // it.
    m_files->closeFile(stream);
    reloadData(&bytes, name);
    return true;
}

int PyDataArrays::load()
{
    if (m_queueCursor >= m_queue.size())
        return 1;
    const std::string& name = m_queue[m_queueCursor];
    // The deferred test comes first, so such a file is not even opened here. It still uses up one
    // call, as does a file that fails: seven queued names give seven returns of 0, then 1.
    if (!isPostLoadFile(name.c_str()) && !readFile(name.c_str()))
        Logs::infof("[PyData Arrays] : ERROR LOADING \"%s\"", name.c_str());
    ++m_queueCursor;
    return 0;
}

int PyDataArrays::postLoad()
{
    if (m_postLoadCursor >= m_postLoad.size())
        return 1;
    const std::string& name = m_postLoad[m_postLoadCursor];
    // A file read says so in its own "Loading" line, a failure in the error
    // line; nothing else is printed, so that no line reads as a fault when
    // the read went well.
    if (!readFile(name.c_str()))
        Logs::infof("[PyData Arrays] : ERROR LOADING \"%s\"", name.c_str());
    ++m_postLoadCursor;
    return 0;
}

void PyDataArrays::reloadData(IStreamBase* stream, const char* name)
{
    // The stream is left untouched at this stage; only the name is kept.
    if (m_constructing) {
        m_queue.emplace_back(name);
        return;
    }
    const auto it = m_registry.find(name);
    // A file with no registered table, such as Res_pyarray.bin, ends here without a log line or
    // the callback.
    if (it == m_registry.end())
        return;
    Logs::infof("[PyData Arrays] : Loading \"%s\"", name);
    char text[160];
    bool complete = true;
    for (const _Funcs& f : it->second) {
        if (!f.read(stream)) {
            complete = false;
            // The next table would start at an unknown position, so the rest are skipped. Tables
            // read before this one keep their data.
            break;
        }
    }
    if (!complete) {
        std::snprintf(text, sizeof text, "[PyData Arrays] : \"%s\" ends before its tables are complete", name);
        Logs::warning(text);
    } else if (stream->tell() < stream->size()) {
        // Leftover bytes suggest that the file and the registered readers disagree on the layout:
        // size 100 with the position at 96 reports 4 bytes.
        std::snprintf(text, sizeof text, "[PyData Arrays] : \"%s\" holds %llu bytes after its tables", name,
                      static_cast<unsigned long long>(stream->size() - stream->tell()));
        Logs::warning(text);
    }
    if (m_onFileLoaded)
        m_onFileLoaded();
}
