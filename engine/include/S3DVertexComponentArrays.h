#ifndef VDR_S_3D_VERTEX_COMPONENT_ARRAYS_H_INCLUDED
#define VDR_S_3D_VERTEX_COMPONENT_ARRAYS_H_INCLUDED

#include <cstddef>
#include <cstring>

#include "S3DVertex.h"
#include "SColor.h"
#include "vector2d.h"
#include "vector3d.h"

namespace vdr
{
namespace video
{

//! A vertex list given as separate strided streams, one per component, each
//! with its own element type. Quantised streams (any type but float) stand
//! for value × scale + offset, axis by axis. The description never owns the
//! data it points at.
struct S3DVertexComponentArrays
{
    //! Element component types of a stream. 4 and 5 are read as floats too.
    enum E_COMPONENT_TYPE
    {
        ECT_BYTE = 0,
        ECT_UNSIGNED_BYTE = 1,
        ECT_SHORT = 2,
        ECT_UNSIGNED_SHORT = 3,
        ECT_FLOAT = 6
    };

    //! One stream: element type, first element (null when absent), bytes from
    //! one element to the next.
    struct SComponent
    {
        u32 Type;
        void* Data;
        u32 Stride;

        void set(u32 type, void* data, u32 stride)
        {
            Type = type;
            Data = data;
            Stride = stride;
        }
    };

    //! A texture-coordinate set with its own dequantisation; only the first
    //! two values of scale and offset apply.
    struct STexCoordComponent : SComponent
    {
        f32 Scale[3];
        f32 Offset[3];
    };

    //! Typed view of one stream: element i lies at Data + i × Stride, and its
    //! value is element × Scale + Offset per axis.
    template <template <class> class V, class T>
    struct SAccessorEx
    {
        u32 Type;
        u32 Stride;
        void* Data;
        f32 Scale[3];
        f32 Offset[3];

        V<T>& operator[](u32 i) const
        {
            return *reinterpret_cast<V<T>*>(static_cast<u8*>(Data) + static_cast<size_t>(i) * Stride);
        }

        //! The dequantised value of element i.
        V<f32> getValue(u32 i) const
        {
            V<T> raw;
            std::memcpy(&raw, static_cast<const u8*>(Data) + static_cast<size_t>(i) * Stride, sizeof(raw));
            V<f32> out;
            f32* o = &out.X;
            const T* r = &raw.X;
            for (u32 k = 0; k < sizeof(V<T>) / sizeof(T); ++k)
                o[k] = static_cast<f32>(r[k]) * Scale[k] + Offset[k];
            return out;
        }
    };

    //! Typed view of a colour stream.
    template <class T>
    struct SAccessor
    {
        u32 Type;
        u32 Stride;
        void* Data;
        f32 Scale[3];
        f32 Offset[3];

        T& operator[](u32 i) const
        {
            return *reinterpret_cast<T*>(static_cast<u8*>(Data) + static_cast<size_t>(i) * Stride);
        }
    };

    S3DVertexComponentArrays() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

    SComponent Position;
    SComponent Normal;
    STexCoordComponent TexCoord[2];
    SComponent Color0;
    SComponent Color1;
    f32 PositionScale[3];
    f32 PositionOffset[3];

    S3DVertexComponentArrays& operator=(const S3DVertex* v)
    {
        describe(v, sizeof(S3DVertex), false);
        return *this;
    }
    S3DVertexComponentArrays& operator=(const S3DVertex2TCoords* v)
    {
        describe(v, sizeof(S3DVertex2TCoords), true);
        return *this;
    }
    S3DVertexComponentArrays& operator=(const S3DVertexTangents* v)
    {
        describe(v, sizeof(S3DVertexTangents), false);
        return *this;
    }

    //! Describes vertices of the type; for EVT_COMPONENT_ARRAYS copies the
    //! whole description p points at. Unknown types change nothing.
    S3DVertexComponentArrays& assign(const void* p, E_VERTEX_TYPE type)
    {
        switch (type) {
        case EVT_STANDARD:
            return *this = static_cast<const S3DVertex*>(p);
        case EVT_2TCOORDS:
            return *this = static_cast<const S3DVertex2TCoords*>(p);
        case EVT_TANGENTS:
            return *this = static_cast<const S3DVertexTangents*>(p);
        case EVT_COMPONENT_ARRAYS:
            if (p)
                *this = *static_cast<const S3DVertexComponentArrays*>(p);
            return *this;
        }
        return *this;
    }

    s32 getPositionAccessor(SAccessorEx<core::vector3d, f32>& a) const
    {
        return fill(a, Position, ECT_FLOAT, nullptr, nullptr);
    }
    s32 getPositionAccessor(SAccessorEx<core::vector3d, s16>& a) const
    {
        return fill(a, Position, ECT_SHORT, PositionScale, PositionOffset);
    }
    s32 getNormalAccessor(SAccessorEx<core::vector3d, f32>& a) const
    {
        return fill(a, Normal, ECT_FLOAT, nullptr, nullptr);
    }
    s32 getNormalAccessor(SAccessorEx<core::vector3d, s16>& a) const
    {
        return fill(a, Normal, ECT_SHORT, nullptr, nullptr);
    }
    s32 getNormalAccessor(SAccessorEx<core::vector3d, s8>& a) const
    {
        return fill(a, Normal, ECT_BYTE, nullptr, nullptr);
    }
    //! set is 0 or 1; the 16-bit form hands out no dequantisation of the set.
    s32 getTexCoordAccessor(u32 set, SAccessorEx<core::vector2d, f32>& a) const
    {
        return set < 2 ? fill(a, TexCoord[set], ECT_FLOAT, nullptr, nullptr) : -1;
    }
    s32 getTexCoordAccessor(u32 set, SAccessorEx<core::vector2d, s16>& a) const
    {
        return set < 2 ? fill(a, TexCoord[set], ECT_SHORT, nullptr, nullptr) : -1;
    }
    //! Signed or unsigned bytes.
    s32 getColor0Accessor(SAccessor<SColor>& a) const
    {
        if (!Color0.Data || (Color0.Type != ECT_BYTE && Color0.Type != ECT_UNSIGNED_BYTE))
            return -1;
        fillFields(a, Color0, nullptr, nullptr);
        return 0;
    }
    //! Signed bytes only.
    s32 getColor1Accessor(SAccessor<SColor>& a) const { return fill(a, Color1, ECT_BYTE, nullptr, nullptr); }

private:
    void describe(const void* v, u32 stride, bool secondSet)
    {
        u8* base = static_cast<u8*>(const_cast<void*>(v));
        Position.set(ECT_FLOAT, base, stride);
        Normal.set(ECT_FLOAT, base + 12, stride);
        TexCoord[0].set(ECT_FLOAT, base + 28, stride);
        TexCoord[1].set(ECT_FLOAT, secondSet ? base + 36 : nullptr, stride);
        Color0.set(ECT_UNSIGNED_BYTE, base + 24, stride);
        Color1.set(ECT_UNSIGNED_BYTE, nullptr, stride);
    }

    template <class A>
    static void fillFields(A& a, const SComponent& c, const f32* scale, const f32* offset)
    {
        a.Type = c.Type;
        a.Stride = c.Stride;
        a.Data = c.Data;
        for (u32 k = 0; k < 3; ++k) {
            a.Scale[k] = scale ? scale[k] : 1.f;
            a.Offset[k] = offset ? offset[k] : 0.f;
        }
    }

    template <class A>
    static s32 fill(A& a, const SComponent& c, u32 type, const f32* scale, const f32* offset)
    {
        if (!c.Data || c.Type != type)
            return -1;
        fillFields(a, c, scale, offset);
        return 0;
    }
};

} // namespace video
} // namespace vdr

#endif
