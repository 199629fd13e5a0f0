#ifndef KXSWF_BITMAP_INFO_H_INCLUDED
#define KXSWF_BITMAP_INFO_H_INCLUDED

#include "ref_counted.h"

namespace vdr
{
namespace video
{
class ITexture;
}
} // namespace vdr

namespace kxswf
{
//! A movie bitmap as the render handler keeps it. The base draws nothing
//! and has no pixels: it is what movies get without a back end.
class bitmap_info : public ref_counted
{
public:
    //! A back end creates its device texture here.
    virtual void layout() {}
    virtual void activate() {}
    virtual void set_writable() {}
    //! Writable pixel bytes; null when the bitmap has none.
    virtual unsigned char* lock() { return nullptr; }
    virtual void unlock() {}
    virtual void set_texture(vdr::video::ITexture* /*texture*/) {}
    virtual int get_width() const { return 0; }
    virtual int get_height() const { return 0; }
};
} // namespace kxswf

#endif
