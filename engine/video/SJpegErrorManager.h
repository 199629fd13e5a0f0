#ifndef VDR_S_JPEG_ERROR_MANAGER_H_INCLUDED
#define VDR_S_JPEG_ERROR_MANAGER_H_INCLUDED

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace vdr
{
namespace video
{

//! libjpeg's standard error manager carrying the jump point of the running
//! load or write.
struct SJpegErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf setjmp_buffer;
};

} // namespace video
} // namespace vdr

#endif
