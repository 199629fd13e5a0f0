#ifndef VDR_C_XML_READER_IMPL_H_INCLUDED
#define VDR_C_XML_READER_IMPL_H_INCLUDED

#include <cstring>
#include <new>

#include "IXMLReader.h"
#include "fast_atof.h"
#include "vdrArray.h"
#include "vdrByteOrder.h"
#include "vdrString.h"

namespace vdr
{
namespace io
{

//! The pull parser behind both XML readers. The whole source is read at
//! construction and converted once into char_type; parsing then only moves a
//! pointer through that text. Every scan stops at a zero character, and the
//! converted text always ends in a whole zero character inside its block, so
//! no input can lead a scan outside the text.
template <class char_type, class super_class>
class CXMLReaderImpl : public IVdrXMLReader<char_type, super_class>
{
public:
    typedef core::string<char_type> string_type;

    //! Reads the whole source through the callback. parserFormat is ETF_UTF8
    //! for the narrow reader and ETF_UTF32_LE for the wide one. When the source
    //! cannot be read the reader has no text and its first read returns false.
    CXMLReaderImpl(IFileReadCallBack* callback, ETEXT_FORMAT parserFormat)
        : TextData(nullptr), P(nullptr), TextBegin(nullptr), TextSize(0), CurrentNodeType(EXN_NONE),
          SourceFormat(ETF_ASCII), TargetFormat(parserFormat), IsEmptyElement(false)
    {
        if (callback)
            readFile(callback);
        createSpecialCharacterList();
        P = TextBegin;
    }

    ~CXMLReaderImpl() override
    {
        if (TextData)
            ::operator delete[](TextData);
    }

    bool read() override
    {
        if (IsEmptyElement) {
            // An empty element is followed by the end of the same element.
            IsEmptyElement = false;
            CurrentNodeType = EXN_ELEMENT_END;
            Attributes.clear();
            return true;
        }
        if (P && TextSize > 0 && static_cast<u32>(P - TextBegin) < TextSize - 1 && *P != 0)
            return parseCurrentNode();
        return false;
    }

    EXML_NODE getNodeType() const override { return CurrentNodeType; }

    s32 getAttributeCount() const override { return static_cast<s32>(Attributes.size()); }

    const char_type* getAttributeName(s32 idx) const override
    {
        if (static_cast<u32>(idx) >= Attributes.size())
            return nullptr;
        return Attributes[static_cast<u32>(idx)].Name.c_str();
    }

    const char_type* getAttributeValue(s32 idx) const override
    {
        if (static_cast<u32>(idx) >= Attributes.size())
            return nullptr;
        return Attributes[static_cast<u32>(idx)].Value.c_str();
    }

    const char_type* getAttributeValue(const char_type* name) const override
    {
        const SAttribute* attr = getAttributeByName(name);
        return attr ? attr->Value.c_str() : nullptr;
    }

    const char_type* getAttributeValueSafe(const char_type* name) const override
    {
        const SAttribute* attr = getAttributeByName(name);
        return attr ? attr->Value.c_str() : EmptyString.c_str();
    }

    s32 getAttributeValueAsInt(const char_type* name) const override
    {
        return core::sat_cast<s32>(this->getAttributeValueAsFloat(name));
    }

    s32 getAttributeValueAsInt(s32 idx) const override
    {
        return core::sat_cast<s32>(this->getAttributeValueAsFloat(idx));
    }

    f32 getAttributeValueAsFloat(const char_type* name) const override
    {
        const SAttribute* attr = getAttributeByName(name);
        return attr ? toFloat(attr->Value.c_str()) : 0.f;
    }

    f32 getAttributeValueAsFloat(s32 idx) const override
    {
        const char_type* value = getAttributeValue(idx);
        return value ? toFloat(value) : 0.f;
    }

    const char_type* getNodeName() const override { return NodeName.c_str(); }
    const char_type* getNodeData() const override { return NodeName.c_str(); }

    bool isEmptyElement() const override { return IsEmptyElement; }

    ETEXT_FORMAT getSourceFormat() const override { return SourceFormat; }
    ETEXT_FORMAT getParserFormat() const override { return TargetFormat; }

private:
    struct SAttribute
    {
        string_type Name;
        string_type Value;
    };

    static bool isWhiteSpace(char_type c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    //! Narrowed to 8 bits and read by the decimal float reader.
    static f32 toFloat(const char_type* value)
    {
        const core::stringc narrow(value);
        return core::fast_atof(narrow.c_str());
    }

    const SAttribute* getAttributeByName(const char_type* name) const
    {
        if (!name)
            return nullptr;
        for (u32 i = 0; i < Attributes.size(); ++i)
            if (Attributes[i].Name == name)
                return &Attributes[i];
        return nullptr;
    }

    //! Parses the node at P; false when only the end of the text was left.
    bool parseCurrentNode()
    {
        const char_type* start = P;
        while (*P != '<' && *P)
            ++P;
        if (!*P)
            return false; // text after the last tag is never reported

        if (P - start > 0 && setText(start, P))
            return true;

        ++P;
        switch (*P) {
        case '/':
            parseClosingXMLElement();
            break;
        case '?':
            ignoreDefinition();
            break;
        case '!':
            if (P[1] == '[')
                parseCDATA();
            else
                parseComment();
            break;
        default:
            parseOpeningXMLElement();
            break;
        }
        return true;
    }

    //! The characters before a tag: a text node unless they are at most two
    //! whitespace characters.
    bool setText(const char_type* start, const char_type* end)
    {
        if (end - start < 3) {
            const char_type* p = start;
            while (p != end && isWhiteSpace(*p))
                ++p;
            if (p == end)
                return false;
        }
        NodeName = replaceSpecialCharacters(string_type(start, static_cast<u32>(end - start)));
        CurrentNodeType = EXN_TEXT;
        return true;
    }

    //! "<?...>": skipped up to its '>'; the node name stays as it was.
    void ignoreDefinition()
    {
        CurrentNodeType = EXN_PROCESSING_INSTRUCTION;
        while (*P != '>' && *P)
            ++P;
        if (*P)
            ++P;
    }

    //! "<!...>" not followed by '[': nested '<' need their own '>'. P stands
    //! on the '!'. A comment cut off by the end of the text keeps the previous
    //! node name and leaves P on the end.
    void parseComment()
    {
        CurrentNodeType = EXN_COMMENT;
        const char_type* lt = P - 1;
        ++P;
        s32 count = 1;
        while (count) {
            if (!*P)
                return;
            if (*P == '>')
                --count;
            else if (*P == '<')
                ++count;
            ++P;
        }
        // From after "<!--" up to the first '-' of "-->"; a comment shorter
        // than "<!---->" has no text.
        const char_type* gt = P - 1;
        const ptrdiff_t len = (gt - 2) - (lt + 4);
        NodeName = len > 0 ? string_type(lt + 4, static_cast<u32>(len)) : string_type();
    }

    //! "</name>": the name is everything up to '>', unchanged. A closing tag
    //! cut off by the end of the text keeps the previous node name.
    void parseClosingXMLElement()
    {
        CurrentNodeType = EXN_ELEMENT_END;
        IsEmptyElement = false;
        Attributes.clear();

        ++P;
        const char_type* beginClose = P;
        while (*P != '>' && *P)
            ++P;
        if (!*P)
            return;
        NodeName = string_type(beginClose, static_cast<u32>(P - beginClose));
        ++P;
    }

    //! "<![CDATA[...]]>": the eight characters after the '!' are skipped
    //! without being compared.
    void parseCDATA()
    {
        CurrentNodeType = EXN_CDATA;
        for (int i = 0; i < 8 && *P; ++i)
            ++P;
        if (!*P)
            return;

        const char_type* cDataBegin = P;
        const char_type* cDataEnd = nullptr;
        while (*P && !cDataEnd) {
            if (*P == '>' && P[-1] == ']' && P[-2] == ']')
                cDataEnd = P - 2;
            ++P;
        }
        if (cDataEnd && cDataEnd > cDataBegin)
            NodeName = string_type(cDataBegin, static_cast<u32>(cDataEnd - cDataBegin));
        else
            NodeName = string_type();
    }

    //! "<name attr='value' ...>" or an empty element. A tag cut off by the end
    //! of the text ends the parse there: the node stays an element with the
    //! attributes read so far, the node name is left as it was and P stays on
    //! the end, so the next read returns false.
    void parseOpeningXMLElement()
    {
        CurrentNodeType = EXN_ELEMENT;
        IsEmptyElement = false;
        Attributes.clear();

        const char_type* startName = P;
        while (*P != '>' && !isWhiteSpace(*P) && *P)
            ++P;
        const char_type* endName = P;

        while (*P != '>') {
            if (!*P)
                return;
            if (isWhiteSpace(*P)) {
                ++P;
                continue;
            }
            if (*P == '/') {
                ++P;
                IsEmptyElement = true;
                break;
            }

            const char_type* attributeNameBegin = P;
            while (!isWhiteSpace(*P) && *P != '=' && *P)
                ++P;
            if (!*P)
                return;
            const char_type* attributeNameEnd = P;
            ++P;

            while (*P != '"' && *P != '\'' && *P)
                ++P;
            if (!*P)
                return;
            const char_type quote = *P;
            ++P;
            const char_type* attributeValueBegin = P;
            while (*P != quote && *P)
                ++P;
            if (!*P)
                return;
            const char_type* attributeValueEnd = P;
            ++P;

            SAttribute attr;
            attr.Name = string_type(attributeNameBegin, static_cast<u32>(attributeNameEnd - attributeNameBegin));
            attr.Value = replaceSpecialCharacters(
                string_type(attributeValueBegin, static_cast<u32>(attributeValueEnd - attributeValueBegin)));
            Attributes.push_back(attr);
        }

        // "<a/>": the name runs up to the '>' and takes the slash with it.
        if (endName > startName && endName[-1] == '/') {
            --endName;
            IsEmptyElement = true;
        }
        NodeName = string_type(startName, static_cast<u32>(endName - startName));
        if (*P)
            ++P;
    }

    //! The five predefined entities; no numeric references.
    string_type replaceSpecialCharacters(const string_type& origstr) const
    {
        s32 pos = origstr.findFirst('&');
        if (pos == -1)
            return origstr;

        const s32 len = static_cast<s32>(origstr.size());
        const char_type* text = origstr.c_str();
        s32 oldPos = 0;
        string_type newstr;

        while (pos != -1 && pos < len - 2) {
            u32 i;
            for (i = 0; i < SpecialCharacters.size(); ++i) {
                const string_type& entity = SpecialCharacters[i];
                const u32 nameLen = entity.size() - 1;
                u32 k = 0;
                // Stops at the end of the text: the terminator never matches.
                while (k < nameLen && text[pos + 1 + k] == entity[k + 1])
                    ++k;
                if (k == nameLen) {
                    newstr.append(origstr.subString(oldPos, pos - oldPos));
                    newstr.append(entity[0]);
                    pos += 1 + static_cast<s32>(nameLen);
                    break;
                }
            }
            if (i == SpecialCharacters.size()) {
                newstr.append(origstr.subString(oldPos, pos - oldPos + 1));
                pos += 1;
            }
            oldPos = pos;
            pos = origstr.findNext('&', static_cast<u32>(pos));
        }

        if (oldPos < len)
            newstr.append(origstr.subString(oldPos, len - oldPos));
        return newstr;
    }

    void createSpecialCharacterList()
    {
        SpecialCharacters.push_back(string_type("&amp;"));
        SpecialCharacters.push_back(string_type("<lt;"));
        SpecialCharacters.push_back(string_type(">gt;"));
        SpecialCharacters.push_back(string_type("\"quot;"));
        SpecialCharacters.push_back(string_type("'apos;"));
    }

    //! Engine storage for n characters, or null.
    static char_type* allocateText(size_t n)
    {
        return static_cast<char_type*>(::operator new[](n * sizeof(char_type), EMH_DEFAULT));
    }

    //! Reads and converts the whole source. Without text on return TextData,
    //! TextBegin and P stay null.
    void readFile(IFileReadCallBack* callback)
    {
        const s32 size = callback->getSize();
        if (size < 0)
            return;

        // The data, four zero bytes after it, and room for one more whole
        // 32-bit zero when a UTF-32 file ends in a partial unit.
        const size_t blockSize = static_cast<size_t>(size) + 8;
        u8* block = static_cast<u8*>(::operator new[](blockSize, EMH_DEFAULT));
        if (!block)
            return;
        s32 got = callback->read(block, size);
        if (got <= 0) {
            ::operator delete[](block);
            return;
        }
        // A short read leaves only what was read.
        if (got > size)
            got = size;
        std::memset(block + got, 0, blockSize - static_cast<size_t>(got));
        const size_t dataSize = static_cast<size_t>(got);

        const u32 w = core::le32(block);
        if (w == 0xFFFE0000u)
            SourceFormat = ETF_UTF32_BE;
        else if (w == 0x0000FEFFu)
            SourceFormat = ETF_UTF32_LE;
        else if (core::le16(block) == 0xFFFEu)
            SourceFormat = ETF_UTF16_BE;
        else if (core::le16(block) == 0xFEFFu)
            SourceFormat = ETF_UTF16_LE;
        else
            SourceFormat = ETF_ASCII;

        // Both parser formats are little-endian: big-endian sources are
        // swapped unit by unit up to the first zero unit.
        if (SourceFormat == ETF_UTF16_BE)
            swapUnits(block, blockSize, 2);
        else if (SourceFormat == ETF_UTF32_BE)
            swapUnits(block, blockSize, 4);

        switch (SourceFormat) {
        case ETF_ASCII:
            convertBytes(block, dataSize);
            break;
        case ETF_UTF16_BE:
        case ETF_UTF16_LE:
            convertUnits(block, (dataSize + 4) / 2 - 1, 2);
            break;
        default:
            if (sizeof(char_type) == 4) {
                // UTF-32 in the wide reader is parsed in place.
                TextData = reinterpret_cast<char_type*>(block);
                TextBegin = reinterpret_cast<char_type*>(block + 4);
                TextSize = static_cast<u32>((dataSize + 4) / 4);
                return;
            }
            convertUnits(block, (dataSize + 4) / 4 - 1, 4);
            break;
        }
    }

    static void swapUnits(u8* block, size_t blockSize, size_t unit)
    {
        for (size_t at = unit; at + unit <= blockSize; at += unit) {
            bool zero = true;
            for (size_t k = 0; k < unit; ++k)
                zero = zero && block[at + k] == 0;
            if (zero)
                break;
            for (size_t k = 0; k < unit / 2; ++k) {
                const u8 t = block[at + k];
                block[at + k] = block[at + unit - 1 - k];
                block[at + unit - 1 - k] = t;
            }
        }
    }

    //! Text without a mark: the narrow reader uses the block itself, the wide
    //! one widens each byte as a signed 8-bit value.
    void convertBytes(u8* block, size_t dataSize)
    {
        const size_t n = dataSize + 4;
        if (sizeof(char_type) == 1) {
            TextData = reinterpret_cast<char_type*>(block);
        } else {
            TextData = allocateText(n);
            if (TextData)
                for (size_t i = 0; i < n; ++i)
                    TextData[i] = static_cast<char_type>(static_cast<s8>(block[i]));
            ::operator delete[](block);
            if (!TextData)
                return;
        }
        TextBegin = TextData;
        TextSize = static_cast<u32>(n);
    }

    //! Copies the count units after the mark into characters: the wide reader
    //! keeps each unit's value, the narrow one its low 8 bits. One zero more
    //! than counted ends the text in every case.
    void convertUnits(u8* block, size_t count, size_t unit)
    {
        TextData = allocateText(count + 1);
        if (TextData) {
            const u8* src = block + unit;
            for (size_t i = 0; i < count; ++i, src += unit) {
                const u32 v = unit == 2 ? core::le16(src) : core::le32(src);
                TextData[i] = sizeof(char_type) == 1 ? static_cast<char_type>(static_cast<u8>(v & 0xFFu))
                                                     : static_cast<char_type>(v);
            }
            TextData[count] = 0;
            TextBegin = TextData;
            TextSize = static_cast<u32>(count);
        }
        ::operator delete[](block);
    }

    //! The owned block of the text (released with the array delete).
    char_type* TextData;
    //! The next character to parse.
    const char_type* P;
    //! The first character of the text proper.
    const char_type* TextBegin;
    //! Character units that bound P in read.
    u32 TextSize;

    EXML_NODE CurrentNodeType;
    ETEXT_FORMAT SourceFormat;
    ETEXT_FORMAT TargetFormat;

    string_type NodeName;
    string_type EmptyString;
    bool IsEmptyElement;

    core::array<string_type> SpecialCharacters;
    core::array<SAttribute> Attributes;
};

} // namespace io
} // namespace vdr

#endif
