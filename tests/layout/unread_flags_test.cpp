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

TEST(UnreadFlags, AReadCountsOnlyWhereItIsTheMatchManagersMember)
{
    // Each case plants one file beside a manager whose flags are all read
    // but the planted one's; the planted file says whether that one is read.
    const std::string manager = "class GameplayManager\n{\npublic:\n    static GameplayManager* GetInstance();\n"
                                "    bool m_read = false;\n    bool m_a, m_b = true, m_c[2] = {true, true};\n"
                                "    bool m_flag = false;\n};\n";
    const std::string reads = "void f(GameplayManager* g)\n{\n    use(g->m_read, g->m_a, g->m_b, g->m_c[0]);\n}\n";
    const std::string unread =
        "m_flag (source/match/GameplayManager.h): no code of the game reads it; drop it, or give it its reader";
    const char* const setUp = "void GameplayManager::SetUpPlay()\n{\n    m_flag = true;\n}\n";
    struct Case
    {
        const char* what;
        const char* file;
        const char* text;
        bool read;
        const char* other = nullptr;
        const char* otherText = nullptr;
    };
    const Case cases[] = {
        {"written once in the manager's own file, an icon's own flag of the same name read in its own",
         "source/presentation/SpriteIcon.cpp",
         "bool SpriteIcon::Visible() const\n{\n    return m_flag && this->m_flag;\n}\n", false,
         "source/match/PlaySetup.cpp", setUp},
        {"through an object that is not the manager", "source/states/Screen.cpp",
         "void f(SpriteIcon* icon)\n{\n    if (icon->m_flag)\n        draw();\n}\n", false},
        {"set by a constructor and nowhere read", "source/match/GameplayManager.cpp",
         "GameplayManager::GameplayManager() : m_flag(false), m_read{true}\n{\n}\n", false},
        {"read unqualified in the manager's own file", "source/match/MatchFrame.cpp",
         "void GameplayManager::Frame()\n{\n    if (m_flag)\n        step();\n}\n", true},
        {"read through this in the manager's own file", "source/match/MatchFrame.cpp",
         "void GameplayManager::Frame()\n{\n    step(this->m_flag);\n}\n", true},
        {"read through a function giving the manager", "source/shell/MatchSound.cpp",
         "GameplayManager* gm();\nbool thrown()\n{\n    return gm()->m_flag;\n}\n", true},
        {"read through the instance", "source/presentation/Camera.cpp",
         "bool f()\n{\n    return GameplayManager::GetInstance()->m_flag;\n}\n", true},
        {"read through a reference to the manager", "source/career/Save.cpp",
         "void put(const GameplayManager& gm)\n{\n    write(gm.m_flag);\n}\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qbxlayout::ScratchTree tree("qbx_unread_flags");
        ASSERT_TRUE(tree.ok());
        tree.write("source/match/GameplayManager.h", manager);
        tree.write("source/states/Reads.cpp", reads);
        tree.write(c.file, c.text);
        if (c.other)
            tree.write(c.other, c.otherText);
        EXPECT_EQ(findUnreadFlags(tree.root), c.read ? std::vector<std::string>{} : std::vector<std::string>{unread});
    }
    // The second and third flags of one statement are flags too.
    const qbxlayout::ScratchTree tree("qbx_unread_flags");
    ASSERT_TRUE(tree.ok());
    tree.write("source/match/GameplayManager.h", manager);
    tree.write("source/states/Reads.cpp", "void f(GameplayManager* g)\n{\n    use(g->m_read, g->m_a, g->m_flag);\n}\n");
    EXPECT_EQ(
        findUnreadFlags(tree.root),
        (std::vector<std::string>{
            "m_b (source/match/GameplayManager.h): no code of the game reads it; drop it, or give it its reader",
            "m_c (source/match/GameplayManager.h): no code of the game reads it; drop it, or give it its reader"}));
}
