// Every flag of the match manager has a reader in the game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchTree.h"
#include "UnreadFlags.h"

using qbxlayout::findUnreadFlags;

namespace
{

// Builds the complete message expected for one flag. The path is fixed, since each planted tree
// keeps its manager in that header.
std::string unread(const std::string& flag)
{
    return flag + " (source/match/GameplayManager.h): no code of the game reads it; drop it, or give it its reader";
}
} // namespace

TEST(UnreadFlags, EveryFlagOfTheMatchManagerIsRead)
{
    // The second argument is the build folder and the third the source root; the planted tests
    // pass tree.build() and tree.root in their place.
    for (const std::string& fault : findUnreadFlags(QBX_CLANG_QUERY, QBX_BINARY_DIR, QBX_SOURCE_DIR))
        ADD_FAILURE() << fault;
}

TEST(UnreadFlags, AFlagOnlyStoredOrNamedInCommentsAndTestsIsNamedOneTestedOrPassedOnIsNot)
{
    const qbxlayout::ScratchTree tree("qbx_unread_flags");
    ASSERT_TRUE(tree.ok());
    // The flags are the bool members, an array included. m_count is an int that is only stored,
    // and the expected list leaves it out.
    tree.write("source/match/GameplayManager.h",
               "#pragma once\nclass GameplayManager\n{\npublic:\n"
               "    bool m_tested = false;\n    bool m_stored = false;\n    bool m_ored = false;\n"
               "    bool m_compared = false;\n    bool m_passed[2] = {true, true};\n"
               "    bool m_unused = false;\n    int m_count = 0;\n};\n");
    // m_stored is only assigned, and |= on m_ored counts as a store as well. A condition, a
    // comparison whose result is dropped and an argument each count as a read. Reading m_passed[0]
    // is enough for the whole array, although m_passed[1] is only written.
    tree.write("source/states/Screen.cpp",
               "#include \"match/GameplayManager.h\"\nvoid use(bool);\n"
               "void f(GameplayManager* g, bool hit)\n{\n    g->m_stored = true;\n    g->m_ored |= hit;\n"
               "    g->m_passed[1] = false;\n    if (g->m_tested)\n        g->m_stored = false;\n"
               "    (void)(g->m_compared == true);\n    use(g->m_passed[0]);\n    g->m_count = 1;\n"
               "    // m_unused waits for its reader.\n}\n");
    // Mentions outside the game do not read it for the game.
    tree.write("tests/source/screen_test.cpp", "bool f(GameplayManager* g) { return g->m_stored && g->m_unused; }\n");
    // Only the game's file is listed. The planted test, which reads m_stored and m_unused, is left
    // out, and both flags are still expected as unread.
    tree.writeCompileCommands({"source/states/Screen.cpp"});
    // The names come sorted, not in the header's order, where m_stored precedes m_ored. The
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(findUnreadFlags(QBX_CLANG_QUERY, tree.build(), tree.root),
              (std::vector<std::string>{unread("m_ored"), unread("m_stored"), unread("m_unused")}));
}

TEST(UnreadFlags, AReadCountsWhereItIsTheMatchManagersMemberWhateverNamesIt)
{
    // Each case plants one file beside a manager whose flags are all read
    // but the planted one's, which a member function stores; the planted
    // file says whether that one is read.
    const std::string manager =
        "#pragma once\nclass GameplayManager\n{\npublic:\n"
        "    static GameplayManager* GetInstance();\n    GameplayManager();\n"
        "    void SetUpPlay();\n    void Frame();\n"
        "    bool m_read = false;\n    bool m_a, m_b = true, m_c[2] = {true, true};\n"
        "    bool m_flag = false;\n};\nvoid use(bool, bool = false, bool = false, bool = false);\n";
    // Passing m_read, m_a, m_b and m_c[0] to use() reads them all, so m_flag, stored in SetUpPlay,
    // is the one flag whose answer depends on the planted file.
    const std::string reads = "#include \"match/GameplayManager.h\"\n"
                              "void f(GameplayManager* g)\n{\n    use(g->m_read, g->m_a, g->m_b, g->m_c[0]);\n}\n"
                              "void GameplayManager::SetUpPlay()\n{\n    m_flag = true;\n}\n";
    struct Case
    {
        const char* what;
        const char* text;
        // Whether the planted text counts as reading m_flag: true expects an empty list, false
        // expects exactly that flag.
        bool read;
    };
    // The first case has the same member name and the same pointer name g, but another class, so
    // matching by text would take it for a read. The last ones change how the manager is reached
    // while the member stays his.
    const Case cases[] = {
        {"an icon's own flag of the same name, read through a pointer named as the manager's is",
         "struct SpriteIcon\n{\n    bool m_flag = false;\n};\n"
         "bool visible(SpriteIcon* g)\n{\n    return g->m_flag;\n}\n",
         false},
        {"set by a constructor and nowhere read",
         "GameplayManager::GameplayManager() : m_flag(false), m_read{true}\n{\n}\n", false},
        {"read unqualified in a member function",
         "void GameplayManager::Frame()\n{\n    if (m_flag)\n        use(1);\n}\n", true},
        {"read through this", "void GameplayManager::Frame()\n{\n    use(this->m_flag);\n}\n", true},
        {"read through a function giving the manager",
         "GameplayManager* gm();\nbool thrown()\n{\n    return gm()->m_flag;\n}\n", true},
        {"read through the instance", "bool f()\n{\n    return GameplayManager::GetInstance()->m_flag;\n}\n", true},
        {"read through a reference of any name",
         "void put(const GameplayManager& season)\n{\n    use(season.m_flag);\n}\n", true},
        {"read through a pointer of any name", "bool shown(GameplayManager* icon)\n{\n    return icon->m_flag;\n}\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree for each case, so no planted file of an earlier case can supply a read.
        const qbxlayout::ScratchTree tree("qbx_unread_flags");
        ASSERT_TRUE(tree.ok());
        tree.write("source/match/GameplayManager.h", manager);
        tree.write("source/states/Reads.cpp", reads);
        // The include is put in front here, so each case's text can use the manager and use()
        // without declaring them.
        tree.write("source/presentation/Planted.cpp", std::string("#include \"match/GameplayManager.h\"\n") + c.text);
        // Both files have to be listed: without Reads.cpp the other four flags would have no
        // reader and would be reported too.
        tree.writeCompileCommands({"source/presentation/Planted.cpp", "source/states/Reads.cpp"});
        EXPECT_EQ(findUnreadFlags(QBX_CLANG_QUERY, tree.build(), tree.root),
                  c.read ? std::vector<std::string>{} : std::vector<std::string>{unread("m_flag")});
    }
    // The second and third flags of one declaration are flags too.
    const qbxlayout::ScratchTree tree("qbx_unread_flags");
    ASSERT_TRUE(tree.ok());
    tree.write("source/match/GameplayManager.h", manager);
    // This reader leaves out m_b and m_c, which share one declaration with m_a. Reading m_a must
    // not clear its neighbours.
    tree.write("source/states/Reads.cpp", "#include \"match/GameplayManager.h\"\n"
                                          "void f(GameplayManager* g)\n{\n    use(g->m_read, g->m_a, g->m_flag);\n}\n");
    tree.writeCompileCommands({"source/states/Reads.cpp"});
    EXPECT_EQ(findUnreadFlags(QBX_CLANG_QUERY, tree.build(), tree.root),
              (std::vector<std::string>{unread("m_b"), unread("m_c")}));
}
