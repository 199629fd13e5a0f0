#ifndef QBX_DATA_RELOADER_MANAGER_H_INCLUDED
#define QBX_DATA_RELOADER_MANAGER_H_INCLUDED

#include <string>
#include <vector>

class IDataReloader;

//! The registry through which data files would be watched and reloaded while
//! the game runs. Registering and checking do nothing: the list stays empty.
class DataReloaderManager
{
public:
    //! A watched pair of files.
    struct _MonitoredFiles
    {
        std::string first;
        std::string second;
    };

    DataReloaderManager();
    virtual ~DataReloaderManager();

    DataReloaderManager(const DataReloaderManager&) = delete;
    DataReloaderManager& operator=(const DataReloaderManager&) = delete;

    void monitorFiles(const char* name, const char* second, IDataReloader* reloader);
    //! Called once per frame after start-up loading.
    void checkFiles();

private:
    std::vector<_MonitoredFiles*> m_files;
};

#endif
