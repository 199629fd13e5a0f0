// The tests judge a scripted run by its findings, and read its output only
// through the exceptions the page of scripted play names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OutputJudges.h"
#include "ScratchTree.h"

using qbxlayout::findOutputJudges;

TEST(OutputJudges, TheJudgesOfScriptedRunsReadTheirOutputOnlyThroughTheNamedExceptions)
{
    for (const std::string& fault :
         findOutputJudges(QBX_CLANG_QUERY, QBX_BINARY_DIR, QBX_SOURCE_DIR, "docs/scripted-play.md"))
        ADD_FAILURE() << fault;
}

TEST(OutputJudges, AReadOfTheOutputInADriveTestOrAHelperIsNamedAnExceptionsOrAnotherProgramsRunIsNot)
{
    const qbxlayout::ScratchTree tree("qbx_output_judges");
    ASSERT_TRUE(tree.ok());
    tree.write(
        "tests/source/shell/GameProcess.h",
        "#pragma once\n#include <string>\n#include <vector>\nnamespace gameprocess\n{\n"
        "struct Outcome\n{\n    std::vector<std::string> out, err;\n};\n"
        "inline void setUpDriveFolder(const std::string&) {}\n"
        "inline bool told(const Outcome& o, const std::string& l)\n{\n    return !o.out.empty() && o.out[0] == l;\n}\n"
        "inline std::size_t lines(const Outcome& o)\n{\n    return o.out.size() + o.err.size();\n}\n}\n");
    const std::string head = "#include \"GameProcess.h\"\nusing namespace gameprocess;\n";
    // The match's test reads its output once through the exception and
    // twice on its own; the start-up test runs the game, not qbxdrive; a
    // file of another suite includes nothing of the game's processes.
    tree.write("tests/source/shell/whole_match_test.cpp",
               head + "bool judge(const Outcome& o)\n{\n    setUpDriveFolder(\"x\");\n"
                      "    return told(o, \"done\") && o.err.empty() &&\n           o.out.size() > 2;\n}\n");
    tree.write("tests/source/shell/startup_test.cpp",
               head + "bool started(const Outcome& o)\n{\n    return o.out.size() > 1;\n}\n");
    tree.write("tests/engine/other_test.cpp", "int other()\n{\n    return 1;\n}\n");
    tree.write("build/unity_0_cxx.cxx",
               "#include \"" + (tree.root / "tests/source/shell/whole_match_test.cpp").string() + "\"\n#include \"" +
                   (tree.root / "tests/source/shell/startup_test.cpp").string() + "\"\n");
    tree.write("docs/scripted-play.md", "`gameprocess::finish`, `gameprocess::dump`, `gameprocess::told`, "
                                        "`gameprocess::toldTimes`\n");
    tree.writeCompileCommands({"build/unity_0_cxx.cxx", "tests/engine/other_test.cpp"});
    const std::string reads = ": a judge of a scripted run reads its output; judge its findings, or read it through "
                              "an exception docs/scripted-play.md names";
    EXPECT_EQ(findOutputJudges(QBX_CLANG_QUERY, tree.build(), tree.root, "docs/scripted-play.md"),
              (std::vector<std::string>{
                  "docs/scripted-play.md does not name `gameprocess::sanitizerReports`, which reads a scripted run's "
                  "output",
                  "tests/source/shell/GameProcess.h:17" + reads, "tests/source/shell/whole_match_test.cpp:6" + reads,
                  "tests/source/shell/whole_match_test.cpp:7" + reads}));
}
