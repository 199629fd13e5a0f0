// The match's code keeps each step of its rules in a function of its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FunctionLength.h"
#include "ScratchTree.h"

using qbxlayout::findLongFunctions;

namespace
{

// The text holds the line n times and is empty for n of zero or less. Each line passed in ends in
// its own newline, so n is also the number of source lines added.
std::string lines(int n, const std::string& line)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += line;
    return s;
}
} // namespace

TEST(FunctionLength, NoFunctionOfTheMatchIsLongerThanItsLimit)
{
    // Each fault becomes a failure of its own, so one run names them all; no fault at all is the
    // pass.
    for (const std::string& fault : findLongFunctions(QBX_CLANG_TIDY, QBX_BINARY_DIR, QBX_SOURCE_DIR, "source/match",
                                                      qbxlayout::MATCH_FUNCTION_LINES))
        ADD_FAILURE() << fault;
}

TEST(FunctionLength, EveryLongFunctionIsNamedHoweverItsHeadIsWritten)
{
    const qbxlayout::ScratchTree tree("qbx_function_length");
    ASSERT_TRUE(tree.ok());
    // Each body's braces stand 20 lines apart but the constructor's, 19: a
    // default argument, the comparison and assignment operators, a
    // constructor whose initialisers hold braces, a function whose lambda
    // makes it long and one of a header of the folder that two files include
    // (named once) are long functions. A table, a class, a short function
    // and a header of another folder are not.
    const std::string body = "{\n" + lines(19, "    total += 1;\n") + "}\n";
    tree.write("source/match/Rules.h", "#pragma once\ninline int Shared(int total)\n" + body + "\n");
    tree.write("source/ai/Far.h", "#pragma once\ninline int Far(int total)\n" + body);
    tree.write(
        "source/match/Rules.cpp",
        "#include \"match/Rules.h\"\n#include \"ai/Far.h\"\n"
        "static int PlantedLongRule(int total = 0)\n" +
            body + "struct Shape\n{\n    Shape() : m_a{1}, m_b(2)\n    {\n        int total = 0;\n" +
            lines(17, "        total += 1;\n") +
            "    }\n    bool operator==(const Shape&) const\n    {\n        int total = 0;\n" +
            lines(17, "        total += 1;\n") +
            "        return total > 0;\n    }\n    Shape& operator=(const Shape&)\n    {\n        int total = 0;\n" +
            lines(17, "        total += 1;\n") + "        return *this;\n    }\n    int Size() const { return 1; }\n" +
            lines(20, "    // a member to come\n") + "    int m_a, m_b;\n};\n" + "constexpr int TABLE[][2] = {\n" +
            lines(20, "    {1, 2},\n") + "};\n" + "int Counting(int total)\n{\n    auto f = [](int x) {\n" +
            lines(15, "        x += 1;\n") + "        return x;\n    };\n    return f(total);\n}\n");
    // This second includer of Rules.h makes the header be read twice, which is what puts the
    // single naming of Shared to the test.
    tree.write("source/match/Other.cpp", "#include \"match/Rules.h\"\nint Other()\n{\n    return Shared(0);\n}\n");
    tree.writeCompileCommands({"source/match/Other.cpp", "source/match/Rules.cpp"});
    // The whole vector is compared, so the order counts too: by file, then by line as a number.
    // The lambda in Counting spans 17 lines, over the limit of 16, yet only the function around it
    // is named.
    EXPECT_EQ(findLongFunctions(QBX_CLANG_TIDY, tree.build(), tree.root, "source/match", 16),
              (std::vector<std::string>{"source/match/Rules.cpp:3: PlantedLongRule is 20 lines (at most 16)",
                                        "source/match/Rules.cpp:27: Shape is 19 lines (at most 16)",
                                        "source/match/Rules.cpp:48: operator== is 20 lines (at most 16)",
                                        "source/match/Rules.cpp:70: operator= is 20 lines (at most 16)",
                                        "source/match/Rules.cpp:137: Counting is 20 lines (at most 16)",
                                        "source/match/Rules.h:2: Shared is 20 lines (at most 16)"}));
    // With the limit at 20 the same bodies of 20 lines pass, so the limit itself is still allowed
    // and 21 would be the first length at fault.
    EXPECT_TRUE(findLongFunctions(QBX_CLANG_TIDY, tree.build(), tree.root, "source/match", 20).empty())
        << "a function of the limit passes";
}

TEST(FunctionLength, CommandsThatCannotBeReadAreAFaultNotAPass)
{
    const qbxlayout::ScratchTree tree("qbx_function_length");
    ASSERT_TRUE(tree.ok());
    tree.write("source/match/Rules.cpp", "int Rule(\n");
    // This call has to come before the first writeCompileCommands, while the tree has no such file
    // yet.
    const std::vector<std::string> missing =
        findLongFunctions(QBX_CLANG_TIDY, tree.build(), tree.root, "source/match", 16);
    // The size is asserted, not expected, because the next line reads element 0.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("compile_commands.json is missing"), std::string::npos) << missing[0];

    // The commands now exist but name only a file of another folder, so nothing of source/match
    // would be measured. That is reported, since an empty answer would look like a pass.
    tree.writeCompileCommands({"source/ai/Far.cpp"});
    const std::vector<std::string> none =
        findLongFunctions(QBX_CLANG_TIDY, tree.build(), tree.root, "source/match", 16);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_NE(none[0].find("compiles no file of source/match"), std::string::npos) << none[0];

    tree.writeCompileCommands({"source/match/Rules.cpp"});
    const std::vector<std::string> broken =
        findLongFunctions(QBX_CLANG_TIDY, tree.build(), tree.root, "source/match", 16);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(broken[0].find("clang-tidy could not read the code: " + (tree.root / "source/match/Rules.cpp").string() +
                             ":1:10: error:"),
              std::string::npos)
        << broken[0];

    // The real build folder is passed here, so the tool's path is the only thing wrong and its
    // fault the only one expected.
    EXPECT_EQ(findLongFunctions("/nonexistent/clang-tidy", QBX_BINARY_DIR, QBX_SOURCE_DIR, "source/match", 16),
              std::vector<std::string>{"the clang tool '/nonexistent/clang-tidy' is not installed (scripts/setup "
                                       "installs it)"});
}
