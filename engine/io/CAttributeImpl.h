#ifndef VDR_C_ATTRIBUTE_IMPL_H_INCLUDED
#define VDR_C_ATTRIBUTE_IMPL_H_INCLUDED

#include <initializer_list>

#include "IAttribute.h"

namespace vdr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace io
{

//! Numbers as text: the integer's decimal form, a float's "%0.6f" form.
core::stringc attributeNumberText(s32 value);
core::stringc attributeNumberText(f32 value);

//! Copies a text into a caller's buffer of bufferSize characters, cut to fit
//! and always terminated.
template <class T>
void copyTextToBuffer(const core::string<T>& text, T* target, u32 bufferSize)
{
    if (!target || bufferSize == 0)
        return;
    const u32 n = text.size() < bufferSize - 1 ? text.size() : bufferSize - 1;
    for (u32 i = 0; i < n; ++i)
        target[i] = text[i];
    target[n] = 0;
}

// ---------------------------------------------------------------------------
// Number lists

//! A fixed number of integers or floats, converted by element position to
//! and from text and every math and colour type. Reading past the end of the
//! list gives 0; writing past it drops the surplus.
class CNumbersAttribute : public IAttribute
{
public:
    //! A float list of red, green, blue, alpha.
    CNumbersAttribute(const c8* name, video::SColorf value);

    s32 getInt() override;
    f32 getFloat() override;
    bool getBool() override;
    core::stringc getString() override;
    core::stringw getStringW() override;
    video::SColorf getColorf() override;
    video::SColor getColor() override;
    core::vector3df getVector() override;
    core::position2di getPosition() override;
    core::recti getRect() override;
    core::quaternion getQuaternion() override;
    core::matrix4 getMatrix() override;
    core::triangle3df getTriangle() override;
    core::plane3df getPlane() override;
    core::aabbox3df getBBox() override;
    core::line2df getLine2d() override;
    core::line3df getLine3d() override;

    void setInt(s32 intValue) override;
    void setFloat(f32 floatValue) override;
    void setBool(bool boolValue) override;
    using IAttribute::setString;
    //! Reads up to the element count of numbers; everything that is not a
    //! digit or '-' separates them.
    void setString(const c8* text) override;
    void setColor(video::SColor color) override;
    void setColor(video::SColorf color) override;
    void setVector(core::vector3df v) override;
    void setPosition(core::position2di v) override;
    void setRect(core::recti v) override;
    void setQuaternion(core::quaternion v) override;
    void setMatrix(core::matrix4 v) override;
    void setTriangle(core::triangle3df v) override;
    void setBBox(core::aabbox3df v) override;
    void setPlane(core::plane3df v) override;
    void setVector2d(core::vector2df v) override;
    void setVector2d(core::vector2di v) override;
    void setLine2d(core::line2df v) override;
    void setLine2d(core::line2di v) override;
    void setLine3d(core::line3df v) override;
    void setLine3d(core::line3di v) override;
    void setDimension2d(core::dimension2di v) override;

    E_ATTRIBUTE_TYPE getType() const override;
    const wchar_t* getTypeString() const override;

    virtual core::array<f32> getFloatArray();
    virtual core::array<s32> getIntArray();
    virtual void setBoundingBox(core::aabbox3df v);
    virtual void setTriangle3d(core::triangle3df v);
    virtual void setFloatArray(core::array<f32>& vals);
    virtual void setIntArray(core::array<s32>& vals);
    virtual bool isNumberList();
    virtual bool isFloat();

protected:
    CNumbersAttribute(const c8* name, u32 count, bool isFloat);

    //! Element k as float or integer; 0 past the end.
    f32 elementF(u32 k) const;
    s32 elementI(u32 k) const;
    //! Stores into element k when it exists (truncating into an integer list).
    void put(u32 k, f32 v);
    void put(u32 k, s32 v);
    //! The colour word 0xAARRGGBB as red, green, blue, alpha, each byte times
    //! the single-precision 1/255 (setColor divides by 255 instead).
    void setColorWord(u32 word);
    //! All elements 0.
    void reset();
    //! reset, then the values into elements 0, 1, ... up to the count.
    template <class T>
    void putAll(const T* values, u32 n);
    template <class T>
    void putAll(std::initializer_list<T> values)
    {
        putAll(values.begin(), static_cast<u32>(values.size()));
    }

    core::array<s32> ValueI;
    core::array<f32> ValueF;
    u32 Count;
    bool IsFloatList;
};

//! An SColor kept as four floats; its text is the word 0xAARRGGBB in hex.
class CColorAttribute : public CNumbersAttribute
{
public:
    CColorAttribute(const c8* name, video::SColor value);

    s32 getInt() override;
    f32 getFloat() override;
    core::stringw getStringW() override;
    void setInt(s32 intValue) override;
    void setFloat(f32 floatValue) override;
    using CNumbersAttribute::setString;
    //! Eight hexadecimal digits; text without them leaves the colour as it is.
    void setString(const c8* text) override;

    E_ATTRIBUTE_TYPE getType() const override { return EAT_COLOR; }
    const wchar_t* getTypeString() const override { return L"color"; }
};

class CColorfAttribute : public CNumbersAttribute
{
public:
    CColorfAttribute(const c8* name, video::SColorf value);

    s32 getInt() override;
    f32 getFloat() override;
    void setInt(s32 intValue) override;
    void setFloat(f32 floatValue) override;

    E_ATTRIBUTE_TYPE getType() const override { return EAT_COLORF; }
    const wchar_t* getTypeString() const override { return L"colorf"; }
};

class CVector3DAttribute : public CNumbersAttribute
{
public:
    CVector3DAttribute(const c8* name, core::vector3df value);

    //! A translation matrix.
    core::matrix4 getMatrix() override;

    E_ATTRIBUTE_TYPE getType() const override { return EAT_VECTOR3D; }
    const wchar_t* getTypeString() const override { return L"vector3d"; }
};

class CPosition2DAttribute : public CNumbersAttribute
{
public:
    CPosition2DAttribute(const c8* name, core::position2di value);

    E_ATTRIBUTE_TYPE getType() const override { return EAT_POSITION2D; }
    const wchar_t* getTypeString() const override { return L"position"; }
};

class CRectAttribute : public CNumbersAttribute
{
public:
    CRectAttribute(const c8* name, core::recti value);

    E_ATTRIBUTE_TYPE getType() const override { return EAT_RECT; }
    const wchar_t* getTypeString() const override { return L"rect"; }
};

class CMatrixAttribute : public CNumbersAttribute
{
public:
    CMatrixAttribute(const c8* name, const core::matrix4& value);

    core::quaternion getQuaternion() override;

    E_ATTRIBUTE_TYPE getType() const override { return EAT_MATRIX; }
    const wchar_t* getTypeString() const override { return L"matrix"; }
};

class CQuaternionAttribute : public CNumbersAttribute
{
public:
    CQuaternionAttribute(const c8* name, core::quaternion value);

    //! The rotation matrix of the quaternion.
    core::matrix4 getMatrix() override;

    E_ATTRIBUTE_TYPE getType() const override { return EAT_QUATERNION; }
    const wchar_t* getTypeString() const override { return L"quaternion"; }
};

class CBBoxAttribute : public CNumbersAttribute
{
public:
    CBBoxAttribute(const c8* name, core::aabbox3df value);

    E_ATTRIBUTE_TYPE getType() const override { return EAT_BBOX; }
    const wchar_t* getTypeString() const override { return L"box3d"; }
};

class CPlaneAttribute : public CNumbersAttribute
{
public:
    CPlaneAttribute(const c8* name, core::plane3df value);

    E_ATTRIBUTE_TYPE getType() const override { return EAT_PLANE; }
    const wchar_t* getTypeString() const override { return L"plane"; }
};

class CTriangleAttribute : public CNumbersAttribute
{
public:
    CTriangleAttribute(const c8* name, core::triangle3df value);

    //! The plane through the three points.
    core::plane3df getPlane() override;

    E_ATTRIBUTE_TYPE getType() const override { return EAT_TRIANGLE3D; }
    const wchar_t* getTypeString() const override { return L"triangle"; }
};

class CLine2dAttribute : public CNumbersAttribute
{
public:
    CLine2dAttribute(const c8* name, core::line2df value);

    E_ATTRIBUTE_TYPE getType() const override { return EAT_LINE2D; }
    const wchar_t* getTypeString() const override { return L"line2d"; }
};

class CLine3dAttribute : public CNumbersAttribute
{
public:
    CLine3dAttribute(const c8* name, core::line3df value);

    E_ATTRIBUTE_TYPE getType() const override { return EAT_LINE3D; }
    const wchar_t* getTypeString() const override { return L"line3d"; }
};

// ---------------------------------------------------------------------------
// Single values, texts and references

class CBoolAttribute : public IAttribute
{
public:
    CBoolAttribute(const c8* name, bool value);

    s32 getInt() override;
    f32 getFloat() override;
    bool getBool() override;
    core::stringw getStringW() override;
    void setInt(s32 intValue) override;
    void setFloat(f32 floatValue) override;
    void setBool(bool boolValue) override;
    using IAttribute::setString;
    //! True only for exactly "true".
    void setString(const c8* text) override;

    E_ATTRIBUTE_TYPE getType() const override { return EAT_BOOL; }
    const wchar_t* getTypeString() const override { return L"bool"; }

private:
    bool BoolValue;
};

class CIntAttribute : public IAttribute
{
public:
    CIntAttribute(const c8* name, s32 value);

    s32 getInt() override;
    f32 getFloat() override;
    bool getBool() override;
    core::stringw getStringW() override;
    void setInt(s32 intValue) override;
    void setFloat(f32 floatValue) override;
    using IAttribute::setString;
    //! strtol with base 10.
    void setString(const c8* text) override;

    E_ATTRIBUTE_TYPE getType() const override { return EAT_INT; }
    const wchar_t* getTypeString() const override { return L"int"; }

private:
    s32 Value;
};

class CFloatAttribute : public IAttribute
{
public:
    CFloatAttribute(const c8* name, f32 value);

    s32 getInt() override;
    f32 getFloat() override;
    bool getBool() override;
    core::stringw getStringW() override;
    void setInt(s32 intValue) override;
    void setFloat(f32 floatValue) override;
    using IAttribute::setString;
    //! The engine's decimal float reader.
    void setString(const c8* text) override;

    E_ATTRIBUTE_TYPE getType() const override { return EAT_FLOAT; }
    const wchar_t* getTypeString() const override { return L"float"; }

private:
    f32 Value;
};

//! A value text and the literals it normally is one of.
class CEnumAttribute : public IAttribute
{
public:
    CEnumAttribute(const c8* name, const c8* value, const c8* const* literals);

    s32 getInt() override;
    f32 getFloat() override;
    bool getBool() override;
    core::stringc getString() override;
    core::stringw getStringW() override;
    const c8* getEnum() override;
    void setInt(s32 intValue) override;
    void setFloat(f32 floatValue) override;
    using IAttribute::setString;
    //! The value text becomes the text, whether a literal or not.
    void setString(const c8* text) override;
    void setEnum(const c8* enumValue, const c8* const* enumerationLiterals) override;

    E_ATTRIBUTE_TYPE getType() const override { return EAT_ENUM; }
    const wchar_t* getTypeString() const override { return L"enum"; }

    const core::array<core::stringc>& getLiterals() const { return EnumLiterals; }

private:
    core::stringc Value;
    core::array<core::stringc> EnumLiterals;
};

//! A text, narrow or wide as fixed at construction.
class CStringAttribute : public IAttribute
{
public:
    CStringAttribute(const c8* name, const c8* value);
    CStringAttribute(const c8* name, const wchar_t* value);

    s32 getInt() override;
    f32 getFloat() override;
    bool getBool() override;
    core::stringc getString() override;
    core::stringw getStringW() override;
    void setInt(s32 intValue) override;
    void setFloat(f32 floatValue) override;
    void setString(const c8* text) override;
    void setString(const wchar_t* text) override;
    //! Bytes as lower-case hexadecimal text, two digits a byte.
    void setBinary(void* data, s32 maxLength) override;
    //! The hexadecimal text back into at most maxLength bytes.
    void getBinary(void* outdata, s32 maxLength) override;

    E_ATTRIBUTE_TYPE getType() const override { return EAT_STRING; }
    const wchar_t* getTypeString() const override { return L"string"; }

private:
    //! The current text, narrowed when wide.
    core::stringc narrowText() const;

    bool IsStringW;
    core::stringc Value;
    core::stringw ValueW;
};

class CBinaryAttribute : public CStringAttribute
{
public:
    CBinaryAttribute(const c8* name, void* binaryData, s32 lengthInBytes);

    E_ATTRIBUTE_TYPE getType() const override { return EAT_BINARY; }
    const wchar_t* getTypeString() const override { return L"binary"; }
};

//! A texture, named through the video driver's texture cache.
class CTextureAttribute : public IAttribute
{
public:
    CTextureAttribute(const c8* name, video::ITexture* value, video::IVideoDriver* driver);
    ~CTextureAttribute() override;

    video::ITexture* getTexture() override;
    bool getBool() override;
    core::stringc getString() override;
    core::stringw getStringW() override;
    using IAttribute::setString;
    //! The driver's texture of that name; "" clears. Nothing without a driver.
    void setString(const c8* text) override;
    void setTexture(video::ITexture* value) override;

    E_ATTRIBUTE_TYPE getType() const override { return EAT_TEXTURE; }
    const wchar_t* getTypeString() const override { return L"texture"; }

    using IAttribute::getString;
    //! The texture's name into a buffer of bufferSize characters, cut to fit
    //! and always terminated.
    virtual void getString(c8* target, u32 bufferSize);

private:
    video::ITexture* Value;
    video::IVideoDriver* Driver;
};

class CStringWArrayAttribute : public IAttribute
{
public:
    CStringWArrayAttribute(const c8* name, const core::array<core::stringw>& value);

    core::array<core::stringw> getArray() override;
    void setArray(core::array<core::stringw> value) override;

    E_ATTRIBUTE_TYPE getType() const override { return EAT_STRINGWARRAY; }
    const wchar_t* getTypeString() const override { return L"stringwarray"; }

private:
    core::array<core::stringw> Value;
};

//! A pointer that is neither owned nor dereferenced.
class CUserPointerAttribute : public IAttribute
{
public:
    CUserPointerAttribute(const c8* name, void* value);

    s32 getInt() override;
    bool getBool() override;
    void* getUserPointer() override;
    void setUserPointer(void* v) override;
    using IAttribute::setString;
    //! "0x" and hexadecimal digits, read at the pointer's full width.
    void setString(const c8* text) override;

    E_ATTRIBUTE_TYPE getType() const override { return EAT_USER_POINTER; }
    const wchar_t* getTypeString() const override { return L"userPointer"; }

    using IAttribute::getString;
    //! "0x" and the pointer in hexadecimal at full width, cut to fit the
    //! buffer and always terminated.
    virtual void getString(c8* target, u32 bufferSize);

private:
    void* Value;
};

} // namespace io
} // namespace vdr

#endif
