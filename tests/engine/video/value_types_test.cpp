/*
 * Pins the colour, material, light and vertex types down to exact bits, sizes and default values.
 * The material tests centre on a sort key that is brought up to date on demand: setters mark what
 * changed in ChangeMask, and getSortKey() or refreshSortKey() folds the marked parts into the key.
 * Tests that look at the low three mask bits therefore refresh the key first, so that only the
 * next setter's mark is left. The remaining tests cover equality, ordering, and the references
 * that materials hold on their textures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "S3DVertex.h"
#include "SLight.h"
#include "SMaterial.h"

using namespace vdr;
using namespace vdr::video;

namespace
{
// A texture without pixels: lock() hands out nullptr, and the tests need just its address and its
// reference count. It starts with the creator's one reference, so a test ends with drop() after
// the materials have let go.
class FakeTexture : public ITexture
{
public:
    FakeTexture() : ITexture("Fake") {}
    void* lock(bool) override { return nullptr; }
    void unlock() override {}
    const core::dimension2d<s32>& getOriginalSize() const override { return Size; }
    const core::dimension2d<s32>& getSize() const override { return Size; }
    E_DRIVER_TYPE getDriverType() const override { return EDT_NULL; }
    ECOLOR_FORMAT getColorFormat() const override { return ECF_A8R8G8B8; }
    u32 getPitch() const override { return 0; }
    void regenerateMipMapLevels() override {}

    core::dimension2d<s32> Size;
};
} // namespace

TEST(SColor, ChannelsAndInterpolation)
{
    const SColor c(0x80, 0x10, 0x20, 0x30);
    EXPECT_EQ(c.color, 0x80102030u);
    EXPECT_EQ(c.getAlpha(), 0x80u);
    EXPECT_EQ(c.getRed(), 0x10u);
    EXPECT_EQ(c.getGreen(), 0x20u);
    EXPECT_EQ(c.getBlue(), 0x30u);

    const SColor black(0xFF000000), white(0xFFFFFFFF);
    // d weights this colour against the other one. At 0.5 a colour channel is 0 * 0.5 + 255 * 0.5
    // = 127.5, cut to 127 (0x7F) and not rounded up; alpha is 255 on both sides and stays 0xFF.
    EXPECT_EQ(black.getInterpolated(white, 0.5f).color, 0xFF7F7F7Fu);
    // d is clamped: -1 gives the other colour, 2 this one.
    EXPECT_EQ(black.getInterpolated(white, -1.f), white);
    EXPECT_EQ(black.getInterpolated(white, 2.f), black);
    EXPECT_EQ(black.getInterpolated(white, 1.f), black);

    // Channels are divided by 255, so 51 becomes 0.2.
    const SColorf f(SColor(255, 255, 0, 51));
    EXPECT_FLOAT_EQ(f.r, 1.f);
    EXPECT_FLOAT_EQ(f.g, 0.f);
    EXPECT_FLOAT_EQ(f.b, 0.2f);
    EXPECT_FLOAT_EQ(f.a, 1.f);
}

TEST(SMaterial, DefaultsAndFirstBatchableTest)
{
    SMaterial m;
    EXPECT_EQ(m.SortKey, 1u);
    EXPECT_EQ(m.Flags, 0x383u);
    EXPECT_EQ(m.ChangeMask, 0xFCu);
    EXPECT_EQ(m.ZBufferFunc, 3u);
    EXPECT_EQ(m.AmbientColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(m.EmissiveColor.color, 0u);
    EXPECT_FLOAT_EQ(m.Thickness, 1.f);
    EXPECT_FALSE(m.Flags & EMF_DIFFUSE_BATCHABLE);

    // Only key bits 1 to 11 are stale in a new material.
    const u32 key = m.getSortKey();
    EXPECT_EQ(key & 0xFFFFF001u, 1u);
    // 0xFC became 0xF8: computing the key cleared bit 2 alone, and bits 3 to 7 stay set because
    // they do not belong to the key.
    EXPECT_EQ(m.ChangeMask, 0xF8u);

    m.setFlag(EMF_LIGHTING, false);
    // The setter recomputes the batchable flag at once; the key follows only when it is next asked
    // for.
    EXPECT_TRUE(m.Flags & EMF_DIFFUSE_BATCHABLE);
    EXPECT_TRUE(m.ChangeMask & SMaterial::ECM_TYPE_AND_FLAGS);
    const u32 after = m.getSortKey();
    EXPECT_EQ((after >> 24) & 1, 0u); // lighting off
    EXPECT_EQ((after >> 25) & 1, 1u); // diffuse batchable
}

TEST(SMaterial, FlagsSetTheirChangeBits)
{
    SMaterial m;
    // A new material still has bit 2 of the mask set. Without this refresh the check below would
    // read 4 instead of 0.
    m.refreshSortKey();
    // Flag 4 is key bit 0, already set.
    m.setFlag(EMF_FORCE_DIFFUSE_BATCHABLE, true);
    EXPECT_EQ(m.ChangeMask & 7, 0u);

    m.setFlag(EMF_WIREFRAME, true);
    EXPECT_EQ(m.ChangeMask & 7, u32(SMaterial::ECM_STATE));
    // Clears the mark left by the wireframe flag, so that the fog flag's own mark stands alone.
    m.refreshSortKey();
    m.setFlag(EMF_FOG_ENABLE, true);
    EXPECT_EQ(m.ChangeMask & 7, u32(SMaterial::ECM_TYPE_AND_FLAGS));
    EXPECT_EQ((m.getSortKey() >> 27) & 1, 1u);

    // Setting a flag to its current value changes nothing.
    const u32 mask = m.ChangeMask;
    m.setFlag(EMF_FOG_ENABLE, true);
    EXPECT_EQ(m.ChangeMask, mask);

    // A lit material whose ambient differs from its diffuse is not batchable
    // once key bit 0 is off.
    SMaterial lit;
    lit.setAmbientColor(SColor(0xFF101010));
    lit.setFlag(EMF_FORCE_DIFFUSE_BATCHABLE, false);
    EXPECT_FALSE(lit.Flags & EMF_DIFFUSE_BATCHABLE);
    EXPECT_FALSE(lit.getSortKey() & 1);
    lit.setDiffuseColor(SColor(0xFF101010));
    EXPECT_TRUE(lit.Flags & EMF_DIFFUSE_BATCHABLE);
    EXPECT_TRUE(lit.ChangeMask & SMaterial::ECM_DIFFUSE);
}

TEST(SMaterial, SortKeyParts)
{
    // The type enters bits 28 to 31 as (14 * type) mod 16.
    SMaterial m;
    m.setMaterialType(EMT_LIGHTMAP);
    // 14 * 3 = 42, and 42 mod 16 = 10, so the top four bits hold 10.
    EXPECT_EQ(m.getSortKey() >> 28, (14u * 3u) % 16u);

    // Bits 1 to 11 hash the state block from Flags (five low bits cleared)
    // to Param4: H = H * 13 + byte from 1973, key bits = (H >> 8) & 0xFFE.
    SMaterial s;
    s.setParam1(2.5f);
    u32 h = 1973;
    // The flags are hashed lowest byte first, and the arithmetic wraps at 32 bits.
    const u32 flags = s.Flags & ~0x1Fu;
    for (int i = 0; i < 4; ++i)
        h = h * 13 + ((flags >> (8 * i)) & 0xFF);
    // Reads 40 raw bytes from ZBufferFunc on, so the expected hash depends on the order and
    // packing of the fields up to Param4. Moving or adding a field in that range changes the key.
    const u8* block = reinterpret_cast<const u8*>(&s.ZBufferFunc);
    for (int i = 0; i < 40; ++i)
        h = h * 13 + block[i];
    EXPECT_EQ(s.getSortKey() & 0xFFEu, (h >> 8) & 0xFFEu);

    // A texture change touches only bits 12 to 23 (their value depends on the
    // pointer and is not asserted).
    FakeTexture* t = new (EMH_DEFAULT) FakeTexture();
    // Asking for the key here also clears the pending marks, which lets the next check see the
    // texture change by itself.
    const u32 before = s.getSortKey();
    s.setTexture(0, t);
    EXPECT_EQ(s.ChangeMask & 7, u32(SMaterial::ECM_TEXTURES));
    EXPECT_EQ(s.getSortKey() & ~0x00FFF000u, before & ~0x00FFF000u);
    s.setTexture(0, nullptr);
    t->drop();
}

TEST(SMaterial, EqualityAndTextureMatrices)
{
    SMaterial a, b;
    EXPECT_TRUE(a == b);
    b.setParam3(1.f);
    EXPECT_TRUE(a != b);
    b.setParam3(0.f);
    EXPECT_TRUE(a == b);

    // An absent matrix matches anything; two present ones compare elements.
    core::matrix4 scaled;
    scaled[0] = 2.f;
    a.setTextureMatrix(0, scaled);
    // Since an absent matrix equals every other, equality is not transitive: two materials with
    // different matrices both equal one that has none.
    EXPECT_TRUE(a == b);
    b.setTextureMatrix(0, core::matrix4());
    EXPECT_FALSE(a == b);
    b.setTextureMatrix(0, scaled);
    EXPECT_TRUE(a == b);
}

TEST(SMaterial, CopiesHoldTheirTextures)
{
    FakeTexture* t = new (EMH_DEFAULT) FakeTexture();
    {
        SMaterial a;
        a.setTexture(1, t);
        // One reference from the creation and one from the material's layer.
        EXPECT_EQ(t->getReferenceCount(), 2);
        core::matrix4 m;
        m[12] = 3.f;
        a.setTextureMatrix(1, m);
        {
            SMaterial b(a);
            EXPECT_EQ(t->getReferenceCount(), 3);
            // A copy gets a matrix block of its own with the same elements; sharing the pointer
            // would leave two owners for one block.
            EXPECT_NE(b.TextureLayer[1].TextureMatrix, a.TextureLayer[1].TextureMatrix);
            EXPECT_FLOAT_EQ(b.TextureLayer[1].getTextureMatrix()[12], 3.f);
            EXPECT_EQ(b.SortKey, a.SortKey);
            EXPECT_EQ(b.ChangeMask, a.ChangeMask);

            // Assigning a material without a matrix frees the target's block.
            b = SMaterial();
            EXPECT_EQ(b.TextureLayer[1].TextureMatrix, nullptr);
            EXPECT_EQ(t->getReferenceCount(), 2);
            b = a;
            EXPECT_EQ(t->getReferenceCount(), 3);
        }
        EXPECT_EQ(t->getReferenceCount(), 2);
    }
    EXPECT_EQ(t->getReferenceCount(), 1);
    t->drop();
}

TEST(SMaterial, OrderIsAStrictWeakOrder)
{
    // Materials whose keys differ by more than 2^31, and whose layers hold
    // pointers in crossed order, must still sort consistently.
    FakeTexture* t1 = new (EMH_DEFAULT) FakeTexture();
    FakeTexture* t2 = new (EMH_DEFAULT) FakeTexture();
    std::vector<SMaterial> ms(8);
    for (int i = 0; i < 8; ++i) {
        // Types 0, 3, 6, 9, 12 and 15 put 0, 10, 4, 14, 8 and 2 into the top four key bits. Keys
        // starting with 14 and 0 are more than 2^31 apart, where the sign of a 32-bit difference
        // would give the wrong order.
        ms[i].setMaterialType(static_cast<E_MATERIAL_TYPE>(i * 3));
        ms[i].setParam1(static_cast<f32>(i % 3));
    }
    ms[6].setMaterialType(EMT_SOLID);
    ms[7].setMaterialType(EMT_SOLID);
    ms[6].setParam1(0.f);
    ms[7].setParam1(0.f);
    // The last two materials differ only in their swapped textures. An order that let layer 1
    // overrule layer 0 would place each before the other.
    ms[6].setTexture(0, t1);
    ms[6].setTexture(1, t2);
    ms[7].setTexture(0, t2);
    ms[7].setTexture(1, t1);

    for (const SMaterial& a : ms) {
        EXPECT_FALSE(a < a);
        for (const SMaterial& b : ms) {
            if (a < b) {
                EXPECT_FALSE(b < a);
            }
            for (const SMaterial& c : ms) {
                if (a < b && b < c) {
                    EXPECT_TRUE(a < c);
                }
            }
        }
    }
    // std::sort has undefined behaviour under an inconsistent order, so the pairs and triples are
    // checked before it runs.
    std::sort(ms.begin(), ms.end());
    for (size_t i = 1; i < ms.size(); ++i)
        EXPECT_FALSE(ms[i] < ms[i - 1]);
    // Releases the materials' references before the test gives up its own.
    ms.clear();
    t1->drop();
    t2->drop();
}

TEST(SMaterial, OrderIgnoresABatchableDiffuse)
{
    SMaterial a, b;
    a.setFlag(EMF_LIGHTING, false);
    b.setFlag(EMF_LIGHTING, false);
    b.setDiffuseColor(SColor(0xFF000000));
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    // With lighting on and the force flag off, the colours count again. Either direction is
    // accepted, as long as the two are told apart.
    a.setFlag(EMF_LIGHTING, true);
    a.setFlag(EMF_FORCE_DIFFUSE_BATCHABLE, false);
    b.setFlag(EMF_LIGHTING, true);
    b.setFlag(EMF_FORCE_DIFFUSE_BATCHABLE, false);
    b.setAmbientColor(SColor(0xFF000000));
    EXPECT_TRUE(a < b || b < a);
}

TEST(VideoRecords, LayoutsAndDefaults)
{
    // 36 bytes are position 12, normal 12, colour 4 and coordinates 8. A second coordinate pair
    // adds 8, and the two tangent vectors add 24 to the standard layout, so no padding is allowed.
    EXPECT_EQ(sizeof(S3DVertex), 36u);
    EXPECT_EQ(sizeof(S3DVertex2TCoords), 44u);
    EXPECT_EQ(sizeof(S3DVertexTangents), 60u);

    const SLight light;
    EXPECT_FLOAT_EQ(light.AmbientColor.a, 1.f);
    EXPECT_FLOAT_EQ(light.AmbientColor.r, 0.f);
    EXPECT_FLOAT_EQ(light.DiffuseColor.g, 1.f);
    EXPECT_FLOAT_EQ(light.Attenuation.X, 1.f);
    EXPECT_FLOAT_EQ(light.Radius, 100.f);
    EXPECT_FLOAT_EQ(light.OuterCone, 45.f);
    EXPECT_FLOAT_EQ(light.Falloff, 2.f);
    EXPECT_TRUE(light.Transformation.hasIdentityFlag());
    EXPECT_FLOAT_EQ(light.Direction.Z, 1.f);
    EXPECT_EQ(light.Type, ELT_POINT);
    EXPECT_TRUE(light.CastShadows);
    EXPECT_STREQ(LightTypeNames[ELT_DIRECTIONAL], "Directional");

    // The name table ends with a null entry and is indexed by the enum. The count catches a type
    // added without a name, and the two spot checks catch names that have shifted.
    int names = 0;
    while (sBuiltInMaterialTypeNames[names])
        ++names;
    EXPECT_EQ(names, EMT_COUNT);
    EXPECT_STREQ(sBuiltInMaterialTypeNames[EMT_TRANSPARENT_ALPHA_CHANNEL_REF], "trans_alphach_ref");
    EXPECT_STREQ(sBuiltInMaterialTypeNames[EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA], "trans_texture_vertex_alpha");
}
