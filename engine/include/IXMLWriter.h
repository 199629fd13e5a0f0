#ifndef VDR_I_XML_WRITER_H_INCLUDED
#define VDR_I_XML_WRITER_H_INCLUDED

#include "IReferenceCounted.h"
#include "vdrArray.h"
#include "vdrString.h"

namespace vdr
{
namespace io
{

//! Writes XML as UTF-32 little-endian text, one 32-bit unit per character,
//! markup included. Nested elements are indented with tabs; line breaks are
//! written only when asked for.
class IXMLWriter : public virtual IReferenceCounted
{
public:
    virtual ~IXMLWriter() {}

    //! The byte-order mark, <?xml version="1.0"?> and a line break.
    virtual void writeXMLHeader() = 0;

    //! An opening tag (or an empty element) with up to five attributes; a
    //! pair is written when both its name and its value are given.
    virtual void writeElement(const wchar_t* name, bool empty = false, const wchar_t* attr1Name = nullptr,
                              const wchar_t* attr1Value = nullptr, const wchar_t* attr2Name = nullptr,
                              const wchar_t* attr2Value = nullptr, const wchar_t* attr3Name = nullptr,
                              const wchar_t* attr3Value = nullptr, const wchar_t* attr4Name = nullptr,
                              const wchar_t* attr4Value = nullptr, const wchar_t* attr5Name = nullptr,
                              const wchar_t* attr5Value = nullptr) = 0;

    //! An opening tag (or an empty element) with one attribute per index
    //! below both array sizes.
    virtual void writeElement(const wchar_t* name, bool empty, core::array<core::stringw> names,
                              core::array<core::stringw> values) = 0;

    //! "<!--" comment "-->", the comment escaped.
    virtual void writeComment(const wchar_t* comment) = 0;

    virtual void writeClosingTag(const wchar_t* name) = 0;

    //! The text with &, <, > and the double quote escaped.
    virtual void writeText(const wchar_t* text) = 0;

    //! One carriage return.
    virtual void writeLineBreak() = 0;
};

} // namespace io
} // namespace vdr

#endif
