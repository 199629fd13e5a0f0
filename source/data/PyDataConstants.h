#ifndef QBX_PY_DATA_CONSTANTS_H_INCLUDED
#define QBX_PY_DATA_CONSTANTS_H_INCLUDED

#include <cstdint>
#include <map>
#include <string>

#include "IDataReloader.h"

class DataReloaderManager;
class FileSystemBase;

//! Named integer constants from the "*_pycst.bin" files, by group and name.
//! File: a 32-bit group count; per group its name (32-bit length and text), a
//! 32-bit constant count and per constant its name and a 32-bit signed value.
class PyDataConstants : public IDataReloader
{
public:
    //! Reads every constant file at once. Files open through the given file
    //! system; with null, through a FileSystemSDL of its own.
    PyDataConstants(DataReloaderManager* manager, void (*onFileLoaded)(), FileSystemBase* files = nullptr);
    ~PyDataConstants() override;

    PyDataConstants(const PyDataConstants&) = delete;
    PyDataConstants& operator=(const PyDataConstants&) = delete;

    //! Adds the file's constants; a later value replaces an earlier one. A
    //! name of 256 characters or more ends the reading of the file.
    void reloadData(IStreamBase* stream, const char* name) override;

    using Groups = std::map<std::string, std::map<std::string, int32_t>>;
    //! Adds the constants of one file to groups; false when the file ends
    //! inside a record (what was read before stays).
    static bool readConstants(IStreamBase* stream, Groups& groups);

    //! The value, or 0 when the group or the constant is missing.
    int32_t getConstant(const char* group, const char* name) const;

private:
    Groups m_groups;
    // Kept for the reloader registry, which watches nothing yet.
    [[maybe_unused]] DataReloaderManager* m_manager;
    void (*m_onFileLoaded)();
};

#endif
