/*
 * Turns the in-memory tables into little-endian binary files and writes them into a folder.
 * writeTables lists the paths, gets each file's contents from tableFileBytes or constantFileBytes,
 * and passes them on in a single call. Both fill a Bytes buffer of their own, the larger records
 * through the helpers above them. The output carries no field names or tags, so the order and
 * width of the calls are the format: moving one shifts the data a reader finds after it.
 */
#include "TableWriter.h"

#include <fstream>

#include "data/Arrays.h"
#include "lib/toolcli/CommandLine.h"
#include "lib/lefields/LeFields.h"

namespace qbxdata
{

// tableFileBytes compares against these same spellings, so a name changed here alone would match
// no branch there and give an empty file.
const char* const TABLE_FILES[7] = {"Playbook2_pyarray.bin", "Menu_pyarray.bin",  "Gameplay_pyarray.bin",
                                    "Schedule_pyarray.bin",  "Stats_pyarray.bin", "Playbook_pyarray.bin",
                                    "Res_pyarray.bin"};

namespace
{
constexpr std::size_t TABLE_COUNT = sizeof(TABLE_FILES) / sizeof(TABLE_FILES[0]);

// Little-endian fields, one after another (LeFields.h); counts, texts and
// lists as the table files hold them.
class Bytes : public lefields::Writer<std::vector<uint8_t>>
{
public:
    void count(std::size_t n) { u32(static_cast<uint32_t>(n)); }
    // The length goes first and no terminator follows: "AB" becomes 02 00 00 00 41 42.
    void text(const std::string& s)
    {
        count(s.size());
        out.insert(out.end(), s.begin(), s.end());
    }
    // Lists nest by calling list again inside each; an empty one still writes its zero count.
    template <class T, class F>
    void list(const std::vector<T>& items, F each)
    {
        count(items.size());
        for (const T& item : items)
            each(item);
    }

    std::vector<uint8_t> take() { return std::move(out); }
};

void menu(Bytes& b, const std::vector<MenuEntry>& table)
{
    b.list(table, [&](const MenuEntry& e) {
        b.i16(e.formation);
        b.i16(e.menuFormation);
        b.i16(e.play);
        b.i16(e.playPicture);
        b.i16(e.menuVariant);
    });
}

// Inner lists may differ in length, as each has its own count: {{5, 6}, {}} is written as 2, 2, 5,
// 6, 0.
void values(Bytes& b, const std::vector<std::vector<int32_t>>& lists)
{
    b.list(lists, [&](const std::vector<int32_t>& l) { b.list(l, [&](int32_t v) { b.i32(v); }); });
}

void playbook(Bytes& b, const std::vector<Formation>& formations)
{
    b.list(formations, [&](const Formation& f) {
        b.i16(f.kind);
        b.list(f.posts, [&](const Post& p) {
            b.list(p.playCalls, [&](const PlayCall& c) {
                b.list(c.commands, [&](const Command& cmd) {
                    b.list(cmd.args, [&](float a) { b.f32(a); });
                    // The type follows the arguments, so a reader gets the argument count before
                    // it knows the command.
                    b.i16(cmd.type);
                });
                b.i8(c.routeHighlight);
                b.i8(c.playKind);
            });
            b.i16(p.rank);
            b.i16(p.role);
            b.i16(p.gridX);
            b.i16(p.gridZ);
        });
        b.i16(f.side);
    });
}

void player(Bytes& b, const Player& p)
{
    // The names sit in the middle of the byte run: each is written just before the byte whose
    // index equals its constant, and takes up no index itself.
    for (int i = 0; i < PLAYER_BYTES; ++i) {
        if (i == PLAYER_BYTES_BEFORE_FIRST_NAME)
            b.text(p.firstName);
        if (i == PLAYER_BYTES_BEFORE_LAST_NAME)
            b.text(p.lastName);
        b.i8(p.bytes[i]);
    }
}
} // namespace

std::vector<uint8_t> tableFileBytes(const Tables& t, const std::string& file)
{
    Bytes b;
    if (file == "Playbook2_pyarray.bin") {
        menu(b, t.basicMenu);
        values(b, t.difficulty);
    } else if (file == "Menu_pyarray.bin") {
        b.list(t.buttons, [&](const Button& r) {
            b.i16(r.xA);
            b.i16(r.xB);
            b.i16(r.yA);
            b.i16(r.yB);
        });
    } else if (file == "Gameplay_pyarray.bin") {
        b.list(t.stances, [&](int16_t a) { b.i16(a); });
        b.list(t.cameras, [&](const Camera& c) {
            b.f32(c.acceleration);
            b.f32(c.fov);
            // Fixed-size parts such as this go out without a count, unlike the lists.
            for (float v : c.eye)
                b.f32(v);
            b.f32(c.speed);
            for (float v : c.lookAt)
                b.f32(v);
        });
        b.list(t.pathColors, [&](Color c) {
            // Top byte first, then the other three from the lowest up: 0xAABBCCDD is written as AA
            // DD CC BB.
            b.u8(c >> 24);
            b.u8(c);
            b.u8(c >> 8);
            b.u8(c >> 16);
        });
        b.list(t.numbers, [&](const NumberTexels& n) {
            for (float v : n.uv)
                b.f32(v);
        });
    } else if (file == "Schedule_pyarray.bin") {
        b.list(t.matches, [&](const Match& m) {
            b.i8(m.spare1);
            b.u8(m.dateSecond);
            b.u8(m.dateFirst);
            b.text(m.label);
            b.i32(m.homeTeam);
            b.i32(m.awayTeam);
            b.u8(m.extraB);
            b.i8(m.spare2);
            b.u8(m.extraA);
        });
        values(b, t.weeks);
    } else if (file == "Stats_pyarray.bin") {
        // A named empty list lets the conditional below yield a reference in both cases, so no
        // roster is copied.
        static const std::vector<Player> none;
        // No team id or roster count is written, so position alone tells the rosters apart. A team
        // without a roster must still write its zero count, or later teams would move up a place.
        for (const Arrays::Roster& r : Arrays::RostersInFileOrder) {
            const auto team = t.rosters.find(r.team);
            b.list(team == t.rosters.end() ? none : team->second, [&](const Player& p) { player(b, p); });
        }
    } else if (file == "Playbook_pyarray.bin") {
        menu(b, t.fullMenu);
        playbook(b, t.playbook);
    }
    // A name without a branch, such as Res_pyarray.bin, comes back as zero bytes.
    return b.take();
}

std::vector<uint8_t> constantFileBytes(const ConstantFile& file)
{
    Bytes b;
    b.list(file.groups, [&](const ConstantGroup& g) {
        b.text(g.name);
        b.list(g.values, [&](const std::pair<std::string, int32_t>& v) {
            b.text(v.first);
            b.i32(v.second);
        });
    });
    return b.take();
}

bool writeTables(const Tables& tables, const std::string& folder, std::string& error)
{
    // An empty folder stays empty, giving paths relative to the current directory; "out" becomes
    // "out/".
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<std::string> paths;
    for (const char* name : TABLE_FILES)
        paths.push_back(dir + name);
    // Constant files follow the seven tables, so path 8 belongs to constants[1] in the loop below.
    for (const ConstantFile& f : tables.constants)
        paths.push_back(dir + f.name);
    if (!cli::noInputAmong(paths, error))
        return false;
    // All of them or none: a path that cannot take its file leaves the
    // folder's tables as they were.
    std::vector<std::vector<uint8_t>> bytes;
    std::vector<cli::FileBytes> files;
    for (std::size_t i = 0; i < paths.size(); ++i)
        bytes.push_back(i < TABLE_COUNT ? tableFileBytes(tables, TABLE_FILES[i])
                                        : constantFileBytes(tables.constants[i - TABLE_COUNT]));
    // The entries point into bytes, which is complete by now and must outlive the writeFiles call.
    for (std::size_t i = 0; i < paths.size(); ++i)
        files.push_back({paths[i], bytes[i].data(), bytes[i].size()});
    return cli::writeFiles(files, error);
}

} // namespace qbxdata
