// Each library of tools/lib has a namespace of its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibraryNamespaces.h"
#include "ScratchTree.h"

using qbxlayout::findSharedLibraryNamespaces;

TEST(LibraryNamespaces, EachLibraryOfTheToolsHasANamespaceOfItsOwn)
{
    for (const std::string& fault : findSharedLibraryNamespaces(QBX_SOURCE_DIR))
        ADD_FAILURE() << fault;
}

// Two libraries declaring one namespace are named; the engine's and the
// player's namespaces opened to name their classes, and a library's own
// namespace across its files, are not.
TEST(LibraryNamespaces, ANamespaceTwoLibrariesDeclareIsNamed)
{
    const qbxlayout::ScratchTree tree("qbx_library_namespaces");
    ASSERT_TRUE(tree.ok());
    tree.write("tools/lib/checks/Checks.h", "namespace vdr\n{\nnamespace video\n{\nclass ITexture;\n}\n}\n"
                                            "namespace checks\n{\n}\n");
    tree.write("tools/lib/checks/sub/More.cpp", "namespace checks\n{\nnamespace\n{\n}\n}\n");
    tree.write("tools/lib/findings/Findings.h", "namespace checks\n{\nstruct Finding;\n}\n");
    tree.write("tools/lib/player/Copy.cpp", "namespace kxswf\n{\n}\nnamespace player::detail\n{\n}\n");
    EXPECT_EQ(findSharedLibraryNamespaces(tree.root),
              (std::vector<std::string>{"namespace checks is declared by the libraries checks, findings of tools/lib: "
                                        "give each a namespace of its own, named as its folder"}));
}
