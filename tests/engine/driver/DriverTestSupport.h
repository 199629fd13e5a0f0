// Helpers of the driver tests: a log recorder, a CPU-only texture, a mesh
// buffer that only answers, and a driver base that records what reaches it.
#ifndef QBX_TESTS_DRIVER_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_DRIVER_TEST_SUPPORT_H_INCLUDED

#include <cstring>
#include <string>
#include <vector>

#include "CImage.h"
#include "CLogger.h"
#include "CNullDriver.h"
#include "IEventReceiver.h"
#include "LogRecorder.h"
#include "os.h"

namespace drvtest
{

using namespace vdr;

using vdrtest::LogRecorder;


//! A texture that keeps a copy of its image in main memory; unlock counts the
//! uploads a GL texture would make.
class CpuTexture : public video::ITexture
{
public:
    CpuTexture(video::IImage* image, const c8* name) : ITexture(name), Image(nullptr), Size(0, 0)
    {
        if (image) {
            Image = new (EMH_DEFAULT) video::CImage(image->getColorFormat(), image);
            Size = image->getDimension();
        }
    }
    ~CpuTexture() override
    {
        if (Image)
            Image->drop();
    }
    void* lock(bool) override { return Image ? Image->lock() : nullptr; }
    void unlock() override { ++Uploads; }
    const core::dimension2d<s32>& getOriginalSize() const override { return Size; }
    const core::dimension2d<s32>& getSize() const override { return Size; }
    video::E_DRIVER_TYPE getDriverType() const override { return video::EDT_NULL; }
    video::ECOLOR_FORMAT getColorFormat() const override
    {
        return Image ? Image->getColorFormat() : video::ECF_A8R8G8B8;
    }
    u32 getPitch() const override { return Image ? Image->getPitch() : 0; }
    void regenerateMipMapLevels() override { ++MipRegenerations; }

    video::CImage* Image;
    core::dimension2d<s32> Size;
    int Uploads = 0;
    int MipRegenerations = 0;
};

//! A mesh buffer with nothing but its answers to the driver.
class FakeMeshBuffer : public scene::IMeshBuffer
{
public:
    scene::E_PRIMITIVE_TYPE getPrimitiveType() const override { return PrimitiveType; }
    video::SMaterial& getMaterial() override { return Material; }
    const video::SMaterial& getMaterial() const override { return Material; }
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_STANDARD; }
    const void* getVertices() const override { return Vertices; }
    void* getVertices() override { return Vertices; }
    u32 getVertexCount() const override { return 4; }
    u32 getVertexIndexStart() const override { return 1; }
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return Indices; }
    u16* getIndices() override { return Indices; }
    u32 getIndexCount() const override { return IndexCount; }
    const core::aabbox3df& getBoundingBox() const override { return Box; }
    void setBoundingBox(const core::aabbox3df& box) override { Box = box; }
    void recalculateBoundingBox() override {}
    const core::vector3df& getPosition(u32 i) const override { return Vertices[i].Position; }
    core::vector3df& getPosition(u32 i) override { return Vertices[i].Position; }
    const core::vector3df& getNormal(u32 i) const override { return Vertices[i].Normal; }
    core::vector3df& getNormal(u32 i) override { return Vertices[i].Normal; }
    const core::vector2df& getTCoords(u32 i, u32) const override { return Vertices[i].TCoords; }
    core::vector2df& getTCoords(u32 i, u32) override { return Vertices[i].TCoords; }
    void append(const void* const, u32, const u16* const, u32) override {}
    void append(const IMeshBuffer* const) override {}
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return HintVertex; }
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return HintIndex; }
    void setHardwareMappingHint(scene::E_HARDWARE_MAPPING hint, scene::E_BUFFER_TYPE buffer) override
    {
        if (buffer & scene::EBT_VERTEX)
            HintVertex = hint;
        if (buffer & scene::EBT_INDEX)
            HintIndex = hint;
    }
    void setDirty(scene::E_BUFFER_TYPE) override {}
    u32 getChangedID_Vertex() const override { return 0; }
    u32 getChangedID_Index() const override { return 0; }

    video::SMaterial Material;
    video::S3DVertex Vertices[4];
    u16 Indices[8] = {0, 1, 2, 1, 2, 3, 0, 0};
    u32 IndexCount = 7;
    core::aabbox3df Box;
    scene::E_PRIMITIVE_TYPE PrimitiveType = scene::EPT_TRIANGLES;
    scene::E_HARDWARE_MAPPING HintVertex = scene::EHM_NEVER;
    scene::E_HARDWARE_MAPPING HintIndex = scene::EHM_NEVER;
};

//! A driver base that makes CPU textures and records the draws that reach the
//! operations a real driver overrides.
class RecordingDriver : public video::CNullDriver
{
public:
    explicit RecordingDriver(io::IFileSystem* fs = nullptr,
                             const core::dimension2d<s32>& size = core::dimension2d<s32>(320, 480))
        : CNullDriver(fs, size)
    {
    }

    using CNullDriver::addTexture;
    using CNullDriver::draw2DImage;
    using CNullDriver::Textures;

    video::ITexture* createDeviceDependentTexture(video::IImage* image, const c8* name) override
    {
        ++ImageTextures;
        return new (EMH_DEFAULT) CpuTexture(image, name);
    }

    video::ITexture* createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name,
                                                                bool) override
    {
        ++NativeTextures;
        NativeStart = file->getPos();
        return NativeResult ? new (EMH_DEFAULT) CpuTexture(nullptr, name) : nullptr;
    }

    void draw3DLine(const core::vector3df& a, const core::vector3df& b, video::SColor) override
    {
        Lines3D.push_back({a, b});
    }
    void draw2DLine(const core::position2d<s32>& a, const core::position2d<s32>& b, video::SColor) override
    {
        Lines2D.push_back({a, b});
    }
    void draw2DImage(const video::ITexture*, const core::position2d<s32>& pos, const core::rect<s32>& source,
                     const core::rect<s32>*, video::SColor color, bool) override
    {
        Images.push_back({pos, source});
        ImageColors.push_back(color.color);
    }
    void drawVertexPrimitiveList(const void* vertices, const void* indices, u32 vertexStart, u32 vertexEnd,
                                 u32 primitiveCount, video::E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 video::E_INDEX_TYPE iType) override
    {
        Draws.push_back({vertices, indices, vertexStart, vertexEnd, primitiveCount, u32(vType), u32(pType), u32(iType)});
        CNullDriver::drawVertexPrimitiveList(vertices, indices, vertexStart, vertexEnd, primitiveCount, vType,
                                             pType, iType);
    }
    video::E_ORTHO_ORIENTATION getOrientation3D() const override { return Orientation; }

    // Hardware-buffer links as the GL driver makes them: created on demand,
    // reset by every draw.
    SHWBufferLink* createHardwareBuffer(const scene::IMeshBuffer* mb) override
    {
        if (!mb)
            return nullptr;
        SHWBufferLink* link = new SHWBufferLink(mb);
        HWBufferMap.insert(mb, link);
        return link;
    }
    void drawHardwareBuffer(SHWBufferLink* link) override
    {
        link->LastUsed = 0;
        ++HardwareDraws;
    }
    SHWBufferLink* linkOf(const scene::IMeshBuffer* mb)
    {
        auto* node = HWBufferMap.find(mb);
        return node ? node->getValue() : nullptr;
    }
    u32 linkCount() const { return HWBufferMap.size(); }

    struct Line3D
    {
        core::vector3df a, b;
    };
    struct Line2D
    {
        core::position2d<s32> a, b;
    };
    struct Image2D
    {
        core::position2d<s32> pos;
        core::rect<s32> source;
    };
    struct Draw
    {
        const void* vertices;
        const void* indices;
        u32 start, end, primitives, vType, pType, iType;
    };

    std::vector<Line3D> Lines3D;
    std::vector<Line2D> Lines2D;
    std::vector<Image2D> Images;
    std::vector<u32> ImageColors;
    std::vector<Draw> Draws;
    int ImageTextures = 0;
    int NativeTextures = 0;
    s32 NativeStart = -1;
    bool NativeResult = true;
    int HardwareDraws = 0;
    video::E_ORTHO_ORIENTATION Orientation = video::EOO_0;
};

} // namespace drvtest

#endif
