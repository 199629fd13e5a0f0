#ifndef VDR_REL32_H_INCLUDED
#define VDR_REL32_H_INCLUDED

#include <cstring>

#include "vdrTypes.h"

namespace vdr
{
namespace res
{

//! A little-endian 32-bit word as four bytes, so that it can sit at any
//! address of a scene-file image: reads and writes go through memcpy.
inline u32 loadLE32(const void* p)
{
    u32 v;
    std::memcpy(&v, p, sizeof(v));
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap32(v);
#endif
    return v;
}

inline void storeLE32(void* p, u32 v)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap32(v);
#endif
    std::memcpy(p, &v, sizeof(v));
}

//! A pointer field of a relocated scene-file image: a signed 32-bit offset
//! from the field's own address to its target, 0 for null. The relocation
//! pass turns the file offsets stored in the file into these, so the image
//! works at any address. A field that a later pass turns from a record index
//! into a link holds the index until then (raw()).
//!
//! Records are used in place and never copied: a copy would point elsewhere.
template <class T>
class Rel32
{
public:
    Rel32() = default;
    Rel32(const Rel32&) = delete;
    Rel32& operator=(const Rel32&) = delete;

    T* get() const
    {
        const s32 v = raw();
        if (v == 0)
            return nullptr;
        return reinterpret_cast<T*>(const_cast<u8*>(Bytes) + v);
    }

    T* operator->() const { return get(); }
    bool isNull() const { return raw() == 0; }

    //! Points the field at target (null: 0). Both lie in one image, whose
    //! size keeps the distance within 32 bits.
    void set(const T* target) { setRaw(target ? static_cast<s32>(reinterpret_cast<const u8*>(target) - Bytes) : 0); }

    s32 raw() const { return static_cast<s32>(loadLE32(Bytes)); }
    void setRaw(s32 v) { storeLE32(Bytes, static_cast<u32>(v)); }

private:
    u8 Bytes[4];
};

static_assert(sizeof(Rel32<int>) == 4 && alignof(Rel32<int>) == 1, "a pointer field is 4 unaligned bytes");

} // namespace res
} // namespace vdr

#endif
