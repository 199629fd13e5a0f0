#ifndef VDR_I_IMAGE_PRESENTER_H_INCLUDED
#define VDR_I_IMAGE_PRESENTER_H_INCLUDED

#include "rect.h"

namespace vdr
{
namespace video
{

class IImage;

//! Shows an image in a window; implemented by the platform device.
class IImagePresenter
{
public:
    virtual ~IImagePresenter() {}
    virtual bool present(IImage* surface, void* windowId = nullptr, core::rect<s32>* src = nullptr) = 0;
};

} // namespace video
} // namespace vdr

#endif
