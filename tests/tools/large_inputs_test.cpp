// Tools over inputs larger than the work needs to hold: the font writer
// holds one cell at a time however many glyphs it writes, and the stream
// encoder one piece of samples however long its input, each writing the
// same bytes as before. What a tool held is read from the kernel's account
// of the child (its largest resident size), against a run over a tiny input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HeldRun.h"
#include "ToolRun.h"

namespace
{
const std::string BUILT_TOOLS = std::string(QBX_BINARY_DIR) + "/tools/";
const char* const FACE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

//! Runs a tool of the build: its status, output and the memory it held.
heldrun::result RunHeld(const std::string& tool, const std::vector<std::string>& args, const std::string& outPath)
{
    std::vector<std::string> words = {BUILT_TOOLS + tool};
    words.insert(words.end(), args.begin(), args.end());
    return heldrun::run(words, outPath);
}

//! A file of that many zero bytes that takes no room on the disk.
bool Sparse(const std::string& path, long long size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    return f && std::fclose(f) == 0 && truncate(path.c_str(), size) == 0;
}

class LargeInputs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qbx-large-inputs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    std::string m_dir;
};

// 569 glyphs at 256 pixels were held all at once (300 MB of cells); one
// cell is 0.5 MB.
TEST_F(LargeInputs, TheFontWriterHoldsOneCellAtATime)
{
    const heldrun::result tiny = RunHeld("fnt/fnt", {FACE, "256", Path("tiny.fnt"), "65", "66"}, Path("tiny.out"));
    ASSERT_EQ(tiny.status, 0) << tiny.out;
    const heldrun::result many = RunHeld("fnt/fnt", {FACE, "256", Path("many.fnt"), "32", "600"}, Path("many.out"));
    ASSERT_EQ(many.status, 0) << many.out;
    EXPECT_EQ(many.out, Path("many.fnt") + ": 569 glyphs, cell 398 x 333\n");
    // Well below every cell at once, the sanitizers' quarantine of the cells
    // freed on the way included.
    constexpr long CELLS_KB = 569L * 398 * 333 * 4 / 1024;
    EXPECT_LT(many.kilobytes - tiny.kilobytes, CELLS_KB / 2) << "held " << many.kilobytes << " kB";
    // The file is whole: its offset table's last entry is its size.
    const std::string file = toolrun::read_file(Path("many.fnt"));
    ASSERT_GT(file.size(), 40u + 4 * 570);
    const auto word = [&](std::size_t at) {
        return static_cast<uint32_t>(
            static_cast<unsigned char>(file[at]) << 24 | static_cast<unsigned char>(file[at + 1]) << 16 |
            static_cast<unsigned char>(file[at + 2]) << 8 | static_cast<unsigned char>(file[at + 3]));
    };
    EXPECT_EQ(word(12), 569u);
    EXPECT_EQ(word(40 + 4 * 569), file.size());
}

// A raw input is encoded a piece at a time: 8 MB of samples took five times
// as much memory at once.
TEST_F(LargeInputs, TheStreamEncoderHoldsOnePieceOfSamplesAtATime)
{
    const std::string small = Path("small.raw");
    const std::string large = Path("large.raw");
    constexpr long long LARGE = 8LL << 20;
    ASSERT_TRUE(Sparse(small, 4096));
    ASSERT_TRUE(Sparse(large, LARGE));
    const heldrun::result tiny = RunHeld("swavenc/swavenc", {small, Path("small.swav")}, Path("small.out"));
    ASSERT_EQ(tiny.status, 0);
    const heldrun::result held = RunHeld("swavenc/swavenc", {large, Path("large.swav")}, Path("large.out"));
    ASSERT_EQ(held.status, 0);
    EXPECT_LT(held.kilobytes - tiny.kilobytes, LARGE / 1024 / 4) << "held " << held.kilobytes << " kB";
    // The header, the state and a byte of codes for each two samples.
    const std::string file = toolrun::read_file(Path("large.swav"));
    EXPECT_EQ(file.size(), 44u + LARGE / 4);
    EXPECT_EQ(file.compare(0, 8, "QBX swav"), 0);
}
} // namespace
