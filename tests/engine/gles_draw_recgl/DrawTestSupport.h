// Helpers of the drawing tests: a driver base with settable transforms and
// renderer masks (for the batch alone); the mesh buffer over vectors is the
// support's.
#ifndef QBX_TESTS_DRAW_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_DRAW_TEST_SUPPORT_H_INCLUDED

#include <vector>

#include "CNullDriver.h"
#include "IMeshBuffer.h"
#include "S3DVertexComponentArrays.h"
#include "VectorMeshBuffer.h"

namespace drawtest
{

using namespace vdr;

//! A renderer that only reports its vertex attribute mask.
class MaskRenderer : public video::IMaterialRenderer
{
public:
    explicit MaskRenderer(u32 mask) : Mask(mask) {}
    u32 getVertexAttributeMask() const override { return Mask; }
    u32 Mask;
};

//! A driver base whose transforms are stored and whose material types 0 and 1
//! have the masks of "solid" (0x15) and "solid_2layer" (0x35).
class MatrixDriver : public video::CNullDriver
{
public:
    MatrixDriver() : CNullDriver(nullptr, core::dimension2d<s32>(320, 480))
    {
        addAndDropMaterialRenderer(new (EMH_DEFAULT) MaskRenderer(0x15));
        addAndDropMaterialRenderer(new (EMH_DEFAULT) MaskRenderer(0x35));
    }
    void setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat) override
    {
        if (state < video::ETS_COUNT)
            M[state] = mat;
    }
    const core::matrix4& getTransform(video::E_TRANSFORMATION_STATE state) const override
    {
        return M[state < video::ETS_COUNT ? state : 0];
    }

    core::matrix4 M[video::ETS_COUNT];
};

using vdrtest::VectorMeshBuffer;

} // namespace drawtest

#endif
