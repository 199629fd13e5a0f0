#ifndef VDR_C_XML_WRITER_H_INCLUDED
#define VDR_C_XML_WRITER_H_INCLUDED

#include "IWriteFile.h"
#include "IXMLWriter.h"

namespace vdr
{
namespace io
{

//! The XML writer over a write file. Every operation writes at once; with no
//! file, or with a null name or text, an operation writes nothing.
class CXMLWriter : public IXMLWriter
{
public:
    //! Takes a reference on the file when it is not null.
    explicit CXMLWriter(IWriteFile* file);
    ~CXMLWriter() override;

    void writeXMLHeader() override;
    void writeElement(const wchar_t* name, bool empty = false, const wchar_t* attr1Name = nullptr,
                      const wchar_t* attr1Value = nullptr, const wchar_t* attr2Name = nullptr,
                      const wchar_t* attr2Value = nullptr, const wchar_t* attr3Name = nullptr,
                      const wchar_t* attr3Value = nullptr, const wchar_t* attr4Name = nullptr,
                      const wchar_t* attr4Value = nullptr, const wchar_t* attr5Name = nullptr,
                      const wchar_t* attr5Value = nullptr) override;
    void writeElement(const wchar_t* name, bool empty, core::array<core::stringw> names,
                      core::array<core::stringw> values) override;
    void writeComment(const wchar_t* comment) override;
    void writeClosingTag(const wchar_t* name) override;
    void writeText(const wchar_t* text) override;
    void writeLineBreak() override;

private:
    //! The characters as 32-bit little-endian units, in one write.
    void writeUnits(const wchar_t* text, u32 count);
    void writeChars(const wchar_t* text);
    void writeIndentation(s32 depth);
    void writeAttribute(const wchar_t* name, const wchar_t* value);
    void writeElementStart(const wchar_t* name);
    void writeElementEnd(bool empty);

    IWriteFile* File;
    s32 Tabs;
    bool TextWrittenLast;
};

} // namespace io
} // namespace vdr

#endif
