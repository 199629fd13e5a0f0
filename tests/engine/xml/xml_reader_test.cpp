#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "XmlTestSupport.h"

using namespace vdr;
using namespace vdr::io;
using namespace xmltest;

namespace
{
typedef std::vector<std::string> Nodes;

// A document that touches every kind of node, entities in text and values,
// both quote characters, an empty element and indentation text.
const char* const Document = "<?xml version=\"1.0\"?>\n"
                             "<root a=\"1\" b='x &amp; \"y\"'>\n"
                             "  <child name=\"c1\"/>\n"
                             "  text &lt;here&gt;\n"
                             "  <!-- a comment -->\n"
                             "  <![CDATA[raw <data> & more]]>\n"
                             "</root>\n";

const Nodes DocumentNodes = {
    "P[]",
    "<root a=1 b=x & \"y\">",
    "T[\\n  ]",
    "<child name=c1/>",
    "</child>",
    "T[\\n  text <here>\\n  ]",
    "C[ a comment ]",
    "T[\\n  ]",
    "D[raw <data> & more]",
    "</root>",
};

struct Encoding
{
    const char* iconvName;
    std::string mark;
    ETEXT_FORMAT format;
};

const Encoding Encodings[] = {
    {"UTF-8", "", ETF_ASCII},
    {"UTF-16LE", "\xFF\xFE", ETF_UTF16_LE},
    {"UTF-16BE", "\xFE\xFF", ETF_UTF16_BE},
    {"UTF-32LE", std::string("\xFF\xFE\0\0", 4), ETF_UTF32_LE},
    {"UTF-32BE", std::string("\0\0\xFE\xFF", 4), ETF_UTF32_BE},
};

//! The text in the encoding, mark first.
std::string encode(const std::string& utf8, const Encoding& e)
{
    std::string body;
    if (!iconvText(utf8, "UTF-8", e.iconvName, body))
        ADD_FAILURE() << "iconv to " << e.iconvName << " failed";
    return e.mark + body;
}

template <class char_type>
ETEXT_FORMAT sourceFormatOf(const std::string& bytes)
{
    auto* r = makeReader<char_type>(bytes);
    const ETEXT_FORMAT f = r->getSourceFormat();
    r->drop();
    return f;
}
} // namespace

TEST(XmlReaderEncodings, EveryEncodingGivesTheSameNodes)
{
    for (const Encoding& e : Encodings) {
        const std::string bytes = encode(Document, e);
        EXPECT_EQ(nodesOf<wchar_t>(bytes), DocumentNodes) << e.iconvName;
        EXPECT_EQ(nodesOf<c8>(bytes), DocumentNodes) << e.iconvName;
        EXPECT_EQ(sourceFormatOf<wchar_t>(bytes), e.format) << e.iconvName;
        EXPECT_EQ(sourceFormatOf<c8>(bytes), e.format) << e.iconvName;
    }

    auto* wide = makeReader<wchar_t>("<a/>");
    auto* narrow = makeReader<c8>("<a/>");
    EXPECT_EQ(wide->getParserFormat(), ETF_UTF32_LE);
    EXPECT_EQ(narrow->getParserFormat(), ETF_UTF8);
    wide->drop();
    narrow->drop();
}

TEST(XmlReaderEncodings, Utf8MarkIsNotRecognised)
{
    // The three mark bytes stay in the text, before the first tag.
    const std::string bytes = std::string("\xEF\xBB\xBF") + Document;
    EXPECT_EQ(sourceFormatOf<c8>(bytes), ETF_ASCII);

    // The declaration keeps the text node's text as its node name.
    Nodes expected = DocumentNodes;
    expected.insert(expected.begin(), "T[\\x{ef}\\x{bb}\\x{bf}]");
    expected[1] = "P[\\x{ef}\\x{bb}\\x{bf}]";
    EXPECT_EQ(nodesOf<c8>(bytes), expected);
    // The wide reader widens each byte as a signed value.
    expected[0] = "T[\\x{ffffffef}\\x{ffffffbb}\\x{ffffffbf}]";
    expected[1] = "P[\\x{ffffffef}\\x{ffffffbb}\\x{ffffffbf}]";
    EXPECT_EQ(nodesOf<wchar_t>(bytes), expected);
}

TEST(XmlReaderEncodings, CharactersAreCodeUnitsNotDecoded)
{
    // e-acute, L-stroke and a character outside the 16-bit plane.
    const std::string text = "<a v=\"\xC3\xA9\xC5\x81\xF0\x9F\x98\x81\"/>";
    struct Case
    {
        const char* encoding;
        const char* wide;
        const char* narrow;
    };
    const Case cases[] = {
        // No UTF-8 decoding: each byte is a character.
        {"UTF-8",
         "<a v=\\x{ffffffc3}\\x{ffffffa9}\\x{ffffffc5}\\x{ffffff81}\\x{fffffff0}\\x{ffffff9f}"
         "\\x{ffffff98}\\x{ffffff81}/>",
         "<a v=\\x{c3}\\x{a9}\\x{c5}\\x{81}\\x{f0}\\x{9f}\\x{98}\\x{81}/>"},
        // A surrogate pair stays two characters; the narrow reader keeps the
        // low byte of each unit.
        {"UTF-16LE", "<a v=\\x{e9}\\x{141}\\x{d83d}\\x{de01}/>", "<a v=\\x{e9}A=\\x{1}/>"},
        {"UTF-32BE", "<a v=\\x{e9}\\x{141}\\x{1f601}/>", "<a v=\\x{e9}A\\x{1}/>"},
    };
    for (const Case& c : cases) {
        const Encoding* e = nullptr;
        for (const Encoding& candidate : Encodings)
            if (std::string(candidate.iconvName) == c.encoding)
                e = &candidate;
        const std::string bytes = encode(text, *e);
        EXPECT_EQ(nodesOf<wchar_t>(bytes).at(0), c.wide) << c.encoding;
        EXPECT_EQ(nodesOf<c8>(bytes).at(0), c.narrow) << c.encoding;
    }

    // In the narrow reader the unit 0x100 becomes a zero character, which
    // ends the text cleanly in the middle of the tag.
    const std::string utf16 = encode("<a v=\"\xC4\x80\"/>", Encodings[1]);
    EXPECT_EQ(nodesOf<wchar_t>(utf16), (Nodes{"<a v=\\x{100}/>", "</a>"}));
    EXPECT_EQ(nodesOf<c8>(utf16), Nodes{"<>"});
}

TEST(XmlReaderNodes, NodeKindsAndTheirTexts)
{
    struct Case
    {
        const char* xml;
        Nodes expected;
    };
    const Case cases[] = {
        // Every empty element is followed by its element end.
        {"<a/><b></b>", {"<a/>", "</a>", "<b>", "</b>"}},
        {"<e x='1'/>", {"<e x=1/>", "</e>"}},
        // Texts: at most two whitespace characters are dropped, anything
        // longer or not blank is kept exactly.
        {"<a>xy</a>", {"<a>", "T[xy]", "</a>"}},
        {"<a> \n</a>", {"<a>", "</a>"}},
        {"<a>   </a>", {"<a>", "T[   ]", "</a>"}},
        {"<a> x</a>", {"<a>", "T[ x]", "</a>"}},
        // Entities: the five predefined ones only, no recursion.
        {"<a>x&amp;y&lt;z&gt;&quot;&apos;</a>", {"<a>", "T[x&y<z>\"']", "</a>"}},
        {"<a>&foo; &#65; &amp;lt; &amp</a>", {"<a>", "T[&foo; &#65; &lt; &amp]", "</a>"}},
        {"<a>a&b</a>", {"<a>", "T[a&b]", "</a>"}},
        {"<a>&amp;&amp;</a>", {"<a>", "T[&&]", "</a>"}},
        {"<e v='&quot;1&apos;' w=\"it's\"/>", {"<e v=\"1' w=it's/>", "</e>"}},
        // Comments and CDATA keep their text without entity replacement.
        {"<!-- hi -->", {"C[ hi ]"}},
        {"<!-- <x> &amp; -->", {"C[ <x> &amp; ]"}},
        {"<![CDATA[a<b &amp;]]>", {"D[a<b &amp;]"}},
        {"<![CDATA[]]>", {"D[]"}},
        // A processing instruction leaves the node name as it was.
        {"<a><?pi x?></a>", {"<a>", "P[a]", "</a>"}},
        // The closing tag's name is everything up to '>'.
        {"<a></a >", {"<a>", "</a >"}},
        // Text after the last tag is never reported.
        {"<root></root>tail", {"<root>", "</root>"}},
        // Attribute oddities of the tag scan.
        {"<e a=5 b=\"x\">", {"<e a=x>"}},
        {"<e a b=\"1\">", {"<e a=1>"}},
        {"<e =\"1\">", {"<e =1>"}},
        {"<e  a = '1'\tb='2' >", {"<e a=1 b=2>"}},
        // A comment shorter than an empty one has no text.
        {"<!><!--><!---><!---->", {"C[]", "C[]", "C[]", "C[]"}},
        // "]]>" overlapping the skipped "![CDATA[" ends the section with no
        // text.
        {"<![CDAT]]>x]]>", {"D[]"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nodesOf<c8>(c.xml), c.expected) << c.xml;
        EXPECT_EQ(nodesOf<wchar_t>(c.xml), c.expected) << c.xml;
    }
}

TEST(XmlReaderNodes, TagsCutOffByTheEndOfTheText)
{
    // The node keeps the kind already set, the attributes read so far and
    // the previous node name; the next read returns false.
    struct Case
    {
        const char* xml;
        Nodes expected;
    };
    const Case cases[] = {
        {"<x><a b='1' c='2", {"<x>", "<x b=1>"}},
        {"<x><a b='1' c=", {"<x>", "<x b=1>"}},
        {"<x><a b", {"<x>", "<x>"}},
        {"<x><abc", {"<x>", "<x>"}},
        {"<x><a /", {"<x>", "<a/>", "</a>"}},
        {"<x></x", {"<x>", "</x>"}},
        {"<x><!-- abc", {"<x>", "C[x]"}},
        {"<x><?xml", {"<x>", "P[x]"}},
        {"<x><![CDATA[abc", {"<x>", "D[]"}},
        {"<x><![CDA", {"<x>", "D[x]"}},
        {"<", {"<>"}},
        {"<x", {"<>"}},
    };
    for (const Case& c : cases) {
        auto* r = makeReader<c8>(c.xml);
        EXPECT_EQ(nodes(r), c.expected) << c.xml;
        EXPECT_FALSE(r->read()) << c.xml;
        r->drop();
    }
}

TEST(XmlReaderNodes, AttributeAccess)
{
    auto* r = makeReader<wchar_t>("<e b='x' c=\"y\" c=\"z\" v=\"1.25e1\" n=\"-2.9\"/>");
    ASSERT_TRUE(r->read());
    EXPECT_EQ(r->getNodeType(), EXN_ELEMENT);
    EXPECT_TRUE(r->isEmptyElement());
    EXPECT_EQ(r->getAttributeCount(), 5);
    EXPECT_STREQ(r->getAttributeValue(L"c"), L"y"); // the first of two
    EXPECT_STREQ(r->getAttributeName(1), L"c");
    EXPECT_EQ(r->getAttributeValue(5), nullptr);
    EXPECT_EQ(r->getAttributeValue(-1), nullptr);
    EXPECT_EQ(r->getAttributeName(-1), nullptr);
    EXPECT_EQ(r->getAttributeValue(L"C"), nullptr);
    EXPECT_EQ(r->getAttributeValue(static_cast<const wchar_t*>(nullptr)), nullptr);
    EXPECT_STREQ(r->getAttributeValueSafe(L"missing"), L"");
    EXPECT_FLOAT_EQ(r->getAttributeValueAsFloat(L"v"), 12.5f);
    EXPECT_EQ(r->getAttributeValueAsInt(L"v"), 12);
    EXPECT_EQ(r->getAttributeValueAsInt(L"n"), -2);
    EXPECT_EQ(r->getAttributeValueAsInt(4), -2);
    EXPECT_EQ(r->getAttributeValueAsFloat(L"missing"), 0.f);
    EXPECT_EQ(r->getAttributeValueAsInt(9), 0);

    // The element end after an empty element has no attributes.
    ASSERT_TRUE(r->read());
    EXPECT_EQ(r->getNodeType(), EXN_ELEMENT_END);
    EXPECT_FALSE(r->isEmptyElement());
    EXPECT_EQ(r->getAttributeCount(), 0);
    EXPECT_STREQ(r->getNodeName(), L"e");
    EXPECT_FALSE(r->read());
    EXPECT_FALSE(r->read());
    r->drop();
}

TEST(XmlReaderNodes, NumbersGoThroughTheDecimalFloatReader)
{
    struct Case
    {
        const char* text;
        f32 value;
    };
    const Case cases[] = {
        {"12.5", 12.5f}, {"-3", -3.f},  {"1.5e2", 150.f}, {"1e2", 100.f}, {" 7", 0.f},
        {"+7", 0.f},     {"0x10", 0.f}, {"2.9", 2.9f},    {"", 0.f},
    };
    for (const Case& c : cases) {
        const std::string xml = std::string("<e v=\"") + c.text + "\"/>";
        auto* narrow = makeReader<c8>(xml);
        auto* wide = makeReader<wchar_t>(xml);
        ASSERT_TRUE(narrow->read());
        ASSERT_TRUE(wide->read());
        EXPECT_FLOAT_EQ(narrow->getAttributeValueAsFloat("v"), c.value) << c.text;
        EXPECT_FLOAT_EQ(wide->getAttributeValueAsFloat(L"v"), c.value) << c.text;
        narrow->drop();
        wide->drop();
    }
}

namespace
{
//! A file whose size and read results are set by the test.
class OddFile : public IReadFile
{
public:
    OddFile(s32 size, s32 delivered) : Size(size), Delivered(delivered) {}
    s32 read(void* buffer, u32 sizeToRead) override
    {
        const s32 n = Delivered < static_cast<s32>(sizeToRead) ? Delivered : static_cast<s32>(sizeToRead);
        for (s32 i = 0; i < n; ++i)
            static_cast<c8*>(buffer)[i] = "<a>xyz</a>"[i % 10];
        return n;
    }
    bool seek(s32, bool) override { return false; }
    s32 getSize() const override { return Size; }
    s32 getPos() const override { return 0; }
    const c8* getFileName() const override { return "odd"; }

private:
    s32 Size;
    s32 Delivered;
};
} // namespace

TEST(XmlReaderFailures, UnreadableSourcesGiveAReaderWithoutText)
{
    EXPECT_EQ(createIXMLReader(nullptr), nullptr);
    EXPECT_EQ(createIXMLReaderUTF8(nullptr), nullptr);

    struct Case
    {
        s32 size;
        s32 delivered;
        Nodes expected;
    };
    const Case cases[] = {
        {-1, 0, {}},
        {0, 0, {}},
        {10, 0, {}},
        // A short read keeps only what arrived.
        {10, 5, {"<a>"}},
        {10, 10, {"<a>", "T[xyz]", "</a>"}},
    };
    for (const Case& c : cases) {
        OddFile* file = new (EMH_DEFAULT) OddFile(c.size, c.delivered);
        IXMLReader* r = createIXMLReader(file);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(file->getReferenceCount(), 1) << "the reader keeps no link to the file";
        EXPECT_EQ(nodes(r), c.expected) << c.size << "/" << c.delivered;
        r->drop();
        file->drop();
    }
}

TEST(XmlReaderFailures, MarksWithoutBodyAndEveryTruncationEndCleanly)
{
    // Every prefix of the document in every encoding, odd byte counts of
    // UTF-16 and partial units of UTF-32 included, is read to the end by
    // both readers; the sanitizers watch for reads outside the text.
    for (const Encoding& e : Encodings) {
        const std::string bytes = encode(Document, e);
        for (size_t n = 0; n <= bytes.size(); ++n) {
            const std::string prefix = bytes.substr(0, n);
            auto* wide = makeReader<wchar_t>(prefix);
            auto* narrow = makeReader<c8>(prefix);
            const Nodes w = nodes(wide, 1000);
            const Nodes c = nodes(narrow, 1000);
            ASSERT_LE(w.size(), DocumentNodes.size()) << e.iconvName << " " << n;
            ASSERT_LE(c.size(), DocumentNodes.size()) << e.iconvName << " " << n;
            EXPECT_FALSE(wide->read());
            EXPECT_FALSE(narrow->read());
            wide->drop();
            narrow->drop();
        }
        // The mark alone is a document without nodes.
        EXPECT_EQ(nodesOf<wchar_t>(e.mark), Nodes{}) << e.iconvName;
        EXPECT_EQ(nodesOf<c8>(e.mark), Nodes{}) << e.iconvName;
    }

    // A UTF-32 file ending in a partial unit keeps it with its missing bytes
    // as zero.
    const std::string partial = std::string("\xFF\xFE\0\0<\0\0\0a\0\0\0/\0\0\0>\0\0\0x\0", 22);
    EXPECT_EQ(nodesOf<wchar_t>(partial), (Nodes{"<a/>", "</a>"}));
    EXPECT_EQ(nodesOf<c8>(partial), (Nodes{"<a/>", "</a>"}));
    // UTF-16 with an odd byte count: the last byte becomes a unit of its own.
    const std::string odd = std::string("\xFF\xFE<\0a\0>\0x\0<\0/\0a\0>\0y", 19);
    EXPECT_EQ(nodesOf<wchar_t>(odd), (Nodes{"<a>", "T[x]", "</a>"}));
}

TEST(XmlReaderFailures, HugeAttributeCountsAndNestingStayLinear)
{
    std::string xml = "<e";
    const int count = 100000;
    for (int i = 0; i < count; ++i)
        xml += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    xml += "/>";
    xml += "<!" + std::string(100000, '<') + "x";

    const auto start = std::chrono::steady_clock::now();
    auto* r = makeReader<wchar_t>(xml);
    ASSERT_TRUE(r->read());
    EXPECT_EQ(r->getAttributeCount(), count);
    EXPECT_STREQ(r->getAttributeValue(count - 1), L"99999");
    EXPECT_STREQ(r->getAttributeValue(L"a99999"), L"99999");
    ASSERT_TRUE(r->read()); // the element end
    ASSERT_TRUE(r->read()); // the comment that never closes
    EXPECT_EQ(r->getNodeType(), EXN_COMMENT);
    EXPECT_FALSE(r->read());
    r->drop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}
