#ifndef VDR_I_XML_READER_H_INCLUDED
#define VDR_I_XML_READER_H_INCLUDED

#include "IReferenceCounted.h"

namespace vdr
{
namespace io
{

class IReadFile;

//! Kinds of node the XML reader reports.
enum EXML_NODE
{
    //! No node yet: read has not succeeded.
    EXN_NONE = 0,
    //! An opening tag, or an empty element ("<a/>").
    EXN_ELEMENT = 1,
    //! A closing tag, or the step after an empty element.
    EXN_ELEMENT_END = 2,
    //! The characters between two tags.
    EXN_TEXT = 3,
    //! A "<!" tag that is not CDATA, normally "<!-- ... -->".
    EXN_COMMENT = 4,
    //! "<![CDATA[ ... ]]>".
    EXN_CDATA = 5,
    //! A "<?" tag: the XML declaration or a processing instruction.
    EXN_PROCESSING_INSTRUCTION = 6
};

//! Text formats of a source file and of the reader's own characters.
enum ETEXT_FORMAT
{
    //! 8-bit text without byte-order mark (UTF-8 with its mark lands here too).
    ETF_ASCII = 0,
    ETF_UTF8 = 1,
    ETF_UTF16_BE = 2,
    ETF_UTF16_LE = 3,
    ETF_UTF32_BE = 4,
    ETF_UTF32_LE = 5
};

//! Where the reader takes its bytes from. Not reference counted.
class IFileReadCallBack
{
public:
    virtual ~IFileReadCallBack() {}

    //! Reads up to sizeToRead bytes into buffer; returns the number read.
    virtual s32 read(void* buffer, s32 sizeToRead) = 0;

    //! The total size in bytes.
    virtual s32 getSize() = 0;
};

//! A pull parser over a whole XML file taken into memory at creation: ask for
//! the next node with read, look at it, ask again until read returns false.
//! Texts handed out stay valid until the next read.
template <class char_type, class super_class>
class IVdrXMLReader : public super_class
{
public:
    virtual ~IVdrXMLReader() {}

    //! Advances to the next node; false at the end of the text, and on every
    //! call after that.
    virtual bool read() = 0;

    virtual EXML_NODE getNodeType() const = 0;

    //! Number of attributes of the current element.
    virtual s32 getAttributeCount() const = 0;

    //! Name of an attribute of the current element; null for a bad index.
    virtual const char_type* getAttributeName(s32 idx) const = 0;

    //! Value of an attribute of the current element; null for a bad index.
    virtual const char_type* getAttributeValue(s32 idx) const = 0;

    //! Value of the first attribute with exactly this name, or null.
    virtual const char_type* getAttributeValue(const char_type* name) const = 0;

    //! As getAttributeValue(name), but an empty text instead of null.
    virtual const char_type* getAttributeValueSafe(const char_type* name) const = 0;

    //! The value read as a number and truncated toward zero; 0 when absent.
    virtual s32 getAttributeValueAsInt(const char_type* name) const = 0;
    virtual s32 getAttributeValueAsInt(s32 idx) const = 0;

    //! The value read by the engine's decimal float reader; 0 when absent.
    virtual f32 getAttributeValueAsFloat(const char_type* name) const = 0;
    virtual f32 getAttributeValueAsFloat(s32 idx) const = 0;

    //! The element name of an element or element end, the text of a text,
    //! comment or CDATA node.
    virtual const char_type* getNodeName() const = 0;
    virtual const char_type* getNodeData() const = 0;

    //! True while the current node is an element closed by "/>".
    virtual bool isEmptyElement() const = 0;

    virtual ETEXT_FORMAT getSourceFormat() const = 0;
    virtual ETEXT_FORMAT getParserFormat() const = 0;
};

//! The wide reader: 32-bit characters, used by the attribute set and the
//! engine's XML scene, GUI and mesh formats.
typedef IVdrXMLReader<wchar_t, IReferenceCounted> IXMLReader;

//! The narrow reader: 8-bit characters.
typedef IVdrXMLReader<c8, IReferenceCounted> IXMLReaderUTF8;

//! A wide reader over the whole file (read at once); null for a null file.
//! The reader keeps no link to the file.
IXMLReader* createIXMLReader(IReadFile* file);

//! A narrow reader over the whole file; null for a null file.
IXMLReaderUTF8* createIXMLReaderUTF8(IReadFile* file);

} // namespace io
} // namespace vdr

#endif
