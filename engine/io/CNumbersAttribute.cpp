/*
 * Stores a named value as a fixed-length list of floats or integers and converts it to and from
 * colours, vectors, rectangles, matrices and other shapes. Setters end in put, which converts to
 * the list's element kind and drops what does not fit. Getters mostly read through elementF or
 * elementI, which give zero past the end, so a shape larger than the list can still be read. The
 * derived classes choose a length and an element kind, store their first value through a base
 * setter and replace the conversions that mean something else for them.
 */
#include <cstdio>

#include "CAttributeImpl.h"
#include "fast_atof.h"

namespace vdr
{
namespace io
{

namespace
{
//! The single-precision value of 1/255 that colour bytes are scaled by when
//! they come from a colour word (setColor divides instead).
const f32 ByteScale = 1.f / 255.f;

} // namespace

CNumbersAttribute::CNumbersAttribute(const c8* name, u32 count, bool isFloat) : Count(count), IsFloatList(isFloat)
{
    Name = name;
    // The array matching the element kind gets its size here; the other one is sized in
    // getFloatArray or getIntArray, which use it as conversion space.
    if (IsFloatList)
        ValueF.set_used(Count);
    else
        ValueI.set_used(Count);
    reset();
}

CNumbersAttribute::CNumbersAttribute(const c8* name, video::SColorf value) : CNumbersAttribute(name, 4, true)
{
    // Red, green, blue, alpha is the order that getColorf and the colour setters share.
    putAll<f32>({value.r, value.g, value.b, value.a});
}

f32 CNumbersAttribute::elementF(u32 k) const
{
    // Reading past the end gives 0, so getVector on a two-element list of 1, 2 gives (1, 2, 0).
    if (k >= Count)
        return 0.f;
    return IsFloatList ? ValueF[k] : static_cast<f32>(ValueI[k]);
}

s32 CNumbersAttribute::elementI(u32 k) const
{
    if (k >= Count)
        return 0;
    // A plain cast of a float outside the s32 range is undefined in C++, hence sat_cast.
    return IsFloatList ? core::sat_cast<s32>(ValueF[k]) : ValueI[k];
}

void CNumbersAttribute::put(u32 k, f32 v)
{
    // Dropping indices past the end lets setters offer more values than the list holds: a
    // rectangle put into a two-element list keeps its upper left corner.
    if (k >= Count)
        return;
    if (IsFloatList)
        ValueF[k] = v;
    else
        ValueI[k] = core::sat_cast<s32>(v);
}

void CNumbersAttribute::put(u32 k, s32 v)
{
    if (k >= Count)
        return;
    if (IsFloatList)
        ValueF[k] = static_cast<f32>(v);
    else
        ValueI[k] = v;
}

void CNumbersAttribute::reset()
{
    for (u32 i = 0; i < Count; ++i) {
        if (IsFloatList)
            ValueF[i] = 0.f;
        else
            ValueI[i] = 0;
    }
}

// Clears first, so elements beyond the n given become 0 instead of keeping old values: a position
// of (5, 6) set on a four-element list gives 5, 6, 0, 0. The source must hold n values and must
// not be this list's own storage, which the reset wipes before it is read.
template <class T>
void CNumbersAttribute::putAll(const T* values, u32 n)
{
    reset();
    for (u32 i = 0; i < n; ++i)
        put(i, values[i]);
}

s32 CNumbersAttribute::getInt()
{
    return elementI(0);
}

f32 CNumbersAttribute::getFloat()
{
    return elementF(0);
}

// One element that differs from zero is enough, so the list 0, 0, 1 is true although getInt gives
// 0 for it.
bool CNumbersAttribute::getBool()
{
    for (u32 i = 0; i < Count; ++i)
        if (IsFloatList ? ValueF[i] != 0.f : ValueI[i] != 0)
            return true;
    return false;
}

core::stringc CNumbersAttribute::getString()
{
    core::stringc out;
    for (u32 i = 0; i < Count; ++i) {
        // The separator goes before each element but the first; setString skips it when it reads
        // the text back.
        if (i)
            out.append(", ");
        out.append(IsFloatList ? attributeNumberText(ValueF[i]) : attributeNumberText(ValueI[i]));
    }
    return out;
}

core::stringw CNumbersAttribute::getStringW()
{
    // The qualified name binds to the list's version at compile time, even when a derived class
    // has a getString of its own.
    return core::stringw(CNumbersAttribute::getString());
}

// Float lists are taken as channels from 0 to 1, integer lists as channels from 0 to 255: an
// integer 51 gives 0.2. A three-element list gets an alpha of 0.
video::SColorf CNumbersAttribute::getColorf()
{
    if (IsFloatList)
        return video::SColorf(elementF(0), elementF(1), elementF(2), elementF(3));
    return video::SColorf(elementI(0) / 255.f, elementI(1) / 255.f, elementI(2) / 255.f, elementI(3) / 255.f);
}

video::SColor CNumbersAttribute::getColor()
{
    const video::SColorf c = getColorf();
    // Negative products give 0; the channel keeps the low 8 bits.
    const auto channel = [](f32 v) { return core::sat_cast<u32>(v * 255.f) & 0xFFu; };
    // The list starts with red, but this constructor takes alpha first. A channel of 2.0 gives
    // 510, whose low 8 bits are 254.
    return video::SColor(channel(c.a), channel(c.r), channel(c.g), channel(c.b));
}

core::vector3df CNumbersAttribute::getVector()
{
    return core::vector3df(elementF(0), elementF(1), elementF(2));
}

core::position2di CNumbersAttribute::getPosition()
{
    return core::position2di(elementI(0), elementI(1));
}

core::recti CNumbersAttribute::getRect()
{
    const s32 x = elementI(0);
    const s32 y = elementI(1);
    // Without a second corner the rectangle collapses onto the first: the list 5, 6 gives (5, 6,
    // 5, 6).
    return core::recti(x, y, Count < 3 ? x : elementI(2), Count < 4 ? y : elementI(3));
}

core::quaternion CNumbersAttribute::getQuaternion()
{
    return core::quaternion(elementF(0), elementF(1), elementF(2), elementF(3));
}

core::matrix4 CNumbersAttribute::getMatrix()
{
    core::matrix4 m;
    // Elements the list lacks keep what the matrix's default constructor gave them; elements past
    // 16 are ignored.
    for (u32 k = 0; k < Count && k < 16; ++k)
        m[k] = elementF(k);
    return m;
}

core::triangle3df CNumbersAttribute::getTriangle()
{
    return core::triangle3df(core::vector3df(elementF(0), elementF(1), elementF(2)),
                             core::vector3df(elementF(3), elementF(4), elementF(5)),
                             core::vector3df(elementF(6), elementF(7), elementF(8)));
}

core::plane3df CNumbersAttribute::getPlane()
{
    return core::plane3df(core::vector3df(elementF(0), elementF(1), elementF(2)), elementF(3));
}

core::aabbox3df CNumbersAttribute::getBBox()
{
    return core::aabbox3df(elementF(0), elementF(1), elementF(2), elementF(3), elementF(4), elementF(5));
}

core::line2df CNumbersAttribute::getLine2d()
{
    return core::line2df(elementF(0), elementF(1), elementF(2), elementF(3));
}

core::line3df CNumbersAttribute::getLine3d()
{
    return core::line3df(elementF(0), elementF(1), elementF(2), elementF(3), elementF(4), elementF(5));
}

// Fills the whole list, although getInt reads back just the first element: 3 set on a
// three-element list gives 3, 3, 3.
void CNumbersAttribute::setInt(s32 intValue)
{
    for (u32 i = 0; i < Count; ++i)
        put(i, intValue);
}

void CNumbersAttribute::setFloat(f32 floatValue)
{
    for (u32 i = 0; i < Count; ++i)
        put(i, floatValue);
}

void CNumbersAttribute::setBool(bool boolValue)
{
    setInt(boolValue ? 1 : 0);
}

// Reads up to Count numbers and skips the separators between them: "1, -2.5" on a three-element
// float list gives 1, -2.5, 0. Null or empty text leaves the list at zero, since the reset comes
// before the test.
void CNumbersAttribute::setString(const c8* text)
{
    reset();
    if (!text || !*text)
        return;
    const c8* p = text;
    for (u32 k = 0; k < Count; ++k) {
        while (*p && *p != '-' && (*p < '0' || *p > '9'))
            ++p;
        if (!*p)
            return;
        f32 v = 0.f;
        // The returned pointer stands behind the number, where the search for the next one starts.
        p = core::fast_atof_move(p, v);
        put(k, v);
    }
}

void CNumbersAttribute::setColor(video::SColor color)
{
    // A red byte of 51 is stored as 0.2 in a float list and as 51 in an integer list, the two
    // scales getColorf expects.
    if (IsFloatList) {
        putAll<f32>(
            {color.getRed() / 255.f, color.getGreen() / 255.f, color.getBlue() / 255.f, color.getAlpha() / 255.f});
    } else {
        putAll<s32>({static_cast<s32>(color.getRed()), static_cast<s32>(color.getGreen()),
                     static_cast<s32>(color.getBlue()), static_cast<s32>(color.getAlpha())});
    }
}

void CNumbersAttribute::setColor(video::SColorf color)
{
    if (IsFloatList) {
        putAll<f32>({color.r, color.g, color.b, color.a});
    } else {
        // Channels are not limited to 1 here: 2.0 is stored as 510.
        putAll<s32>({core::sat_cast<s32>(color.r * 255.f), core::sat_cast<s32>(color.g * 255.f),
                     core::sat_cast<s32>(color.b * 255.f), core::sat_cast<s32>(color.a * 255.f)});
    }
}

void CNumbersAttribute::setVector(core::vector3df v)
{
    putAll<f32>({v.X, v.Y, v.Z});
}

void CNumbersAttribute::setPosition(core::position2di v)
{
    putAll<s32>({v.X, v.Y});
}

void CNumbersAttribute::setRect(core::recti v)
{
    putAll<s32>({v.UpperLeftCorner.X, v.UpperLeftCorner.Y, v.LowerRightCorner.X, v.LowerRightCorner.Y});
}

void CNumbersAttribute::setQuaternion(core::quaternion v)
{
    putAll<f32>({v.X, v.Y, v.Z, v.W});
}

void CNumbersAttribute::setMatrix(core::matrix4 v)
{
    // The cast picks the const form of pointer(), which the non-const copy v would not select.
    // Sixteen values are offered, and put drops those a shorter list cannot hold.
    putAll(static_cast<const core::matrix4&>(v).pointer(), 16);
}

void CNumbersAttribute::setTriangle(core::triangle3df v)
{
    putAll<f32>(
        {v.pointA.X, v.pointA.Y, v.pointA.Z, v.pointB.X, v.pointB.Y, v.pointB.Z, v.pointC.X, v.pointC.Y, v.pointC.Z});
}

void CNumbersAttribute::setBBox(core::aabbox3df v)
{
    putAll<f32>({v.MinEdge.X, v.MinEdge.Y, v.MinEdge.Z, v.MaxEdge.X, v.MaxEdge.Y, v.MaxEdge.Z});
}

void CNumbersAttribute::setPlane(core::plane3df v)
{
    putAll<f32>({v.Normal.X, v.Normal.Y, v.Normal.Z, v.D});
}

void CNumbersAttribute::setVector2d(core::vector2df v)
{
    putAll<f32>({v.X, v.Y});
}

void CNumbersAttribute::setVector2d(core::vector2di v)
{
    putAll<s32>({v.X, v.Y});
}

void CNumbersAttribute::setLine2d(core::line2df v)
{
    putAll<f32>({v.start.X, v.start.Y, v.end.X, v.end.Y});
}

void CNumbersAttribute::setLine2d(core::line2di v)
{
    putAll<s32>({v.start.X, v.start.Y, v.end.X, v.end.Y});
}

void CNumbersAttribute::setLine3d(core::line3df v)
{
    putAll<f32>({v.start.X, v.start.Y, v.start.Z, v.end.X, v.end.Y, v.end.Z});
}

void CNumbersAttribute::setLine3d(core::line3di v)
{
    putAll<s32>({v.start.X, v.start.Y, v.start.Z, v.end.X, v.end.Y, v.end.Z});
}

void CNumbersAttribute::setDimension2d(core::dimension2di v)
{
    putAll<s32>({v.Width, v.Height});
}

E_ATTRIBUTE_TYPE CNumbersAttribute::getType() const
{
    return IsFloatList ? EAT_FLOATARRAY : EAT_INTARRAY;
}

const wchar_t* CNumbersAttribute::getTypeString() const
{
    return IsFloatList ? L"floatlist" : L"intlist";
}

core::array<f32> CNumbersAttribute::getFloatArray()
{
    // For an integer list ValueF is just conversion space, refilled on each call; the stored
    // values stay in ValueI.
    if (!IsFloatList) {
        ValueF.set_used(Count);
        for (u32 i = 0; i < Count; ++i)
            ValueF[i] = static_cast<f32>(ValueI[i]);
    }
    // The result is a separate array, so changing it does not change the attribute.
    core::array<f32> out;
    for (u32 i = 0; i < Count; ++i)
        out.push_back(ValueF[i]);
    return out;
}

core::array<s32> CNumbersAttribute::getIntArray()
{
    // The reverse of getFloatArray: on a float list each call overwrites ValueI, so nothing may be
    // kept there.
    if (IsFloatList) {
        ValueI.set_used(Count);
        for (u32 i = 0; i < Count; ++i)
            ValueI[i] = core::sat_cast<s32>(ValueF[i]);
    }
    core::array<s32> out;
    for (u32 i = 0; i < Count; ++i)
        out.push_back(ValueI[i]);
    return out;
}

void CNumbersAttribute::setBoundingBox(core::aabbox3df v)
{
    setBBox(v);
}

void CNumbersAttribute::setTriangle3d(core::triangle3df v)
{
    setTriangle(v);
}

void CNumbersAttribute::setFloatArray(core::array<f32>& vals)
{
    // putAll reads exactly n values, so n must not exceed the source's size. A shorter source
    // leaves zeros at the end.
    putAll(vals.const_pointer(), vals.size() < Count ? vals.size() : Count);
}

void CNumbersAttribute::setIntArray(core::array<s32>& vals)
{
    putAll(vals.const_pointer(), vals.size() < Count ? vals.size() : Count);
}

bool CNumbersAttribute::isNumberList()
{
    return true;
}

bool CNumbersAttribute::isFloat()
{
    return IsFloatList;
}

// Stores channels from 0 to 1 without looking at the element kind, so it belongs to float lists;
// both colour classes below are built as such. Multiplying by the rounded ByteScale can differ in
// the last bit from the division in setColor.
void CNumbersAttribute::setColorWord(u32 word)
{
    const video::SColor c(word);
    putAll<f32>({static_cast<f32>(c.getRed()) * ByteScale, static_cast<f32>(c.getGreen()) * ByteScale,
                 static_cast<f32>(c.getBlue()) * ByteScale, static_cast<f32>(c.getAlpha()) * ByteScale});
}

// ---------------------------------------------------------------------------

CColorAttribute::CColorAttribute(const c8* name, video::SColor value) : CNumbersAttribute(name, 4, true)
{
    setColorWord(value.color);
}

s32 CColorAttribute::getInt()
{
    // The packed word stands in for the first element. Words from 0x80000000 up come out negative,
    // and setInt casts them back to the same bits.
    return static_cast<s32>(getColor().color);
}

f32 CColorAttribute::getFloat()
{
    return static_cast<f32>(getColor().color);
}

core::stringw CColorAttribute::getStringW()
{
    // Eight hex digits and the terminator take 9 characters.
    c8 tmp[16];
    std::snprintf(tmp, sizeof(tmp), "%08x", static_cast<unsigned>(getColor().color));
    return core::stringw(tmp);
}

void CColorAttribute::setInt(s32 intValue)
{
    setColorWord(static_cast<u32>(intValue));
}

void CColorAttribute::setFloat(f32 floatValue)
{
    setInt(core::sat_cast<s32>(floatValue));
}

void CColorAttribute::setString(const c8* text)
{
    unsigned word = 0;
    // Text that does not begin with a hex number leaves the colour as it was, unlike the list
    // version, which clears first. The width of 8 stops the scan after eight characters.
    if (text && std::sscanf(text, "%08x", &word) == 1)
        setColor(video::SColor(static_cast<u32>(word)));
}

CColorfAttribute::CColorfAttribute(const c8* name, video::SColorf value) : CNumbersAttribute(name, value) {}

s32 CColorfAttribute::getInt()
{
    // As in CColorAttribute, the integer form is the packed word and not the red channel.
    return static_cast<s32>(getColor().color);
}

f32 CColorfAttribute::getFloat()
{
    return static_cast<f32>(getColor().color);
}

void CColorfAttribute::setInt(s32 intValue)
{
    setColorWord(static_cast<u32>(intValue));
}

void CColorfAttribute::setFloat(f32 floatValue)
{
    setInt(core::sat_cast<s32>(floatValue));
}

CVector3DAttribute::CVector3DAttribute(const c8* name, core::vector3df value) : CNumbersAttribute(name, 3, true)
{
    setVector(value);
}

core::matrix4 CVector3DAttribute::getMatrix()
{
    core::matrix4 m;
    // The vector goes into elements 12 to 14, where the base version would fill 0 to 2. Indexing
    // ValueF directly relies on the three floats the constructor sets up.
    m[12] = ValueF[0];
    m[13] = ValueF[1];
    m[14] = ValueF[2];
    return m;
}

CPosition2DAttribute::CPosition2DAttribute(const c8* name, core::position2di value) : CNumbersAttribute(name, 2, false)
{
    setPosition(value);
}

CRectAttribute::CRectAttribute(const c8* name, core::recti value) : CNumbersAttribute(name, 4, false)
{
    setRect(value);
}

CMatrixAttribute::CMatrixAttribute(const c8* name, const core::matrix4& value) : CNumbersAttribute(name, 16, true)
{
    setMatrix(value);
}

core::quaternion CMatrixAttribute::getQuaternion()
{
    // Converts the matrix as a whole; the base version would take its first four elements as the
    // quaternion.
    return core::quaternion(getMatrix());
}

CQuaternionAttribute::CQuaternionAttribute(const c8* name, core::quaternion value) : CNumbersAttribute(name, 4, true)
{
    setQuaternion(value);
}

core::matrix4 CQuaternionAttribute::getMatrix()
{
    core::matrix4 m(core::matrix4::EM4CONST_NOTHING);
    // Builds the matrix from the quaternion, where the base version would copy the four numbers
    // into its first elements.
    getQuaternion().getMatrixTransposed(m);
    return m;
}

CBBoxAttribute::CBBoxAttribute(const c8* name, core::aabbox3df value) : CNumbersAttribute(name, 6, true)
{
    // Minimum edge first, then maximum edge, as getBBox reads them back.
    setBBox(value);
}

CPlaneAttribute::CPlaneAttribute(const c8* name, core::plane3df value) : CNumbersAttribute(name, 4, true)
{
    setPlane(value);
}

CTriangleAttribute::CTriangleAttribute(const c8* name, core::triangle3df value) : CNumbersAttribute(name, 9, true)
{
    setTriangle(value);
}

core::plane3df CTriangleAttribute::getPlane()
{
    const core::triangle3df t = getTriangle();
    // (C - A) x (B - A); a degenerate triangle keeps the zero normal.
    core::vector3df normal = (t.pointC - t.pointA).crossProduct(t.pointB - t.pointA);
    // Normalizing comes before the distance is taken, so that D fits the unit normal. For A (0, 0,
    // 2), B (1, 0, 2) and C (0, 1, 2) the normal is (0, 0, -1) and D is 2.
    normal.normalize();
    return core::plane3df(normal, -normal.dotProduct(t.pointA));
}

CLine2dAttribute::CLine2dAttribute(const c8* name, core::line2df value) : CNumbersAttribute(name, 4, true)
{
    setLine2d(value);
}

CLine3dAttribute::CLine3dAttribute(const c8* name, core::line3df value) : CNumbersAttribute(name, 6, true)
{
    // Start point first, then end point, filling the six floats in the order getLine3d reads.
    setLine3d(value);
}

} // namespace io
} // namespace vdr
