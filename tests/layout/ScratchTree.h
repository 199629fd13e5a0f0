#ifndef QBX_TEST_SCRATCH_TREE_H_INCLUDED
#define QBX_TEST_SCRATCH_TREE_H_INCLUDED

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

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
};

} // namespace qbxlayout

#endif
