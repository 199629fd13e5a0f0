// The match's code keeps each step of its rules in a function of its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FunctionLength.h"
#include "ScratchTree.h"

using qbxlayout::findLongFunctions;

TEST(FunctionLength, NoFunctionOfTheMatchIsLongerThanItsLimit)
{
    for (const std::string& fault : findLongFunctions(QBX_SOURCE_DIR, "source/match", qbxlayout::MATCH_FUNCTION_LINES))
        ADD_FAILURE() << fault;
}

TEST(FunctionLength, ALongFunctionIsNamedWithItsLinesAndTablesClassesAndShortFunctionsAreNot)
{
    const qbxlayout::ScratchTree tree("qbx_function_length");
    ASSERT_TRUE(tree.ok());
    auto lines = [](int n, const std::string& line) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += line;
        return s;
    };
    // The long member function's head starts on line 4 and spans two lines;
    // its body holds a lambda, a local struct, and braces in literals and
    // comments. A namespace's table and a class (each over 20 lines), an
    // inline member, and a lambda at namespace scope are no long function; a
    // constructor whose initialisers hold braces is one, from its head.
    const std::string file = "// \"{\" in a comment\n#include <x>\n\n"
                             "void Rules::Long(int a,\n                 int b) const\n{\n"
                             "    auto f = [](int x) { return x; };\n    struct Local { int v; };\n"
                             "    const char* s = \"}}}\";\n    char c = '}';\n" +
                             lines(9, "    f(a); // }\n") + "}\n" + "namespace\n{\nconstexpr int TABLE[][2] = {\n" +
                             lines(20, "    {1, 2},\n") + "};\n" +
                             "struct Shape\n{\npublic:\n    int Size() const { return 1; }\n" +
                             lines(20, "    int m;\n") + "};\n}\n" + "Rules::Rules() : m_a{1}, m_b(2)\n{\n" +
                             lines(20, "    m_c = 3;\n") + "}\n" + "const Reg r(\"x\", [] { return true; });\n";
    tree.write("source/match/Rules.cpp", file);
    tree.write("source/ai/Other.cpp", "void Far()\n{\n" + lines(30, "    x();\n") + "}\n");
    EXPECT_EQ(findLongFunctions(tree.root, "source/match", 16),
              (std::vector<std::string>{"source/match/Rules.cpp:4-20: Rules::Long is 17 lines (at most 16)",
                                        "source/match/Rules.cpp:71-93: Rules::Rules is 23 lines (at most 16)"}));
    EXPECT_TRUE(findLongFunctions(tree.root, "source/match", 23).empty()) << "a function of the limit passes";
}
