// Image conformance: the runner draws the movies of the image corpus (every
// listed one and a fixed sample of the others; scripts/play-corpora all) with
// --png after ten frames, and the frame is compared with the movie's
// reference picture, every red, green, blue and alpha value within 3 (a
// reference without alpha counts as opaque). A crash, a hang or a sanitizer
// report fails; so does a movie listed in tests/data/swf-image-matching.txt
// that no longer matches, and a movie that does not match unless
// tests/data/swf-image-mismatches.txt names it with its reason. A movie whose
// only difference is that its edges are not anti-aliased keeps at least 90 %
// of its pixels within the tolerance. The movies that match now are written
// to the build tree, to update the list from.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ToolRun.h"

namespace
{
const std::string kCorpus = std::string(QBX_TESTDATA) + "/swf-image";
constexpr int kTimeoutSeconds = 180;
constexpr int kTolerance = 3;
// The reason of movies that differ from the reference only at the edges of
// their shapes, and the share of pixels that such a movie keeps.
const std::string kEdgesOnly = "edges are not anti-aliased";
constexpr double kEdgesOnlyShare = 0.9;

struct picture
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// Any PNG as RGBA; a PNG without alpha reads as opaque.
bool read_png(const std::string& path, picture& p)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr) != 0;
}

// The share of pixels whose four values are all within the tolerance; 0
// when the sizes differ.
double share_in_tolerance(const picture& got, const picture& want)
{
    if (got.width != want.width || got.height != want.height || want.rgba.empty())
        return 0.0;
    size_t good = 0;
    for (size_t i = 0; i < want.rgba.size(); i += 4) {
        bool ok = true;
        for (int c = 0; c < 4; ++c)
            ok = ok && std::abs(int(got.rgba[i + c]) - int(want.rgba[i + c])) <= kTolerance;
        good += ok;
    }
    return static_cast<double>(good) / static_cast<double>(want.rgba.size() / 4);
}

// "movie<TAB>reason" lines; '#' starts a comment.
std::map<std::string, std::string> read_reasons(const std::string& path)
{
    std::map<std::string, std::string> reasons;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        reasons[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return reasons;
}

TEST(ImageConformance, CorpusMoviesDrawCleanAndListedOnesMatch)
{
    const std::vector<std::string> corpus = toolrun::files_ending(kCorpus, ".swf");
    if (corpus.empty())
        GTEST_SKIP() << "no image corpus at " << kCorpus;

    const std::set<std::string> listed = toolrun::read_list(std::string(QBX_TEST_DATA_DIR) + "/swf-image-matching.txt");
    const std::vector<std::string> movies = toolrun::conformance_sample(corpus, listed);
    const std::map<std::string, std::string> reasons =
        read_reasons(std::string(QBX_TEST_DATA_DIR) + "/swf-image-mismatches.txt");
    for (const auto& entry : reasons)
        EXPECT_FALSE(listed.count(entry.first)) << entry.first << " is listed both as matching and as not matching";
    const std::string work = std::string(QBX_BINARY_DIR) + "/swf-image-run-";
    const std::vector<toolrun::result> results = toolrun::run_all(
        SWFRUN_TOOL, movies.size(),
        [&](std::size_t i) {
            return std::vector<std::string>{"--png", work + std::to_string(i) + ".png", kCorpus + "/" + movies[i]};
        },
        work, kTimeoutSeconds);

    std::set<std::string> matching;
    int edges_only = 0;
    double lowest_edges_only_share = 1.0;
    for (std::size_t i = 0; i < movies.size(); ++i) {
        toolrun::expect_clean(results[i], movies[i]);
        const std::string png = work + std::to_string(i) + ".png";
        picture got, want;
        double share = 0.0;
        if (read_png(png, got) && read_png(kCorpus + "/" + movies[i] + ".png", want))
            share = share_in_tolerance(got, want);
        std::remove(png.c_str());
        const auto reason = reasons.find(movies[i]);
        std::printf("  %-50s %6.2f %% of pixels within %d%s%s\n", movies[i].c_str(), 100.0 * share, kTolerance,
                    share < 1.0 && reason != reasons.end() ? ": " : "",
                    share < 1.0 && reason != reasons.end() ? reason->second.c_str() : "");
        if (share == 1.0)
            matching.insert(movies[i]);
        else
            EXPECT_TRUE(reason != reasons.end())
                << movies[i] << " does not match and has no reason in swf-image-mismatches.txt";
        if (reason != reasons.end() && reason->second.compare(0, kEdgesOnly.size(), kEdgesOnly) == 0) {
            ++edges_only;
            lowest_edges_only_share = std::min(lowest_edges_only_share, share);
            EXPECT_GE(share, kEdgesOnlyShare) << movies[i] << " differs in more than its edges";
        }
    }
    std::printf("image conformance: %d movies differ only at their edges (no anti-aliasing), at least %.2f %% of "
                "pixels within %d\n",
                edges_only, 100.0 * lowest_edges_only_share, kTolerance);
    toolrun::expect_listed_match(listed, matching, std::string(QBX_BINARY_DIR) + "/swf-image-matching.txt");
    std::printf("image conformance: %zu of %zu movies match exactly (%zu in the corpus)\n", matching.size(),
                movies.size(), corpus.size());
}
} // namespace
