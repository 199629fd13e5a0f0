/*
 * Holds single attribute values (flags, numbers, enum texts, strings, hex-coded bytes, textures,
 * string arrays, raw pointers) and converts between the stored form and the one a caller asks for.
 * Each constructor stores the name and the first value, and later setters overwrite that value in
 * place. Integers and floats become text through attributeNumberText, while text becomes an
 * integer through textToInt and a float through core::fast_atof. Textures are reference-counted,
 * so their class pairs grabs and drops; the user pointer is stored without any counting.
 */
#include "CAttributeImpl.h"

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ITexture.h"
#include "IVideoDriver.h"
#include "fast_atof.h"

namespace vdr
{
namespace io
{

core::stringc attributeNumberText(s32 value)
{
    return core::stringc(static_cast<int>(value));
}

core::stringc attributeNumberText(f32 value)
{
    // The longest float text needs 47 characters (sign, 39 digits, point, 6 decimals), so 256 is
    // ample. Six decimals round small values away: 0.0000001 becomes "0.000000".
    c8 tmp[256];
    std::snprintf(tmp, 255, "%0.6f", value);
    return core::stringc(tmp);
}

namespace
{
//! strtol with base 10, kept to the 32-bit range as on the handheld, where
//! long is 32 bits and strtol saturates.
s32 textToInt(const c8* text)
{
    // Parsing stops at the first character that is not part of the number, so "12abc" gives 12 and
    // text without a leading number gives 0.
    const long v = std::strtol(text, nullptr, 10);
    // Matters where long has 64 bits: "3000000000" parses in full there and is cut to 2147483647
    // here.
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<s32>(v);
}

s32 hexDigitValue(c8 c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Only the lower-case digits that setBinary writes are recognised; other characters count as
    // 0.
    return 0;
}
} // namespace

// ---------------------------------------------------------------------------

CBoolAttribute::CBoolAttribute(const c8* name, bool value) : BoolValue(value)
{
    Name = name;
}

s32 CBoolAttribute::getInt()
{
    return BoolValue ? 1 : 0;
}

f32 CBoolAttribute::getFloat()
{
    return BoolValue ? 1.f : 0.f;
}

bool CBoolAttribute::getBool()
{
    return BoolValue;
}

core::stringw CBoolAttribute::getStringW()
{
    return core::stringw(BoolValue ? L"true" : L"false");
}

void CBoolAttribute::setInt(s32 intValue)
{
    BoolValue = intValue != 0;
}

void CBoolAttribute::setFloat(f32 floatValue)
{
    BoolValue = floatValue != 0.f;
}

void CBoolAttribute::setBool(bool boolValue)
{
    BoolValue = boolValue;
}

void CBoolAttribute::setString(const c8* text)
{
    // Null text gives false. The comparison is case-sensitive, unlike CStringAttribute::getBool.
    BoolValue = text && std::strcmp(text, "true") == 0;
}

// ---------------------------------------------------------------------------

CIntAttribute::CIntAttribute(const c8* name, s32 value) : Value(value)
{
    Name = name;
}

s32 CIntAttribute::getInt()
{
    return Value;
}

f32 CIntAttribute::getFloat()
{
    // Integers beyond 2^24 in magnitude may be rounded: 16777217 becomes 16777216.
    return static_cast<f32>(Value);
}

bool CIntAttribute::getBool()
{
    return Value != 0;
}

core::stringw CIntAttribute::getStringW()
{
    return core::stringw(attributeNumberText(Value));
}

void CIntAttribute::setInt(s32 intValue)
{
    Value = intValue;
}

void CIntAttribute::setFloat(f32 floatValue)
{
    // 3.9 gives 3, -3.9 gives -3, and values outside the range stop at its limits.
    Value = core::sat_cast<s32>(floatValue);
}

void CIntAttribute::setString(const c8* text)
{
    // Null is read as empty text and gives 0.
    Value = textToInt(text ? text : "");
}

// ---------------------------------------------------------------------------

CFloatAttribute::CFloatAttribute(const c8* name, f32 value) : Value(value)
{
    Name = name;
}

s32 CFloatAttribute::getInt()
{
    return core::sat_cast<s32>(Value);
}

f32 CFloatAttribute::getFloat()
{
    return Value;
}

bool CFloatAttribute::getBool()
{
    return Value != 0.f;
}

core::stringw CFloatAttribute::getStringW()
{
    return core::stringw(attributeNumberText(Value));
}

void CFloatAttribute::setInt(s32 intValue)
{
    Value = static_cast<f32>(intValue);
}

void CFloatAttribute::setFloat(f32 floatValue)
{
    Value = floatValue;
}

void CFloatAttribute::setString(const c8* text)
{
    Value = core::fast_atof(text ? text : "");
}

// ---------------------------------------------------------------------------

CEnumAttribute::CEnumAttribute(const c8* name, const c8* value, const c8* const* literals)
{
    Name = name;
    setEnum(value, literals);
}

void CEnumAttribute::setEnum(const c8* enumValue, const c8* const* enumerationLiterals)
{
    // A null list keeps the literals already held and changes the value text alone. A given list
    // must end with a null pointer, which is what stops the loop.
    if (enumerationLiterals) {
        EnumLiterals.clear();
        for (const c8* const* l = enumerationLiterals; *l; ++l)
            EnumLiterals.push_back(core::stringc(*l));
    }
    setString(enumValue);
}

s32 CEnumAttribute::getInt()
{
    // The index of the first literal matching without regard to case, or -1 when none does.
    // getFloat and getBool build on this result.
    for (u32 i = 0; i < EnumLiterals.size(); ++i)
        if (Value.equals_ignore_case(EnumLiterals[i]))
            return static_cast<s32>(i);
    return -1;
}

f32 CEnumAttribute::getFloat()
{
    return static_cast<f32>(getInt());
}

bool CEnumAttribute::getBool()
{
    // False only for the literal at index 0; a text matching no literal gives -1 and therefore
    // true.
    return getInt() != 0;
}

core::stringc CEnumAttribute::getString()
{
    return Value;
}

core::stringw CEnumAttribute::getStringW()
{
    return core::stringw(Value);
}

const c8* CEnumAttribute::getEnum()
{
    // The pointer refers to text held by Value, so it must not be kept across a later change of
    // the value.
    return Value.c_str();
}

void CEnumAttribute::setInt(s32 intValue)
{
    // An index outside the list empties the text instead of keeping the old one.
    if (intValue >= 0 && static_cast<u32>(intValue) < EnumLiterals.size())
        Value = EnumLiterals[static_cast<u32>(intValue)];
    else
        Value = "";
}

void CEnumAttribute::setFloat(f32 floatValue)
{
    // The fraction is dropped before the lookup, so 1.9 selects literal 1.
    setInt(core::sat_cast<s32>(floatValue));
}

void CEnumAttribute::setString(const c8* text)
{
    Value = text;
}

// ---------------------------------------------------------------------------

CStringAttribute::CStringAttribute(const c8* name, const c8* value) : IsStringW(false)
{
    Name = name;
    Value = value;
}

CStringAttribute::CStringAttribute(const c8* name, const wchar_t* value) : IsStringW(true)
{
    Name = name;
    ValueW = value;
}

core::stringc CStringAttribute::narrowText() const
{
    return IsStringW ? core::stringc(ValueW) : Value;
}

s32 CStringAttribute::getInt()
{
    // The narrowed text is a temporary that lives until the end of the full expression, long
    // enough for the parse.
    return textToInt(narrowText().c_str());
}

f32 CStringAttribute::getFloat()
{
    return core::fast_atof(narrowText().c_str());
}

bool CStringAttribute::getBool()
{
    static const core::stringc trueText("true");
    return narrowText().equals_ignore_case(trueText);
}

core::stringc CStringAttribute::getString()
{
    return narrowText();
}

core::stringw CStringAttribute::getStringW()
{
    return IsStringW ? ValueW : core::stringw(Value);
}

void CStringAttribute::setInt(s32 intValue)
{
    // Going through setString puts the digits into whichever of Value and ValueW this attribute
    // uses.
    setString(attributeNumberText(intValue).c_str());
}

void CStringAttribute::setFloat(f32 floatValue)
{
    setString(attributeNumberText(floatValue).c_str());
}

void CStringAttribute::setString(const c8* text)
{
    if (IsStringW)
        ValueW = text;
    else
        Value = text;
}

void CStringAttribute::setString(const wchar_t* text)
{
    if (IsStringW)
        ValueW = text;
    else
        Value = text;
}

void CStringAttribute::setBinary(void* data, s32 maxLength)
{
    static const c8 digits[] = "0123456789abcdef";
    // Cleared before the checks, so null data or a length of 0 or less leaves an empty text.
    Value = "";
    const u8* bytes = static_cast<const u8*>(data);
    if (!bytes || maxLength <= 0)
        return;
    // Doubling is done in unsigned arithmetic, where even the largest s32 length fits.
    Value.reserve(static_cast<u32>(maxLength) * 2);
    for (s32 i = 0; i < maxLength; ++i) {
        // High half first: the byte 0x3c becomes '3' and then 'c'.
        Value.append(digits[bytes[i] >> 4]);
        Value.append(digits[bytes[i] & 0x0F]);
    }
}

void CStringAttribute::getBinary(void* outdata, s32 maxLength)
{
    if (!outdata || maxLength <= 0)
        return;
    u8* out = static_cast<u8*>(outdata);
    // Bytes the text does not reach stay 0.
    std::memset(out, 0, static_cast<size_t>(maxLength));
    const c8* text = Value.c_str();
    for (s32 k = 0; k < maxLength; ++k) {
        // The terminator must be checked before the second digit is read, or the read would pass
        // the end of the text.
        const c8 high = text[2 * k];
        if (!high)
            break;
        const c8 low = text[2 * k + 1];
        // A missing last digit counts as 0: "1fa" gives the bytes 0x1f and 0xa0.
        out[k] = static_cast<u8>(hexDigitValue(high) * 16 + (low ? hexDigitValue(low) : 0));
        if (!low)
            break;
    }
}

CBinaryAttribute::CBinaryAttribute(const c8* name, void* binaryData, s32 lengthInBytes)
    : CStringAttribute(name, static_cast<const c8*>(nullptr))
{
    // The cast above selects the narrow constructor, so the hex text lives in Value, where
    // getBinary reads it.
    setBinary(binaryData, lengthInBytes);
}

// ---------------------------------------------------------------------------

CTextureAttribute::CTextureAttribute(const c8* name, video::ITexture* value, video::IVideoDriver* driver)
    : Value(nullptr), Driver(driver)
{
    Name = name;
    // The driver is kept for later name lookups in setString, so a reference is held until the
    // destructor.
    if (Driver)
        Driver->grab();
    // Value is already null here, so setTexture finds no earlier texture to drop.
    setTexture(value);
}

CTextureAttribute::~CTextureAttribute()
{
    // Balances the constructor's grab of the driver and setTexture's grab of the current texture.
    if (Driver)
        Driver->drop();
    if (Value)
        Value->drop();
}

video::ITexture* CTextureAttribute::getTexture()
{
    return Value;
}

bool CTextureAttribute::getBool()
{
    return Value != nullptr;
}

core::stringc CTextureAttribute::getString()
{
    return Value ? Value->getName() : core::stringc();
}

core::stringw CTextureAttribute::getStringW()
{
    return core::stringw(getString());
}

void CTextureAttribute::setString(const c8* text)
{
    if (!Driver)
        return;
    // When the driver returns null for a name, the held texture is released just as for an empty
    // text.
    if (text && *text)
        setTexture(Driver->getTexture(text));
    else
        setTexture(nullptr);
}

// The attribute owns one reference to the texture it holds; null releases it and leaves none.
void CTextureAttribute::setTexture(video::ITexture* value)
{
    // Grab first: the texture may be the one already held.
    if (value)
        value->grab();
    if (Value)
        Value->drop();
    Value = value;
}

void CTextureAttribute::getString(c8* target, u32 bufferSize)
{
    // Without a texture the buffer receives an empty text. A size of 4 cuts "stone" to "sto" plus
    // the terminator.
    copyTextToBuffer(Value ? Value->getName() : core::stringc(), target, bufferSize);
}

// ---------------------------------------------------------------------------

CStringWArrayAttribute::CStringWArrayAttribute(const c8* name, const core::array<core::stringw>& value) : Value(value)
{
    Name = name;
}

core::array<core::stringw> CStringWArrayAttribute::getArray()
{
    return Value;
}

void CStringWArrayAttribute::setArray(core::array<core::stringw> value)
{
    Value = value;
}

// ---------------------------------------------------------------------------

CUserPointerAttribute::CUserPointerAttribute(const c8* name, void* value) : Value(value)
{
    Name = name;
}

s32 CUserPointerAttribute::getInt()
{
    // Keeps the low 32 bits only, so a wider pointer cannot be rebuilt from this number; the text
    // form keeps the full width.
    return static_cast<s32>(static_cast<u32>(reinterpret_cast<uintptr_t>(Value)));
}

bool CUserPointerAttribute::getBool()
{
    return Value != nullptr;
}

void* CUserPointerAttribute::getUserPointer()
{
    return Value;
}

void CUserPointerAttribute::setUserPointer(void* v)
{
    Value = v;
}

void CUserPointerAttribute::setString(const c8* text)
{
    uintptr_t v = 0;
    // Text that does not start with "0x" and a hex digit leaves the pointer unchanged.
    if (text && std::sscanf(text, "0x%" SCNxPTR, &v) == 1)
        Value = reinterpret_cast<void*>(v);
}

void CUserPointerAttribute::getString(c8* target, u32 bufferSize)
{
    // A 64-bit pointer needs 19 characters: "0x", 16 digits and the terminator.
    c8 tmp[32];
    std::snprintf(tmp, sizeof(tmp), "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(Value));
    copyTextToBuffer(core::stringc(tmp), target, bufferSize);
}

} // namespace io
} // namespace vdr
