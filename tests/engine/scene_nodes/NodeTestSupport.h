#ifndef QBX_TESTS_NODE_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_NODE_TEST_SUPPORT_H_INCLUDED

// A driver that notes what the basic nodes draw, a scene over it with a solid
// (type 0) and a transparent (type 1) material renderer, and mesh builders.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CMeshBuffer.h"
#include "CNullDriver.h"
#include "CSceneManager.h"
#include "IAnimatedMesh.h"
#include "IMaterialRenderer.h"
#include "CMeshCache.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "../scene/SceneTestSupport.h"

namespace node_test
{

using namespace vdr;

enum DrawKind
{
    DRAW_MATERIAL,  // a = material type
    DRAW_BUFFER,    // buffer = the buffer drawn
    DRAW_BOX,       // a = colour
    DRAW_PRIMITIVES // a = primitive count
};

struct Draw
{
    DrawKind kind;
    s64 a;
    const scene::IMeshBuffer* buffer;
};

class DrawingDriver : public video::CNullDriver
{
public:
    DrawingDriver() : CNullDriver(nullptr, core::dimension2d<s32>(320, 480)) {}

    void setMaterial(const video::SMaterial& material) override
    {
        Draws.push_back({DRAW_MATERIAL, material.MaterialType, nullptr});
        LastMaterial = material;
        CNullDriver::setMaterial(material);
    }
    void setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat) override
    {
        if (state == video::ETS_WORLD)
            World = mat;
    }
    void drawMeshBuffer(const scene::IMeshBuffer* mb) override
    {
        Draws.push_back({DRAW_BUFFER, 0, mb});
        Worlds.push_back(World);
    }
    void draw3DBox(const core::aabbox3df&, video::SColor color) override
    {
        Draws.push_back({DRAW_BOX, s64(color.color), nullptr});
    }
    void drawVertexPrimitiveList(const void*, const void*, u32, u32, u32 primitiveCount, video::E_VERTEX_TYPE,
                                 scene::E_PRIMITIVE_TYPE, video::E_INDEX_TYPE) override
    {
        Draws.push_back({DRAW_PRIMITIVES, s64(primitiveCount), nullptr});
    }

    //! The buffers drawn, in order.
    std::vector<const scene::IMeshBuffer*> buffers() const
    {
        std::vector<const scene::IMeshBuffer*> r;
        for (const Draw& d : Draws)
            if (d.kind == DRAW_BUFFER)
                r.push_back(d.buffer);
        return r;
    }
    std::vector<s64> of(DrawKind kind) const
    {
        std::vector<s64> r;
        for (const Draw& d : Draws)
            if (d.kind == kind)
                r.push_back(d.a);
        return r;
    }
    void clear()
    {
        Draws.clear();
        Worlds.clear();
    }

    std::vector<Draw> Draws;
    std::vector<core::matrix4> Worlds;
    core::matrix4 World;
    video::SMaterial LastMaterial;
};

using scene_test::FlagRenderer;

//! The scene manager's own cache, given explicitly so tests can reach it.
using TestMeshCache = scene::CMeshCache;

//! A buffer of standard vertices with the positions given (normal +y, white,
//! texture coordinates (x, z)) and the indices given.
inline scene::CMeshBuffer<video::S3DVertex>* makeBuffer(const std::vector<core::vector3df>& positions,
                                                        const std::vector<u16>& indices, s32 materialType = 0)
{
    auto* b = new (EMH_DEFAULT) scene::CMeshBuffer<video::S3DVertex>();
    for (const core::vector3df& p : positions)
        b->Vertices.push_back(
            video::S3DVertex(p, core::vector3df(0, 1, 0), video::SColor(0xFFFFFFFF), core::vector2df(p.X, p.Z)));
    for (u16 i : indices)
        b->Indices.push_back(i);
    b->Material.setMaterialType(static_cast<video::E_MATERIAL_TYPE>(materialType));
    b->recalculateBoundingBox();
    return b;
}

//! A mesh holding the buffers (their creation references pass to it).
inline scene::SMesh* makeMesh(std::initializer_list<scene::IMeshBuffer*> buffers)
{
    auto* m = new (EMH_DEFAULT) scene::SMesh();
    for (scene::IMeshBuffer* b : buffers) {
        m->addMeshBuffer(b);
        if (b)
            b->drop();
    }
    return m;
}

inline scene::IMeshBuffer* quad(s32 materialType = 0)
{
    return makeBuffer({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3}, materialType);
}

struct NodeFixture : public ::testing::Test
{
    NodeFixture()
        : driver(new (EMH_DEFAULT) DrawingDriver()), cache(new (EMH_DEFAULT) TestMeshCache()),
          smgr(new (EMH_DEFAULT) scene::CSceneManager(driver, nullptr, nullptr, cache))
    {
        for (bool transparent : {false, true}) {
            FlagRenderer* r = new (EMH_DEFAULT) FlagRenderer(transparent);
            driver->addMaterialRenderer(r);
            r->drop();
        }
    }
    ~NodeFixture() override
    {
        smgr->drop();
        cache->drop();
        driver->drop();
    }

    DrawingDriver* driver;
    TestMeshCache* cache;
    scene::CSceneManager* smgr;
};

} // namespace node_test

#endif
