/*
 * Translates a material record and its effect into the engine's material, and keeps layer 0 in
 * step with an animated image. prepareMaterial applies the records in a fixed order in which later
 * steps overwrite earlier ones: effect diffuse, the record's own image and colour, reflection,
 * transparency, additive, then the rest of the effect. If an image file list is met on the way,
 * holdImage keeps a counted reference to it. From then on getMaterial compares that image's
 * current texture with layer 0 at each call and replaces it when they differ.
 */
#include "CMaterial.h"

#include "CColladaImage.h"
#include "IRootSceneNode.h"

namespace vdr
{
namespace collada
{

namespace
{

// Alpha goes first in the engine colour's constructor, so the record's members are passed by name
// and not in bulk.
video::SColor colorOf(const SColorBytes& c)
{
    return video::SColor(c.A, c.R, c.G, c.B);
}

//! The image a texture reference of an effect leads to: reference, texture
//! slot, image entry, image. The loaded file checked every link.
SImage* imageOf(const STextureRef& ref)
{
    const STextureSlot* slot = ref.Slot.get();
    const SImageRef* entry = slot ? slot->get() : nullptr;
    return entry ? entry->get() : nullptr;
}

} // namespace

CMaterial::CMaterial(const CColladaDatabase& database, SMaterial* material)
    : IObject(database), Image(nullptr), Material(material)
{
    if (Material)
        setId(Material->Id.c_str());
}

CMaterial::~CMaterial()
{
    holdImage(nullptr);
}

// The same image again returns early and leaves the count alone. The new image is grabbed before
// the old one is dropped, so it survives even if the old one held the last other reference to it.
void CMaterial::holdImage(CImage* image)
{
    if (image == Image)
        return;
    if (image)
        image->grab();
    if (Image)
        Image->drop();
    Image = image;
}

// The caller receives the reference made by new. The engine material is copied as it stands, so
// layer 0 still has this one's texture until the copy's first refreshTexture takes that of the
// image passed in.
CMaterial* CMaterial::clone(CImage* image) const
{
    CMaterial* copy = new (EMH_DEFAULT) CMaterial(Database, Material);
    copy->Id = Id;
    copy->EngineMaterial = EngineMaterial;
    copy->holdImage(image);
    return copy;
}

bool CMaterial::refreshTexture()
{
    if (!Image || Image->getTexture() == EngineMaterial.getTexture(0))
        return false;
    EngineMaterial.setTexture(0, Image->getTexture());
    return true;
}

video::SMaterial& CMaterial::getMaterial()
{
    refreshTexture();
    return EngineMaterial;
}

void CMaterial::prepareMaterial(IRootSceneNode* root)
{
    const CResFile* file = Database.getResFile();
    if (!Material || !file)
        return;
    const SMaterial& m = *Material;
    const SEffect* e = m.Effect.get();
    video::SMaterial& out = EngineMaterial;
    auto texture = [file](const SImage* image) { return image ? file->getTexture(*image) : nullptr; };

    // Diffuse: textures, or a colour whose alpha the transparency scales.
    if (e && e->Diffuse.isTexture()) {
        const STextureRefList& refs = *e->Diffuse.getTextures();
        for (u32 i = 0; i < refs.size(); ++i) {
            const SImage* image = imageOf(refs[i]);
            if (!image)
                continue;
            // A single image needs no holding: its texture goes straight into the layer with the
            // reference's index, and indices past the last layer are skipped.
            if (!image->isFileList()) {
                if (i < video::MATERIAL_MAX_TEXTURES)
                    out.setTexture(i, texture(image));
                continue;
            }
            // An image list is shared by name through the scene's images, so
            // that its animation shows on every material that uses it.
            CImage* shared;
            if (root) {
                shared = root->getImage(image->Id.c_str(), root->getDatabase());
                holdImage(shared);
            } else {
                // Without a root the image comes with a reference of its own. holdImage must take
                // the material's reference before that one is dropped, or the image would die
                // here.
                shared = Database.constructImage(image->Id.c_str(), nullptr);
                holdImage(shared);
                if (shared)
                    shared->drop();
            }
            if (shared && i < video::MATERIAL_MAX_TEXTURES)
                out.setTexture(i, shared->getTexture());
        }
    } else if (e) {
        // A plain colour has no image to follow; a held one would put its texture back into layer
        // 0 at the next getMaterial.
        holdImage(nullptr);
        if (const SColorBytes* c = e->Diffuse.getColor()) {
            // Alpha 200 with transparency 0.5 gives 100.
            const u32 alpha = core::sat_cast<u32>(c->A * e->Transparency.get());
            out.setDiffuseColor(video::SColor(alpha, c->R, c->G, c->B));
        }
    }

    // The material's own base texture and colour.
    if (!m.Image.isNull()) {
        // Coming after the effect, these replace the layer 0 texture and the diffuse colour set
        // above, scaled alpha included.
        out.setTexture(0, texture(m.Image.get()));
        out.setDiffuseColor(colorOf(m.Color));
    }

    // A second image settles the material type here, transparency included, so the alpha channel
    // choice further down is skipped for it.
    const bool reflection = !m.SecondImage.isNull();
    if (reflection) {
        out.setMaterialType(m.Transparent.get() == 1 ? video::EMT_TRANSPARENT_REFLECTION_2_LAYER
                                                     : video::EMT_REFLECTION_2_LAYER);
        out.setTexture(1, texture(m.SecondImage.get()));
        if (!m.Image.isNull())
            out.setTexture(0, texture(m.Image.get()));
        out.setParam1(m.SecondImageParam.get());
    }

    auto recordCulling = [&out, &m] {
        out.setFlag(video::EMF_BACK_FACE_CULLING, m.BackFaceCulling.get() != 0);
        out.setFlag(video::EMF_FRONT_FACE_CULLING, m.FrontFaceCulling.get() != 0);
    };
    // Set before the effect is needed, because a material without one returns early below.
    recordCulling();

    if (!reflection &&
        ((e && e->Transparent.isTexture()) || m.Transparent.get() == 1 || (e && e->Transparency.get() != 1.0f)))
        out.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);

    // Additive wins over the reflection and alpha types, and takes the record's colour even when
    // the record has no image.
    if (m.Additive.get() != 0) {
        out.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
        out.setDiffuseColor(colorOf(m.Color));
    }

    if (!e)
        return;

    out.setShininess(e->Shininess.get());

    if (e->Ambient.isTexture()) {
        // A textured ambient is a light map in the second layer.
        out.setMaterialType(video::EMT_LIGHTMAP);
        // This type is the last one set, so it replaces those chosen above; the first reference
        // also takes layer 1 from a reflection texture.
        const STextureRefList& refs = *e->Ambient.getTextures();
        if (!refs.empty())
            out.setTexture(1, texture(imageOf(refs[0])));
    } else {
        if (const SColorBytes* c = e->Ambient.getColor())
            out.setAmbientColor(colorOf(*c));
        // Emission 1.0 gives 255, used for alpha as well as for the three colours.
        const u32 v = core::sat_cast<u32>(e->Emission.get() * 255.f) & 0xFF;
        out.setEmissiveColor(video::SColor(v, v, v, v));
    }

    if (const SColorBytes* c = e->Specular.getColor())
        out.setSpecularColor(colorOf(*c));

    // A double-sided effect overrides both culling flags of the record.
    if (e->DoubleSided.get() != 0) {
        out.setFlag(video::EMF_BACK_FACE_CULLING, false);
        out.setFlag(video::EMF_FRONT_FACE_CULLING, false);
    } else {
        recordCulling();
    }
}

} // namespace collada
} // namespace vdr
