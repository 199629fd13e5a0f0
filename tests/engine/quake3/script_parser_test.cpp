/*
 * Feeds small script texts to the parser and compares what its callback receives. parseBlocks
 * flattens each delivered list into one string, so the table of cases reduces to string
 * comparison: group 0 holds the words before the outer brace, group 1 the variables directly
 * inside it, and each nested block adds a further group in opening order. The later tests call the
 * parser directly to check where input ends, its speed on huge tokens and who owns a delivered
 * list.
 */
#include "quake3/IQ3Shader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vdr;
using namespace vdr::scene::quake3;

namespace
{

// Each delivered block as "group|name=content;name=content|group..."
std::vector<std::string> parseBlocks(const std::string& text)
{
    std::vector<std::string> blocks;
    SScriptParser parser;
    parser.parse(text.data(), static_cast<u32>(text.size()), [&](SVarGroupList*& list) {
        std::string s;
        for (u32 g = 0; g < list->groups.size(); ++g) {
            if (g)
                s += "|";
            for (u32 v = 0; v < list->groups[g].variables.size(); ++v) {
                const SVariable& var = list->groups[g].variables[v];
                s += std::string(var.name.c_str()) + "=" + var.content.c_str() + ";";
            }
        }
        blocks.push_back(s);
    });
    return blocks;
}

// Puts a carriage return before each line feed, so one table of LF texts also covers CRLF input
// with the same expected blocks.
std::string toCrlf(const std::string& lf)
{
    std::string out;
    for (char c : lf) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace

TEST(Quake3ScriptParser, GroupsBlocksByLevel)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> blocks;
    } cases[] = {
        {"textures/a\n{\nmap x.tga\n}\n", {"textures/a=;|map=x.tga;"}},
        {"Map  Textures/Foo.TGA  extra\n{\n}\n", {"map=textures/foo.tga extra;|"}},
        {"x\n{\nMap  Textures/Foo.TGA  extra\n}\n", {"x=;|map=textures/foo.tga extra;"}},
        // A trailing comment swallows its line feed, so the next line joins on.
        {"s\n{\nsurfaceparm trans // note\nsort 4\n}\n", {"s=;|surfaceparm=trans sort 4;"}},
        {"s\n{\n/x a\nb / c\nd /\ne f\n}\n", {"s=;|x=a;b=c;d=;e=f;"}},
        // A brace clears the line it ends.
        {"s\n{\nlost {\nkept 1\n}\n}\n", {"s=;||kept=1;"}},
        {"{\n\"message\" \"Two  words\"\n}\n", {"|message=two  words;"}},
        {"a\n{\nx 1\n}\nb\n{\ny 2\n", {"a=;|x=1;"}},
        {"} stray\na\n{\nx 1\n}\n", {"stray=;a=;|x=1;"}},
        {"s\n{\nz 0\n{\nmap a\n}\nafter 1\n{\nmap b\n}\n}\n", {"s=;|z=0;after=1;|map=a;|map=b;"}},
        // Deep nesting returns to each parent and later blocks still arrive.
        {"d\n{\n{\n{\ninner 1\n}\nmid 2\n}\ntop 3\n}\nnext\n{\nk v\n}\n",
         {"d=;|top=3;|mid=2;|inner=1;", "next=;|k=v;"}},
        {"a\n{\nword", {}},
        {"a\n{\n\"open quote\n}\n", {}},
        {"", {}},
    };
    // The text goes into the message because a failing row can't be told from its line number in a
    // loop.
    for (const Case& c : cases) {
        EXPECT_EQ(parseBlocks(c.text), c.blocks) << c.text;
        EXPECT_EQ(parseBlocks(toCrlf(c.text)), c.blocks) << "CRLF: " << c.text;
    }
}

TEST(Quake3ScriptParser, StopsAtNulAndNeverReadsPastSize)
{
    // The NUL is appended as a char, since a literal would end there. The size passed to the
    // parser covers both blocks, so only the NUL can keep block b from arriving.
    const std::string text = std::string("a\n{\nx 1\n}\n") + '\0' + "b\n{\ny 2\n}\n";
    EXPECT_EQ(parseBlocks(text), std::vector<std::string>{"a=;|x=1;"});

    // Only the first bytes are given: the block is cut off and dropped.
    const char buffer[] = "a\n{\nx 1\n}\n";
    // Seven bytes reach just past "x 1", so the closing brace lies in the buffer but outside the
    // given size. Any delivery would prove that the parser read beyond it.
    std::vector<std::string> blocks;
    SScriptParser parser;
    parser.parse(buffer, 7, [&](SVarGroupList*&) { blocks.push_back("x"); });
    EXPECT_TRUE(blocks.empty());
}

TEST(Quake3ScriptParser, LongTokensAndLinesStayLinear)
{
    // One quoted value and one line of many words, each a few megabytes:
    // built by single-byte growth they would take minutes.
    std::string text = "{\n\"k\" \"" + std::string(4 << 20, 'v') + "\"\nwords";
    for (int i = 0; i < (1 << 19); ++i)
        text += " w";
    text += "\n}\n";
    u32 valueSize = 0, contentSize = 0;
    SScriptParser parser;
    parser.parse(text.data(), static_cast<u32>(text.size()), [&](SVarGroupList*& list) {
        valueSize = list->groups[1].get("k").size();
        contentSize = list->groups[1].get("words").size();
    });
    EXPECT_EQ(valueSize, 4u << 20);
    // Each of the 2^19 words gives one letter, with a single space between neighbours: 2 * 524288
    // - 1 = 1048575 characters.
    EXPECT_EQ(contentSize, (1u << 19) * 2 - 1);
}

TEST(Quake3ScriptParser, KeptListSurvivesTheParser)
{
    SVarGroupList* kept = nullptr;
    SScriptParser parser;
    const std::string text = "s\n{\nmap a\n}\n";
    parser.parse(text.data(), static_cast<u32>(text.size()), [&](SVarGroupList*& list) {
        // The extra reference keeps the list alive once the callback returns. The final drop()
        // returning true shows that the parser kept no reference of its own.
        list->grab();
        kept = list;
    });
    ASSERT_NE(kept, nullptr);
    EXPECT_STREQ(kept->groups[1].get("map").c_str(), "a");
    EXPECT_EQ(kept->groups[1].getIndex("missing"), -1);
    EXPECT_TRUE(kept->drop());
}
