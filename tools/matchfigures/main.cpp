// matchfigures: what the football gives over seeded headless matches.
//   matchfigures [--from S] [--to E] [--quarter Q] [--each]
// Plays seeds S to E (default 1 to 20) with both sides called by the
// computer's coach and played by the behaviour states, and prints the
// figures the matches' own statistics counted: completions of the passes,
// yards a completion, yards a carry, first downs of the plays from scrimmage
// and punts of all plays.
#include <cstdio>
#include <string>

#include "lib/headlessmatch/HeadlessMatch.h"
#include "lib/toolcli/CommandLine.h"
#include "match/Ball.h"
#include "match/GameplayManager.h"
#include "match/Team.h"

namespace
{
const char* const USAGE = "usage: matchfigures [--from S] [--to E] [--quarter Q] [--each]\n";
// The ranges and defaults told here are set again by hand in run(), so a change to one needs the
// same change in the other.
const char* const REFERENCE = "Plays the headless matches of seeds S to E (team 0 at home against team 1,\n"
                              "both sides by the computer's coach and the behaviour states, as matchsim\n"
                              "plays them) and prints what their statistics counted, over all of them:\n"
                              "the passes and the share completed, the yards a completion, the carries and\n"
                              "the yards a carry, the plays from scrimmage that are no kick and the share\n"
                              "of them that gained a first down or scored, and the punts among all plays.\n"
                              "  --from S     the first seed, 0 to 4294967295 (default 1)\n"
                              "  --to E       the last seed, S to 4294967295 (default 20, or S when S is\n"
                              "               larger)\n"
                              "  --quarter Q  quarters of two (0), five (1) or eight (2, the default) minutes\n"
                              "  --each       a line for every match too, before the total\n"
                              "\n"
                              "Exit status: 0 played; 1 a match that cannot be set up; 2 a wrong command\n"
                              "line.\n";

// Reads the options, then plays the seeds one after another and adds up their figures. A wrong
// command line returns before the first match is played.
int run(int argc, char** argv)
{
    long long from = 1, to = 20, quarter = 2;
    bool each = false, fromGiven = false, toGiven = false, quarterGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--each") {
            each = true;
            continue;
        }
        // Refusing every other word here lets the two choices below treat whatever is neither
        // --from nor --to as --quarter.
        if (a != "--from" && a != "--to" && a != "--quarter")
            return cli::wrongUsage("unknown option '%s'", argv[i]);
        bool& given = a == "--from" ? fromGiven : a == "--to" ? toGiven : quarterGiven;
        if (given)
            return cli::wrongUsage("%s given twice", argv[i]);
        given = true;
        if (i + 1 >= argc)
            return cli::wrongUsage("%s wants a value", argv[i]);
        // The next argument is taken as the value whatever it looks like, so "--from --each" fails
        // as a bad number rather than turning on --each.
        const char* value = argv[++i];
        long long& n = a == "--from" ? from : a == "--to" ? to : quarter;
        // The number goes straight into from, to or quarter through the reference n. numberOption
        // has already said what is wrong when it returns false, and usage() adds the usage text
        // and the status 2.
        if (!cli::numberOption(a.c_str(), value, 0, a == "--quarter" ? 2 : UINT32_MAX, n))
            return cli::usage();
    }
    // With --from 30 alone the default last seed 20 would lie before the first, so only seed 30 is
    // played. With --from 5 alone, seeds 5 to 20 are.
    if (!toGiven && to < from)
        to = from;
    // Only a --to given by the user can still be too small here. Equal seeds pass and play one
    // match.
    if (to < from)
        return cli::wrongUsage("--to %lld comes before --from %lld", to, from);

    PlayFigures total;
    // The counter is wider than a seed on purpose: with --to 4294967295 a 32-bit counter would
    // wrap to 0 after the last seed and the loop would not end.
    for (long long seed = from; seed <= to; ++seed) {
        HeadlessMatchConfig config;
        config.scripted = false;
        config.seed = static_cast<uint32_t>(seed);
        config.quarterLength = static_cast<int32_t>(quarter);
        HeadlessMatch match;
        std::string error;
        // One match that fails ends the whole run without a total, though lines already printed by
        // --each stay printed.
        if (!match.Run(config, error))
            return cli::fail("seed %lld: %s", seed, error.c_str());
        // Copied out because the match is destroyed at the end of this pass, before the next seed
        // gets a new one.
        const PlayFigures f = match.Figures();
        if (each)
            std::printf("seed %lld: %s\n", seed, f.Line().c_str());
        total += f;
    }
    std::printf("seeds %lld to %lld: %s\n", from, to, total.Line().c_str());
    // A total that could not be written counts as a failure, so a full disk does not end in status
    // 0.
    return cli::flushOutput() ? 0 : 1;
}
} // namespace

// A request for help is answered before run is called, so run need not know --help or -h.
int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "matchfigures", USAGE, REFERENCE, run);
}
