// matchsim: one whole headless match.
//   matchsim --seed N --quarter Q --out FILE [--scripted] [--dt MS] [--hashes FILE]
// Q is the quarter-length setting (0 two minutes, 1 five, 2 eight);
// --scripted ends every play with a seeded outcome. The out
// file gets one line per play and the final score and match hash; --hashes
// writes one line per frame with its hash. The peak resident memory goes to
// the standard error.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/resource.h>

#include "Ball.h"
#include "GameplayManager.h"
#include "HeadlessMatch.h"
#include "Team.h"

namespace
{
int usage()
{
    std::fprintf(stderr, "usage: matchsim --seed N --quarter Q --out FILE [--scripted] [--dt MS] [--hashes FILE]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    HeadlessMatchConfig config;
    config.scripted = false;
    std::string out, hashes;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--seed") && more)
            config.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (!std::strcmp(argv[i], "--quarter") && more)
            config.quarterLength = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--dt") && more)
            config.dt = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--out") && more)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--hashes") && more)
            hashes = argv[++i];
        else if (!std::strcmp(argv[i], "--max-frames") && more)
            config.maxFrames = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (!std::strcmp(argv[i], "--scripted"))
            config.scripted = true;
        else
            return usage();
    }
    if (out.empty() || config.dt <= 0 || config.quarterLength < 0 || config.quarterLength > 2)
        return usage();

    HeadlessMatch match;
    match.keepFrameHashes = !hashes.empty();
    std::string error;
    if (!match.Run(config, error)) {
        std::fprintf(stderr, "matchsim: %s\n", error.c_str());
        return 1;
    }
    FILE* f = std::fopen(out.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "matchsim: cannot write %s\n", out.c_str());
        return 1;
    }
    for (const PlayRecord& p : match.Plays())
        std::fprintf(f, "%s\n", p.Line().c_str());
    const GameplayManager* gm = GameplayManager::GetInstance();
    std::fprintf(f,
                 "final %d-%d quarter %d state %d ball %d clock %d frames %u game_ms %" PRId64 " hash %016" PRIx64 "\n",
                 gm->m_sides[0].score, gm->m_sides[1].score, gm->m_quarter, gm->m_playState, gm->m_pBall->GetState(),
                 gm->m_timer.m_gameClock, match.Frames(), match.GameTime(), match.MatchHash());
    std::fclose(f);
    // Memory is no part of the match's result: it goes to the standard error.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "matchsim: peak resident memory %ld kB\n", usage.ru_maxrss);
    if (!hashes.empty()) {
        FILE* h = std::fopen(hashes.c_str(), "w");
        if (!h) {
            std::fprintf(stderr, "matchsim: cannot write %s\n", hashes.c_str());
            return 1;
        }
        uint32_t frame = 0;
        for (uint64_t v : match.FrameHashes())
            std::fprintf(h, "%u %016" PRIx64 "\n", ++frame, v);
        std::fclose(h);
    }
    return 0;
}
