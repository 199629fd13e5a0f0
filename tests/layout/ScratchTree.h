#ifndef QBX_TEST_SCRATCH_TREE_H_INCLUDED
#define QBX_TEST_SCRATCH_TREE_H_INCLUDED

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qbxlayout
{

//! A fresh folder of the system's temporary folder, for a tree a test plants
//! to run a check on; removed with everything in it at the end.
struct ScratchTree
{
    std::filesystem::path root;

    explicit ScratchTree(const std::string& name)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + ".XXXXXX")).string();
        if (mkdtemp(pattern.data()))
            root = pattern;
    }
    ~ScratchTree()
    {
        std::error_code ec;
        if (!root.empty())
            std::filesystem::remove_all(root, ec);
    }
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    bool ok() const { return !root.empty(); }

    //! Writes a file below the folder, making the folders on its way.
    void write(const std::string& rel, const std::string& text) const
    {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }

    //! Writes build/compile_commands.json below the folder, compiling each
    //! file (relative to the folder) as C++17 with its source/ on the include
    //! path, as a build tree's does: the folder "build" is the tree's build.
    void writeCompileCommands(const std::vector<std::string>& files) const
    {
        std::string json = "[\n";
        for (const std::string& f : files) {
            const std::string file = (root / f).string();
            json += std::string(json.size() > 2 ? ",\n" : "") + "{\n  \"directory\": \"" + root.string() +
                    "\",\n  \"command\": \"/usr/bin/c++ -std=c++17 -I" + (root / "source").string() + " -c " + file +
                    "\",\n  \"file\": \"" + file + "\"\n}";
        }
        write("build/compile_commands.json", json + "\n]\n");
    }
    std::filesystem::path build() const { return root / "build"; }
};

} // namespace qbxlayout

#endif
