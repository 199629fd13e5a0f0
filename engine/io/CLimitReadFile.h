#ifndef VDR_C_LIMIT_READ_FILE_H_INCLUDED
#define VDR_C_LIMIT_READ_FILE_H_INCLUDED

#include "IReadFile.h"
#include "vdrString.h"

namespace vdr
{
namespace io
{

//! A window of fixed size onto another file, starting where that file stood
//! when the window was made. It keeps no position of its own: windows and the
//! underlying file's other users share the underlying position.
class CLimitReadFile : public IReadFile
{
public:
    CLimitReadFile(IReadFile* alreadyOpenedFile, s32 areaSize, const c8* name);
    ~CLimitReadFile() override;

    s32 read(void* buffer, u32 sizeToRead) override;
    bool seek(s32 finalPos, bool relativeMovement = false) override;
    s32 getSize() const override;
    s32 getPos() const override;
    const c8* getFileName() const override;

private:
    core::stringc Filename;
    s32 AreaSize;
    s32 AreaStart;
    s32 AreaEnd;
    IReadFile* File;
};

} // namespace io
} // namespace vdr

#endif
