#ifndef VDR_C_READ_FILE_H_INCLUDED
#define VDR_C_READ_FILE_H_INCLUDED

#include <cstdio>

#include "IReadFile.h"
#include "vdrString.h"

namespace vdr
{
namespace io
{

//! A stdio file under the application folder, opened once at construction.
class CReadFile : public IReadFile
{
public:
    explicit CReadFile(const c8* fileName);
    ~CReadFile() override;

    s32 read(void* buffer, u32 sizeToRead) override;
    bool seek(s32 finalPos, bool relativeMovement = false) override;
    s32 getSize() const override;
    s32 getPos() const override;
    const c8* getFileName() const override;

    virtual bool isOpen() const { return File != nullptr; }

private:
    void openFile();

    FILE* File;
    s32 FileSize;
    core::stringc Filename;
};

} // namespace io
} // namespace vdr

#endif
