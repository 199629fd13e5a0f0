/*
 * Tests the movie dump tool and the movie processor. Generated movies are written to a temporary
 * directory and passed to the built programs, whose exit status and text are compared with golden
 * strings. The copying step is also called in process through copy_with, which works on memory
 * buffers, so its output can be checked byte for byte. Cache files take a round trip: the tool
 * writes one, and the player loads it from memory files next to the movie. The last test copies
 * samples from a corpus and expects their dumps to match those of the sources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lib/moviecopy/ProcessSwf.h"
#include "TestAppFolder.h"
#include "ToolRun.h"
#include "cache_options.h"
#include "kx_file.h"
#include "kxswf_shape.h"
#include "movie_def_impl.h"
#include "player.h"
#include "../player/player_test_support.h"

using namespace kxswf;
using player_test::Bytes;
using player_test::MemoryFiles;
namespace sw = swfwriter;

namespace
{
// A directory that lasts as long as the object. Pass it by reference, as run_tool does: the
// destructor of a copy would delete the files while the original is still in use.
struct TempDir
{
    std::string dir;
    TempDir()
    {
        char tmpl[] = "/tmp/qbx-swftools-XXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : "";
    }
    ~TempDir()
    {
        // The error code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Gives back the full path, so that a call can stand directly in a tool's argument list.
    std::string write(const std::string& name, const Bytes& b) const
    {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
        return path;
    }
    Bytes read(const std::string& name) const
    {
        const std::string s = toolrun::read_file(dir + "/" + name);
        return Bytes(s.begin(), s.end());
    }
};

toolrun::result run_tool(const char* tool, const std::vector<std::string>& args, const TempDir& t)
{
    return toolrun::run(tool, args, t.dir + "/run", 120);
}

// Runs process_swf from one memory buffer to another and returns what it wrote. After a failure
// the bytes may be incomplete, so callers look at result first or at nothing else.
Bytes copy_with(const Bytes& movie, bool strip, int* result)
{
    // A copy, because the memory file takes a pointer to writable data; it has to live as long as
    // the input file does.
    Bytes in_bytes = movie;
    kx_file in(kx_file::memory_buffer, static_cast<int32_t>(in_bytes.size()), in_bytes.data());
    kx_file out(kx_file::memory_buffer);
    tools::process_options options;
    options.m_strip_bitmaps = strip;
    *result = tools::process_swf(&out, &in, options);
    // The size is the write position, so process_swf must leave the output at its end, and the
    // position has to be read before the rewind.
    const int32_t size = out.tell();
    out.set_position(0);
    Bytes bytes(static_cast<size_t>(size));
    out.read_bytes(bytes.data(), size);
    return bytes;
}

// One tag for each section of dump_text, in the same order; a change here needs the matching
// change there. The first placement moves what is at depth 3 and has no id, the second brings in
// character 5 with a matrix, a name and a clip depth, so both forms of the place_object2 text
// appear.
sw::Movie dump_movie()
{
    sw::Movie m;
    m.version = 6;
    m.frame = sw::Rect{0, 9600, 0, 6400};
    m.add(9, sw::set_background_color(sw::Rgba{1, 2, 3, 255}));
    m.add(2, sw::define_shape_rect(5, 2, sw::Rect{0, 20, 0, 20}, sw::Rgba{}));
    sw::Placement move;
    move.depth = 3;
    move.move = true;
    m.add(26, sw::place_object_2(move));
    sw::Placement named;
    named.depth = 4;
    named.id = 5;
    named.has_matrix = true;
    // In twips, 20 to the pixel, so the dump prints it as 2.0000.
    named.matrix.tx = 40;
    named.name = "clip";
    named.clip_depth = 9;
    m.add(26, sw::place_object_2(named));
    m.add(43, sw::frame_label("lbl"));
    m.show_frame();
    sw::Movie sprite;
    sprite.show_frame();
    sprite.end();
    m.add(39, sw::define_sprite(8, 1, sprite.tags()));
    m.show_frame();
    m.end();
    return m;
}

// A printf format with two slots: the file length, and an extra line that is empty for an
// uncompressed movie. A literal percent sign added to the text would have to be doubled.
const char* const dump_text = "\t\n"
                              "SWF version 6, file length = %d bytes\n"
                              "%s"
                              "\tviewport:\n"
                              "\t\tx_min: 0, x_max: 9600,\twidth: 9600 twips,  480 pixels\n"
                              "\t\ty_min: 0, y_max: 6400, height: 6400 twips,  320 pixels\n"
                              "\tframe rate = 24.000000, number of frames = 2\n"
                              "\t\n"
                              "\tstarting frame 0\n\n"
                              "\t\tset background color to:\n"
                              "\t\t\trgb: 1 2 3 \n"
                              "\t\tdefine_shape:\n"
                              "\t\t\tcharacter ID: 5\n"
                              "\t\tplace_object2:\n"
                              "\t\t\tdepth: 3\n"
                              "\t\t\tmoving a character previously at this depth\n"
                              "\t\tplace_object2:\n"
                              "\t\t\tdepth: 4\n"
                              "\t\t\tcharacter ID: 5\n"
                              "\t\t\tmatrix:\n"
                              "\t\t\t\thas_scale = 0, has_rotate = 0\n"
                              "\t\t\t\t| 1.0000 0.0000 2.0000 |\n"
                              "\t\t\t\t| 0.0000 1.0000 0.0000 |\n"
                              "\t\t\tclipdepth: 9\n"
                              "\t\t\thas_actions: to be implemented\n"
                              "\t\t\tplacing a character first time at this depth\n"
                              "\t\tcurrent framelabel:\n"
                              "\t\t\tlbl\n"
                              "\t\n"
                              "\tshow frame 1\n\n"
                              "\t\tdefine a swfnew sprite:\n"
                              "\t\t\tcharacter ID: 8\n"
                              "\t\t\tframe count of sprite: 1\n"
                              "\t\t\t\t\n"
                              "\t\t\t\tstarting frame 0\n\n"
                              "\t\t\t\t\n"
                              "\t\t\t\tshow frame 1\n\n"
                              "\t\tend of sprite definition\n\n"
                              "\t\n"
                              "\tshow frame 2\n\n"
                              "\t\n"
                              "\tMovie ended\n\n";

std::string expected_dump(size_t length, const char* extra)
{
    // Has to hold the whole expected text, since snprintf cuts off what does not fit and the
    // comparison would then fail.
    char buf[4096];
    std::snprintf(buf, sizeof buf, dump_text, static_cast<int>(length), extra);
    return buf;
}
} // namespace

TEST(SwfDump, GoldenTextOfGeneratedMovies)
{
    TempDir t;
    const sw::Movie m = dump_movie();
    const Bytes fws = m.fws(), cws = m.cws();
    t.write("m.swf", fws);
    t.write("c.swf", cws);
    toolrun::result r = run_tool(SWFDUMP_TOOL, {t.dir + "/m.swf"}, t);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected_dump(fws.size(), ""));
    r = run_tool(SWFDUMP_TOOL, {t.dir + "/c.swf"}, t);
    EXPECT_EQ(r.status, 0);
    // The length printed is that of the uncompressed movie, as the header of a compressed file
    // states it, so fws.size() is right here too.
    EXPECT_EQ(r.out, expected_dump(fws.size(), "\tfile is compressed.\n"));

    // Not a movie: one line. An end tag before the end: the warning.
    t.write("x.swf", Bytes{'X', 'W', 'S', 6, 8, 0, 0, 0});
    r = run_tool(SWFDUMP_TOOL, {t.dir + "/x.swf"}, t);
    EXPECT_EQ(r.out, "\t\nNo valid SWF file, header is incorrect!\n");
    sw::Movie early;
    // The end tag comes first, so the dump has to stop there, and the frame behind it must not
    // show up.
    early.end();
    early.show_frame();
    r = run_tool(SWFDUMP_TOOL, {t.write("e.swf", early.fws())}, t);
    // Dumped as far as it goes, and no whole movie.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("warning: end of file tag found, while not at the end of the file, aborting\n"),
              std::string::npos);
    EXPECT_EQ(r.out.find("show frame"), std::string::npos);

    // A long label is cut to the line buffer and keeps its line end.
    sw::Movie long_label;
    long_label.add(43, sw::frame_label(std::string(700, 'x')));
    long_label.show_frame();
    r = run_tool(SWFDUMP_TOOL, {t.write("l.swf", long_label.fws())}, t);
    // Three tabs, 507 letters and the line end make 511 characters, which with the terminating
    // zero fill 512 bytes. The tabs in front and the line end behind make the search match exactly
    // 507 letters and not a part of a longer run.
    const std::string line = "\t\t\t" + std::string(507, 'x') + "\n";
    EXPECT_NE(r.out.find(line), std::string::npos);
}

TEST(SwfProcessor, CopiesAndStrips)
{
    sw::Movie m;
    m.version = 6;
    m.add(8, sw::jpeg_tables());
    std::vector<uint32_t> pixels(64 * 64, 0x80FF0000);
    m.add(36, sw::define_bits_lossless(77, 36, 64, 64, pixels));
    m.add(2, sw::define_shape_rect(5, 2, sw::Rect{0, 20, 0, 20}, sw::Rgba{}));
    m.show_frame();
    m.end();
    const Bytes fws = m.fws();
    int result = -1;
    // Equality holds because this movie is already version 6 and uncompressed, which is the form
    // the copy is written in.
    EXPECT_EQ(copy_with(fws, false, &result), fws);
    EXPECT_EQ(result, 0);

    const Bytes stripped = copy_with(fws, true, &result);
    EXPECT_EQ(result, 0);
    const std::vector<size_t> offsets = sw::tag_offsets(stripped);
    ASSERT_GE(offsets.size(), 2u);
    const Bytes placeholder(stripped.begin() + static_cast<std::ptrdiff_t>(offsets[0]),
                            stripped.begin() + static_cast<std::ptrdiff_t>(offsets[0]) + 25);
    EXPECT_EQ(placeholder, (Bytes{0x3F, 0x05, 19,   0,    0,    0,    77,   0,    4,    2,    0,    1,   0,
                                  0x78, 0x9C, 0x63, 0x60, 0x60, 0x60, 0x00, 0x00, 0x00, 0x04, 0x00, 0x01}));
    std::vector<int> codes;
    for (size_t o : offsets)
        codes.push_back((stripped[o] | stripped[o + 1] << 8) >> 6);
    EXPECT_EQ(codes, (std::vector<int>{20, 2, 1, 0}));
    // The header's length field, low byte first. It has to be written anew, since the stripped
    // movie is shorter than its source. The cast keeps the top byte from being shifted into the
    // sign of an int.
    uint32_t length = stripped[4] | stripped[5] << 8 | stripped[6] << 16 | static_cast<uint32_t>(stripped[7]) << 24;
    EXPECT_EQ(length, stripped.size());

    // A compressed movie of another version: uncompressed, version 6, its
    // own length.
    m.version = 10;
    const Bytes cws = m.cws();
    const Bytes plain = copy_with(cws, false, &result);
    EXPECT_EQ(result, 0);
    Bytes expected = m.fws();
    // Byte 3 of the header is the version, the one byte in which the copy may differ from the
    // uncompressed source.
    expected[3] = 6;
    EXPECT_EQ(plain, expected);

    // A wrong signature and a movie that breaks off 10 bytes early both give 1, so a caller cannot
    // tell them apart by the result.
    copy_with(Bytes{'G', 'W', 'S', 6, 8, 0, 0, 0}, false, &result);
    EXPECT_EQ(result, 1);
    copy_with(sw::truncate(fws, fws.size() - 10), false, &result);
    EXPECT_EQ(result, 1);
}

TEST(SwfProcessor, WritesCacheFilesThatReadBack)
{
    TempDir t;
    sw::Movie m;
    sw::ShapeBuilder circle(22, sw::Rect{0, 2000, 0, 2000});
    circle.add_fill(sw::Rgba{0, 0, 255, 255});
    circle.circle(1000, 1000, 1000, 1, 0, 0);
    m.add(22, circle.body(1));
    sw::Placement pl;
    pl.id = 1;
    m.add(26, sw::place_object_2(pl));
    m.show_frame();
    m.show_frame();
    const Bytes movie = m.fws();
    t.write("a.swf", movie);
    toolrun::result r = run_tool(PROCESSOR_TOOL, {t.dir + "/a.swf", "-w"}, t);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("wrote '" + t.dir + "/a.swf.gsc'"), std::string::npos);
    Bytes cache = t.read("a.swf.gsc");
    ASSERT_GT(cache.size(), 8u);

    // The cache file is found by name, the movie's own plus ".gsc", so both go into the memory
    // files before the movie is created.
    MemoryFiles::reset().files["a.swf"] = movie;
    MemoryFiles::instance().files["a.swf.gsc"] = cache;
    set_use_cache_files(true);
    smart_ptr<player> p = new player;
    movie_def_impl* d = p->create_movie("a.swf");
    // The switch is global. It goes back off before the assertion, which could leave the test and
    // pass the setting on to the tests that follow.
    set_use_cache_files(false);
    ASSERT_NE(d, nullptr);
    // Nothing has been displayed yet, so meshes that exist at this point came from the cache file.
    EXPECT_GT(static_cast<shape_character_def*>(d->get_character_def(1))->get_cached_mesh_count(), 0);
    kx_file out(kx_file::memory_buffer);
    d->output_cached_data(&out, cache_options());
    // Writing the loaded meshes out again must give as many bytes as the tool wrote; the contents
    // are not compared.
    EXPECT_EQ(out.tell(), static_cast<int32_t>(cache.size()));

    // No movie to process is a wrong command line.
    r = run_tool(PROCESSOR_TOOL, {"-w"}, t);
    EXPECT_EQ(r.status, 2);
    // With a start position of 0, rfind matches only at the very beginning, so this tests how the
    // error text starts.
    EXPECT_EQ(r.err.rfind("kxswf_processor: no input files\nusage: kxswf_processor", 0), 0u) << r.err;
}

TEST(SwfProcessor, StalledMovieIsKickedElevenTimes)
{
    TempDir t;
    sw::Movie m;
    m.frame_rate = 120; // a frame at every 0.01 s advance
    for (int f = 0; f < 20; ++f) {
        // Action 0x07 is stop. With one in each of the 20 frames the movie halts again after a
        // kick, and there are more frames than kicks, so it cannot reach its end before the
        // processor gives up.
        m.add(12, sw::do_action(sw::Actions().op(0x07).end()));
        m.show_frame();
    }
    const toolrun::result r = run_tool(PROCESSOR_TOOL, {t.write("s.swf", m.fws())}, t);
    EXPECT_EQ(r.status, 0);
    std::string expected;
    // The count starts at 0 and the last kick is number 10, which makes eleven lines. They are
    // searched for as one string, so nothing may be printed between them.
    for (int i = 0; i <= 10; ++i)
        expected += "kicking movie, kick ct = " + std::to_string(i) + "\n";
    expected += "movie is stalled; giving up on playing it through.\n";
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}

TEST(SwfProcessor, CorpusCopiesDumpLikeTheirOriginals)
{
    const std::string corpus = std::string(QBX_TESTDATA) + "/swf-trace";
    const std::vector<std::string> names = toolrun::files_ending(corpus, ".swf");
    if (names.empty())
        GTEST_SKIP() << "no corpus at " << corpus;
    TempDir t;
    int compared = 0;
    // Copies are uncompressed and version 6, so these lines may rightly differ from the source. A
    // dump without a viewport line gives an empty string.
    auto body_of = [](const std::string& dump) {
        // Past the header lines (version, length, compression).
        const size_t at = dump.find("\tviewport:");
        return at == std::string::npos ? std::string() : dump.substr(at);
    };
    // Every 40th file is enough of a sample and keeps the run short.
    for (size_t i = 0; i < names.size(); i += 40) {
        const std::string src = corpus + "/" + names[i];
        const std::string text = toolrun::read_file(src);
        int result = -1;
        const Bytes copy = copy_with(Bytes(text.begin(), text.end()), false, &result);
        // Files the processor refuses are passed over and do not count as compared.
        if (result != 0)
            continue;
        const std::string dst = t.write("copy.swf", copy);
        const toolrun::result a = run_tool(SWFDUMP_TOOL, {src}, t);
        const toolrun::result b = run_tool(SWFDUMP_TOOL, {dst}, t);
        ASSERT_EQ(a.status, 0) << names[i];
        ASSERT_EQ(b.status, 0) << names[i];
        EXPECT_EQ(body_of(a.out), body_of(b.out)) << names[i];
        ++compared;
    }
    // Keeps the test from passing when nearly all files were refused. Eleven comparisons at steps
    // of 40 need at least 401 files in the corpus.
    EXPECT_GT(compared, 10);
}
