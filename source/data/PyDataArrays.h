#ifndef QBX_PY_DATA_ARRAYS_H_INCLUDED
#define QBX_PY_DATA_ARRAYS_H_INCLUDED

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "IDataReloader.h"

class DataReloaderManager;
class FileSystemBase;

//! The table loader. It registers the reader of every table under its file,
//! queues the table files that exist, and reads them one per load() call so
//! that the start-up loader can draw a frame between files. Deferred files are
//! skipped by load() and read one per postLoad() call, on the front-end loader
//! thread; the caller must not touch the loader from two threads at once.
class PyDataArrays : public IDataReloader
{
public:
    //! The pair registered for one table.
    struct _Funcs
    {
        bool (*read)(IStreamBase*);
        void (*finalize)();
    };

    //! Registers every table and queues the files that open. Files open
    //! through the given file system; with null, through a FileSystemSDL of
    //! the loader's own (both open beside g_appPath).
    PyDataArrays(DataReloaderManager* manager, void (*onFileLoaded)(), FileSystemBase* files = nullptr);
    //! Finalizes every registered table.
    ~PyDataArrays() override;

    PyDataArrays(const PyDataArrays&) = delete;
    PyDataArrays& operator=(const PyDataArrays&) = delete;

    void addFuncsForFile(const char* name, bool (*read)(IStreamBase*), void (*finalize)());
    //! Defers the file to postLoad() and rewinds the deferred list.
    void addPostLoadFile(const char* name);
    bool isPostLoadFile(const char* name) const;

    //! Handles the next queue entry: 0 after one entry, 1 when the queue is done.
    int load();
    //! Reads the next deferred file: 0 after one file, 1 when none is left.
    int postLoad();

    void reloadData(IStreamBase* stream, const char* name) override;

private:
    //! Opens the file, hands it to reloadData and closes it; false when it does not open.
    bool readFile(const char* name);

    std::map<std::string, std::vector<_Funcs>> m_registry;
    // Kept for the reloader registry, which watches nothing yet.
    [[maybe_unused]] DataReloaderManager* m_manager;
    void (*m_onFileLoaded)();
    std::vector<std::string> m_queue;
    std::size_t m_queueCursor;
    bool m_constructing;
    std::vector<std::string> m_postLoad;
    std::size_t m_postLoadCursor;
    FileSystemBase* m_files;
    FileSystemBase* m_ownFiles;
};

#endif
