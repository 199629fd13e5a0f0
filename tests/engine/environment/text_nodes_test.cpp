// The text node (a GUI font at the projected point) and the billboard text
// node (glyph quads from a bitmap font's sprite bank facing the camera).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../../support/LogRecorder.h"
#include "../scene_nodes/NodeTestSupport.h"
#include "CGUISpriteBank.h"
#include "EnvironmentTestSupport.h"
#include "ICameraSceneNode.h"
#include "IGUIFontBitmap.h"
#include "ISceneCollisionManager.h"
#include "environment/CTextSceneNode.h"

using namespace vdr;
using namespace vdr::scene;
using env_test::SizedTexture;

namespace
{

//! A bitmap font over a sprite bank of two textures: each character's
//! sprite and kerning come from tables; draw calls are noted.
class FakeBitmapFont : public gui::IGUIFontBitmap
{
public:
    // The bank takes its own reference to each texture, so the local one is dropped at once. The
    // 128 x 64 size is what the texture coordinates in the tests are worked out from.
    FakeBitmapFont() : Bank(new (EMH_DEFAULT) gui::CGUISpriteBank(nullptr))
    {
        for (s32 i = 0; i < 2; ++i) {
            SizedTexture* t = new (EMH_DEFAULT) SizedTexture(i ? "glyphs1" : "glyphs0", 128, 64);
            Bank->addTexture(t);
            t->drop();
        }
    }
    ~FakeBitmapFont() override { Bank->drop(); }

    //! Sprite s: frame (texture, rectangle) of a glyph rect(x, 0, x + width, 16).
    void addGlyph(wchar_t c, u32 texture, s32 x, s32 width, s32 kerning = 0)
    {
        gui::SGUISprite sprite;
        // Sizes are read before the matching push_back, so they are the indices of the entries
        // about to be added. The fixture's A gets rectangle 0 and sprite 0, and B gets rectangle 1
        // and sprite 1. Neither the texture index nor the width is checked, which lets tests add
        // broken glyphs.
        sprite.Frames.push_back(gui::SGUISpriteFrameIndices{texture, Bank->getPositions().size()});
        Bank->getPositions().push_back(core::rect<s32>(x, 0, x + width, 16));
        Sprite[c] = Bank->getSprites().size();
        Bank->getSprites().push_back(sprite);
        Kerning[c] = kerning;
    }

    // The wide-character overload is the one that records; the other drawing calls are accepted
    // and leave no trace.
    void draw(const wchar_t* text, const core::rect<s32>& position, video::SColor, bool hcenter, bool vcenter,
              const core::rect<s32>*) override
    {
        Drawn.push_back(text);
        Where = position;
        Centred = hcenter && vcenter;
    }
    void draw(const c8*, const core::rect<s32>&, video::SColor, bool, bool, const core::rect<s32>*) override {}
    void drawInTexture(const wchar_t*, video::ITexture*, const core::rect<s32>&, video::SColor) override {}
    void drawInTexture(const c8*, video::ITexture*, const core::rect<s32>&, video::SColor) override {}
    core::dimension2d<s32> getDimension(const wchar_t*) const override { return {}; }
    core::dimension2d<s32> getDimension(const c8*) const override { return {}; }
    s32 getCharacterFromPos(const wchar_t*, s32) const override { return -1; }
    void setKerningWidth(s32) override {}
    void setKerningHeight(s32) override {}
    void setBorder(s32, video::SColor) override {}
    // Looks at the first character only and ignores its neighbour, so kerning belongs to one
    // glyph. Unknown characters have none.
    s32 getKerningWidth(const wchar_t* c, const wchar_t*) const override
    {
        auto k = Kerning.find(*c);
        return k == Kerning.end() ? 0 : k->second;
    }
    s32 getKerningHeight() const override { return 0; }
    void setTracking(s32) override {}
    gui::IGUISpriteBank* getSpriteBank() const override { return Bank; }
    u32 getSpriteNoFromChar(const wchar_t* c) const override
    {
        auto s = Sprite.find(*c);
        // 9999 lies past the end of the small sprite list, so an unknown character reaches the
        // node as an invalid sprite number.
        return s == Sprite.end() ? 9999 : s->second;
    }

    gui::CGUISpriteBank* Bank;
    std::map<wchar_t, u32> Sprite;
    std::map<wchar_t, s32> Kerning;
    std::vector<std::wstring> Drawn;
    core::rect<s32> Where;
    bool Centred = false;
};

//! Any other kind of font.
class PlainFont : public FakeBitmapFont
{
public:
    // The object still has every bitmap font method, so only the reported type can make the node
    // refuse it.
    gui::EGUI_FONT_TYPE getType() const override { return gui::EGFT_CUSTOM; }
};

struct TextNodeTest : public node_test::NodeFixture
{
    // The camera looks along +z at the origin, where the tests place their nodes. A is 10 wide
    // without kerning; B is 10 wide, kerned by 2, and lies on the second texture, so text with
    // both needs two buffers.
    TextNodeTest() : font(new (EMH_DEFAULT) FakeBitmapFont())
    {
        camera = smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0));
        font->addGlyph(L'A', 0, 0, 10);
        font->addGlyph(L'B', 1, 20, 10, 2);
    }
    ~TextNodeTest() override { font->drop(); }
    // Animating first brings the nodes' and camera's absolute positions up to date; the billboard
    // quads are turned to the camera in the course of the frame, so corner positions are
    // meaningful only after it.
    void frame()
    {
        smgr->getRootSceneNode()->OnAnimate(0);
        driver->clear();
        smgr->drawAll();
    }
    //! Quad corner k of symbol i.
    const video::S3DVertex& corner(CBillboardTextSceneNode* n, u32 i, u32 k)
    {
        // A symbol names its mesh buffer, one per font texture, and the first of its four vertices
        // there. Corners 0 and 3 are the lower ones, 1 and 2 the upper ones.
        const auto& s = n->getSymbols()[i];
        return static_cast<const CMeshBuffer<video::S3DVertex>*>(n->getMesh()->getMeshBuffer(s.BufferNumber))
            ->Vertices[s.FirstVertex + k];
    }
    FakeBitmapFont* font;
    ICameraSceneNode* camera;
};

void expectNear(const core::vector3df& a, const core::vector3df& b)
{
    EXPECT_NEAR(a.X, b.X, 1e-4);
    EXPECT_NEAR(a.Y, b.Y, 1e-4);
    EXPECT_NEAR(a.Z, b.Z, 1e-4);
}

} // namespace

TEST_F(TextNodeTest, TextNodeDrawsCentredOnTheProjectedPoint)
{
    ISceneNode* node =
        smgr->addTextSceneNode(font, L"hello", video::SColor(0xFFFFFFFF), nullptr, core::vector3df(0, 0, 0));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(smgr->addTextSceneNode(nullptr, L"x"), nullptr);
    frame();
    ASSERT_EQ(font->Drawn.size(), 1u);
    EXPECT_EQ(font->Drawn[0], L"hello");
    EXPECT_TRUE(font->Centred);
    // The expected point comes from the same camera and the manager's own projection, so the test
    // does not depend on the screen's size. The rectangle is one pixel in size, and centring
    // spreads the text around it.
    const core::position2d<s32> p =
        smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(core::vector3df(0, 0, 0), camera);
    EXPECT_EQ(font->Where, core::rect<s32>(p.X, p.Y, p.X + 1, p.Y + 1));

    CTextSceneNode orphan(-1, font, nullptr, core::vector3df(0, 0, 0), L"x");
    orphan.render(nullptr);
    EXPECT_EQ(font->Drawn.size(), 1u) << "no collision manager, no drawing";
}

TEST_F(TextNodeTest, OneGlyphSpansTheWholeSize)
{
    auto* n = static_cast<CBillboardTextSceneNode*>(
        smgr->addBillboardTextSceneNode(font, L"A", nullptr, core::dimension2d<f32>(20, 5)));
    frame();
    ASSERT_EQ(n->getSymbols().size(), 1u);
    // Looking down +z with y up, the text runs along -x.
    expectNear(corner(n, 0, 0).Position, {-10, -2.5f, 0});
    expectNear(corner(n, 0, 1).Position, {-10, 2.5f, 0});
    expectNear(corner(n, 0, 2).Position, {10, 2.5f, 0});
    expectNear(corner(n, 0, 3).Position, {10, -2.5f, 0});
    for (u32 k = 0; k < 4; ++k)
        EXPECT_EQ(corner(n, 0, k).Normal, core::vector3df(0, 0, -1));
    // Half a texel beyond the glyph rectangle (0, 0)-(10, 16) of a 128 x 64
    // texture, v counted up from the image's bottom row.
    EXPECT_FLOAT_EQ(corner(n, 0, 0).TCoords.X, 10.5f / 128);
    EXPECT_FLOAT_EQ(corner(n, 0, 0).TCoords.Y, 1 - 16.5f / 64);
    EXPECT_FLOAT_EQ(corner(n, 0, 2).TCoords.X, -0.5f / 128);
    EXPECT_FLOAT_EQ(corner(n, 0, 2).TCoords.Y, 1 + 0.5f / 64);
    // The buffer of the second texture is drawn too, although A has no quad in it.
    EXPECT_EQ(driver->buffers().size(), 2u) << "one draw per font texture";
}

TEST_F(TextNodeTest, KerningFollowsItsGlyph)
{
    // The line is 10 + 10 + 2 = 22 pixels long and the node 22 wide, so one pixel is one unit and
    // the positions can be read off directly.
    auto* n = static_cast<CBillboardTextSceneNode*>(
        smgr->addBillboardTextSceneNode(font, L"AB", nullptr, core::dimension2d<f32>(22, 5)));
    frame();
    ASSERT_EQ(n->getSymbols().size(), 2u);
    EXPECT_EQ(n->getSymbols()[1].BufferNumber, 1u);
    // L = 22: A covers x 11..1, B 1..-9, the last two units stay empty.
    EXPECT_NEAR(corner(n, 0, 2).Position.X, 11, 1e-4);
    EXPECT_NEAR(corner(n, 0, 0).Position.X, 1, 1e-4);
    EXPECT_NEAR(corner(n, 1, 2).Position.X, 1, 1e-4);
    EXPECT_NEAR(corner(n, 1, 0).Position.X, -9, 1e-4);
}

TEST_F(TextNodeTest, DegenerateLayoutsStayFinite)
{
    // Negative kerning makes the line's length negative; zero-width glyphs
    // make it 0: both are laid out over a length of 1.
    font->addGlyph(L'n', 0, 40, 2, -10);
    font->addGlyph(L'z', 0, 60, 0, 0);
    for (const wchar_t* text : {L"n", L"z"}) {
        auto* n = static_cast<CBillboardTextSceneNode*>(smgr->addBillboardTextSceneNode(font, text));
        frame();
        ASSERT_EQ(n->getSymbols().size(), 1u);
        for (u32 k = 0; k < 4; ++k) {
            const core::vector3df& p = corner(n, 0, k).Position;
            EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z));
        }
    }
    // Up vector along the view: the text direction comes from (u.y, u.x, u.z).
    camera->setUpVector(core::vector3df(0, 0, 1));
    auto* n = static_cast<CBillboardTextSceneNode*>(
        smgr->addBillboardTextSceneNode(font, L"A", nullptr, core::dimension2d<f32>(20, 5)));
    frame();
    EXPECT_NEAR(std::fabs(corner(n, 0, 0).Position.Z - corner(n, 0, 2).Position.Z), 20, 1e-3);
}

TEST_F(TextNodeTest, BadGlyphsAreLeftOut)
{
    font->addGlyph(L't', 7, 0, 10); // texture past the bank
    font->addGlyph(L'r', 0, 0, 10);
    // The glyph is added whole and then broken, so that the rectangle number is its only defect.
    font->Bank->getSprites()[font->Sprite[L'r']].Frames[0].rectNumber = 500; // rectangle past the list
    font->Bank->getSprites().push_back(gui::SGUISprite());                   // a sprite without frames
    font->Sprite[L'f'] = font->Bank->getSprites().size() - 1;
    SizedTexture* empty = new (EMH_DEFAULT) SizedTexture("empty", 0, 0);
    // Becomes texture 2 of the bank, the index that glyph e uses. Its zero size could not serve as
    // a divisor for texture coordinates.
    font->Bank->addTexture(empty);
    empty->drop();
    font->addGlyph(L'e', 2, 0, 10); // a texture without size

    // Of seven characters only A and B are usable; the question mark has no sprite at all. B must
    // become symbol 1 and still use the second texture's buffer, so skipped glyphs may not leave a
    // gap in the list.
    auto* n = static_cast<CBillboardTextSceneNode*>(smgr->addBillboardTextSceneNode(font, L"AtrfeB?"));
    ASSERT_EQ(n->getSymbols().size(), 2u);
    EXPECT_EQ(n->getSymbols()[1].BufferNumber, 1u);
    frame();
}

TEST_F(TextNodeTest, ColoursSizesAndOtherFonts)
{
    // A width of 0 is replaced by 1 while the valid height is kept. The first colour goes to the
    // upper corners and the second to the lower ones.
    auto* n = static_cast<CBillboardTextSceneNode*>(
        smgr->addBillboardTextSceneNode(font, L"A", nullptr, core::dimension2d<f32>(0, 3), core::vector3df(0, 0, 0), -1,
                                        video::SColor(0xFF00FF00), video::SColor(0xFF0000FF)));
    EXPECT_EQ(n->getSize(), core::dimension2d<f32>(1, 3));
    EXPECT_EQ(corner(n, 0, 1).Color, video::SColor(0xFF00FF00));
    EXPECT_EQ(corner(n, 0, 0).Color, video::SColor(0xFF0000FF));
    // Recolours the existing vertices only. The two colours given at creation are kept apart,
    // which is why setText can bring them back.
    n->setColor(video::SColor(0xFFFF0000));
    EXPECT_EQ(corner(n, 0, 1).Color, video::SColor(0xFFFF0000));
    n->setText(L"A");
    EXPECT_EQ(corner(n, 0, 1).Color, video::SColor(0xFF00FF00)) << "setText restores the two colours";
    EXPECT_EQ(n->getMaterial(0).MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    EXPECT_FALSE(n->getMaterial(0).getFlag(video::EMF_ZWRITE_ENABLE));

    vdrtest::LogRecorder log;
    PlainFont* plain = new (EMH_DEFAULT) PlainFont();
    // The node is still created for an unsupported font, but without buffers and so without
    // materials. getMaterial(0) must nevertheless return something usable, because callers may ask
    // for it without checking the count.
    auto* other = static_cast<CBillboardTextSceneNode*>(smgr->addBillboardTextSceneNode(plain, L"A"));
    EXPECT_EQ(log.count("does not support this font type"), 1);
    EXPECT_EQ(other->getMaterialCount(), 0u);
    EXPECT_EQ(other->getMaterial(0).MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    driver->clear();
    other->OnRegisterSceneNode();
    EXPECT_TRUE(driver->Draws.empty());
    plain->drop();
}
