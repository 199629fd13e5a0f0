#ifndef VDR_C_VOLUME_LIGHT_SCENE_NODE_H_INCLUDED
#define VDR_C_VOLUME_LIGHT_SCENE_NODE_H_INCLUDED

#include "CMeshBuffer.h"
#include "IVolumeLightSceneNode.h"

namespace vdr
{
namespace scene
{

//! The volume light's geometry lives in one buffer, rebuilt whenever a
//! setting changes and drawn in the transparent pass.
class CVolumeLightSceneNode : public IVolumeLightSceneNode
{
public:
    //! The rotation is Euler radians.
    CVolumeLightSceneNode(s32 id, u32 subdivU = 32, u32 subdivV = 32,
                          video::SColor foot = video::SColor(51, 0, 230, 180),
                          video::SColor tail = video::SColor(0, 0, 0, 0),
                          const core::vector3df& position = core::vector3df(0, 0, 0),
                          const core::vector3df& rotation = core::vector3df(0, 0, 0),
                          const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));
    ~CVolumeLightSceneNode() override;

    void OnRegisterSceneNode() override;
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override { return Buffer->getBoundingBox(); }
    video::SMaterial& getMaterial(u32) override { return Buffer->getMaterial(); }
    u32 getMaterialCount() const override { return 1; }
    //! The ids, subdivisions, colours, position and material; the light
    //! dimension and distance start from their defaults.
    ISceneNode* clone() override;

    //! The base attributes, then "lpDistance", "subDivideU", "subDivideV",
    //! "footColour", "tailColour" and "lightDimension".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! A distance below 8 reads as 8, a subdivision of 0 as 1.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    void setSubDivideU(u32 inU) override;
    void setSubDivideV(u32 inV) override;
    u32 getSubDivideU() const override { return SubdivideU; }
    u32 getSubDivideV() const override { return SubdivideV; }
    void setFootColour(video::SColor inColour) override;
    void setTailColour(video::SColor inColour) override;
    video::SColor getFootColour() const override { return FootColour; }
    video::SColor getTailColour() const override { return TailColour; }

    const CMeshBuffer<video::S3DVertex>* getBuffer() const { return Buffer; }

    //! Subdivisions above this are built as this many: more would make the
    //! build quadratic in time and, far beyond, overrun 16-bit indices.
    static const u32 MAX_SUBDIVISIONS = 256;

private:
    void constructLight();
    //! Appends the vertex, or the index of an equal one already there.
    void addToBuffer(const video::S3DVertex& v);

    CMeshBuffer<video::S3DVertex>* Buffer;
    f32 LPDistance;
    u32 SubdivideU;
    u32 SubdivideV;
    video::SColor FootColour;
    video::SColor TailColour;
    core::vector3df LightDimensions;
};

} // namespace scene
} // namespace vdr

#endif
