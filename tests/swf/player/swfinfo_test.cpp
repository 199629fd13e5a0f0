/*
 * Checks the SWF summary library and the command line tool built around it. Movies are written to
 * files under the build directory, since both take a path, and the resulting text or exit code is
 * compared. describe summarises the tags of a file and reports separately whether they were all
 * framed, while play steps through frames and lists what is on display. One test runs over an
 * optional directory of real movies and is skipped when none are found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <sys/wait.h>
#include <fstream>
#include <string>
#include <vector>

#include "lib/moviesummary/SwfInfo.h"
#include "player_test_support.h"

namespace sw = swfwriter;

namespace
{
std::string write_temp(const std::string& name, const player_test::Bytes& bytes)
{
    const std::string path = std::string(QBX_BINARY_DIR) + "/tests/" + name;
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the path is handed on. A file of the same name is overwritten.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Drops the first line (the signature).
std::string without_signature(const std::string& text)
{
    // Text without a newline comes back whole, because npos + 1 wraps to 0.
    return text.substr(text.find('\n') + 1);
}

std::vector<std::string> movies_in(const std::string& dir)
{
    std::vector<std::string> out;
    // A directory that can't be opened yields an empty list, which lets the corpus test skip
    // instead of fail.
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            // The length check leaves out a file called just ".swf". The match is case-sensitive.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".swf") == 0)
                out.push_back(dir + "/" + name);
        }
        closedir(d);
    }
    return out;
}
} // namespace

TEST(SwfInfo, PlainAndCompressedFilesDescribeAlike)
{
    sw::Movie m;
    m.frame = sw::Rect{0, 6400, 0, 9600};
    m.add(9, sw::set_background_color(sw::Rgba{1, 2, 3, 255}));
    m.add(43, sw::frame_label("start"));
    m.add(2, sw::define_shape_rect(1, 2, sw::Rect{0, 200, 0, 200}, sw::Rgba{}));
    m.add(56, sw::export_assets({{1, "Box"}}));
    m.add(57, sw::import_assets("other.swf", {{20, "Thing"}}));
    m.show_frame();
    sw::Placement pl;
    pl.id = 1;
    pl.depth = 3;
    m.add(26, sw::place_object_2(pl));
    // 1023 is the largest code the ten bits of a tag header can hold. It has no name, so the
    // summary prints it as Tag1023, and it still counts as framed.
    m.add(1023, {1, 2, 3});
    m.show_frame();
    m.end();

    std::string plain, compressed;
    bool framed_plain = false, framed_compressed = false;
    ASSERT_TRUE(swfinfo::describe(write_temp("info_plain.swf", m.fws()).c_str(), &plain, &framed_plain));
    ASSERT_TRUE(swfinfo::describe(write_temp("info_compressed.swf", m.cws()).c_str(), &compressed, &framed_compressed));
    // Only the signature line may differ between the two files.
    EXPECT_EQ(without_signature(plain), without_signature(compressed));
    EXPECT_EQ(plain.substr(0, 15), "signature: FWS\n");
    EXPECT_TRUE(framed_plain);
    EXPECT_TRUE(framed_compressed);
    EXPECT_NE(plain.find("frames delivered: 2\n"), std::string::npos);
    // Frames count from 1 here, and the number after each tag name is how often it occurs in that
    // frame.
    EXPECT_NE(plain.find("frame 2: PlaceObject2 1 ShowFrame 1 Tag1023 1\n"), std::string::npos);
    EXPECT_NE(plain.find("label: \"start\" frame 1\n"), std::string::npos);
    EXPECT_NE(plain.find("export: 1 \"Box\"\n"), std::string::npos);
    EXPECT_NE(plain.find("import: \"other.swf\" 20 \"Thing\"\n"), std::string::npos);
}

TEST(SwfInfo, RefusesWhatIsNoMovie)
{
    std::string text;
    // Starts as true so that the check at the end shows a refused file clears it.
    bool framed = true;
    EXPECT_FALSE(swfinfo::describe("/nonexistent/movie.swf", &text, &framed));
    EXPECT_FALSE(
        swfinfo::describe(write_temp("info_zws.swf", {'Z', 'W', 'S', 13, 20, 0, 0, 0}).c_str(), &text, &framed));
    EXPECT_FALSE(framed);
}

TEST(SwfInfo, CommandExitCodes)
{
    auto run = [](const std::string& args) {
        const int status = std::system((std::string(SWFINFO_TOOL) + " " + args + " > /dev/null 2>&1").c_str());
        // system returns a wait status, not the exit code. A run that did not exit normally gives
        // -1, which matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    sw::Movie m;
    m.show_frame();
    EXPECT_EQ(run(write_temp("info_cli.swf", m.fws())), 0);
    EXPECT_EQ(run("/nonexistent/movie.swf"), 1);
    EXPECT_EQ(run(write_temp("info_cli_zws.swf", {'Z', 'W', 'S', 13, 8, 0, 0, 0})), 1);
    // Code 2 stands for a wrong number of arguments, here none and then two, while 1 means the
    // file could not be loaded.
    EXPECT_EQ(run(""), 2);
    EXPECT_EQ(run("a.swf b.swf"), 2);
}

// Every movie of the outside corpora loads and is described.
TEST(SwfInfo, OutsideCorpora)
{
    const std::string root = QBX_TESTDATA;
    std::vector<std::string> movies = movies_in(root + "/swf-trace");
    const std::vector<std::string> images = movies_in(root + "/swf-image");
    movies.insert(movies.end(), images.begin(), images.end());
    if (movies.empty())
        GTEST_SKIP() << "no SWF corpus under " << root;
    int described = 0, framed = 0;
    for (const std::string& path : movies) {
        std::string text;
        // Declared inside the loop so that one movie's result can't carry over to the next.
        bool fully_framed = false;
        if (swfinfo::describe(path.c_str(), &text, &fully_framed))
            ++described;
        // Incomplete framing is only counted and printed. The test fails only when a movie can't
        // be described.
        if (fully_framed)
            ++framed;
        else
            std::printf("not fully framed: %s\n", path.c_str());
    }
    std::printf("corpus movies: %zu, loaded: %d, all tags framed: %d\n", movies.size(), described, framed);
    EXPECT_EQ(described, static_cast<int>(movies.size()));
}

TEST(SwfInfo, PlayListsEachFramesDisplayList)
{
    // Frame 1 places the empty sprite 5 as "a"; frame 2 moves it and
    // places "b"; frame 3 removes "a".
    sw::Movie inner;
    inner.show_frame();
    sw::Movie m;
    m.add(39, sw::define_sprite(5, 1, inner.tags()));
    sw::Placement a;
    a.id = 5;
    a.depth = 1;
    a.name = "a";
    m.add(26, sw::place_object_2(a));
    m.show_frame();
    // No id or name is set: a move finds its object by depth, and the expected text shows that it
    // keeps id 5 and the name 'a'.
    sw::Placement moved;
    moved.depth = 1;
    moved.move = true;
    moved.has_matrix = true;
    moved.matrix.tx = 40;
    m.add(26, sw::place_object_2(moved));
    // Copied from the first placement, not from the move, so "b" is a new object without a matrix
    // and appears at 0,0.
    sw::Placement b = a;
    b.depth = 2;
    b.name = "b";
    m.add(26, sw::place_object_2(b));
    m.show_frame();
    // Removal goes by depth alone, so "a" leaves and "b" at depth 2 stays.
    m.add(28, sw::remove_object_2(1));
    m.show_frame();
    m.end();
    std::string text;
    ASSERT_TRUE(swfinfo::play(write_temp("info_play.swf", m.fws()).c_str(), 3, &text));
    EXPECT_EQ(text, "frame 1 (timeline frame 1)\n"
                    "  depth 1 id 5 clip 'a' at 0,0\n"
                    "frame 2 (timeline frame 2)\n"
                    "  depth 1 id 5 clip 'a' at 40,0\n"
                    "  depth 2 id 5 clip 'b' at 0,0\n"
                    "frame 3 (timeline frame 3)\n"
                    "  depth 2 id 5 clip 'b' at 0,0\n");
    EXPECT_FALSE(swfinfo::play("/nonexistent/movie.swf", 1, &text));
}
