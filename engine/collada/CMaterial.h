#ifndef VDR_C_COLLADA_MATERIAL_H_INCLUDED
#define VDR_C_COLLADA_MATERIAL_H_INCLUDED

#include "IObject.h"
#include "IReferenceCounted.h"
#include "SMaterial.h"

namespace vdr
{
namespace collada
{

class CImage;
class IRootSceneNode;

//! The engine material of one material record and its effect. Mesh nodes of
//! one scene share it through the scene root's material list. When its
//! diffuse texture is an image file list the material holds that image, and
//! its first texture layer follows the image's current texture every time the
//! material is used.
class CMaterial : public virtual IReferenceCounted, public IObject
{
public:
    //! The engine's default material until prepareMaterial runs.
    CMaterial(const CColladaDatabase& database, SMaterial* material);
    ~CMaterial() override;

    //! Fills the engine material from the material and effect records; images
    //! referenced by name are shared through the root's image list. May run
    //! again: it re-applies the records over the current state.
    void prepareMaterial(IRootSceneNode* root);

    //! The engine material, its first layer brought up to the held image's
    //! current texture first.
    video::SMaterial& getMaterial();
    //! Brings layer 0 up to the held image's texture; true when it changed.
    bool refreshTexture();

    //! The image whose texture feeds layer 0, or null.
    CImage* getImage() const { return Image; }
    //! A material of the same record in this one's state, holding image (the
    //! copy's counterpart of this one's image) instead of this one's.
    CMaterial* clone(CImage* image) const;
    SMaterial* getRecord() const { return Material; }

private:
    //! Holds the image (null releases the one held).
    void holdImage(CImage* image);

    CImage* Image;
    SMaterial* Material;
    video::SMaterial EngineMaterial;
};

} // namespace collada
} // namespace vdr

#endif
