// Every flag of the match manager has a reader in the game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchTree.h"
#include "UnreadFlags.h"

using qbxlayout::findUnreadFlags;

TEST(UnreadFlags, EveryFlagOfTheMatchManagerIsRead)
{
    for (const std::string& fault : findUnreadFlags(QBX_SOURCE_DIR))
        ADD_FAILURE() << fault;
}

TEST(UnreadFlags, AFlagOnlyStoredOrNamedInCommentsAndTestsIsNamedOneTestedOrPassedOnIsNot)
{
    const qbxlayout::ScratchTree tree("qbx_unread_flags");
    ASSERT_TRUE(tree.ok());
    tree.write("source/match/GameplayManager.h", "class GameplayManager\n{\npublic:\n"
                                                 "    bool m_tested = false;\n    bool m_stored = false;\n"
                                                 "    bool m_compared = false;\n    bool m_passed[2] = {true, true};\n"
                                                 "    bool m_unused = false;\n    int32_t m_count = 0;\n};\n");
    tree.write("source/states/Screen.cpp",
               "void f(GameplayManager* g)\n{\n    g->m_stored = true;\n"
               "    g->m_passed[1] = false;\n    if (g->m_tested)\n        g->m_stored = false;\n"
               "    g->m_compared == true;\n    use(g->m_passed[0]);\n    g->m_count = 1;\n"
               "    // m_unused waits for its reader.\n}\n");
    // Mentions outside the game do not read it for the game.
    tree.write("tests/source/screen_test.cpp", "EXPECT_TRUE(gm->m_stored);\nEXPECT_TRUE(gm->m_unused);\n");
    EXPECT_EQ(findUnreadFlags(tree.root),
              (std::vector<std::string>{
                  "m_stored (source/match/GameplayManager.h): no code of the game reads it; drop it, or give it its "
                  "reader",
                  "m_unused (source/match/GameplayManager.h): no code of the game reads it; drop it, or give it its "
                  "reader"}));
}
