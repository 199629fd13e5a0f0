/*
 * Owns the watched entries as raw pointers and deletes them on destruction; monitorFiles and
 * checkFiles do nothing.
 */
#include "DataReloaderManager.h"

DataReloaderManager::DataReloaderManager() {}

DataReloaderManager::~DataReloaderManager()
{
    for (_MonitoredFiles* f : m_files)
        delete f;
}

void DataReloaderManager::monitorFiles(const char*, const char*, IDataReloader*) {}

void DataReloaderManager::checkFiles() {}
