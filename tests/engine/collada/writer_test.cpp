// The fixture writer's description language and its error messages.

#include "ColladaTestSupport.h"

namespace collada_test
{
namespace
{

TEST(BdaeWriter, DescriptionErrorsNameTheLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"{ version \"x\"\n  colour 1 }", "line 2: unknown field 'colour'"},
        {"{ materials [ { id 5 } ] }", "line 1: 'id' takes a text or null"},
        {"{\n sharedKey \"one\" }", "line 2: 'sharedKey' takes a number"},
        {"{ lights [ { color [1 2 3] } ] }", "line 1: 'color' takes 4 values"},
        {"{ lights [ { color [1 2 3 256] } ] }", "line 1: 'color' takes an integer of 8 bits"},
        {"{ cameras { } }", "line 1: 'cameras' takes a list [ ... ]"},
        {"{ version \"open }", "line 1: text not closed"},
        {"{ version \"x\" version \"y\" }", "line 1: field 'version' given twice"},
        {"{ images [ { } ] ", "line 1: '}' missing"},
        {"{ images [ { }\n", "line 2: ']' missing"},
        {"{ } }", "line 1: text after the description"},
    };
    for (const auto& c : cases) {
        bdae::BuiltImage image;
        std::string error;
        EXPECT_FALSE(bdae::write(c.first, image, error)) << c.first;
        EXPECT_EQ(error, c.second) << c.first;
    }
}

TEST(BdaeWriter, TextsKeepEveryByteAndFaultsNeedSomethingToBreak)
{
    bdae::Value root;
    std::string error;
    // C++ resolves one level of escapes first, so the parser still sees a backslash before the
    // quote, the n and the x01 and has to decode them itself.
    ASSERT_TRUE(bdae::parseDescription("{ version \"a\\\"b\\\\c\\n\\x01\\xff\" }", root, error)) << error;
    EXPECT_EQ(root.field("version")->text, std::string("a\"b\\c\n\x01\xff"));
    // Quoting reverses the parsing: bytes 0x01 and 0xff come back as \x with two digits, not as
    // raw bytes.
    EXPECT_EQ(bdae::quoteText(root.field("version")->text), "\"a\\\"b\\\\c\\n\\x01\\xff\"");

    bdae::BuiltImage image = buildImage("{ }");
    // An empty description holds no index to spoil, so this fault reports false, while its image
    // still has bytes to cut off.
    EXPECT_FALSE(bdae::applyFault(image, bdae::Fault::BadIndex));
    EXPECT_TRUE(bdae::applyFault(image, bdae::Fault::Truncated));
}

} // namespace
} // namespace collada_test
