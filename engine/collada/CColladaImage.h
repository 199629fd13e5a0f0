#ifndef VDR_C_COLLADA_IMAGE_H_INCLUDED
#define VDR_C_COLLADA_IMAGE_H_INCLUDED

#include "IObject.h"
#include "IReferenceCounted.h"

namespace vdr
{
namespace video
{
class ITexture;
}

namespace collada
{

//! An image of a scene: its record's identifier and the texture it currently
//! shows. A single image shows the texture bound to its record; a texture
//! list starts with the first texture of the list, and the list's animation
//! track rewrites the current texture while it plays. Materials read it every
//! time they are used. The texture is not owned: the loaded file holds it.
class CImage : public virtual IReferenceCounted, public IObject
{
public:
    CImage(const CColladaDatabase& database, SImage* image);

    //! The texture shown now; null when the record binds none.
    video::ITexture* getTexture() const { return Texture; }
    void setTexture(video::ITexture* texture) { Texture = texture; }
    //! The storage a texture-list track writes into.
    video::ITexture** getTextureTarget() { return &Texture; }

    SImage* getImage() const { return Image; }

private:
    video::ITexture* Texture;
    SImage* Image;
};

} // namespace collada
} // namespace vdr

#endif
