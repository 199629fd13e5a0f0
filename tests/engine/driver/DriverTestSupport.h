// Helpers of the driver tests: a log recorder, a CPU-only texture, a small
// mesh buffer, and a driver base that records what reaches it.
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
#include "VectorMeshBuffer.h"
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
    // With a null image the texture has no pixels: Image stays null, Size is 0 by 0, lock returns
    // null and the pitch is 0. A test that needs a size without pixels writes Size itself.
    CpuTexture(video::IImage* image, const c8* name) : ITexture(name), Image(nullptr), Size(0, 0)
    {
        if (image) {
            // The new CImage starts with one reference, which belongs to this texture and is given
            // back in the destructor; the caller keeps its own reference to image.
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

//! Four vertices drawn from index 1 and seven indices: the plain draw of
//! the driver base takes index count / 3 primitives of it.
struct FakeMeshBuffer : public vdrtest::VectorMeshBuffer
{
    // Seven is not a multiple of three, so the division shows in a recorded draw: 7 / 3 gives 2
    // primitives and the last index is left over.
    FakeMeshBuffer()
    {
        Vertices.resize(4);
        Indices = {0, 1, 2, 1, 2, 3, 0};
        VertexIndexStart = 1;
    }
};

//! A driver base that makes CPU textures and records the draws that reach the
//! operations a real driver overrides.
class RecordingDriver : public video::CNullDriver
{
public:
    explicit RecordingDriver(io::IFileSystem* fs = nullptr,
                             const core::dimension2d<s32>& size = core::dimension2d<s32>(320, 480))
        : CNullDriver(fs, size)
    {}

    using CNullDriver::addTexture;
    using CNullDriver::draw2DImage;
    using CNullDriver::Textures;

    video::ITexture* createDeviceDependentTexture(video::IImage* image, const c8* name) override
    {
        ++ImageTextures;
        return new (EMH_DEFAULT) CpuTexture(image, name);
    }

    // Notes the read position on entry, so a test can see how far the caller had advanced the
    // file. With NativeResult false it plays a failed load by returning null, but the call is
    // still counted.
    video::ITexture* createDeviceDependentNativeTextureFromFile(io::IReadFile* file, const c8* name, bool) override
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
    // Images and ImageColors grow together, so entry i of both belongs to the same call. Clearing
    // one of them alone puts their indices out of step.
    void draw2DImage(const video::ITexture*, const core::position2d<s32>& pos, const core::rect<s32>& source,
                     const core::rect<s32>*, video::SColor color, bool) override
    {
        Images.push_back({pos, source});
        ImageColors.push_back(color.color);
    }
    // Keeps the pointers, not the data behind them, so a recorded draw can be compared with a
    // buffer only while that buffer exists and has not been resized.
    void drawVertexPrimitiveList(const void* vertices, const void* indices, u32 vertexStart, u32 vertexEnd,
                                 u32 primitiveCount, video::E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 video::E_INDEX_TYPE iType) override
    {
        Draws.push_back(
            {vertices, indices, vertexStart, vertexEnd, primitiveCount, u32(vType), u32(pType), u32(iType)});
        // The base is called as well because it does the counting: the primitive and draw-call
        // statistics read after endScene depend on it.
        CNullDriver::drawVertexPrimitiveList(vertices, indices, vertexStart, vertexEnd, primitiveCount, vType, pType,
                                             iType);
    }
    video::E_ORTHO_ORIENTATION getOrientation3D() const override { return Orientation; }

    // Hardware-buffer links as the GL driver makes them: created on demand,
    // reset by every draw.
    SHWBufferLink* createHardwareBuffer(const scene::IMeshBuffer* mb) override
    {
        if (!mb)
            return nullptr;
        SHWBufferLink* link = new SHWBufferLink(mb);
        // linkOf looks in this map and the base ages and removes the links it finds there, so a
        // link left out would be neither found nor aged.
        HWBufferMap.insert(mb, link);
        return link;
    }
    void drawHardwareBuffer(SHWBufferLink* link) override
    {
        // Restarts the link's age. Without this, a link that is drawn regularly would still be
        // removed once its count passed 20000.
        link->LastUsed = 0;
        ++HardwareDraws;
    }
    // Null means the buffer has no link, or no longer has one. The pointer dies with its link, so
    // ask again after each updateAllHardwareBuffers.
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
    // Stays -1 until a native load is asked for, since 0 is a real file position.
    s32 NativeStart = -1;
    bool NativeResult = true;
    int HardwareDraws = 0;
    // Returned by getOrientation3D, so a test turns the screen by assigning it between calls.
    video::E_ORTHO_ORIENTATION Orientation = video::EOO_0;
};

} // namespace drvtest

#endif
