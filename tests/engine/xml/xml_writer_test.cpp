#include <gtest/gtest.h>

#include <string>

#include "CXMLWriter.h"
#include "XmlTestSupport.h"

using namespace vdr;
using namespace vdr::io;
using namespace xmltest;

namespace
{
//! A writer over a memory file; the test keeps its own reference on both.
struct WriterFixture : public ::testing::Test
{
    WriterFixture() : file(new (EMH_DEFAULT) MemoryWriteFile()), writer(new (EMH_DEFAULT) CXMLWriter(file)) {}
    ~WriterFixture() override
    {
        writer->drop();
        file->drop();
    }

    MemoryWriteFile* file;
    CXMLWriter* writer;
};
} // namespace

using XmlWriter = WriterFixture;

TEST_F(XmlWriter, HeaderIsUtf32LittleEndianWithMark)
{
    EXPECT_EQ(file->getReferenceCount(), 2);
    writer->writeXMLHeader();

    std::string expected("\xFF\xFE\0\0", 4);
    for (const char* p = "<?xml version=\"1.0\"?>\r"; *p; ++p)
        expected += std::string(1, *p) + std::string(3, '\0');
    EXPECT_EQ(file->bytes(), expected);
}

TEST_F(XmlWriter, ElementsTextAndIndentation)
{
    writer->writeElement(L"a", false, L"x", L"1");
    writer->writeText(L"b&c<>\"'");
    writer->writeElement(L"b");
    writer->writeText(L"t");
    writer->writeClosingTag(L"b"); // after text: no tab
    writer->writeClosingTag(L"a"); // depth 0: no tab
    EXPECT_EQ(file->units(), L"<a x=\"1\">b&amp;c&lt;&gt;&quot;'\t<b>t</b></a>");

    // The opening tag is indented by the depth whatever came before; a
    // closing tag after an element is indented by the depth it returns to.
    file->Bytes.clear();
    writer->writeElement(L"a");
    writer->writeLineBreak();
    writer->writeElement(L"b");
    writer->writeElement(L"c", true);
    writer->writeClosingTag(L"b");
    writer->writeClosingTag(L"a");
    EXPECT_EQ(file->units(), L"<a>\r\t<b>\t\t<c />\t</b></a>");

    // A comment is escaped and leaves the text flag set, so the closing tag
    // after it is not indented.
    file->Bytes.clear();
    writer->writeElement(L"a");
    writer->writeElement(L"b");
    writer->writeComment(L"1 < 2");
    writer->writeClosingTag(L"b");
    writer->writeClosingTag(L"a");
    EXPECT_EQ(file->units(), L"<a>\t<b><!--1 &lt; 2--></b></a>");

    // More closing tags than opening ones: the depth goes below zero and no
    // tab is written.
    file->Bytes.clear();
    writer->writeClosingTag(L"x");
    writer->writeElement(L"y", true);
    EXPECT_EQ(file->units(), L"</x><y />");
}

TEST_F(XmlWriter, AttributePairsAndArrays)
{
    writer->writeElement(L"e", true, nullptr, L"skipped", L"n2", L"v2", L"n3", nullptr, L"n4", L"v4", L"n5", L"v\"5");
    writer->writeLineBreak();

    core::array<core::stringw> names;
    core::array<core::stringw> values;
    names.push_back(L"a");
    names.push_back(L"b");
    names.push_back(L"c");
    values.push_back(L"1");
    values.push_back(L"&");
    writer->writeElement(L"f", true, names, values);
    EXPECT_EQ(file->units(), L"<e n2=\"v2\" n4=\"v4\" n5=\"v&quot;5\" />\r<f a=\"1\" b=\"&amp;\" />");

    // Each operation is one write per piece, the text in one piece.
    file->Bytes.clear();
    file->Writes = 0;
    writer->writeText(L"a&b<c");
    EXPECT_EQ(file->Writes, 1);
    writer->writeText(L"");
    EXPECT_EQ(file->Writes, 1);
}

TEST_F(XmlWriter, NullArgumentsAndNullFileWriteNothing)
{
    writer->writeElement(nullptr);
    writer->writeClosingTag(nullptr);
    writer->writeText(nullptr);
    writer->writeComment(nullptr);
    EXPECT_TRUE(file->Bytes.empty());
    // The depth did not move: the next closing tag at depth 0 has no tab.
    writer->writeElement(L"a");
    writer->writeClosingTag(L"a");
    EXPECT_EQ(file->units(), L"<a></a>");

    CXMLWriter* none = new (EMH_DEFAULT) CXMLWriter(nullptr);
    none->writeXMLHeader();
    none->writeElement(L"a", false, L"x", L"1");
    none->writeText(L"t");
    none->writeComment(L"c");
    none->writeClosingTag(L"a");
    none->writeLineBreak();
    core::array<core::stringw> empty;
    none->writeElement(L"a", true, empty, empty);
    none->drop();
}

TEST_F(XmlWriter, DroppingTheWriterReleasesTheFile)
{
    file->grab();
    writer->drop();
    EXPECT_EQ(file->getReferenceCount(), 2);
    writer = new (EMH_DEFAULT) CXMLWriter(file);
    file->drop();
}
