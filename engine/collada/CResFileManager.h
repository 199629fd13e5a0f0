#ifndef VDR_C_RES_FILE_MANAGER_H_INCLUDED
#define VDR_C_RES_FILE_MANAGER_H_INCLUDED

#include "CResFile.h"
#include "IReferenceCounted.h"
#include "vdrMap.h"
#include "vdrString.h"

namespace vdr
{

class VideruroDevice;

namespace io
{
class IFileSystem;
}

namespace collada
{

//! The scene-file cache: every ".bdae" file is loaded once, relocated,
//! post-processed (index fix-ups, texture binding) and kept under its name
//! until unloaded. The engine device makes it first and drops it last. No
//! operation throws: a file that cannot be loaded gives null and a log line.
class CResFileManager : public IReferenceCounted
{
public:
    //! Results of unload.
    enum
    {
        UNLOADED = 0,
        UNLOADED_BY_FORCE = 1,
        STILL_HELD = 2,
        NOT_CACHED = 3
    };

    //! Not used by any caller; a load that asks for one does nothing.
    typedef void (*LoadCallback)(const c8* name, SCollada* root);

    //! An empty cache with the auto-unload flag set; it becomes s_Inst.
    explicit CResFileManager(VideruroDevice* device);
    ~CResFileManager() override;

    //! The file cached under the name; on a miss, and when loadIfMissing is
    //! set, the file opened under that name through the file system, loaded
    //! streamed and cached.
    CResFile* get(const c8* name, bool loadIfMissing);
    //! Null when skip is set, else get(name, true). The callback is not called.
    CResFile* load(const c8* name, bool skip, LoadCallback callback);

    //! The file cached under the open file's absolute path; on a miss, and
    //! when loadIfMissing is set, loaded from the open file, in place when
    //! asked and the file is all in memory, else streamed.
    CResFile* get(io::IReadFile* file, bool loadIfMissing, bool inPlace);
    //! Null when skip is set, else get(file, true, inPlace).
    CResFile* load(io::IReadFile* file, bool skip, LoadCallback callback, bool inPlace);

    //! get(name, loadIfMissing) with the working directory at the folder of
    //! the given file's name for the duration.
    CResFile* get(CResFile* file, const c8* name, bool loadIfMissing);

    //! Unloads the file cached under the name, or the one with that root
    //! record: UNLOADED when only the cache held it, UNLOADED_BY_FORCE when
    //! others still hold it and force is set, STILL_HELD (nothing changes)
    //! when they do and it is not, NOT_CACHED for no such file.
    s32 unload(const c8* name, bool force);
    s32 unload(const SCollada* root, bool force);

    //! Unloads every file without force, in name order; returns how many went
    //! with UNLOADED.
    s32 unloadAll();

    //! The post-load pass: version check, index fix-ups, track operations,
    //! texture binding; or, for records processed before, the re-binding
    //! pass. 0 on success, -1 when the file is refused.
    s32 postLoadProcess(CResFile* file, io::IReadFile* openFile);

    //! Binds the textures of a file whose records were processed before,
    //! looking each name up beside the file first.
    void updateExternalResources(CResFile* file, io::IReadFile* openFile);

    VideruroDevice* getDevice() const { return Device; }
    bool getAutoUnload() const { return AutoUnload; }

    //! The cache in force, null when there is none.
    static CResFileManager* s_Inst;

private:
    typedef core::map<core::stringc, CResFile*> FileMap;

    io::IFileSystem* getFileSystem() const;
    //! Makes, caches and post-processes the file, or unloads it again and
    //! gives null; postLoadFile is the open file the post-load pass may ask
    //! for external buffers.
    CResFile* loadFrom(const core::stringc& key, io::IReadFile* file, bool inPlace, io::IReadFile* postLoadFile);
    s32 unload(FileMap::Node* entry, bool force);
    video::ITexture* findTexture(const c8* name, io::IReadFile* openFile);
    video::ITexture* findExternalTexture(const c8* name, const c8* memoryName, io::IReadFile* openFile);
    bool fixUp(CResFile* file, io::IReadFile* openFile);

    FileMap Files;
    VideruroDevice* Device;

public:
    //! While set, a database handle that goes unloads its file when only the
    //! cache still holds it, and the release of a file's textures removes
    //! those only the driver still holds. Every load clears it for its
    //! duration. Read, cleared and restored directly by its users.
    bool AutoUnload;
};

} // namespace collada
} // namespace vdr

#endif
