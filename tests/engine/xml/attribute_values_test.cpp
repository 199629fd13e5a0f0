/*
 * Tests the attribute values one by one, without an attribute set around them: the type each
 * reports, its text form, and what happens when a value is set or read as another type. Lists of
 * numbers convert by position as a rule, dropping surplus elements and filling missing ones with
 * zero, while colours, planes and matrices have rules of their own. Scalars, texts and references
 * follow separate rules, including which setters they ignore. Values are reference counted: Held
 * gives one back at the end of its scope, and tests that check reference counts drop by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CAttributeImpl.h"
#include "FakeTextures.h"

using namespace vdr;
using namespace vdr::io;
using namespace xmltest;

namespace
{
//! Drops the attribute at the end of the scope.
struct Held
{
    // Takes over the caller's reference without adding one, so the pointer must not be null, must
    // not be dropped elsewhere, and is valid no longer than this object. A copy would drop the
    // same reference twice.
    explicit Held(IAttribute* a) : att(a) {}
    ~Held() { att->drop(); }
    IAttribute* operator->() const { return att; }
    IAttribute* att;
};

//! A value that offers only a wide text and a narrow setter: everything else
//! is the interface's.
class TextOnly : public IAttribute
{
public:
    // The base class builds its narrow text from this one, which the first checks of
    // InterfaceDefaults rely on.
    core::stringw getStringW() override { return Text; }
    // A null text is recorded as "(null)", so a test can tell a null that was passed on from an
    // empty text. Overriding this one overload hides the wide one of the base, which the using
    // declaration brings back.
    void setString(const c8* text) override { Received = text ? text : "(null)"; }
    using IAttribute::setString;
    E_ATTRIBUTE_TYPE getType() const override { return EAT_STRING; }
    const wchar_t* getTypeString() const override { return L"string"; }

    core::stringw Text;
    std::string Received;
};

} // namespace

TEST(AttributeValues, TypeCodesAndNames)
{
    FakeDriver* driver = new (EMH_DEFAULT) FakeDriver();
    const u8 bytes[] = {1, 2};
    const c8* literals[] = {"x", nullptr};
    struct Case
    {
        // Each case owns one reference until the loop drops it.
        IAttribute* att;
        E_ATTRIBUTE_TYPE type;
        // These names double as the element names in the set's XML, such as int or stringwarray,
        // so changing one changes the file format.
        const wchar_t* name;
    };
    // The names do not always follow the codes: the bounding box is "box3d" and the 2D position
    // "position". Narrow and wide strings share one type, and the general number list, made from a
    // colour here, reports a float array.
    const Case cases[] = {
        {new (EMH_DEFAULT) CIntAttribute("n", 1), EAT_INT, L"int"},
        {new (EMH_DEFAULT) CFloatAttribute("n", 1.f), EAT_FLOAT, L"float"},
        {new (EMH_DEFAULT) CStringAttribute("n", "s"), EAT_STRING, L"string"},
        {new (EMH_DEFAULT) CStringAttribute("n", L"s"), EAT_STRING, L"string"},
        {new (EMH_DEFAULT) CBoolAttribute("n", true), EAT_BOOL, L"bool"},
        {new (EMH_DEFAULT) CEnumAttribute("n", "x", literals), EAT_ENUM, L"enum"},
        {new (EMH_DEFAULT) CColorAttribute("n", video::SColor(0)), EAT_COLOR, L"color"},
        {new (EMH_DEFAULT) CColorfAttribute("n", video::SColorf()), EAT_COLORF, L"colorf"},
        {new (EMH_DEFAULT) CVector3DAttribute("n", core::vector3df()), EAT_VECTOR3D, L"vector3d"},
        {new (EMH_DEFAULT) CPosition2DAttribute("n", core::position2di()), EAT_POSITION2D, L"position"},
        {new (EMH_DEFAULT) CRectAttribute("n", core::recti()), EAT_RECT, L"rect"},
        {new (EMH_DEFAULT) CMatrixAttribute("n", core::matrix4()), EAT_MATRIX, L"matrix"},
        {new (EMH_DEFAULT) CQuaternionAttribute("n", core::quaternion()), EAT_QUATERNION, L"quaternion"},
        {new (EMH_DEFAULT) CBBoxAttribute("n", core::aabbox3df()), EAT_BBOX, L"box3d"},
        {new (EMH_DEFAULT) CPlaneAttribute("n", core::plane3df()), EAT_PLANE, L"plane"},
        {new (EMH_DEFAULT) CTriangleAttribute("n", core::triangle3df()), EAT_TRIANGLE3D, L"triangle"},
        {new (EMH_DEFAULT) CLine2dAttribute("n", core::line2df()), EAT_LINE2D, L"line2d"},
        {new (EMH_DEFAULT) CLine3dAttribute("n", core::line3df()), EAT_LINE3D, L"line3d"},
        {new (EMH_DEFAULT) CStringWArrayAttribute("n", wideArray({L"a"})), EAT_STRINGWARRAY, L"stringwarray"},
        {new (EMH_DEFAULT) CNumbersAttribute("n", video::SColorf()), EAT_FLOATARRAY, L"floatlist"},
        {new (EMH_DEFAULT) CBinaryAttribute("n", const_cast<u8*>(bytes), 2), EAT_BINARY, L"binary"},
        {new (EMH_DEFAULT) CTextureAttribute("n", nullptr, driver), EAT_TEXTURE, L"texture"},
        {new (EMH_DEFAULT) CUserPointerAttribute("n", nullptr), EAT_USER_POINTER, L"userPointer"},
    };
    // The checks are EXPECT and not ASSERT, so a failing case still reaches its drop and the rest
    // are tested too.
    for (const Case& c : cases) {
        EXPECT_EQ(c.att->getType(), c.type) << c.type;
        EXPECT_STREQ(c.att->getTypeString(), c.name);
        EXPECT_STREQ(c.att->Name.c_str(), "n");
        c.att->drop();
    }
    // The texture value held the driver as well and has been released in the loop, so this is the
    // last reference.
    driver->drop();
}

TEST(AttributeValues, InterfaceDefaults)
{
    // The plain pointer is kept beside Held because Text and Received are not members of the
    // interface.
    TextOnly* t = new (EMH_DEFAULT) TextOnly();
    Held held(t);

    // The narrow text is the wide one narrowed, low byte only.
    t->Text = L"a\x141z";
    // 0x141 keeps its low byte 0x41, the letter A. In the same way 0x142 becomes B below.
    EXPECT_STREQ(t->getString().c_str(), "aAz");
    // The wide setter narrows; null becomes the empty text.
    t->setString(L"x\x142");
    EXPECT_EQ(t->Received, "xB");
    t->setString(static_cast<const wchar_t*>(nullptr));
    // Empty and not "(null)": the wide setter replaces a null before it calls the narrow one.
    EXPECT_EQ(t->Received, "");

    EXPECT_EQ(t->getInt(), 0);
    // A value without a colour answers white, whereas the set answers 0 for a name it does not
    // have.
    EXPECT_EQ(t->getColor().color, 0xFFFFFFFFu);
    const video::SColorf cf = t->getColorf();
    EXPECT_EQ(cf.r + cf.g + cf.b + cf.a, 4.f);
    EXPECT_EQ(t->getQuaternion(), core::quaternion(0, 0, 0, 1));
    EXPECT_TRUE(t->getMatrix().hasIdentityFlag());
    EXPECT_EQ(t->getBBox(), core::aabbox3df(-1, -1, -1, 1, 1, 1));
    EXPECT_EQ(t->getLine2d(), core::line2df(0, 0, 1, 1));
    EXPECT_EQ(t->getLine3di(), core::line3di(0, 0, 0, 1, 1, 1));
    const core::plane3df plane = t->getPlane();
    EXPECT_EQ(plane.Normal, core::vector3df(0, 1, 0));
    EXPECT_EQ(plane.D, 0.f);
    // The comparison with 0 above holds for minus zero too, so the sign is checked separately.
    EXPECT_TRUE(std::signbit(plane.D));
    EXPECT_EQ(t->getEnum(), nullptr);
    EXPECT_EQ(t->getTexture(), nullptr);
    EXPECT_TRUE(t->getArray().empty());
    // The sevens show that the default leaves the buffer unwritten.
    u8 buffer[2] = {7, 7};
    t->getBinary(buffer, 2);
    EXPECT_EQ(buffer[0], 7);
}

TEST(NumberListAttributes, TextOut)
{
    CVector3DAttribute* v = new (EMH_DEFAULT) CVector3DAttribute("v", core::vector3df(1.5f, -2.f, 0.f));
    Held held(v);
    // Floats are written with six decimals, joined by a comma and a space; integer lists below are
    // written without decimals.
    EXPECT_STREQ(v->getString().c_str(), "1.500000, -2.000000, 0.000000");
    EXPECT_TRUE(v->getStringW() == L"1.500000, -2.000000, 0.000000");

    CRectAttribute* r = new (EMH_DEFAULT) CRectAttribute("r", core::recti(1, -2, 30, 400));
    Held heldR(r);
    EXPECT_STREQ(r->getString().c_str(), "1, -2, 30, 400");
}

TEST(NumberListAttributes, TextIn)
{
    struct Case
    {
        const char* text;
        // The expected elements in list order. A quaternion is used because it shows four of them
        // at once.
        f32 x, y, z, w;
    };
    // A number may begin with a digit or a minus; other characters separate. So ".5" gives 5, "+2"
    // gives 2, and "3-4" gives 3 and -4. A lone minus still uses up an element: "- 5" gives minus
    // zero and then 5. The fifth number of "1;2;3;4;5" has no place and is dropped.
    const Case cases[] = {
        {"1, 2", 1, 2, 0, 0},     {"1;2;3;4;5", 1, 2, 3, 4},
        {".5", 5, 0, 0, 0}, // the point separates
        {"-.5", -0.5f, 0, 0, 0},  {"1e3", 1000, 0, 0, 0},
        {"1E+2;3", 100, 3, 0, 0}, {"1.0e3", 1000, 0, 0, 0},
        {"+2", 2, 0, 0, 0},       {"3-4", 3, -4, 0, 0},
        {"- 5", -0.f, 5, 0, 0},   {"x=1.25 y=2.5e-1", 1.25f, 0.25f, 0, 0},
        {"", 0, 0, 0, 0},         {"no numbers", 0, 0, 0, 0},
    };
    // The nines would stay visible if a short text left the remaining elements as they were.
    CQuaternionAttribute* q = new (EMH_DEFAULT) CQuaternionAttribute("q", core::quaternion(9, 9, 9, 9));
    Held held(q);
    for (const Case& c : cases) {
        q->setString(c.text);
        EXPECT_EQ(q->getQuaternion(), core::quaternion(c.x, c.y, c.z, c.w)) << c.text;
    }
    // The table compares minus zero and zero as equal, so the sign of the lone minus needs its own
    // check.
    q->setString("- 5");
    EXPECT_TRUE(std::signbit(q->getQuaternion().X));

    // Integer lists truncate what the float reader gives, through single
    // precision.
    CPosition2DAttribute* p = new (EMH_DEFAULT) CPosition2DAttribute("p", core::position2di(1, 1));
    Held heldP(p);
    // The fraction is cut towards zero, so -3.9 becomes -3 and not -4.
    p->setString("3.9, -3.9");
    EXPECT_EQ(p->getPosition(), core::position2di(3, -3));
    p->setString("16777217");
    // 16777217 is 2 to the 24th plus 1, which single precision cannot hold, so it arrives one
    // lower. The second element was -3 and is reset to 0 because the text has no number for it.
    EXPECT_EQ(p->getPosition(), core::position2di(16777216, 0));
    p->setString(L"7 8");
    EXPECT_EQ(p->getPosition(), core::position2di(7, 8));

    // What getString writes reads back.
    CMatrixAttribute* m = new (EMH_DEFAULT) CMatrixAttribute("m", core::matrix4());
    Held heldM(m);
    core::matrix4 src;
    // The values run from -7.5 to 11.25 in steps of 1.25, so both signs occur and six decimals are
    // enough for every one.
    for (u32 i = 0; i < 16; ++i)
        src[i] = static_cast<f32>(i) * 1.25f - 7.5f;
    m->setMatrix(src);
    const core::stringc text = m->getString();
    // Emptying the list first proves that the values compared below come from the text.
    m->setString("");
    m->setString(text.c_str());
    const core::matrix4 back = m->getMatrix();
    for (u32 i = 0; i < 16; ++i)
        EXPECT_NEAR(back[i], src[i], 1e-5f) << i;
}

TEST(NumberListAttributes, ConversionsByPosition)
{
    CPosition2DAttribute* p = new (EMH_DEFAULT) CPosition2DAttribute("p", core::position2di(10, 20));
    Held heldP(p);
    // This is not a plain copy by position, which would give 10, 20, 0, 0. The position becomes
    // both corners, a rectangle without extent.
    EXPECT_EQ(p->getRect(), core::recti(10, 20, 10, 20));
    EXPECT_EQ(p->getVector(), core::vector3df(10, 20, 0));
    EXPECT_EQ(p->getInt(), 10);

    CVector3DAttribute* v = new (EMH_DEFAULT) CVector3DAttribute("v", core::vector3df(0.2f, 0.4f, 0.6f));
    Held heldV(v);
    // The missing fourth element is 0, so the colour is fully transparent and W is not the 1 of an
    // identity rotation.
    EXPECT_EQ(v->getColorf().a, 0.f);
    EXPECT_EQ(v->getQuaternion().W, 0.f);
    v->setVector(core::vector3df(5, 6, 7));
    // A vector becomes a translation: its numbers go to elements 12 to 14 of an otherwise identity
    // matrix. The identity flag must be clear, or code relying on it would ignore the translation.
    const core::matrix4 translation = v->getMatrix();
    EXPECT_FALSE(translation.hasIdentityFlag());
    EXPECT_EQ(translation[12], 5.f);
    EXPECT_EQ(translation[13], 6.f);
    EXPECT_EQ(translation[14], 7.f);
    EXPECT_EQ(translation[0], 1.f);
    // Longer values drop their surplus, shorter ones leave zeros.
    v->setQuaternion(core::quaternion(1, 2, 3, 4));
    // The fourth number, 4, has no place in a vector and is lost.
    EXPECT_EQ(v->getVector(), core::vector3df(1, 2, 3));
    v->setPosition(core::position2di(8, 9));
    // The third element was 3 and is reset, not kept.
    EXPECT_EQ(v->getVector(), core::vector3df(8, 9, 0));

    // A matrix list of zeros is the zero matrix, flag clear.
    CMatrixAttribute* m = new (EMH_DEFAULT) CMatrixAttribute("m", core::matrix4());
    Held heldM(m);
    // The flag is not among the sixteen numbers of the list, so a matrix built from them comes
    // without it.
    EXPECT_TRUE(m->getMatrix().hasIdentityFlag() == false);
    // A single number is written to every element, which makes this the zero matrix.
    m->setInt(0);
    const core::matrix4 zero = m->getMatrix();
    EXPECT_FALSE(zero.hasIdentityFlag());
    for (u32 i = 0; i < 16; ++i)
        EXPECT_EQ(zero[i], 0.f);

    CLine2dAttribute* l = new (EMH_DEFAULT) CLine2dAttribute("l", core::line2df(0, 0, 0, 0));
    Held heldL(l);
    EXPECT_FALSE(l->getBool());
    l->setInt(7);
    // The 7 fills all four elements and does not just go to the first.
    EXPECT_EQ(l->getLine2d(), core::line2df(7, 7, 7, 7));
    EXPECT_TRUE(l->getBool());
    l->setInt(0);
    EXPECT_FALSE(l->getBool());
    // Minus zero counts as zero, so the list is still false.
    l->setFloat(-0.f);
    EXPECT_FALSE(l->getBool());

    // A 3D line can be set on a line3d value.
    CLine3dAttribute* l3 = new (EMH_DEFAULT) CLine3dAttribute("l3", core::line3df());
    Held heldL3(l3);
    l3->setLine3d(core::line3df(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(l3->getLine3d(), core::line3df(1, 2, 3, 4, 5, 6));

    // Colours into an integer list go in as bytes.
    CRectAttribute* r = new (EMH_DEFAULT) CRectAttribute("r", core::recti());
    Held heldR(r);
    // SColor takes alpha first, but the list stores red, green, blue and alpha, so 4, 1, 2, 3
    // becomes 1, 2, 3, 4.
    r->setColor(video::SColor(4, 1, 2, 3));
    EXPECT_EQ(r->getRect(), core::recti(1, 2, 3, 4));
    // Each component is multiplied by 255 and cut: 0.5 gives 127.5 and so 127, and 0.999 gives
    // 254.7 and so 254.
    r->setColor(video::SColorf(1.f, 0.5f, 0.f, 0.999f));
    EXPECT_EQ(r->getRect(), core::recti(255, 127, 0, 254));
    EXPECT_EQ(r->getColor(), video::SColor(254, 255, 127, 0));

    // The list-only operations.
    CNumbersAttribute* n = new (EMH_DEFAULT) CNumbersAttribute("n", video::SColorf(1.5f, -2.5f, 3.f, 4.f));
    Held heldN(n);
    EXPECT_TRUE(n->isNumberList());
    EXPECT_TRUE(n->isFloat());
    // The elements are cut towards zero, so -2.5 becomes -2.
    const core::array<s32> ints = n->getIntArray();
    ASSERT_EQ(ints.size(), 4u);
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(ints[1], -2);
    core::array<f32> two;
    two.push_back(9.f);
    two.push_back(8.f);
    n->setFloatArray(two);
    // Setting two numbers does not shorten the list: it still has four elements, the last two now
    // zero.
    EXPECT_EQ(n->getQuaternion(), core::quaternion(9, 8, 0, 0));
    // This list still holds 255, 127, 0, 254 from the colour set above.
    EXPECT_EQ(r->getFloatArray()[1], 127.f);
}

TEST(NumberListAttributes, Colours)
{
    // The arguments are alpha, red, green and blue, so the colour word is ff, 00, ff, 80. The wide
    // text is that word in hexadecimal, while the narrow one is a list of floats.
    CColorAttribute* c = new (EMH_DEFAULT) CColorAttribute("c", video::SColor(255, 0, 255, 128));
    Held held(c);
    EXPECT_TRUE(c->getStringW() == L"ff00ff80");
    // Full alpha sets the top bit, which makes the signed integer negative. The float form below
    // takes the same word as unsigned and is positive.
    EXPECT_LT(c->getInt(), 0);
    EXPECT_EQ(static_cast<u32>(c->getInt()), 0xFF00FF80u);
    EXPECT_EQ(c->getFloat(), static_cast<f32>(0xFF00FF80u));
    // Cleared first, so the colour checked next can only come from the text.
    c->setColor(video::SColor(0));
    c->setString("ff00ff80");
    EXPECT_EQ(c->getColor(), video::SColor(0xFF00FF80u));
    c->setString(L"12345678");
    EXPECT_EQ(c->getColor(), video::SColor(0x12345678u));
    // Text without hexadecimal digits leaves the colour as it was.
    c->setString("zz");
    EXPECT_EQ(c->getColor(), video::SColor(0x12345678u));

    // The narrow text is the list of the float elements, red first.
    c->setColor(video::SColor(255, 255, 0, 0));
    // All of red and alpha are set here, which are the first and the last element.
    EXPECT_STREQ(c->getString().c_str(), "1.000000, 0.000000, 0.000000, 1.000000");

    // Every byte survives the trip through the float elements.
    for (u32 b = 0; b < 256; ++b) {
        // Red, green and blue each run through all 256 byte values; for blue this works because 7
        // is odd. Were b / 255 * 255 to land just below b, the cut would show as a byte one too
        // low.
        const video::SColor in(b, 255 - b, b, (b * 7) & 0xFF);
        CColorAttribute* k = new (EMH_DEFAULT) CColorAttribute("k", in);
        EXPECT_EQ(k->getColor(), in) << b;
        // The same bytes again, this time entering as a packed word.
        k->setInt(static_cast<s32>(in.color));
        EXPECT_EQ(k->getColor(), in) << b;
        // Dropped within the loop, as a new value is created on each pass.
        k->drop();
    }

    // An out-of-range component wraps in its channel.
    c->setColor(video::SColorf(1.5f, 0.f, -1.f, 1.f));
    // 1.5 * 255 is 382.5, cut to 382, of which 8 bits keep 126. The negative blue ends at 0 and
    // not at 1, the low byte of -255.
    EXPECT_EQ(c->getColor().getRed(), 126u);
    EXPECT_EQ(c->getColor().getBlue(), 0u);

    // setBool goes through the colour word.
    c->setBool(true);
    // True is the colour word 1, so just the lowest bit of blue is set and alpha is 0. The
    // elements are not each set to 1.
    const video::SColorf f = c->getColorf();
    EXPECT_EQ(f.r + f.g + f.a, 0.f);
    EXPECT_FLOAT_EQ(f.b, 1.f / 255.f);

    CColorfAttribute* cf = new (EMH_DEFAULT) CColorfAttribute("cf", video::SColorf(0.f, 1.f, 0.f, 1.f));
    Held heldF(cf);
    EXPECT_EQ(static_cast<u32>(cf->getInt()), 0xFF00FF00u);
    // The float is taken as a colour word too: 255 is 0x000000FF, full blue without alpha.
    cf->setFloat(static_cast<f32>(0x000000FF));
    EXPECT_EQ(cf->getColor(), video::SColor(0x000000FFu));
    EXPECT_STREQ(cf->getString().c_str(), "0.000000, 0.000000, 1.000000, 0.000000");
}

TEST(NumberListAttributes, RotationsAndPlanes)
{
    CTriangleAttribute* t = new (EMH_DEFAULT) CTriangleAttribute(
        "t", core::triangle3df(core::vector3df(0, 0, 0), core::vector3df(1, 0, 0), core::vector3df(0, 1, 0)));
    Held held(t);
    EXPECT_EQ(t->getTriangle(),
              core::triangle3df(core::vector3df(0, 0, 0), core::vector3df(1, 0, 0), core::vector3df(0, 1, 0)));
    // The normal follows from the winding. For these corners it is the Y edge crossed with the X
    // edge, which points along minus Z; swapping two corners would turn it round.
    const core::plane3df p = t->getPlane();
    EXPECT_EQ(p.Normal, core::vector3df(0, 0, -1));
    EXPECT_EQ(p.D, 0.f);
    t->setTriangle(core::triangle3df(core::vector3df(0, 2, 0), core::vector3df(1, 2, 0), core::vector3df(0, 2, 1)));
    EXPECT_EQ(t->getPlane().Normal, core::vector3df(0, 1, 0));
    // The plane lies at Y = 2 with its normal along Y, and D is minus the product of normal and
    // point, hence -2.
    EXPECT_FLOAT_EQ(t->getPlane().D, -2.f);
    // A degenerate triangle keeps the zero normal.
    t->setTriangle(core::triangle3df());
    // The corners coincide, so the normal has no length that could be scaled to 1 and stays zero.
    EXPECT_EQ(t->getPlane().Normal, core::vector3df(0, 0, 0));

    CBBoxAttribute* b = new (EMH_DEFAULT) CBBoxAttribute("b", core::aabbox3df());
    Held heldB(b);
    b->setBBox(core::aabbox3df(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(b->getBBox(), core::aabbox3df(1, 2, 3, 4, 5, 6));

    CQuaternionAttribute* q =
        new (EMH_DEFAULT) CQuaternionAttribute("q", core::quaternion(0.f, 0.f, 0.7071068f, 0.7071068f));
    Held heldQ(q);
    // 0.7071068 is the sine and cosine of 45 degrees, half the angle, so this is a quarter turn
    // about Z. The signs of elements 1 and 4 fix its direction: a transposed matrix would swap
    // them.
    const core::matrix4 m = q->getMatrix();
    EXPECT_FALSE(m.hasIdentityFlag());
    EXPECT_NEAR(m[1], -1.f, 1e-6f);
    EXPECT_NEAR(m[4], 1.f, 1e-6f);
    EXPECT_NEAR(m[0], 0.f, 1e-6f);
    EXPECT_NEAR(m[5], 0.f, 1e-6f);
    // With X and Y zero this element is 1 without any rounding, so it can be compared exactly.
    EXPECT_EQ(m[10], 1.f);
    EXPECT_EQ(m[15], 1.f);

    core::matrix4 rotation;
    core::quaternion(0.3f, 0.1f, -0.2f).getMatrix(rotation);
    CMatrixAttribute* ma = new (EMH_DEFAULT) CMatrixAttribute("m", rotation);
    Held heldM(ma);
    // Compared with the quaternion class's own conversion of the same matrix, so the two stay in
    // agreement, whatever rounding that involves.
    EXPECT_EQ(ma->getQuaternion(), core::quaternion(rotation));
}

TEST(ScalarAttributes, Bool)
{
    CBoolAttribute* b = new (EMH_DEFAULT) CBoolAttribute("b", false);
    Held held(b);
    // Only the exact text "true" counts. Case, surrounding space and other words are not forgiven,
    // unlike in string values, which fold case.
    const char* falseTexts[] = {"True", "TRUE", "1", "yes", "true ", ""};
    b->setString("true");
    EXPECT_TRUE(b->getBool());
    EXPECT_TRUE(b->getStringW() == L"true");
    EXPECT_STREQ(b->getString().c_str(), "true");
    EXPECT_EQ(b->getInt(), 1);
    for (const char* text : falseTexts) {
        // Set to true before each text, so the false below comes from the text and is not left
        // over from the previous one.
        b->setBool(true);
        b->setString(text);
        EXPECT_FALSE(b->getBool()) << text;
    }
    EXPECT_STREQ(b->getString().c_str(), "false");
    b->setFloat(0.5f);
    // The number is tested against zero before any cut to an integer, or 0.5 would be false.
    EXPECT_TRUE(b->getBool());
    b->setInt(0);
    EXPECT_EQ(b->getFloat(), 0.f);
}

TEST(ScalarAttributes, IntAndFloat)
{
    CIntAttribute* i = new (EMH_DEFAULT) CIntAttribute("i", 0);
    Held heldI(i);
    // Leading spaces are skipped and reading stops at the first character that is no digit.
    i->setString("  -42xyz");
    EXPECT_EQ(i->getInt(), -42);
    EXPECT_STREQ(i->getString().c_str(), "-42");
    i->setFloat(-2.7f);
    // Cut towards zero, not rounded down to -3.
    EXPECT_EQ(i->getInt(), -2);
    // strtol keeps to the 32-bit range, as on the handheld.
    i->setString("99999999999");
    EXPECT_EQ(i->getInt(), INT32_MAX);
    i->setString("-99999999999");
    EXPECT_EQ(i->getInt(), INT32_MIN);
    i->setString(L"17");
    EXPECT_EQ(i->getInt(), 17);
    i->setBool(false); // not an int setter
    EXPECT_EQ(i->getInt(), 17);
    i->setString("");
    // The empty text sets 0; it does not keep the 17.
    EXPECT_EQ(i->getInt(), 0);
    EXPECT_FALSE(i->getBool());

    CFloatAttribute* f = new (EMH_DEFAULT) CFloatAttribute("f", 2.9f);
    Held heldF(f);
    EXPECT_EQ(f->getInt(), 2);
    EXPECT_STREQ(f->getString().c_str(), "2.900000");
    f->setString(" 7");
    // The float reader does not skip leading spaces as the int reader does, so it finds no number
    // here and gives 0.
    EXPECT_EQ(f->getFloat(), 0.f);
    f->setString("2e3");
    EXPECT_EQ(f->getFloat(), 2000.f);
    f->setString("-0.25");
    EXPECT_STREQ(f->getString().c_str(), "-0.250000");
    f->setBool(true);
    // setBool is ignored here as it is for an int, so the old number stays.
    EXPECT_EQ(f->getFloat(), -0.25f);
    f->setFloat(3e9f);
    // 3e9 does not fit in 32 bits and ends at the largest int.
    EXPECT_EQ(f->getInt(), INT32_MAX);
}

TEST(ScalarAttributes, Enumeration)
{
    const c8* literals[] = {"solid", "Wire", nullptr};
    // The literal is found without regard to case, so "SOLID" has index 0.
    CEnumAttribute* e = new (EMH_DEFAULT) CEnumAttribute("e", "SOLID", literals);
    Held held(e);
    EXPECT_EQ(e->getInt(), 0);
    // The truth of an enumeration is its index being other than 0. The first literal is therefore
    // false, while an unknown text, with index -1, is true.
    EXPECT_FALSE(e->getBool());
    e->setString("wire");
    EXPECT_EQ(e->getInt(), 1);
    EXPECT_EQ(e->getFloat(), 1.f);
    // A text outside the list is kept as it is and just has no index.
    e->setString("points");
    EXPECT_EQ(e->getInt(), -1);
    EXPECT_TRUE(e->getBool());
    EXPECT_STREQ(e->getEnum(), "points");
    e->setInt(1);
    // Setting by index takes over the literal's own spelling in place of the text set before.
    EXPECT_STREQ(e->getEnum(), "Wire");
    EXPECT_TRUE(e->getStringW() == L"Wire");
    e->setInt(2);
    // Index 2 is the end of the list, so the text becomes empty.
    EXPECT_STREQ(e->getEnum(), "");
    // 0.9 is cut to index 0.
    e->setFloat(0.9f);
    EXPECT_STREQ(e->getEnum(), "solid");
    // Ignored: taken as index 1 it would have given "Wire".
    e->setBool(true);
    EXPECT_STREQ(e->getEnum(), "solid");

    // A null literal pointer changes only the value; a new list replaces
    // the old one.
    e->setEnum("Wire", nullptr);
    EXPECT_EQ(e->getInt(), 1);
    const c8* other[] = {"a", nullptr};
    e->setEnum("a", other);
    EXPECT_EQ(e->getInt(), 0);
    // One literal, so the new list was not appended to the two old ones, and the closing null is
    // not counted.
    EXPECT_EQ(e->getLiterals().size(), 1u);

    // A null value and a null list are accepted and leave an empty text with no index.
    CEnumAttribute* bare = new (EMH_DEFAULT) CEnumAttribute("b", nullptr, nullptr);
    Held heldBare(bare);
    EXPECT_EQ(bare->getInt(), -1);
    EXPECT_STREQ(bare->getEnum(), "");
}

TEST(TextAttributes, NarrowAndWideStrings)
{
    // A string value keeps the width it was created with. Narrow text set on this one is widened,
    // and its narrow member is not filled.
    CStringAttribute* w = new (EMH_DEFAULT) CStringAttribute("w", L"x");
    Held held(w);
    w->setString("TRUE");
    // String values compare with "true" regardless of case, which a bool value does not.
    EXPECT_TRUE(w->getBool());
    EXPECT_TRUE(w->getStringW() == L"TRUE");
    // The narrow text, which binary data use, stays empty.
    u8 out[2] = {9, 9};
    w->getBinary(out, 2);
    // Decoding the empty narrow text yields no bytes, and the rest of the buffer is filled with
    // zeros.
    EXPECT_EQ(out[0] + out[1], 0);
    w->setInt(-5);
    EXPECT_TRUE(w->getStringW() == L"-5");
    EXPECT_EQ(w->getInt(), -5);
    w->setFloat(1.5f);
    EXPECT_TRUE(w->getStringW() == L"1.500000");
    w->setBool(false);
    // The text is still "1.500000", so setBool did not touch it.
    EXPECT_EQ(w->getFloat(), 1.5f);

    CStringAttribute* n = new (EMH_DEFAULT) CStringAttribute("n", "  12abc");
    Held heldN(n);
    EXPECT_EQ(n->getInt(), 12);
    // The same difference as between int and float values: the integer reader skips the leading
    // spaces and the float reader does not.
    EXPECT_EQ(n->getFloat(), 0.f);
    n->setString(L"tRuE");
    EXPECT_TRUE(n->getBool());
    EXPECT_STREQ(n->getString().c_str(), "tRuE");
    n->setString(L"truex");
    // The whole text has to match, not just its beginning.
    EXPECT_FALSE(n->getBool());
}

TEST(TextAttributes, BinaryDataAsHexText)
{
    u8 bytes[] = {0x00, 0xAB, 0x7F};
    CBinaryAttribute* b = new (EMH_DEFAULT) CBinaryAttribute("b", bytes, 3);
    Held held(b);
    // Every byte takes two lower-case digits, so the zero byte stays visible as 00.
    EXPECT_STREQ(b->getString().c_str(), "00ab7f");
    EXPECT_TRUE(b->getStringW() == L"00ab7f");

    struct Case
    {
        const char* text;
        s32 length;
        std::vector<u8> expected;
    };
    // Only lower-case digits count, so both characters of "AB" are read as 0, and so is each z of
    // "zz1". A single digit at the end is the upper half of its byte: "abc" gives AB and C0. A
    // short text is filled up with zeros and a long one is cut at the length.
    const Case cases[] = {
        {"00ab7f", 5, {0x00, 0xAB, 0x7F, 0, 0}},
        {"AB", 2, {0, 0}},
        {"abc", 3, {0xAB, 0xC0, 0}},
        {"00ab7f", 2, {0x00, 0xAB}},
        {"zz1", 2, {0x00, 0x10}},
    };
    for (const Case& c : cases) {
        b->setString(c.text);
        // One byte more than the call may fill. The 0xEE in it has to survive, which shows that
        // the length is respected.
        std::vector<u8> out(static_cast<size_t>(c.length) + 1, 0xEE);
        b->getBinary(out.data(), c.length);
        EXPECT_EQ(std::vector<u8>(out.begin(), out.end() - 1), c.expected) << c.text;
        EXPECT_EQ(out.back(), 0xEE) << "nothing past the maximum length";
    }

    CBinaryAttribute* empty = new (EMH_DEFAULT) CBinaryAttribute("e", bytes, 0);
    Held heldE(empty);
    EXPECT_STREQ(empty->getString().c_str(), "");
    u8 out[3] = {1, 2, 3};
    empty->getBinary(out, 3);
    // An empty value clears the whole buffer rather than leaving 1, 2, 3 in it.
    EXPECT_EQ(out[0] + out[1] + out[2], 0);
    empty->getBinary(out, 0);
    // A length of zero or less writes nothing, and a negative length when setting gives an empty
    // value.
    empty->getBinary(out, -1);
    empty->setBinary(bytes, -4);
    EXPECT_STREQ(empty->getString().c_str(), "");
}

TEST(ReferenceAttributes, Texture)
{
    FakeDriver* driver = new (EMH_DEFAULT) FakeDriver();
    // The name is stored in lower case and requests are lower-cased too, so the spelling here need
    // not match the one asked for below.
    FakeTexture* grass = driver->add("Media/Grass.PNG");
    EXPECT_EQ(driver->getReferenceCount(), 1);

    CTextureAttribute* t = new (EMH_DEFAULT) CTextureAttribute("t", nullptr, driver);
    EXPECT_EQ(driver->getReferenceCount(), 2);
    EXPECT_FALSE(t->getBool());
    EXPECT_STREQ(t->getString().c_str(), "");

    t->setString("media/grass.png");
    EXPECT_EQ(t->getTexture(), grass);
    // One reference belongs to the driver's cache and one to the value.
    EXPECT_EQ(grass->getReferenceCount(), 2);
    EXPECT_TRUE(t->getBool());
    EXPECT_STREQ(t->getString().c_str(), "media/grass.png");
    EXPECT_TRUE(t->getStringW() == L"media/grass.png");
    c8 buffer[8];
    t->getString(buffer, sizeof(buffer));
    // Eight bytes hold seven characters and the terminator.
    EXPECT_STREQ(buffer, "media/g");

    t->setTexture(grass); // the same texture stays held once
    EXPECT_EQ(grass->getReferenceCount(), 2);
    t->setString(L"missing.png");
    EXPECT_EQ(t->getTexture(), nullptr);
    // A name that cannot be resolved releases the old texture, which leaves just the cache's
    // reference.
    EXPECT_EQ(grass->getReferenceCount(), 1);
    t->setTexture(grass);
    t->setString("");
    EXPECT_EQ(t->getTexture(), nullptr);
    t->getString(buffer, sizeof(buffer));
    // Without a texture the buffer still gets a terminator, which replaces the "media/g" from
    // before.
    EXPECT_STREQ(buffer, "");

    t->setTexture(grass);
    // Dropped by hand, since the counts below must show that the value gave back both its texture
    // and its driver.
    t->drop();
    EXPECT_EQ(grass->getReferenceCount(), 1);
    EXPECT_EQ(driver->getReferenceCount(), 1);

    // Without a driver a name changes nothing.
    CTextureAttribute* lone = new (EMH_DEFAULT) CTextureAttribute("l", grass, nullptr);
    lone->setString("");
    // With a driver the empty name would have removed the texture, as seen above.
    EXPECT_EQ(lone->getTexture(), grass);
    lone->drop();
    // Destroying the driver drops the cache's reference, the last one to grass.
    driver->drop();
}

TEST(ReferenceAttributes, UserPointerAndStringArray)
{
    CUserPointerAttribute* u = new (EMH_DEFAULT) CUserPointerAttribute("u", nullptr);
    Held held(u);
    EXPECT_FALSE(u->getBool());
    u->setString("0x1f");
    // The text is hexadecimal with or without the 0x in front: 1f is 31. These pointers are
    // compared and never followed.
    EXPECT_EQ(u->getUserPointer(), reinterpret_cast<void*>(31));
    u->setString("1f");
    EXPECT_EQ(u->getUserPointer(), reinterpret_cast<void*>(31));
    EXPECT_TRUE(u->getBool());
    // The text form is the pointer at its full width.
    void* wide = reinterpret_cast<void*>(static_cast<uintptr_t>(0x123456789abcull));
    u->setUserPointer(wide);
    c8 buffer[32];
    u->getString(buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "0x123456789abc");
    // The address needs more than 32 bits, and the integer form keeps the low 32.
    EXPECT_EQ(u->getInt(), 0x56789abc);
    // Cleared first, so the pointer below is rebuilt from the text alone.
    u->setUserPointer(nullptr);
    u->setString(buffer);
    EXPECT_EQ(u->getUserPointer(), wide);
    c8 small[5];
    u->getString(small, sizeof(small));
    // Five bytes take four characters of the text and the terminator.
    EXPECT_STREQ(small, "0x12");
    // No text form in the attribute set's XML.
    EXPECT_TRUE(u->getStringW() == L"");

    CStringWArrayAttribute* a = new (EMH_DEFAULT) CStringWArrayAttribute("a", wideArray({L"x", L"y"}));
    Held heldA(a);
    EXPECT_TRUE(a->getArray() == wideArray({L"x", L"y"}));
    // The new array replaces the old one and is not appended to it.
    a->setArray(wideArray({L"z"}));
    EXPECT_TRUE(a->getArray() == wideArray({L"z"}));
    // The array has no single text form: setting one is ignored and reading one gives an empty
    // text. In XML its entries travel as separate numbered values.
    a->setString("ignored");
    EXPECT_TRUE(a->getArray() == wideArray({L"z"}));
    EXPECT_STREQ(a->getString().c_str(), "");
}
