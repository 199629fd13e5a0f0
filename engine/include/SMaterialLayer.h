#ifndef VDR_S_MATERIAL_LAYER_H_INCLUDED
#define VDR_S_MATERIAL_LAYER_H_INCLUDED

#include "ITexture.h"
#include "matrix4.h"

namespace vdr
{
namespace video
{

//! One texture layer of a material. While Texture is set the layer holds one
//! reference on it. TextureMatrix is absent until a texture transform is
//! given; the layer owns it. Change both through the setters (or through
//! SMaterial, which also keeps its sort key up to date).
class SMaterialLayer
{
public:
    SMaterialLayer() : Texture(nullptr), TextureMatrix(nullptr) {}

    SMaterialLayer(const SMaterialLayer& other) : Texture(nullptr), TextureMatrix(nullptr) { *this = other; }

    ~SMaterialLayer()
    {
        freeMatrix();
        if (Texture)
            Texture->drop();
    }

    //! Copies the texture (the source's is grabbed before the old one is
    //! dropped) and the texture matrix into this layer's own block.
    SMaterialLayer& operator=(const SMaterialLayer& other)
    {
        if (this == &other)
            return *this;
        setTexture(other.Texture);
        if (other.TextureMatrix) {
            if (TextureMatrix)
                *TextureMatrix = *other.TextureMatrix;
            else
                TextureMatrix = new (EMH_DEFAULT) core::matrix4(*other.TextureMatrix);
        } else {
            freeMatrix();
        }
        return *this;
    }

    ITexture* getTexture() const { return Texture; }

    void setTexture(ITexture* texture)
    {
        if (texture)
            texture->grab();
        if (Texture)
            Texture->drop();
        Texture = texture;
    }

    //! The texture transform; the identity while none was given.
    const core::matrix4& getTextureMatrix() const { return TextureMatrix ? *TextureMatrix : core::IdentityMatrix; }

    //! Gives the layer a texture transform, allocating its block on first use.
    void setTextureMatrix(const core::matrix4& mat)
    {
        if (TextureMatrix)
            *TextureMatrix = mat;
        else
            TextureMatrix = new (EMH_DEFAULT) core::matrix4(mat);
    }

    bool hasTextureMatrix() const { return TextureMatrix != nullptr; }

    //! True when the two transforms are the same block, either is absent, both
    //! carry the identity mark, or all 16 elements are equal.
    bool textureMatrixMatches(const SMaterialLayer& other) const
    {
        if (TextureMatrix == other.TextureMatrix || !TextureMatrix || !other.TextureMatrix)
            return true;
        return *TextureMatrix == *other.TextureMatrix;
    }

    ITexture* Texture;
    core::matrix4* TextureMatrix;

private:
    void freeMatrix()
    {
        delete TextureMatrix;
        TextureMatrix = nullptr;
    }
};

} // namespace video
} // namespace vdr

#endif
