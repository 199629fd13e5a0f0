/*
 * Turns calls for elements, attributes, text and comments into XML markup and sends it straight to
 * a reference-counted write file. All output passes through writeUnits, which encodes each
 * character as four bytes. The public operations test File before writing, so the private helpers
 * use it unchecked. Tabs follows the depth of open elements and sets the indentation, which relies
 * on callers matching each non-empty writeElement with a writeClosingTag. Only the header adds its
 * own line break; elsewhere the caller asks for one.
 */
#include "CXMLWriter.h"

#include <cwchar>

namespace vdr
{
namespace io
{

namespace
{
//! Characters that writeText escapes, with what they become.
struct SEscape
{
    wchar_t Character;
    const wchar_t* Replacement;
};

const SEscape EscapeTable[] = {
    {L'&', L"&amp;"},
    {L'<', L"&lt;"},
    {L'>', L"&gt;"},
    {L'"', L"&quot;"},
};
} // namespace

CXMLWriter::CXMLWriter(IWriteFile* file) : File(file), Tabs(0), TextWrittenLast(false)
{
    if (File)
        File->grab();
}

CXMLWriter::~CXMLWriter()
{
    if (File)
        File->drop();
}

void CXMLWriter::writeUnits(const wchar_t* text, u32 count)
{
    if (!count)
        return;
    // Each character as four little-endian bytes, whatever the host's wchar_t.
    core::array<u8> bytes;
    bytes.set_used(count * 4);
    for (u32 i = 0; i < count; ++i) {
        // Lowest byte first: the byte order mark 0xFEFF goes out as FF FE 00 00.
        const u32 v = static_cast<u32>(text[i]);
        bytes[i * 4 + 0] = static_cast<u8>(v);
        bytes[i * 4 + 1] = static_cast<u8>(v >> 8);
        bytes[i * 4 + 2] = static_cast<u8>(v >> 16);
        bytes[i * 4 + 3] = static_cast<u8>(v >> 24);
    }
    File->write(bytes.pointer(), count * 4);
}

void CXMLWriter::writeChars(const wchar_t* text)
{
    writeUnits(text, static_cast<u32>(std::wcslen(text)));
}

void CXMLWriter::writeIndentation(s32 depth)
{
    for (s32 i = 0; i < depth; ++i)
        writeChars(L"\t");
}

void CXMLWriter::writeXMLHeader()
{
    if (!File)
        return;
    const wchar_t bom = 0xFEFF;
    writeUnits(&bom, 1);
    writeChars(L"<?xml version=\"1.0\"?>");
    writeLineBreak();
    TextWrittenLast = false;
}

void CXMLWriter::writeElementStart(const wchar_t* name)
{
    writeIndentation(Tabs);
    writeChars(L"<");
    writeChars(name);
}

void CXMLWriter::writeElementEnd(bool empty)
{
    if (empty) {
        writeChars(L" />");
    } else {
        writeChars(L">");
        ++Tabs;
    }
    // Attribute values go through writeText, which sets this flag. Without the reset, an element
    // with attributes would look as if it held text, and its closing tag would lose its
    // indentation.
    TextWrittenLast = false;
}

void CXMLWriter::writeElement(const wchar_t* name, bool empty, const wchar_t* attr1Name, const wchar_t* attr1Value,
                              const wchar_t* attr2Name, const wchar_t* attr2Value, const wchar_t* attr3Name,
                              const wchar_t* attr3Value, const wchar_t* attr4Name, const wchar_t* attr4Value,
                              const wchar_t* attr5Name, const wchar_t* attr5Value)
{
    if (!File || !name)
        return;
    writeElementStart(name);
    writeAttribute(attr1Name, attr1Value);
    writeAttribute(attr2Name, attr2Value);
    writeAttribute(attr3Name, attr3Value);
    writeAttribute(attr4Name, attr4Value);
    writeAttribute(attr5Name, attr5Value);
    writeElementEnd(empty);
}

void CXMLWriter::writeElement(const wchar_t* name, bool empty, core::array<core::stringw> names,
                              core::array<core::stringw> values)
{
    if (!File || !name)
        return;
    writeElementStart(name);
    // The shorter array decides: three names with two values give two attributes.
    for (u32 i = 0; i < names.size() && i < values.size(); ++i)
        writeAttribute(names[i].c_str(), values[i].c_str());
    writeElementEnd(empty);
}

void CXMLWriter::writeComment(const wchar_t* comment)
{
    if (!File || !comment)
        return;
    writeChars(L"<!--");
    writeText(comment);
    writeChars(L"-->");
}

void CXMLWriter::writeClosingTag(const wchar_t* name)
{
    if (!File || !name)
        return;
    // Undoes the increment made when the element was opened, so both tags get the same depth. A
    // child opened at depth 1 raises Tabs to 2; closing it returns to 1 and writes one tab.
    --Tabs;
    // Text written last keeps an element holding only text on one line.
    if (Tabs > 0 && !TextWrittenLast)
        writeIndentation(Tabs);
    writeChars(L"</");
    writeChars(name);
    writeChars(L">");
    TextWrittenLast = false;
}

void CXMLWriter::writeText(const wchar_t* text)
{
    if (!File || !text)
        return;
    // One pass over the source builds the escaped copy, so an ampersand brought in by a
    // replacement is not escaped again and the order of the table rows does not matter.
    core::stringw s;
    for (const wchar_t* p = text; *p; ++p) {
        const wchar_t* replacement = nullptr;
        for (const SEscape& e : EscapeTable)
            if (*p == e.Character) {
                replacement = e.Replacement;
                break;
            }
        if (replacement)
            s.append(replacement);
        else
            s.append(*p);
    }
    writeUnits(s.c_str(), s.size());
    TextWrittenLast = true;
}

void CXMLWriter::writeLineBreak()
{
    if (!File)
        return;
    writeChars(L"\r");
}

void CXMLWriter::writeAttribute(const wchar_t* name, const wchar_t* value)
{
    // A pair with either half null is left out whole, which lets writeElement pass on its unused
    // default arguments.
    if (!name || !value)
        return;
    writeChars(L" ");
    writeChars(name);
    writeChars(L"=\"");
    writeText(value);
    writeChars(L"\"");
}

} // namespace io
} // namespace vdr
