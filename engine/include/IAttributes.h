#ifndef VDR_I_ATTRIBUTES_H_INCLUDED
#define VDR_I_ATTRIBUTES_H_INCLUDED

#include "EAttributes.h"
#include "IReferenceCounted.h"
#include "IXMLReader.h"
#include "IXMLWriter.h"
#include "SColor.h"
#include "aabbox3d.h"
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
#include "vector3d.h"

namespace vdr
{
namespace video
{
class ITexture;
} // namespace video

namespace io
{

//! An ordered list of named, typed values: the engine's property bag. Each
//! value converts to and from the type a caller uses. Lookup by name takes
//! the first value with exactly that name; an index outside the list, or a
//! name not present, gives the type's default (listed per getter) or does
//! nothing. Adders always append, so a name may occur twice.
class IAttributes : public virtual IReferenceCounted
{
public:
    virtual s32 getAttributeCount() const = 0;

    //! The name at the index, or null.
    virtual const c8* getAttributeName(s32 index) = 0;

    //! EAT_UNKNOWN when missing.
    virtual E_ATTRIBUTE_TYPE getAttributeType(const c8* attributeName) = 0;
    virtual E_ATTRIBUTE_TYPE getAttributeType(s32 index) = 0;

    //! The wide type name ("int", "float", ...), "unknown" when missing.
    virtual const wchar_t* getAttributeTypeString(const c8* attributeName) = 0;
    virtual const wchar_t* getAttributeTypeString(s32 index) = 0;

    virtual bool existsAttribute(const c8* attributeName) = 0;

    //! The index of the first attribute with the name, or -1.
    virtual s32 findAttribute(const c8* attributeName) = 0;

    virtual void clear() = 0;

    //! Empties the set and reads attribute elements from the reader up to the
    //! end of the element elementName ("attributes" when null). With
    //! readCurrentElementOnly the reader must stand on that element already.
    virtual bool read(IXMLReader* reader, bool readCurrentElementOnly = false,
                      const wchar_t* elementName = nullptr) = 0;

    //! Writes the set as the element elementName ("attributes" when null),
    //! with the XML header first when writeXMLHeader is set.
    virtual bool write(IXMLWriter* writer, bool writeXMLHeader = false, const wchar_t* elementName = nullptr) = 0;

    // int (missing: 0)
    virtual void addInt(const c8* attributeName, s32 value) = 0;
    virtual void setAttribute(const c8* attributeName, s32 value) = 0;
    virtual s32 getAttributeAsInt(const c8* attributeName) = 0;
    virtual s32 getAttributeAsInt(s32 index) = 0;
    virtual void setAttribute(s32 index, s32 value) = 0;

    // float (missing: 0)
    virtual void addFloat(const c8* attributeName, f32 value) = 0;
    virtual void setAttribute(const c8* attributeName, f32 value) = 0;
    virtual f32 getAttributeAsFloat(const c8* attributeName) = 0;
    virtual f32 getAttributeAsFloat(s32 index) = 0;
    virtual void setAttribute(s32 index, f32 value) = 0;

    // narrow text (missing: ""). setAttribute by name with a null text
    // removes the attribute.
    virtual void addString(const c8* attributeName, const c8* value) = 0;
    virtual void setAttribute(const c8* attributeName, const c8* value) = 0;
    virtual core::stringc getAttributeAsString(const c8* attributeName) = 0;
    //! Copies the text into a buffer of bufferSize characters, cut to fit and
    //! always terminated; a missing attribute gives "".
    virtual void getAttributeAsString(const c8* attributeName, c8* target, u32 bufferSize) = 0;
    virtual core::stringc getAttributeAsString(s32 index) = 0;
    virtual void setAttribute(s32 index, const c8* value) = 0;

    // wide text (missing: ""). setAttribute by name with a null text removes
    // the attribute.
    virtual void addString(const c8* attributeName, const wchar_t* value) = 0;
    virtual void setAttribute(const c8* attributeName, const wchar_t* value) = 0;
    virtual core::stringw getAttributeAsStringW(const c8* attributeName) = 0;
    //! As the narrow buffer form, with bufferSize wide characters.
    virtual void getAttributeAsStringW(const c8* attributeName, wchar_t* target, u32 bufferSize) = 0;
    virtual core::stringw getAttributeAsStringW(s32 index) = 0;
    virtual void setAttribute(s32 index, const wchar_t* value) = 0;

    // binary data (missing: nothing written)
    virtual void addBinary(const c8* attributeName, void* data, s32 dataSizeInBytes) = 0;
    virtual void setAttribute(const c8* attributeName, void* data, s32 dataSizeInBytes) = 0;
    virtual void getAttributeAsBinaryData(const c8* attributeName, void* outData, s32 maxSizeInBytes) = 0;
    virtual void getAttributeAsBinaryData(s32 index, void* outData, s32 maxSizeInBytes) = 0;
    virtual void setAttribute(s32 index, void* data, s32 dataSizeInBytes) = 0;

    // array of wide texts (missing: empty)
    virtual void addArray(const c8* attributeName, const core::array<core::stringw>& value) = 0;
    virtual void setAttribute(const c8* attributeName, const core::array<core::stringw>& value) = 0;
    virtual core::array<core::stringw> getAttributeAsArray(const c8* attributeName) = 0;
    virtual core::array<core::stringw> getAttributeAsArray(s32 index) = 0;
    virtual void setAttribute(s32 index, const core::array<core::stringw>& value) = 0;

    // bool (missing: false)
    virtual void addBool(const c8* attributeName, bool value) = 0;
    virtual void setAttribute(const c8* attributeName, bool value) = 0;
    virtual bool getAttributeAsBool(const c8* attributeName) = 0;
    virtual bool getAttributeAsBool(s32 index) = 0;
    virtual void setAttribute(s32 index, bool value) = 0;

    // enumeration: a value text and a null-ended list of literals
    virtual void addEnum(const c8* attributeName, const c8* enumValue, const c8* const* enumerationLiterals) = 0;
    //! The literal at the index becomes the value ("" outside the list).
    virtual void addEnum(const c8* attributeName, s32 enumValue, const c8* const* enumerationLiterals) = 0;
    virtual void setAttribute(const c8* attributeName, const c8* enumValue, const c8* const* enumerationLiterals) = 0;
    //! The value text; null when missing.
    virtual const c8* getAttributeAsEnumeration(const c8* attributeName) = 0;
    //! The position of the value text among the literals; -1 when missing or
    //! not among them.
    virtual s32 getAttributeAsEnumeration(const c8* attributeName, const c8* const* enumerationLiteralsToUse) = 0;
    virtual s32 getAttributeAsEnumeration(s32 index, const c8* const* enumerationLiteralsToUse) = 0;
    virtual const c8* getAttributeAsEnumeration(s32 index) = 0;
    //! Replaces outLiterals with the attribute's literals when it is an
    //! enumeration; otherwise leaves it untouched.
    virtual void getAttributeEnumerationLiteralsOfEnumeration(const c8* attributeName,
                                                              core::array<core::stringc>& outLiterals) = 0;
    virtual void getAttributeEnumerationLiteralsOfEnumeration(s32 index, core::array<core::stringc>& outLiterals) = 0;
    virtual void setAttribute(s32 index, const c8* enumValue, const c8* const* enumerationLiterals) = 0;

    // SColor (missing: 0)
    virtual void addColor(const c8* attributeName, video::SColor value) = 0;
    virtual void setAttribute(const c8* attributeName, video::SColor color) = 0;
    virtual video::SColor getAttributeAsColor(const c8* attributeName) = 0;
    virtual video::SColor getAttributeAsColor(s32 index) = 0;
    virtual void setAttribute(s32 index, video::SColor color) = 0;

    // SColorf (missing: 0, 0, 0, alpha 1)
    virtual void addColorf(const c8* attributeName, video::SColorf value) = 0;
    virtual void setAttribute(const c8* attributeName, video::SColorf color) = 0;
    virtual video::SColorf getAttributeAsColorf(const c8* attributeName) = 0;
    virtual video::SColorf getAttributeAsColorf(s32 index) = 0;
    virtual void setAttribute(s32 index, video::SColorf color) = 0;

    // vector3d (missing: 0, 0, 0)
    virtual void addVector3d(const c8* attributeName, core::vector3df value) = 0;
    virtual void setAttribute(const c8* attributeName, core::vector3df v) = 0;
    virtual core::vector3df getAttributeAsVector3d(const c8* attributeName) = 0;
    virtual core::vector3df getAttributeAsVector3d(s32 index) = 0;
    virtual void setAttribute(s32 index, core::vector3df v) = 0;

    // position2d (missing: 0, 0)
    virtual void addPosition2d(const c8* attributeName, core::position2di value) = 0;
    virtual void setAttribute(const c8* attributeName, core::position2di v) = 0;
    virtual core::position2di getAttributeAsPosition2d(const c8* attributeName) = 0;
    virtual core::position2di getAttributeAsPosition2d(s32 index) = 0;
    virtual void setAttribute(s32 index, core::position2di v) = 0;

    // rect (missing: all corners 0)
    virtual void addRect(const c8* attributeName, core::recti value) = 0;
    virtual void setAttribute(const c8* attributeName, core::recti v) = 0;
    virtual core::recti getAttributeAsRect(const c8* attributeName) = 0;
    virtual core::recti getAttributeAsRect(s32 index) = 0;
    virtual void setAttribute(s32 index, core::recti v) = 0;

    // matrix (missing: identity)
    virtual void addMatrix(const c8* attributeName, const core::matrix4& v) = 0;
    virtual void setAttribute(const c8* attributeName, const core::matrix4& v) = 0;
    virtual core::matrix4 getAttributeAsMatrix(const c8* attributeName) = 0;
    virtual core::matrix4 getAttributeAsMatrix(s32 index) = 0;
    virtual void setAttribute(s32 index, const core::matrix4& v) = 0;

    // quaternion (missing: X 0, Y 1, Z 0, W 0)
    virtual void addQuaternion(const c8* attributeName, core::quaternion v) = 0;
    virtual void setAttribute(const c8* attributeName, core::quaternion v) = 0;
    virtual core::quaternion getAttributeAsQuaternion(const c8* attributeName) = 0;
    virtual core::quaternion getAttributeAsQuaternion(s32 index) = 0;
    virtual void setAttribute(s32 index, core::quaternion v) = 0;

    // box (missing: both corners 0, 0, 0)
    virtual void addBox3d(const c8* attributeName, core::aabbox3df v) = 0;
    virtual void setAttribute(const c8* attributeName, core::aabbox3df v) = 0;
    virtual core::aabbox3df getAttributeAsBox3d(const c8* attributeName) = 0;
    virtual core::aabbox3df getAttributeAsBox3d(s32 index) = 0;
    virtual void setAttribute(s32 index, core::aabbox3df v) = 0;

    // plane (missing: normal 0, 1, 0 and distance -0)
    virtual void addPlane3d(const c8* attributeName, core::plane3df v) = 0;
    virtual void setAttribute(const c8* attributeName, core::plane3df v) = 0;
    virtual core::plane3df getAttributeAsPlane3d(const c8* attributeName) = 0;
    virtual core::plane3df getAttributeAsPlane3d(s32 index) = 0;
    virtual void setAttribute(s32 index, core::plane3df v) = 0;

    // triangle (missing: three points 0, 0, 0)
    virtual void addTriangle3d(const c8* attributeName, core::triangle3df v) = 0;
    virtual void setAttribute(const c8* attributeName, core::triangle3df v) = 0;
    virtual core::triangle3df getAttributeAsTriangle3d(const c8* attributeName) = 0;
    virtual core::triangle3df getAttributeAsTriangle3d(s32 index) = 0;
    virtual void setAttribute(s32 index, core::triangle3df v) = 0;

    // line2d (missing: both ends 0, 0)
    virtual void addLine2d(const c8* attributeName, core::line2df v) = 0;
    virtual void setAttribute(const c8* attributeName, core::line2df v) = 0;
    virtual core::line2df getAttributeAsLine2d(const c8* attributeName) = 0;
    virtual core::line2df getAttributeAsLine2d(s32 index) = 0;
    virtual void setAttribute(s32 index, core::line2df v) = 0;

    // line3d (missing: both ends 0, 0, 0)
    virtual void addLine3d(const c8* attributeName, core::line3df v) = 0;
    virtual void setAttribute(const c8* attributeName, core::line3df v) = 0;
    virtual core::line3df getAttributeAsLine3d(const c8* attributeName) = 0;
    virtual core::line3df getAttributeAsLine3d(s32 index) = 0;
    virtual void setAttribute(s32 index, core::line3df v) = 0;

    // texture (missing: null); texture attributes resolve names through the
    // set's video driver
    virtual void addTexture(const c8* attributeName, video::ITexture* texture) = 0;
    virtual void setAttribute(const c8* attributeName, video::ITexture* texture) = 0;
    virtual video::ITexture* getAttributeAsTexture(const c8* attributeName) = 0;
    virtual video::ITexture* getAttributeAsTexture(s32 index) = 0;
    virtual void setAttribute(s32 index, video::ITexture* texture) = 0;

    // user pointer (missing: null)
    virtual void addUserPointer(const c8* attributeName, void* userPointer) = 0;
    virtual void setAttribute(const c8* attributeName, void* userPointer) = 0;
    virtual void* getAttributeAsUserPointer(const c8* attributeName) = 0;
    virtual void* getAttributeAsUserPointer(s32 index) = 0;
    virtual void setAttribute(s32 index, void* userPointer) = 0;

    virtual ~IAttributes() {}
};

} // namespace io
} // namespace vdr

#endif
