// matchsim: one whole headless match.
//   matchsim --out FILE [--seed N] [--quarter Q] [--scripted] [--dt MS] [--hashes FILE] [--max-frames N]
// Q is the quarter-length setting (0 two minutes, 1 five, 2 eight);
// --scripted ends every play with a seeded outcome. The out
// file gets one line per play and the final score and match hash; --hashes
// writes one line per frame with its hash; --max-frames stops a match that
// has not ended by then (the budget asked for: no failure). The peak resident memory goes to
// the standard error.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/resource.h>

#include "match/Ball.h"
#include "lib/toolcli/CommandLine.h"
#include "match/GameplayManager.h"
#include "lib/headlessmatch/HeadlessMatch.h"
#include "lib/headlessmatch/MatchTables.h"
#include "match/Team.h"

namespace
{
const char* const USAGE = "usage: matchsim --out FILE [--seed N] [--quarter Q] [--scripted] [--dt MS]\n"
                          "                [--hashes FILE] [--max-frames N]\n";
const char* const REFERENCE = "Plays one headless match, team 0 at home against team 1, both sides called\n"
                              "by the computer's coach and played by the behaviour states (the snaps, the\n"
                              "kicks through the match's KickDriver, seeded quick-time choices), on the\n"
                              "tables of data/tables/tables.txt and the clips of\n"
                              "tests/data/match/clips.txt of the source tree it was built from.\n"
                              "  --out FILE      one line per play, then \"final H-A quarter Q state S ball\n"
                              "                  B clock C frames F game_ms G hash H\" (needed)\n"
                              "  --seed N        the random seed, 0 to 4294967295 (default 1)\n"
                              "  --quarter Q     quarters of two (0, the default), five (1) or eight (2)\n"
                              "                  minutes\n"
                              "  --scripted      every play ends instead with a seeded outcome made\n"
                              "                  through the ball's own calls\n"
                              "  --dt MS         the frame time, 1 to 1000 ms (default 33)\n"
                              "  --hashes FILE   one line \"FRAME HASH\" per frame; not the --out file\n"
                              "  --max-frames N  stops a match not over after N frames, 1 to 4294967295\n"
                              "                  (default 2000000); no failure\n"
                              "Both files are renamed into place when whole. The peak resident memory goes\n"
                              "to standard error.\n"
                              "\n"
                              "Exit status: 0 played; 1 a file that cannot be written, or a match that\n"
                              "cannot be set up; 2 a wrong command line.\n";

int run(int argc, char** argv)
{
    HeadlessMatchConfig config;
    config.scripted = false;
    std::string out, hashes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long long n = 0;
        if (a == "--scripted") {
            if (!cli::givenOnce("--scripted"))
                return cli::usage();
            config.scripted = true;
            continue;
        }
        if (a != "--seed" && a != "--quarter" && a != "--dt" && a != "--max-frames" && a != "--out" && a != "--hashes")
            return cli::wrongUsage("unknown option '%s'", argv[i]);
        if (i + 1 >= argc)
            return cli::wrongUsage("%s wants a value", argv[i]);
        const char* value = argv[++i];
        if (!cli::givenOnce(argv[i - 1], value))
            return cli::usage();
        if (a == "--out" || a == "--hashes") {
            if (!*value)
                return cli::wrongUsage("%s names no file", argv[i - 1]);
            (a == "--out" ? out : hashes) = value;
        } else if (a == "--seed") {
            if (!cli::numberOption("--seed", value, 0, UINT32_MAX, n))
                return cli::usage();
            config.seed = static_cast<uint32_t>(n);
        } else if (a == "--quarter") {
            if (!cli::numberOption("--quarter", value, 0, 2, n))
                return cli::usage();
            config.quarterLength = static_cast<int32_t>(n);
        } else if (a == "--dt") {
            if (!cli::numberOption("--dt", value, 1, 1000, n))
                return cli::usage();
            config.dt = static_cast<int32_t>(n);
        } else {
            if (!cli::numberOption("--max-frames", value, 1, UINT32_MAX, n))
                return cli::usage();
            config.maxFrames = static_cast<uint32_t>(n);
        }
    }
    if (out.empty())
        return cli::wrongUsage("--out FILE is needed");
    // By any two paths, whether or not the file is there yet: the second
    // rename would replace the first file.
    if (!hashes.empty() && cli::samePath(hashes, out))
        return cli::wrongUsage("--hashes and --out name the same file");

    // Neither replaces what the match is built to read.
    for (const std::string& file : MatchTables::ProjectFiles())
        cli::noteInput(file);
    // Both outputs are made before the match is played, so that a path that
    // cannot be written fails at once; each is renamed into place when whole.
    cli::OutputFile outFile(out), hashFile(hashes);
    if (!outFile.open())
        return cli::fail("%s", outFile.error().c_str());
    if (!hashes.empty() && !hashFile.open())
        return cli::fail("%s", hashFile.error().c_str());

    HeadlessMatch match;
    match.keepFrameHashes = !hashes.empty();
    std::string error;
    if (!match.Run(config, error))
        return cli::fail("%s", error.c_str());
    FILE* f = outFile.file();
    for (const PlayRecord& p : match.Plays())
        std::fprintf(f, "%s\n", p.Line().c_str());
    const GameplayManager* gm = GameplayManager::GetInstance();
    std::fprintf(f,
                 "final %d-%d quarter %d state %d ball %d clock %d frames %u game_ms %" PRId64 " hash %016" PRIx64 "\n",
                 gm->m_sides[0].score, gm->m_sides[1].score, gm->m_quarter, gm->m_playState, gm->m_pBall->GetState(),
                 gm->m_timer.m_gameClock, match.Frames(), match.GameTime(), match.MatchHash());
    // Neither is renamed into place when either is a file the run has read.
    if (!cli::noInputAmong({out, hashes}, error))
        return cli::fail("%s", error.c_str());
    if (!outFile.commit())
        return cli::fail("%s", outFile.error().c_str());
    // Memory is no part of the match's result: it goes to the standard error.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "matchsim: peak resident memory %ld kB\n", usage.ru_maxrss);
    if (!hashes.empty()) {
        uint32_t frame = 0;
        for (uint64_t v : match.FrameHashes())
            std::fprintf(hashFile.file(), "%u %016" PRIx64 "\n", ++frame, v);
        if (!hashFile.commit())
            return cli::fail("%s", hashFile.error().c_str());
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "matchsim", USAGE, REFERENCE, run);
}
