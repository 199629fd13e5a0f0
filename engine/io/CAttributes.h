#ifndef VDR_C_ATTRIBUTES_H_INCLUDED
#define VDR_C_ATTRIBUTES_H_INCLUDED

#include "IAttributes.h"

namespace vdr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace io
{

class IAttribute;

//! The attribute set: the values in insertion order, one reference held on
//! each, and the video driver that texture values resolve names through.
class CAttributes : public IAttributes
{
public:
    //! Takes a reference on the driver when it is not null.
    explicit CAttributes(video::IVideoDriver* driver = nullptr);
    ~CAttributes() override;

    s32 getAttributeCount() const override;
    const c8* getAttributeName(s32 index) override;
    E_ATTRIBUTE_TYPE getAttributeType(const c8* attributeName) override;
    E_ATTRIBUTE_TYPE getAttributeType(s32 index) override;
    const wchar_t* getAttributeTypeString(const c8* attributeName) override;
    const wchar_t* getAttributeTypeString(s32 index) override;
    bool existsAttribute(const c8* attributeName) override;
    s32 findAttribute(const c8* attributeName) override;
    void clear() override;
    bool read(IXMLReader* reader, bool readCurrentElementOnly = false, const wchar_t* elementName = nullptr) override;
    bool write(IXMLWriter* writer, bool writeXMLHeader = false, const wchar_t* elementName = nullptr) override;

    void addInt(const c8* attributeName, s32 value) override;
    void setAttribute(const c8* attributeName, s32 value) override;
    s32 getAttributeAsInt(const c8* attributeName) override;
    s32 getAttributeAsInt(s32 index) override;
    void setAttribute(s32 index, s32 value) override;

    void addFloat(const c8* attributeName, f32 value) override;
    void setAttribute(const c8* attributeName, f32 value) override;
    f32 getAttributeAsFloat(const c8* attributeName) override;
    f32 getAttributeAsFloat(s32 index) override;
    void setAttribute(s32 index, f32 value) override;

    void addString(const c8* attributeName, const c8* value) override;
    void setAttribute(const c8* attributeName, const c8* value) override;
    core::stringc getAttributeAsString(const c8* attributeName) override;
    void getAttributeAsString(const c8* attributeName, c8* target, u32 bufferSize) override;
    core::stringc getAttributeAsString(s32 index) override;
    void setAttribute(s32 index, const c8* value) override;

    void addString(const c8* attributeName, const wchar_t* value) override;
    void setAttribute(const c8* attributeName, const wchar_t* value) override;
    core::stringw getAttributeAsStringW(const c8* attributeName) override;
    void getAttributeAsStringW(const c8* attributeName, wchar_t* target, u32 bufferSize) override;
    core::stringw getAttributeAsStringW(s32 index) override;
    void setAttribute(s32 index, const wchar_t* value) override;

    void addBinary(const c8* attributeName, void* data, s32 dataSizeInBytes) override;
    void setAttribute(const c8* attributeName, void* data, s32 dataSizeInBytes) override;
    void getAttributeAsBinaryData(const c8* attributeName, void* outData, s32 maxSizeInBytes) override;
    void getAttributeAsBinaryData(s32 index, void* outData, s32 maxSizeInBytes) override;
    void setAttribute(s32 index, void* data, s32 dataSizeInBytes) override;

    void addArray(const c8* attributeName, const core::array<core::stringw>& value) override;
    void setAttribute(const c8* attributeName, const core::array<core::stringw>& value) override;
    core::array<core::stringw> getAttributeAsArray(const c8* attributeName) override;
    core::array<core::stringw> getAttributeAsArray(s32 index) override;
    void setAttribute(s32 index, const core::array<core::stringw>& value) override;

    void addBool(const c8* attributeName, bool value) override;
    void setAttribute(const c8* attributeName, bool value) override;
    bool getAttributeAsBool(const c8* attributeName) override;
    bool getAttributeAsBool(s32 index) override;
    void setAttribute(s32 index, bool value) override;

    void addEnum(const c8* attributeName, const c8* enumValue, const c8* const* enumerationLiterals) override;
    void addEnum(const c8* attributeName, s32 enumValue, const c8* const* enumerationLiterals) override;
    void setAttribute(const c8* attributeName, const c8* enumValue, const c8* const* enumerationLiterals) override;
    const c8* getAttributeAsEnumeration(const c8* attributeName) override;
    s32 getAttributeAsEnumeration(const c8* attributeName, const c8* const* enumerationLiteralsToUse) override;
    s32 getAttributeAsEnumeration(s32 index, const c8* const* enumerationLiteralsToUse) override;
    const c8* getAttributeAsEnumeration(s32 index) override;
    void getAttributeEnumerationLiteralsOfEnumeration(const c8* attributeName,
                                                      core::array<core::stringc>& outLiterals) override;
    void getAttributeEnumerationLiteralsOfEnumeration(s32 index, core::array<core::stringc>& outLiterals) override;
    void setAttribute(s32 index, const c8* enumValue, const c8* const* enumerationLiterals) override;

    void addColor(const c8* attributeName, video::SColor value) override;
    void setAttribute(const c8* attributeName, video::SColor color) override;
    video::SColor getAttributeAsColor(const c8* attributeName) override;
    video::SColor getAttributeAsColor(s32 index) override;
    void setAttribute(s32 index, video::SColor color) override;

    void addColorf(const c8* attributeName, video::SColorf value) override;
    void setAttribute(const c8* attributeName, video::SColorf color) override;
    video::SColorf getAttributeAsColorf(const c8* attributeName) override;
    video::SColorf getAttributeAsColorf(s32 index) override;
    void setAttribute(s32 index, video::SColorf color) override;

    void addVector3d(const c8* attributeName, core::vector3df value) override;
    void setAttribute(const c8* attributeName, core::vector3df v) override;
    core::vector3df getAttributeAsVector3d(const c8* attributeName) override;
    core::vector3df getAttributeAsVector3d(s32 index) override;
    void setAttribute(s32 index, core::vector3df v) override;

    void addPosition2d(const c8* attributeName, core::position2di value) override;
    void setAttribute(const c8* attributeName, core::position2di v) override;
    core::position2di getAttributeAsPosition2d(const c8* attributeName) override;
    core::position2di getAttributeAsPosition2d(s32 index) override;
    void setAttribute(s32 index, core::position2di v) override;

    void addRect(const c8* attributeName, core::recti value) override;
    void setAttribute(const c8* attributeName, core::recti v) override;
    core::recti getAttributeAsRect(const c8* attributeName) override;
    core::recti getAttributeAsRect(s32 index) override;
    void setAttribute(s32 index, core::recti v) override;

    void addMatrix(const c8* attributeName, const core::matrix4& v) override;
    void setAttribute(const c8* attributeName, const core::matrix4& v) override;
    core::matrix4 getAttributeAsMatrix(const c8* attributeName) override;
    core::matrix4 getAttributeAsMatrix(s32 index) override;
    void setAttribute(s32 index, const core::matrix4& v) override;

    void addQuaternion(const c8* attributeName, core::quaternion v) override;
    void setAttribute(const c8* attributeName, core::quaternion v) override;
    core::quaternion getAttributeAsQuaternion(const c8* attributeName) override;
    core::quaternion getAttributeAsQuaternion(s32 index) override;
    void setAttribute(s32 index, core::quaternion v) override;

    void addBox3d(const c8* attributeName, core::aabbox3df v) override;
    void setAttribute(const c8* attributeName, core::aabbox3df v) override;
    core::aabbox3df getAttributeAsBox3d(const c8* attributeName) override;
    core::aabbox3df getAttributeAsBox3d(s32 index) override;
    void setAttribute(s32 index, core::aabbox3df v) override;

    void addPlane3d(const c8* attributeName, core::plane3df v) override;
    void setAttribute(const c8* attributeName, core::plane3df v) override;
    core::plane3df getAttributeAsPlane3d(const c8* attributeName) override;
    core::plane3df getAttributeAsPlane3d(s32 index) override;
    void setAttribute(s32 index, core::plane3df v) override;

    void addTriangle3d(const c8* attributeName, core::triangle3df v) override;
    void setAttribute(const c8* attributeName, core::triangle3df v) override;
    core::triangle3df getAttributeAsTriangle3d(const c8* attributeName) override;
    core::triangle3df getAttributeAsTriangle3d(s32 index) override;
    void setAttribute(s32 index, core::triangle3df v) override;

    void addLine2d(const c8* attributeName, core::line2df v) override;
    void setAttribute(const c8* attributeName, core::line2df v) override;
    core::line2df getAttributeAsLine2d(const c8* attributeName) override;
    core::line2df getAttributeAsLine2d(s32 index) override;
    void setAttribute(s32 index, core::line2df v) override;

    void addLine3d(const c8* attributeName, core::line3df v) override;
    void setAttribute(const c8* attributeName, core::line3df v) override;
    core::line3df getAttributeAsLine3d(const c8* attributeName) override;
    core::line3df getAttributeAsLine3d(s32 index) override;
    void setAttribute(s32 index, core::line3df v) override;

    void addTexture(const c8* attributeName, video::ITexture* texture) override;
    void setAttribute(const c8* attributeName, video::ITexture* texture) override;
    video::ITexture* getAttributeAsTexture(const c8* attributeName) override;
    video::ITexture* getAttributeAsTexture(s32 index) override;
    void setAttribute(s32 index, video::ITexture* texture) override;

    void addUserPointer(const c8* attributeName, void* userPointer) override;
    void setAttribute(const c8* attributeName, void* userPointer) override;
    void* getAttributeAsUserPointer(const c8* attributeName) override;
    void* getAttributeAsUserPointer(s32 index) override;
    void setAttribute(s32 index, void* userPointer) override;

private:
    //! The first attribute with the name, or null.
    IAttribute* getAttributeP(const c8* attributeName) const;
    //! The attribute at the index, or null.
    IAttribute* getAttributeP(s32 index) const;

    //! Hands the value to the named attribute's setter, or appends a new
    //! attribute through the adder when the name is missing.
    template <class V, class A, class T>
    void setOrAdd(const c8* attributeName, void (IAttribute::*setter)(V), void (IAttributes::*adder)(const c8*, A),
                  const T& value);

    //! setOrAdd for a text; a null text removes the attribute instead.
    template <class T>
    void setText(const c8* attributeName, const T* value);

    //! Appends an attribute made by the caller (taking over its reference).
    void append(IAttribute* attribute);

    //! Removes the first attribute with the name.
    void removeAttribute(const c8* attributeName);

    //! Adds the attribute that one element of the XML form describes.
    void readAttributeFromXML(IXMLReader* reader);

    core::array<IAttribute*> Attributes;
    video::IVideoDriver* Driver;
};

} // namespace io
} // namespace vdr

#endif
