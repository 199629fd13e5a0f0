#ifndef QBX_SKIN_TEST_SUPPORT_H_INCLUDED
#define QBX_SKIN_TEST_SUPPORT_H_INCLUDED

#include <cstring>
#include <string>

#include "../collada_mesh/ColladaMeshTestSupport.h"
#include "CColladaFactory.h"
#include "CEmptySceneNode.h"
#include "IColladaSkinnedMesh.h"
#include "IMeshBuffer.h"

namespace skin_test
{

using namespace vdr;

typedef video::S3DVertexComponentArrays SArrays;

//! A skeleton node found by its scope id.
class Joint : public scene::CEmptySceneNode
{
public:
    explicit Joint(const char* scopeId) : CEmptySceneNode(-1), ScopeId(scopeId) {}
    const c8* getScopeID() const override { return ScopeId.c_str(); }
    std::string ScopeId;
};

//! A joint whose transformation is the shared, flagged identity.
class PinnedJoint : public Joint
{
public:
    using Joint::Joint;
    const core::matrix4& getAbsoluteTransformation() const override { return core::IdentityMatrix; }
};

//! root → "hip" (moved and turned) → "KNEE" (moved): the joints of the
//! skins below.
struct Skeleton
{
    Skeleton() : Root(new (EMH_DEFAULT) scene::CEmptySceneNode(-1))
    {
        Hip = add(Root, "hip");
        Knee = add(Hip, "KNEE");
        Hip->setPosition(core::vector3df(10, 0, 0));
        Hip->setRotation(core::quaternion(0.f, 0.f, core::PI / 2));
        Knee->setPosition(core::vector3df(0, 2, 0));
        update();
    }
    ~Skeleton() { Root->drop(); }

    template <class J = Joint>
    static J* add(scene::ISceneNode* parent, const char* scopeId)
    {
        J* j = new (EMH_DEFAULT) J(scopeId);
        parent->addChild(j);
        j->drop();
        return j;
    }
    void update() { Root->updateAbsolutePosition(true); }

    scene::CEmptySceneNode* Root;
    Joint* Hip;
    Joint* Knee;
};

inline core::matrix4 translation(f32 x, f32 y, f32 z)
{
    core::matrix4 m;
    m.setTranslation(core::vector3df(x, y, z));
    return m;
}

//! The point through b, then a.
inline core::vector3df through(const core::matrix4& a, const core::matrix4& b, const core::vector3df& p)
{
    core::vector3df q;
    b.transformVect(q, p);
    core::vector3df r;
    a.transformVect(r, q);
    return r;
}

inline core::vector3df rotated(const core::matrix4& a, const core::matrix4& b, const core::vector3df& n)
{
    core::vector3df q;
    b.rotateVect(q, n);
    core::vector3df r;
    a.rotateVect(r, q);
    return r;
}

inline core::vector3df element(const SArrays::SComponent& c, u32 i)
{
    core::vector3df v;
    std::memcpy(&v, static_cast<const u8*>(c.Data) + static_cast<size_t>(i) * c.Stride, sizeof(v));
    return v;
}

#define EXPECT_VEC_NEAR(v, e, what)                                                                                    \
    do {                                                                                                               \
        const core::vector3df v_ = (v), e_ = (e);                                                                      \
        EXPECT_NEAR(v_.X, e_.X, 1e-4f) << (what);                                                                      \
        EXPECT_NEAR(v_.Y, e_.Y, 1e-4f) << (what);                                                                      \
        EXPECT_NEAR(v_.Z, e_.Z, 1e-4f) << (what);                                                                      \
    } while (0)

//! A square of four vertices with normals in two triangle buffers, and a
//! morph of it that moves it 4 along Z by half.
const char* const Geometries = R"(
  geometries [
    { id "quad" mesh { boundingBox [0 0 0 1 1 0]
        buffers [ { positionStream 0 normalStream 1 indexCount 3 indices [0 1 2] lastVertex 2 }
                  { positionStream 0 normalStream 1 indexCount 3 indices [0 2 3] lastVertex 3 } ]
        streams [ { count 12 values [0 0 0  1 0 0  1 1 0  0 1 0] } { count 12 values [0 0 1  0 0 1  0 0 1  0 0 1] } ] } }
    { id "up" mesh { buffers [ { positionStream 0 normalStream 1 } ]
        streams [ { count 12 values [0 0 4  1 0 4  1 1 4  0 1 4] } { count 12 values [0 0 1  0 0 1  0 0 1  0 0 1] } ] } }
    { id "tri" mesh { boundingBox [0 0 0 1 1 0]
        buffers [ { positionStream 0 texCoord0Stream 1 colorStream 2 indexCount 3 indices [0 1 2] lastVertex 2 } ]
        streams [ { count 9 values [0 0 0  1 0 0  0 1 0] } { count 6 values [0 0  1 0  0 1] }
                  { type 1 count 12 values [1 2 3 4  5 6 7 8  9 10 11 12] } ] } } ]
)";

const char* const Identity = "[1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1]";

//! The skin of the square: vertex 0 wholly on joint 0, vertex 1 on joint 1
//! by 0.5 and 0.25, vertex 2 on joint 0 by 0 and joint 1 by 1, vertex 3 on
//! both by 0.6 and 0.4. The bind shape lifts the square 3 along Z; joint 1's
//! inverse bind moves it -1 along X.
inline std::string skinFields(const std::string& source = "#quad",
                              const std::string& bindShape = "[1 0 0 0  0 1 0 0  0 0 1 0  0 0 3 1]")
{
    return "source \"" + source + "\" bindShapeMatrix " + bindShape + R"(
        joints ["Hip" "knee"]
        inverseBindMatrices [ { m [1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1] } { m [1 0 0 0  0 1 0 0  0 0 1 0  -1 0 0 1] } ]
        weights [1 0.5 0.25 0 0.6 0.4]
        weightCounts [1 2 2 2]
        jointWeights [ { joint 0 weight 0 } { joint 1 weight 1 } { joint 1 weight 2 } { joint 0 weight 3 }
                       { joint 1 weight 0 } { joint 0 weight 4 } { joint 1 weight 5 } ])";
}

inline std::string skinController(const std::string& id, const std::string& fields)
{
    return "{ type 0 id \"" + id + "\" skin { " + fields + " } }";
}

inline std::string sceneFile(const std::string& controllers)
{
    return std::string("{ version \"0,0,0,257\"") + Geometries + " controllers [ " + controllers + " ] }";
}

//! Positions of the mesh's vertex arrays.
inline core::vector3df skinnedPosition(const scene::IColladaSkinnedMesh& mesh, u32 i)
{
    return element(mesh.getVertexArrays().Position, i);
}

//! Scene files opened with the default factory, which builds the sources
//! and modules of the skins.
class SkinFixture : public collada_mesh_test::SceneFileFixture
{
protected:
    collada::CColladaDatabase load(const std::string& description)
    {
        return open(description, &collada::CColladaDatabase::DefaultFactory);
    }
};

} // namespace skin_test

#endif
