/*
 * Keeps a material's render state together with a 32-bit sort key that lets most unequal materials
 * be told apart by one integer comparison. Setters of keyed values ignore a value already held,
 * otherwise store it and mark a group in ChangeMask; refreshSortKey later rebuilds the marked
 * parts, and both comparison operators call it first. From the top down the key holds 4 type bits,
 * 4 flag bits, 12 bits of texture hash, 11 bits of state hash and, in bit 0, the forced-batchable
 * switch, which is real state and not derived. Hashes can collide, so equal keys are followed by a
 * comparison of the fields.
 */
#include "SMaterial.h"

#include <cstdint>
#include <cstring>

namespace vdr
{
namespace video
{

namespace
{

const u32 HASH_SEED = 1973;

// One step of an order-dependent hash that wraps modulo 2^32. From the seed 1973, a byte of 5
// gives 1973 * 13 + 5 = 25654.
inline u32 hashByte(u32 h, u8 byte)
{
    return h * 13u + byte;
}

// Takes the bit pattern, not the number, so 0.f and -0.f give different words. The memcpy avoids
// the undefined behaviour of reading a float through an integer pointer.
inline u32 bitsOf(f32 f)
{
    u32 u;
    std::memcpy(&u, &f, 4);
    return u;
}

inline void putLE(u8* out, u32 v)
{
    out[0] = static_cast<u8>(v);
    out[1] = static_cast<u8>(v >> 8);
    out[2] = static_cast<u8>(v >> 16);
    out[3] = static_cast<u8>(v >> 24);
}

// The state block from Flags to DiffuseColor in its little-endian form: 44
// bytes up to Param4, then the 4 bytes of DiffuseColor.
void packState(const SMaterial& m, u32 flags, u8 out[48])
{
    // DiffuseColor must stay last and the flags first: callers leave the diffuse colour out by
    // using just the first 44 bytes, and operator< relies on the flags being compared before it.
    const u32 words[12] = {flags,
                           m.ZBufferFunc,
                           m.AmbientColor.color,
                           m.EmissiveColor.color,
                           m.SpecularColor.color,
                           bitsOf(m.Shininess),
                           bitsOf(m.Thickness),
                           bitsOf(m.Param1),
                           bitsOf(m.Param2),
                           bitsOf(m.Param3),
                           bitsOf(m.Param4),
                           m.DiffuseColor.color};
    for (u32 i = 0; i < 12; ++i)
        putLE(out + i * 4, words[i]);
}

} // namespace

// SortKey starts at 1, so a new material has EMF_FORCE_DIFFUSE_BATCHABLE on until setFlag clears
// it.
SMaterial::SMaterial()
    : SortKey(1), MaterialType(EMT_SOLID), Flags(0x383), ZBufferFunc(3), AmbientColor(0xFFFFFFFF), EmissiveColor(0),
      SpecularColor(0xFFFFFFFF), Shininess(0.f), Thickness(1.f), Param1(0.f), Param2(0.f), Param3(0.f), Param4(0.f),
      DiffuseColor(0xFFFFFFFF), ChangeMask(0xFC)
{}

SMaterial::SMaterial(const SMaterial& other)
{
    *this = other;
}

// Copies SortKey and ChangeMask as a pair, so a rebuild still pending in the source is pending in
// the copy too. The copy constructor also comes through here, so a new field has to be added to
// this list to be copied at all.
SMaterial& SMaterial::operator=(const SMaterial& other)
{
    if (this == &other)
        return *this;
    SortKey = other.SortKey;
    MaterialType = other.MaterialType;
    for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i)
        TextureLayer[i] = other.TextureLayer[i];
    Flags = other.Flags;
    ZBufferFunc = other.ZBufferFunc;
    AmbientColor = other.AmbientColor;
    EmissiveColor = other.EmissiveColor;
    SpecularColor = other.SpecularColor;
    Shininess = other.Shininess;
    Thickness = other.Thickness;
    Param1 = other.Param1;
    Param2 = other.Param2;
    Param3 = other.Param3;
    Param4 = other.Param4;
    DiffuseColor = other.DiffuseColor;
    ChangeMask = other.ChangeMask;
    return *this;
}

// Expects a single flag: with a mask of several, one bit already set counts as the whole mask
// being set, and the call returns early. The forced-batchable switch is written straight into bit
// 0 of SortKey, so it needs no ChangeMask entry of its own.
void SMaterial::setFlag(E_MATERIAL_FLAG flag, bool value)
{
    if (flag & EMF_FORCE_DIFFUSE_BATCHABLE) {
        if (((SortKey & 1) != 0) == value)
            return;
        if (value)
            SortKey |= 1;
        else
            SortKey &= ~1u;
        checkIfDiffuseIsBatchable();
        return;
    }

    if (((Flags & flag) != 0) == value)
        return;
    if (value)
        Flags |= flag;
    else
        Flags &= ~static_cast<u32>(flag);
    // The low five flags are left out of the state hash, so a change there marks the type and
    // flags group; higher flags are hashed with the state block.
    ChangeMask |= (flag & 0x1F) ? ECM_TYPE_AND_FLAGS : ECM_STATE;
    if (flag & EMF_LIGHTING)
        checkIfDiffuseIsBatchable();
}

bool SMaterial::getFlag(E_MATERIAL_FLAG flag) const
{
    if (flag & EMF_FORCE_DIFFUSE_BATCHABLE)
        return (SortKey & 1) != 0;
    return (Flags & flag) != 0;
}

// Diffuse counts as batchable when lighting is off, when it is forced, or when ambient and diffuse
// are equal. It must run after any of these inputs has been stored. The XOR is reached only when
// the stored bit differs from the result, so it sets or clears it as needed.
void SMaterial::checkIfDiffuseIsBatchable()
{
    const bool batchable = !(Flags & EMF_LIGHTING) || (SortKey & 1) || AmbientColor == DiffuseColor;
    if (batchable != ((Flags & EMF_DIFFUSE_BATCHABLE) != 0)) {
        Flags ^= EMF_DIFFUSE_BATCHABLE;
        ChangeMask |= ECM_TYPE_AND_FLAGS;
    }
}

// Const, yet it writes SortKey and ChangeMask, so comparing a material with marks pending modifies
// it; two threads must not do that to the same object. Each part replaces only its own bits, and
// none touches bit 0.
void SMaterial::refreshSortKey() const
{
    if (!(ChangeMask & (ECM_TYPE_AND_FLAGS | ECM_TEXTURES | ECM_STATE)))
        return;

    if (ChangeMask & ECM_TYPE_AND_FLAGS) {
        const u32 flagBits = (Flags >> 1) & 0xF;
        // Multiplying by 14 modulo 16 gives eight distinct even values, so types 8 apart share
        // them. Type 1 with flags 0x383 yields type bits 14 and flag bits 1, making the top byte
        // of the key 0xE1.
        const u32 typeBits = (14u * static_cast<u32>(MaterialType)) & 0xF;
        SortKey = (SortKey & 0x00FFFFFFu) | (flagBits << 24) | (typeBits << 28);
    }

    if (ChangeMask & ECM_TEXTURES) {
        // The texture pointers enter in their memory form, lowest byte first;
        // here they are 8 bytes wide.
        u32 h = HASH_SEED;
        for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i) {
            const uintptr_t p = reinterpret_cast<uintptr_t>(TextureLayer[i].Texture);
            for (u32 b = 0; b < sizeof(p); ++b)
                h = hashByte(h, static_cast<u8>(p >> (b * 8)));
        }
        SortKey = (SortKey & ~0x00FFF000u) | (((h >> 8) & 0xFFF) << 12);
    }

    if (ChangeMask & ECM_STATE) {
        u8 block[48];
        // The low five flags are masked off so that changing one of them does not require this
        // hash to be rebuilt.
        packState(*this, Flags & ~0x1Fu, block);
        u32 h = HASH_SEED;
        for (u32 i = 0; i < 44; ++i)
            h = hashByte(h, block[i]);
        // Bits 9 to 19 of the hash land in key bits 1 to 11; the mask 0xFFE keeps the
        // forced-batchable switch in bit 0 out of it.
        SortKey = (SortKey & ~0xFFEu) | ((h >> 8) & 0xFFE);
    }

    ChangeMask &= ~static_cast<u32>(ECM_TYPE_AND_FLAGS | ECM_TEXTURES | ECM_STATE);
}

// Has to follow every change to a field in the first 44 bytes of the state block. A field written
// directly without it leaves the key stale, and the comparisons would then use the old hash.
void SMaterial::markState()
{
    ChangeMask |= ECM_STATE;
}

void SMaterial::setMaterialType(E_MATERIAL_TYPE type)
{
    if (MaterialType == static_cast<s32>(type))
        return;
    MaterialType = type;
    ChangeMask |= ECM_TYPE_AND_FLAGS;
}

void SMaterial::setTexture(u32 layer, ITexture* texture)
{
    if (layer >= MATERIAL_MAX_TEXTURES || TextureLayer[layer].Texture == texture)
        return;
    TextureLayer[layer].setTexture(texture);
    ChangeMask |= ECM_TEXTURES;
}

// Marks nothing, because the matrix is not part of the key; operator== compares it on its own.
void SMaterial::setTextureMatrix(u32 layer, const core::matrix4& mat)
{
    if (layer < MATERIAL_MAX_TEXTURES)
        TextureLayer[layer].setTextureMatrix(mat);
}

void SMaterial::setZBufferFunc(u32 func)
{
    if (ZBufferFunc == func)
        return;
    ZBufferFunc = func;
    markState();
}

void SMaterial::setAmbientColor(SColor color)
{
    if (AmbientColor == color)
        return;
    AmbientColor = color;
    markState();
    checkIfDiffuseIsBatchable();
}

// Uses its own mark, which refreshSortKey neither acts on nor clears: the diffuse colour is not
// hashed, so materials differing only in it can share a key and sort next to each other.
void SMaterial::setDiffuseColor(SColor color)
{
    if (DiffuseColor == color)
        return;
    DiffuseColor = color;
    ChangeMask |= ECM_DIFFUSE;
    checkIfDiffuseIsBatchable();
}

void SMaterial::setEmissiveColor(SColor color)
{
    if (EmissiveColor == color)
        return;
    EmissiveColor = color;
    markState();
}

void SMaterial::setSpecularColor(SColor color)
{
    if (SpecularColor == color)
        return;
    SpecularColor = color;
    markState();
}

// The test compares numbers, not bits: storing -0.f over 0.f changes nothing, while a NaN never
// equals the field and so marks the state on each call.
#define VDR_MATERIAL_FLOAT_SETTER(name, field)                                                                         \
    void SMaterial::name(f32 value)                                                                                    \
    {                                                                                                                  \
        if (field == value)                                                                                            \
            return;                                                                                                    \
        field = value;                                                                                                 \
        markState();                                                                                                   \
    }

VDR_MATERIAL_FLOAT_SETTER(setShininess, Shininess)
VDR_MATERIAL_FLOAT_SETTER(setThickness, Thickness)
VDR_MATERIAL_FLOAT_SETTER(setParam1, Param1)
VDR_MATERIAL_FLOAT_SETTER(setParam2, Param2)
VDR_MATERIAL_FLOAT_SETTER(setParam3, Param3)
VDR_MATERIAL_FLOAT_SETTER(setParam4, Param4)

#undef VDR_MATERIAL_FLOAT_SETTER

bool SMaterial::operator==(const SMaterial& b) const
{
    refreshSortKey();
    b.refreshSortKey();
    if (SortKey != b.SortKey || MaterialType != b.MaterialType || AmbientColor != b.AmbientColor ||
        DiffuseColor != b.DiffuseColor || EmissiveColor != b.EmissiveColor || SpecularColor != b.SpecularColor ||
        Shininess != b.Shininess || Thickness != b.Thickness || Flags != b.Flags || ZBufferFunc != b.ZBufferFunc ||
        Param1 != b.Param1 || Param2 != b.Param2 || Param3 != b.Param3 || Param4 != b.Param4)
        return false;
    for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i) {
        if (TextureLayer[i].Texture != b.TextureLayer[i].Texture ||
            !TextureLayer[i].textureMatrixMatches(b.TextureLayer[i]))
            return false;
    }
    return true;
}

bool SMaterial::operator<(const SMaterial& b) const
{
    refreshSortKey();
    b.refreshSortKey();

    // Plain comparisons at every step, so that the order is a strict weak
    // order that any sort can rely on.
    if (SortKey != b.SortKey)
        return SortKey < b.SortKey;

    // Only reached with equal keys, which lack flag bit 0 and the full type number; this word
    // brings both in.
    const s32 w = static_cast<s32>((Flags & 0x1F) | (static_cast<u32>(MaterialType) << 4));
    const s32 bw = static_cast<s32>((b.Flags & 0x1F) | (static_cast<u32>(b.MaterialType) << 4));
    if (w != bw)
        return w < bw;

    for (u32 i = 0; i < MATERIAL_MAX_TEXTURES; ++i) {
        const uintptr_t p = reinterpret_cast<uintptr_t>(TextureLayer[i].Texture);
        const uintptr_t bp = reinterpret_cast<uintptr_t>(b.TextureLayer[i].Texture);
        if (p != bp)
            return p < bp;
    }

    // A batchable diffuse colour does not separate materials.
    u8 mine[48], theirs[48];
    packState(*this, Flags, mine);
    packState(b, b.Flags, theirs);
    // The length may follow this side's flag alone: if the two flag words differ, memcmp has
    // already decided within the first four bytes. The order is bytewise, not numeric, so 256 (00
    // 01 00 00) comes before 1 (01 00 00 00). Neither order nor equivalence here covers texture
    // matrices, so two materials may be equivalent yet not equal under operator==.
    const size_t len = (Flags & EMF_DIFFUSE_BATCHABLE) ? 44 : 48;
    return std::memcmp(mine, theirs, len) < 0;
}

} // namespace video
} // namespace vdr
