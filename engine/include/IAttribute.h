#ifndef VDR_I_ATTRIBUTE_H_INCLUDED
#define VDR_I_ATTRIBUTE_H_INCLUDED

#include "EAttributes.h"
#include "IReferenceCounted.h"
#include "SColor.h"
#include "aabbox3d.h"
#include "dimension2d.h"
#include "line2d.h"
#include "line3d.h"
#include "matrix4.h"
#include "plane3d.h"
#include "position2d.h"
#include "quaternion.h"
#include "rect.h"
#include "triangle3d.h"
#include "vdrArray.h"
#include "vdrString.h"
#include "vector2d.h"
#include "vector3d.h"

namespace vdr
{
namespace video
{
class ITexture;
} // namespace video

namespace io
{

//! One named, typed value of an attribute set. The value keeps its data in
//! its own form and converts on demand; a conversion a class does not offer
//! gives the default below, and a setter it does not offer changes nothing.
//! Getters are not const: a number list may refresh internal data while it
//! answers.
class IAttribute : public virtual IReferenceCounted
{
public:
    virtual ~IAttribute() {}

    virtual s32 getInt() { return 0; }
    virtual f32 getFloat() { return 0.f; }
    virtual video::SColorf getColorf() { return video::SColorf(1.f, 1.f, 1.f, 1.f); }
    virtual video::SColor getColor() { return video::SColor(0xFFFFFFFFu); }
    //! The wide text narrowed (low 8 bits of each character).
    virtual core::stringc getString() { return core::stringc(getStringW()); }
    virtual core::stringw getStringW() { return core::stringw(); }
    virtual core::array<core::stringw> getArray() { return core::array<core::stringw>(); }
    virtual bool getBool() { return false; }
    virtual void getBinary(void* outdata, s32 maxLength)
    {
        (void)outdata;
        (void)maxLength;
    }
    virtual core::vector3df getVector() { return core::vector3df(0.f, 0.f, 0.f); }
    virtual core::position2di getPosition() { return core::position2di(0, 0); }
    virtual core::recti getRect() { return core::recti(0, 0, 0, 0); }
    virtual core::quaternion getQuaternion() { return core::quaternion(0.f, 0.f, 0.f, 1.f); }
    virtual core::matrix4 getMatrix() { return core::matrix4(); }
    virtual core::triangle3df getTriangle() { return core::triangle3df(); }
    virtual core::vector2df getVector2d() { return core::vector2df(0.f, 0.f); }
    virtual core::vector2di getVector2di() { return core::vector2di(0, 0); }
    virtual core::line2df getLine2d() { return core::line2df(); }
    virtual core::line2di getLine2di() { return core::line2di(); }
    virtual core::line3df getLine3d() { return core::line3df(); }
    virtual core::line3di getLine3di() { return core::line3di(); }
    virtual core::dimension2di getDimension2d() { return core::dimension2di(0, 0); }
    virtual core::aabbox3df getBBox() { return core::aabbox3df(); }
    //! Normal (0, 1, 0); the distance comes out as negative zero.
    virtual core::plane3df getPlane() { return core::plane3df(); }
    virtual video::ITexture* getTexture() { return nullptr; }
    virtual const c8* getEnum() { return nullptr; }
    virtual void* getUserPointer() { return nullptr; }

    virtual void setInt(s32 intValue) { (void)intValue; }
    virtual void setFloat(f32 floatValue) { (void)floatValue; }
    virtual void setString(const c8* text) { (void)text; }
    //! Narrowed and handed to the narrow setString; null becomes "".
    virtual void setString(const wchar_t* text)
    {
        const core::stringc narrow(text ? text : L"");
        setString(narrow.c_str());
    }
    virtual void setArray(core::array<core::stringw> arr) { (void)arr; }
    virtual void setColor(video::SColorf color) { (void)color; }
    virtual void setColor(video::SColor color) { (void)color; }
    virtual void setBool(bool boolValue) { (void)boolValue; }
    virtual void setBinary(void* data, s32 maxLength)
    {
        (void)data;
        (void)maxLength;
    }
    virtual void setVector(core::vector3df v) { (void)v; }
    virtual void setPosition(core::position2di v) { (void)v; }
    virtual void setRect(core::recti v) { (void)v; }
    virtual void setQuaternion(core::quaternion v) { (void)v; }
    virtual void setMatrix(core::matrix4 v) { (void)v; }
    virtual void setTriangle(core::triangle3df v) { (void)v; }
    virtual void setVector2d(core::vector2df v) { (void)v; }
    virtual void setVector2d(core::vector2di v) { (void)v; }
    virtual void setLine2d(core::line2df v) { (void)v; }
    virtual void setLine2d(core::line2di v) { (void)v; }
    virtual void setLine3d(core::line3df v) { (void)v; }
    virtual void setLine3d(core::line3di v) { (void)v; }
    virtual void setDimension2d(core::dimension2di v) { (void)v; }
    virtual void setBBox(core::aabbox3df v) { (void)v; }
    virtual void setPlane(core::plane3df v) { (void)v; }
    virtual void setUserPointer(void* v) { (void)v; }
    //! The value and a null-ended list of literals (or null).
    virtual void setEnum(const c8* enumValue, const c8* const* enumerationLiterals)
    {
        (void)enumValue;
        (void)enumerationLiterals;
    }
    virtual void setTexture(video::ITexture* texture) { (void)texture; }

    virtual E_ATTRIBUTE_TYPE getType() const = 0;
    //! The type's name, a wide text in constant storage.
    virtual const wchar_t* getTypeString() const = 0;

    //! Read and compared directly by the attribute set; never changed after
    //! construction.
    core::stringc Name;
};

} // namespace io
} // namespace vdr

#endif
