// savedump FILE [settings|season|playoff]
//
// Prints a "GameSettings.save", "SeasonGame.save" or "PlayoffGame.save" field
// by field, one "offset name value" line each, whatever the values hold, then
// whether the game would load the file ("verdict: loads" or "verdict: refused
// (<field>)"). Without a kind, the size tells: 52 bytes is a settings file, a
// season file is a multiple of 4 long and a playoff file is not.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "lib/headlessmatch/MatchTables.h"
#include "lib/toolcli/CommandLine.h"
#include "career/SaveFormat.h"

namespace
{
// Reads a save into memory once and goes over the bytes twice: Dump walks them in file order and
// prints each field, then the SaveFormat parser for the same kind gives the verdict and with it
// the exit status. The two passes share nothing but the bytes, so a value that the parser refuses
// is still printed. Dump keeps one reader that moves forward with each field or padding call,
// which makes the order of calls in its methods the file layout itself. The project's tables are
// loaded before either pass, with standard output turned away meanwhile.
const char* const REFERENCE = "Prints a save file field by field, one \"OFFSET NAME VALUE\" line each,\n"
                              "whatever the values hold (\"OFFSET NAME (file ends)\" where the file is too\n"
                              "short, \"OFFSET trailing N bytes\" where it is too long), then whether the\n"
                              "game would load it: \"verdict: loads\" or \"verdict: refused (FIELD)\". A\n"
                              "settings file that loads with fields out of range prints \"defaults for:\n"
                              "FIELDS\" before. A season or playoff file must also hold what a competition\n"
                              "can: the schedule of the project's tables, a bracket that follows from its\n"
                              "results, a match to resume that is the user's next game.\n"
                              "\n"
                              "FILE is a plain file, as the game reads only those, or \"-\" for standard\n"
                              "input.\n"
                              "The kind: settings (\"GameSettings.save\"), season (\"SeasonGame.save\") or\n"
                              "playoff (\"PlayoffGame.save\"). Without it the size tells: 52 bytes is a\n"
                              "settings file, another multiple of 4 a season file, any other size a\n"
                              "playoff file.\n"
                              "\n"
                              "Exit status: 0 the game would load it; 1 it would not, or FILE cannot be\n"
                              "read; 2 a wrong command line.\n";

// Only the reader's position says where the next field lies, so a call added, dropped or moved
// shifts everything printed after it. The reader is never rewound: one object serves one dump, a
// kind's method first and Tail after it.
class Dump
{
public:
    //! Over the bytes read of a file of the length (more than were read
    //! when it is longer than any save).
    Dump(const std::vector<uint8_t>& bytes, uint64_t length)
        : m_in(bytes.data(), bytes.size()), m_size(bytes.size()), m_length(length)
    {}

    // An exact fit counts: at position 48 of 52 bytes, More(4) holds and More(5) does not.
    bool More(std::size_t n) const { return m_in.Position() + n <= m_size; }

    void I32(const std::string& name)
    {
        Field(name, 4, [this] { return std::to_string(m_in.I32()); });
    }
    void U32Hex(const std::string& name)
    {
        Field(name, 4, [this] {
            char hex[16];
            // The text takes 11 of the 16 bytes: "0x", eight digits and the closing null.
            std::snprintf(hex, sizeof hex, "0x%08X", m_in.U32());
            return std::string(hex);
        });
    }
    void I8(const std::string& name)
    {
        Field(name, 1, [this] { return std::to_string(m_in.I8()); });
    }
    void U8(const std::string& name)
    {
        Field(name, 1, [this] { return std::to_string(m_in.U8()); });
    }
    void U16(const std::string& name)
    {
        Field(name, 2, [this] { return std::to_string(m_in.U16()); });
    }
    void F32(const std::string& name)
    {
        Field(name, 4, [this] {
            char text[32];
            // %g keeps six significant digits, so 1234567 prints as 1.23457e+06 and the text can
            // differ from the stored value.
            std::snprintf(text, sizeof text, "%g", static_cast<double>(m_in.F32()));
            return std::string(text);
        });
    }
    // Padding prints nothing and shows only as a jump in the offsets: in a settings file soundOn
    // is at 20 and musicVolume at 24.
    void Pad(std::size_t n)
    {
        if (More(n))
            m_in.Skip(n);
    }

    //! A record; one of a match's statistics holds its passer's sack yards
    //! where the others have padding.
    void Stats(const std::string& name, bool match = false)
    {
        // Both forms of the record take 40 bytes: 4 up to passingYards, 12 for the three floats
        // and 24 for the twelve 16-bit counts.
        U8(name + ".rosterIndex");
        // The 2 bytes of sack yards and 1 of padding fill the same 3 bytes that the other form
        // skips, so the fields after them keep their offsets.
        if (match) {
            U16(name + ".sackYards");
            Pad(1);
        } else {
            Pad(3);
        }
        F32(name + ".passingYards");
        U16(name + ".passAttempts");
        U16(name + ".completions");
        U16(name + ".passingTouchdowns");
        U16(name + ".interceptionsThrown");
        F32(name + ".rushingYards");
        U16(name + ".rushingAttempts");
        U16(name + ".rushingTouchdowns");
        F32(name + ".receivingYards");
        U16(name + ".receptions");
        U16(name + ".receivingTouchdowns");
        U16(name + ".tackles");
        U16(name + ".sacks");
        U16(name + ".interceptions");
        U16(name + ".defensiveTouchdowns");
    }

    void StatsList(const std::string& name, bool match = false)
    {
        // The file stores no count for this list: it is 60 records in every case, 60 * 40 = 2400
        // bytes.
        for (int k = 0; k < 60; ++k)
            Stats(name + "[" + std::to_string(k) + "]", match);
    }

    // Seven single bytes with no padding, so games in a row start at offsets that are not
    // multiples of 4.
    void Game(const std::string& name)
    {
        I8(name + ".home");
        I8(name + ".away");
        I8(name + ".winner");
        U8(name + ".month");
        U8(name + ".day");
        U8(name + ".weekday");
        U8(name + ".extra");
    }

    // The prefix p tells the two uses apart in the output: "playoff." inside a season file, empty
    // in a playoff file. The body takes 2508 bytes: 7 before the games, 11 * 7 for them, 24 for
    // the slots and 2400 for the statistics.
    void PlayoffBody(const std::string& p)
    {
        I8(p + "userTeam");
        I8(p + "champion");
        I32(p + "round");
        U8(p + "fromSeason");
        for (int g = 0; g < 11; ++g)
            Game(p + "game[" + std::to_string(g) + "]");
        for (int s = 0; s < 12; ++s)
            I8(p + "slotTeam[" + std::to_string(s) + "]");
        for (int s = 0; s < 12; ++s)
            I8(p + "slotSeed[" + std::to_string(s) + "]");
        StatsList(p + "stats");
    }

    // Takes 4955 bytes plus 4 for each roster entry. The padding belongs to the record, not to the
    // file offset: in a season file the record starts at 8917, which is no multiple of 4, and the
    // same calls still fit.
    void SingleGame()
    {
        Pad(4);
        U8("timer.timeoutActive");
        Pad(3);
        I32("timer.periodLength");
        I32("timer.gameClock");
        U8("timer.running");
        U8("timer.enabled");
        Pad(2);
        I32("timer.playClock");
        U8("timer.playClockRunning");
        Pad(3);
        for (const char* f :
             {"userTimeouts", "cpuTimeouts", "quarter", "playKind", "kickingKind", "nextPlayKind", "nextOffence"})
            I32(f);
        F32("scrimmageLine.x");
        F32("scrimmageLine.y");
        F32("scrimmageLine.z");
        I32("down");
        F32("distance");
        F32("firstDownZ");
        for (const char* f : {"homeScore", "awayScore", "userSide", "cpuSide", "offence", "defence", "coinTossSide",
                              "coinTossChoice", "gameMode", "difficulty"})
            I32(f);
        // Each side takes 2408 bytes: its 60 records in the match form, then two integers.
        for (const char* half : {"matchStats.user", "matchStats.cpu"}) {
            StatsList(half, true);
            I32(std::string(half) + ".spare");
            I32(std::string(half) + ".possessionTime");
        }
        I32("homeTeamId");
        I32("awayTeamId");
        I32("stadiumChoice");
        U8("matchInProgress");
        U8("showUserOffenceTV");
        U8("showCpuOffenceTV");
        // Stays 0 when the file ends before the count, because Field then never runs the lambda
        // that sets it; the loop below is skipped.
        int32_t n = 0;
        Field("rosterOrderCount", 4, [this, &n] {
            n = m_in.I32();
            return std::to_string(n);
        });
        // The count comes from the file and may be anything. A negative one gives no turn, and
        // More(4) ends the loop with the bytes: a count of 2000000000 with 8 bytes left prints two
        // entries.
        for (int32_t k = 0; k < n && More(4); ++k)
            I32("rosterOrder[" + std::to_string(k) + "]");
    }

    // The calls add up to the 52 bytes by which a settings file is recognised: 20 up to soundOn, 4
    // with its padding, 12 for the volumes, 14 flags and 2 of padding.
    void Settings()
    {
        U32Hex("version");
        for (const char* f : {"difficulty", "quarterLength", "favoriteTeam", "spare"})
            I32(f);
        U8("soundOn");
        Pad(3);
        for (const char* f : {"musicVolume", "sfxVolume", "voiceVolume"})
            I32(f);
        for (int k = 0; k < 11; ++k)
            U8("tutorialStepShown[" + std::to_string(k) + "]");
        U8("uiOrientationSet");
        U8("rssFeedOn");
        U8("vibrationOn");
        Pad(2);
    }

    // Adds up to 13872 bytes plus 4 for each roster entry: 4 + 2400 for version and statistics, 32
    // * 6 for the standings, 32 * 17 * 7 for the schedule, 5, then 2508 and 4955. That is always a
    // multiple of 4.
    void Season()
    {
        U32Hex("version");
        StatsList("stats");
        for (int t = 0; t < 32; ++t) {
            const std::string s = "standing[" + std::to_string(t) + "]";
            for (const char* f : {".teamId", ".wins", ".losses", ".ties"})
                I8(s + f);
            U8(s + ".conferenceRank");
            U8(s + ".divisionRank");
        }
        for (int t = 0; t < 32; ++t)
            for (int w = 0; w < 17; ++w)
                Game("schedule[" + std::to_string(t) + "][" + std::to_string(w) + "]");
        I8("userTeam");
        I32("week");
        PlayoffBody("playoff.");
        SingleGame();
    }

    // Adds up to 4 + 2508 + 4955 = 7467 bytes plus 4 for each roster entry, which always leaves 3
    // when divided by 4. This is how run tells it from a season file.
    void Playoff()
    {
        U32Hex("version");
        PlayoffBody("");
        SingleGame();
    }

    void Tail() const
    {
        // Nothing is left over when the layout used up all the bytes read.
        if (m_in.Position() >= m_size)
            return;
        // There are three cases: the file system gave a length beyond what was read, so the count
        // comes from that; the read stopped at its limit with no such length, so only a lower
        // bound is known; or the whole file was read and the count is exact.
        if (m_length > m_size)
            std::printf("%zu trailing %llu bytes\n", m_in.Position(),
                        static_cast<unsigned long long>(m_length - m_in.Position()));
        else if (m_size > SaveFormat::MAX_FILE_SIZE)
            std::printf("%zu trailing bytes, at least %zu\n", m_in.Position(), m_size - m_in.Position());
        else
            std::printf("%zu trailing %zu bytes\n", m_in.Position(), m_size - m_in.Position());
    }

private:
    //! One line "offset name value" when the file holds the field.
    template <class Value>
    void Field(const std::string& name, std::size_t n, Value value)
    {
        // The value callable does the reading, so it may run only after Has has found all n bytes;
        // the reader stays where it is otherwise.
        if (Has(name, n)) {
            const std::size_t at = m_at;
            std::printf("%zu %s %s\n", at, name.c_str(), value().c_str());
        }
    }

    // Notes the field's offset in m_at before anything is read, as the reader has moved on by the
    // time the line is printed.
    bool Has(const std::string& name, std::size_t n)
    {
        m_at = m_in.Position();
        if (More(n))
            return true;
        // One line marks the end of a short file; without m_cut every later field that does not
        // fit would print its own.
        if (!m_cut) {
            std::printf("%zu %s (file ends)\n", m_at, name.c_str());
            m_cut = true;
        }
        return false;
    }

    SaveFormat::Reader m_in;
    std::size_t m_size;
    // Differs from m_size only for a regular file longer than the read limit.
    uint64_t m_length;
    std::size_t m_at = 0;
    bool m_cut = false;
};

// The tables' loader logs every file it reads on standard output, which is
// the dump's own.
bool LoadTables(std::string& error)
{
    // Text already buffered must go out before the descriptor is switched, or it would end up in
    // /dev/null.
    std::fflush(stdout);
    const int kept = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    // Switches only when the real output has been kept and can be put back; otherwise the tables
    // are loaded with standard output as it is.
    if (kept >= 0 && nowhere >= 0)
        dup2(nowhere, STDOUT_FILENO);
    const bool loaded = MatchTables::LoadProject(error);
    // The loader's lines may still sit in the stdio buffer; flushed after the switch back, they
    // would land in the dump.
    std::fflush(stdout);
    if (kept >= 0) {
        dup2(kept, STDOUT_FILENO);
        close(kept);
    }
    if (nowhere >= 0)
        close(nowhere);
    return loaded;
}

int run(int argc, char** argv)
{
    // The count is tested first, so argv[1] is read only when it exists. A lone "-" passes, as it
    // means standard input; a longer word starting with "-" does not.
    if (argc < 2 || argc > 3 || (argv[1][0] == '-' && argv[1][1]))
        return cli::wrongArguments(argc, argv, 1, "1 or 2: FILE [settings|season|playoff]");
    if (argc == 3 && std::strcmp(argv[2], "settings") != 0 && std::strcmp(argv[2], "season") != 0 &&
        std::strcmp(argv[2], "playoff") != 0)
        return cli::wrongUsage("unknown kind %s", argv[2]);
    if (!*argv[1])
        return cli::wrongUsage("FILE is empty: it names no file");
    // A plain file, as the game opens only those, or standard input.
    std::string error;
    std::FILE* in = cli::openInput(argv[1], error, cli::STANDARD_INPUT_AS_DASH);
    if (!in)
        return cli::fail("%s", error.c_str());
    // As the game does: no save is longer than its largest kind, so one byte
    // past that is enough to refuse a longer file, however long (a stream
    // that never ends included).
    std::vector<uint8_t> bytes(SaveFormat::MAX_FILE_SIZE + 1);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    // Taken before fclose, after which the stream may no longer be asked.
    const bool read = !std::ferror(in);
    // Saved at once, since fstat and fclose below may change errno before the message is made.
    const int why = errno;
    struct stat info;
    // The size counts only for a regular file; for a pipe the number of bytes read is used
    // instead.
    const bool sized = fstat(fileno(in), &info) == 0 && S_ISREG(info.st_mode);
    if (in != stdin)
        std::fclose(in);
    if (!read)
        return cli::fail("cannot read %s: %s", argv[1], std::strerror(why));
    bytes.resize(got);
    // The length of a longer file, where the file system knows it.
    const uint64_t length = got > SaveFormat::MAX_FILE_SIZE && sized ? static_cast<uint64_t>(info.st_size) : got;
    // Whether a season's schedule and a playoff's bracket are the ones the
    // game can hold is told against the project's tables, as the game has them.
    std::string tables;
    // Must come before the parsers run, and before the first field is printed, so that a failed
    // load leaves no half dump.
    if (!LoadTables(tables))
        return cli::fail("cannot load the project's tables: %s", tables.c_str());
    // Without a kind the order of the tests matters: 52 is itself a multiple of 4, so the settings
    // size is asked first. An empty file counts as a season and is dumped as "0 version (file
    // ends)".
    std::string kind = argc == 3 ? argv[2] : "";
    if (kind.empty())
        kind = bytes.size() == SaveFormat::SETTINGS_FILE_SIZE ? "settings"
               : bytes.size() % 4 == 0                        ? "season"
                                                              : "playoff";

    Dump dump(bytes, length);
    std::string bad;
    bool loads = false;
    if (kind == "settings") {
        dump.Settings();
        GameSettings settings;
        std::string defaulted;
        // Parses the same bytes from the start, whatever Dump made of them. Fields listed in
        // defaulted do not stop the load, so they are printed only beside a file that loads.
        loads = SaveFormat::ParseSettings(bytes.data(), bytes.size(), settings, bad, defaulted);
        if (loads && !defaulted.empty())
            std::printf("defaults for: %s\n", defaulted.c_str());
    } else if (kind == "season") {
        dump.Season();
        SaveFormat::SeasonImage image;
        loads = SaveFormat::ParseSeason(bytes.data(), bytes.size(), image, bad);
    } else if (kind == "playoff") {
        dump.Playoff();
        SaveFormat::PlayoffImage image;
        loads = SaveFormat::ParsePlayoff(bytes.data(), bytes.size(), image, bad);
    } else {
        std::fprintf(stderr, "savedump: unknown kind %s\n", kind.c_str());
        return 2;
    }
    // Needs the position at which the kind's layout ended, so it comes after the dump and just
    // before the verdict.
    dump.Tail();
    if (loads)
        std::printf("verdict: loads\n");
    else
        std::printf("verdict: refused (%s)\n", bad.c_str());
    // A refused file ends with status 1 although its dump was printed in full.
    return loads ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "savedump", "usage: savedump FILE|- [settings|season|playoff]\n", REFERENCE,
                           run);
}
