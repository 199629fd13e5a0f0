#ifndef VDR_I_VIDEO_DRIVER_H_INCLUDED
#define VDR_I_VIDEO_DRIVER_H_INCLUDED

#include "IReferenceCounted.h"

namespace vdr
{
namespace video
{

class ITexture;

//! The video driver through which every frame is drawn. The device creates,
//! holds and drops it.
class IVideoDriver : public virtual IReferenceCounted
{
public:
    //! The texture cached under the file name, else loaded from the file and
    //! cached; not grabbed for the caller; null when it cannot be loaded.
    virtual ITexture* getTexture(const c8* filename)
    {
        (void)filename;
        return nullptr;
    }

    virtual ~IVideoDriver() {}
};

} // namespace video
} // namespace vdr

#endif
