#include "Description.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Arrays.h"
#include "CommandLine.h"
#include "QuotedWords.h"
#include "Ratings.h"

namespace qbxdata
{

const char* const PLAYER_FIELDS[PLAYER_BYTES] = {
    "shedRatingB",   "coverageA",    "coverageB",   "passBlock",   "runBlock",      "shedRatingC",  "passing",
    "shedRatingA",   "catching",     "paceA",       "evasionB",    "qbRatingB",     "qbRatingA",    "qbRatingC",
    "defenceRating", "ballSecurity", "cardRatingA", "number",      "wrRatingB",     "kickAccuracy", "kickPower",
    "coverRatingA",  "overall",      "lineRatingB", "rosterOrder", "returnerOrder", "role",         "wrRatingC",
    "lineRatingA",   "skin",         "speed",       "paceB",       "lineRatingC",   "tackling",     "spare3",
    "evasionA",      "coverRatingB",
};

int playerField(const std::string& name)
{
    for (int i = 0; i < PLAYER_BYTES; ++i)
        if (name == PLAYER_FIELDS[i])
            return i;
    return -1;
}

int roleCode(const std::string& name)
{
    static const char* const names[] = {"WR",   "OT",  "OG",   "C",  "TE", "QB", "FB", "TB", "CB", "LE", "RE", "DL",
                                        "LOLB", "MLB", "ROLB", "FS", "SS", "K",  "P",  "KR", "PR", "",   "H"};
    for (int i = 0; i < static_cast<int>(sizeof names / sizeof names[0]); ++i)
        if (names[i][0] && name == names[i])
            return i;
    return -1;
}

bool isUtf8(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (more < 0 || (c >= 0x80 && c < 0xC2) || i + more >= s.size() + (more ? 0 : 1))
            return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

namespace
{
// Fields a player line sets to its overall rating unless it names them.
// Asked for every byte of every player: the names are looked up once.
bool isRating(int field)
{
    static const std::vector<bool> ratings = [] {
        std::vector<bool> r(PLAYER_BYTES, true);
        for (const char* n : {"number", "overall", "rosterOrder", "returnerOrder", "role", "skin", "spare3"})
            r[static_cast<std::size_t>(playerField(n))] = false;
        return r;
    }();
    return field < 0 || field >= PLAYER_BYTES || ratings[static_cast<std::size_t>(field)];
}

typedef cli::Word Token;

enum class Context
{
    None,
    Formation,
    Play,
    Squad,
    Team
};

struct PostDraft
{
    Post post;
    std::vector<Command> defaults;
};

struct PlayDraft
{
    int8_t kind = 0;
    std::vector<int> highlight;
    std::map<int, std::vector<Command>> calls;
};

struct FormationDraft
{
    Formation formation;
    std::vector<PostDraft> posts;
    std::vector<PlayDraft> plays;
};

struct PlayerDraft
{
    Player player;
    bool orderGiven = false;
    //! The fields his line names, which keep their value.
    bool named[PLAYER_BYTES] = {};
};

//! By rating byte, its offset from a player's overall for a role.
using RatingProfile = std::map<int, int>;

//! The player's own spread of a rating, -3 to 3: a hash (FNV-1a) of his
//! names, his number and the rating's byte, the same in every run.
int spreadOf(const Player& p, int byte)
{
    const std::string key =
        p.firstName + " " + p.lastName + " " + std::to_string(p.field("number")) + " " + std::to_string(byte);
    uint32_t h = 2166136261u;
    for (const char c : key)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(h % 7) - 3;
}

// The ratings of a player of a role with a profile: each one his line does
// not name is his overall plus the profile's offset, and, for those his card
// shows, his spread, within 1 to 99; then the card's ratings, but the named
// ones, move a point at a time in turn until their mean, rounded, is his
// overall again.
void applyProfile(PlayerDraft& d, const RatingProfile& profile)
{
    Player& p = d.player;
    const int overall = p.field("overall");
    const std::vector<int> fields = cardFields(p.field("role"));
    std::vector<bool> onCard(PLAYER_BYTES, false);
    for (int field : fields)
        if (byteOfField(field) >= 0)
            onCard[byteOfField(field)] = true;
    for (int b = 0; b < PLAYER_BYTES; ++b) {
        if (d.named[b] || !isRating(b))
            continue;
        const auto offset = profile.find(b);
        const int v = overall + (offset != profile.end() ? offset->second : 0) + (onCard[b] ? spreadOf(p, b) : 0);
        p.bytes[b] = static_cast<int8_t>(std::clamp(v, 1, 99));
    }
    std::vector<int> movable;
    for (int field : fields) {
        const int b = byteOfField(field);
        if (b >= 0 && !d.named[b])
            movable.push_back(b);
    }
    auto mean = [&] {
        std::vector<int> values;
        for (int field : fields)
            values.push_back(p.bytes[byteOfField(field)]);
        return cardOverall(values);
    };
    for (std::size_t turn = 0, stuck = 0; !movable.empty() && stuck < movable.size(); ++turn) {
        const int off = mean() - overall;
        if (off == 0)
            break;
        int8_t& v = p.bytes[movable[turn % movable.size()]];
        const int moved = v + (off > 0 ? -1 : 1);
        if (moved < 1 || moved > 99) {
            ++stuck;
            continue;
        }
        v = static_cast<int8_t>(moved);
        stuck = 0;
    }
}

class Parser
{
public:
    Parser(const std::string& source, Tables& out) : m_source(source), m_out(out) {}

    bool run(const std::string& text, std::string& error);

private:
    bool fault(const std::string& what)
    {
        m_error = m_source + ":" + std::to_string(m_line) + ": " + what;
        return false;
    }

    bool tokenize(const std::string& line);
    bool line();

    bool integer(const std::string& s, long lo, long hi, long& v);
    bool number(const std::string& s, float& v);
    bool numbers(const std::string& s, std::size_t n, float* v);
    bool role(const std::string& s, long& v);
    //! Two whole numbers "A<sep>B"; usage names the form in a fault.
    bool pair(const std::string& s, char sep, long lo, long hi, long& a, long& b, const char* usage);
    //! A record number that must equal the number of records so far.
    bool ordinal(const std::string& s, std::size_t due, const char* what);
    //! Splits "key=value"; false when there is no '='.
    static bool keyValue(const Token& t, std::string& key, std::string& value);
    bool need(std::size_t n, const char* usage);

    bool commands(std::size_t from, std::vector<Command>& out);
    bool menuEntry(std::vector<MenuEntry>& table);
    bool formation();
    bool post();
    bool play();
    bool playCall();
    bool week();
    bool team();
    bool player();
    bool use();
    bool constants();
    bool ratings();
    void finish();

    std::string m_source;
    Tables& m_out;
    std::string m_error;
    int m_line = 0;
    std::vector<Token> m_t;
    Context m_context = Context::None;
    std::vector<FormationDraft> m_formations;
    std::map<std::string, std::vector<PlayerDraft>> m_squads;
    std::map<int, std::vector<PlayerDraft>> m_teams;
    std::vector<PlayerDraft>* m_players = nullptr;
    std::map<int, RatingProfile> m_profiles;
};

bool Parser::tokenize(const std::string& line)
{
    // ';' ends a command and ':' begins a post's commands, wherever they stand.
    return cli::quotedWords(line, m_t, ";:") || fault("a quoted text does not end");
}

bool Parser::integer(const std::string& s, long lo, long hi, long& v)
{
    char* end = nullptr;
    errno = 0;
    const long x = std::strtol(s.c_str(), &end, 0);
    if (s.empty() || *end || errno)
        return fault("\"" + s + "\" is not a whole number");
    if (x < lo || x > hi)
        return fault(s + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    v = x;
    return true;
}

bool Parser::number(const std::string& s, float& v)
{
    char* end = nullptr;
    v = std::strtof(s.c_str(), &end);
    if (s.empty() || *end)
        return fault("\"" + s + "\" is not a number");
    return true;
}

bool Parser::numbers(const std::string& s, std::size_t n, float* v)
{
    std::size_t start = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t comma = s.find(',', start);
        const bool last = k + 1 == n;
        if (last != (comma == std::string::npos))
            return fault("\"" + s + "\" is not " + std::to_string(n) + " numbers separated by commas");
        if (!number(s.substr(start, last ? std::string::npos : comma - start), v[k]))
            return false;
        start = comma + 1;
    }
    return true;
}

bool Parser::role(const std::string& s, long& v)
{
    const int code = roleCode(s);
    if (code >= 0) {
        v = code;
        return true;
    }
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-'))
        return fault("unknown role \"" + s + "\"");
    return integer(s, INT16_MIN, INT16_MAX, v);
}

bool Parser::pair(const std::string& s, char sep, long lo, long hi, long& a, long& b, const char* usage)
{
    const std::size_t at = s.find(sep, 1);
    if (at == std::string::npos)
        return fault(usage);
    return integer(s.substr(0, at), lo, hi, a) && integer(s.substr(at + 1), lo, hi, b);
}

bool Parser::ordinal(const std::string& s, std::size_t due, const char* what)
{
    long n = 0;
    if (!integer(s, 0, INT32_MAX, n))
        return false;
    if (n != static_cast<long>(due))
        return fault(std::string(what) + " " + s + " stands where " + what + " " + std::to_string(due) + " is due");
    return true;
}

bool Parser::keyValue(const Token& t, std::string& key, std::string& value)
{
    const std::size_t eq = t.text.find('=');
    if (t.quoted || eq == std::string::npos)
        return false;
    key = t.text.substr(0, eq);
    value = t.text.substr(eq + 1);
    return true;
}

bool Parser::need(std::size_t n, const char* usage)
{
    return m_t.size() >= n || fault(std::string("usage: ") + usage);
}

bool Parser::commands(std::size_t from, std::vector<Command>& out)
{
    std::size_t i = from;
    while (i < m_t.size()) {
        std::size_t end = i;
        while (end < m_t.size() && m_t[end].text != ";")
            ++end;
        if (end == i)
            return fault("an empty command");
        const std::string& name = m_t[i].text;
        const std::size_t argc = end - i - 1;
        Command c;
        // Bit n of counts set: the command takes n arguments.
        struct Kind
        {
            const char* name;
            int16_t type;
            unsigned counts;
            bool firstIsRole;
        };
        static const Kind kinds[] = {
            {"blitz", 0, 1u, false},  {"block", 1, 1u | 4u, false}, {"zone", 2, 8u, false},
            {"handoff", 8, 4u, true}, {"kicker", 10, 1u, false},    {"man", 11, 1u, false},
            {"pass", 12, 1u, false},  {"run", 14, 4u, false},       {"snap", 15, 1u, false},
            {"wait", 16, 2u, false},  {"punter", 17, 1u, false},    {"target", 18, 2u, true},
        };
        std::size_t firstArg = i + 1;
        const Kind* kind = nullptr;
        for (const Kind& k : kinds)
            if (name == k.name)
                kind = &k;
        if (kind) {
            if (argc >= 32 || !(kind->counts >> argc & 1u))
                return fault("wrong number of arguments for \"" + name + "\"");
            c.type = kind->type;
        } else if (name == "cmd") {
            long type = 0;
            if (argc < 1)
                return fault("usage: cmd TYPE [ARG ...]");
            if (!integer(m_t[i + 1].text, INT16_MIN, INT16_MAX, type))
                return false;
            c.type = static_cast<int16_t>(type);
            ++firstArg;
        } else {
            return fault("unknown command \"" + name + "\"");
        }
        for (std::size_t a = firstArg; a < end; ++a) {
            float v = 0;
            if (kind && kind->firstIsRole && a == firstArg) {
                long r = 0;
                if (!role(m_t[a].text, r))
                    return false;
                v = static_cast<float>(r);
            } else if (!number(m_t[a].text, v)) {
                return false;
            }
            c.args.push_back(v);
        }
        out.push_back(c);
        i = end + 1;
        if (end + 1 == m_t.size() && end < m_t.size())
            return fault("a command list ends with ';'");
    }
    return true;
}

bool Parser::menuEntry(std::vector<MenuEntry>& table)
{
    if (!need(6, "fullmenu|basicmenu FORMATION PLAY MENUFORMATION VARIANT PICTURE"))
        return false;
    long v[5];
    for (int k = 0; k < 5; ++k)
        if (!integer(m_t[k + 1].text, INT16_MIN, INT16_MAX, v[k]))
            return false;
    MenuEntry e;
    e.formation = static_cast<int16_t>(v[0]);
    e.play = static_cast<int16_t>(v[1]);
    e.menuFormation = static_cast<int16_t>(v[2]);
    e.menuVariant = static_cast<int16_t>(v[3]);
    e.playPicture = static_cast<int16_t>(v[4]);
    table.push_back(e);
    return true;
}

bool Parser::formation()
{
    if (!need(3, "formation N offence|defence [kind=K] [\"name\"]"))
        return false;
    if (!ordinal(m_t[1].text, m_formations.size(), "formation"))
        return false;
    FormationDraft d;
    if (m_t[2].text == "offence")
        d.formation.side = 0;
    else if (m_t[2].text == "defence")
        d.formation.side = 1;
    else
        return fault("a formation is \"offence\" or \"defence\"");
    for (std::size_t i = 3; i < m_t.size(); ++i) {
        std::string key, value;
        long kind = 0;
        if (m_t[i].quoted)
            continue; // the formation's name, for the reader only
        if (!keyValue(m_t[i], key, value) || key != "kind")
            return fault("unknown formation setting \"" + m_t[i].text + "\"");
        if (!integer(value, INT16_MIN, INT16_MAX, kind))
            return false;
        d.formation.kind = static_cast<int16_t>(kind);
    }
    m_formations.push_back(d);
    m_context = Context::Formation;
    return true;
}

bool Parser::post()
{
    if (m_context != Context::Formation && m_context != Context::Play)
        return fault("a post stands outside a formation");
    if (!need(2, "post ROLE [rank=R] [grid=X,Z] [: COMMANDS]"))
        return false;
    PostDraft d;
    long v = 0;
    if (!role(m_t[1].text, v))
        return false;
    d.post.role = static_cast<int16_t>(v);
    std::size_t i = 2;
    for (; i < m_t.size() && m_t[i].text != ":"; ++i) {
        std::string key, value;
        if (!keyValue(m_t[i], key, value))
            return fault("unknown post setting \"" + m_t[i].text + "\"");
        if (key == "rank") {
            if (!integer(value, INT16_MIN, INT16_MAX, v))
                return false;
            d.post.rank = static_cast<int16_t>(v);
        } else if (key == "grid") {
            long x = 0, z = 0;
            if (!pair(value, ',', INT16_MIN, INT16_MAX, x, z, "grid=X,Z"))
                return false;
            d.post.gridX = static_cast<int16_t>(x);
            d.post.gridZ = static_cast<int16_t>(z);
        } else {
            return fault("unknown post setting \"" + key + "\"");
        }
    }
    if (i < m_t.size() && !commands(i + 1, d.defaults))
        return false;
    m_formations.back().posts.push_back(d);
    return true;
}

bool Parser::play()
{
    if (m_context != Context::Formation && m_context != Context::Play)
        return fault("a play stands outside a formation");
    if (!need(2, "play N [kind=K] [highlight=POST,...] [\"name\"]"))
        return false;
    FormationDraft& f = m_formations.back();
    if (!ordinal(m_t[1].text, f.plays.size(), "play"))
        return false;
    PlayDraft d;
    for (std::size_t i = 2; i < m_t.size(); ++i) {
        std::string key, value;
        long v = 0;
        if (m_t[i].quoted)
            continue; // the play's name, for the reader only
        if (!keyValue(m_t[i], key, value))
            return fault("unknown play setting \"" + m_t[i].text + "\"");
        if (key == "kind") {
            if (!integer(value, INT8_MIN, INT8_MAX, v))
                return false;
            d.kind = static_cast<int8_t>(v);
        } else if (key == "highlight") {
            std::stringstream list(value);
            std::string item;
            while (std::getline(list, item, ',')) {
                if (!integer(item, 0, INT32_MAX, v))
                    return false;
                d.highlight.push_back(static_cast<int>(v));
            }
        } else {
            return fault("unknown play setting \"" + key + "\"");
        }
    }
    f.plays.push_back(d);
    m_context = Context::Play;
    return true;
}

bool Parser::playCall()
{
    long n = 0;
    if (m_context != Context::Play)
        return fault("a play call stands outside a play");
    if (!integer(m_t[0].text, 0, INT32_MAX, n))
        return false;
    std::vector<Command>& calls = m_formations.back().plays.back().calls[static_cast<int>(n)];
    calls.clear();
    return commands(2, calls);
}

bool Parser::week()
{
    if (!need(3, "week MONTH/DAY WEEKDAY [HOME-AWAY ...]"))
        return false;
    long first = 0, second = 0;
    if (!pair(m_t[1].text, '/', 0, 255, first, second, "a week's date is FIRST/SECOND"))
        return false;
    // The screens' weekday codes: 1 Sunday, 2 Monday ... 7 Saturday.
    static const char* const weekdays[] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    uint8_t weekday = 0;
    for (int d = 0; d < 7; ++d)
        if (m_t[2].text == weekdays[d])
            weekday = static_cast<uint8_t>(d + 1);
    if (!weekday)
        return fault("a week's weekday is sun, mon, tue, wed, thu, fri or sat, not \"" + m_t[2].text + "\"");
    std::vector<int32_t> games;
    for (std::size_t i = 3; i < m_t.size(); ++i) {
        long home = 0, away = 0;
        if (!pair(m_t[i].text, '-', INT32_MIN, INT32_MAX, home, away, "a game is HOME-AWAY"))
            return false;
        Match m;
        m.dateFirst = static_cast<uint8_t>(first);
        m.dateSecond = static_cast<uint8_t>(second);
        m.extraA = weekday;
        m.label = "Week " + std::to_string(m_out.weeks.size() + 1);
        m.homeTeam = static_cast<int32_t>(home);
        m.awayTeam = static_cast<int32_t>(away);
        games.push_back(static_cast<int32_t>(m_out.matches.size()));
        m_out.matches.push_back(m);
    }
    m_out.weeks.push_back(games);
    return true;
}

bool Parser::team()
{
    long n = 0;
    if (!need(2, "team INDEX \"LOCATION\" \"SHORT\"") || !integer(m_t[1].text, 0, Arrays::TEAM_COUNT - 1, n))
        return false;
    if (m_teams.count(static_cast<int>(n)))
        return fault("a second roster for team " + m_t[1].text);
    if (m_t.size() != 4 || !m_t[2].quoted || !m_t[3].quoted)
        return fault("team " + m_t[1].text +
                     " needs its location and short name in quotes: team INDEX \"LOCATION\" "
                     "\"SHORT\"");
    TeamName name{m_t[2].text, m_t[3].text};
    // The location goes into the team table's source and onto the screens as
    // it stands; the short name into file names.
    bool plain = !name.location.empty() && isUtf8(name.location);
    for (const char c : name.location)
        plain = plain && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && c != '\\';
    if (!plain)
        return fault("team " + m_t[1].text + "'s location \"" + name.location +
                     "\" is empty, not UTF-8, or holds a control character or a backslash");
    bool letters = !name.shortName.empty();
    for (const char c : name.shortName)
        letters = letters && c >= 'a' && c <= 'z';
    if (!letters)
        return fault("team " + m_t[1].text + "'s short name \"" + name.shortName +
                     "\" is not lower-case letters a to z");
    for (const auto& other : m_out.teamNames)
        if (other.second.shortName == name.shortName)
            return fault("team " + m_t[1].text + "'s short name \"" + name.shortName + "\" is team " +
                         std::to_string(other.first) + "'s too");
    m_out.teamNames[static_cast<int>(n)] = name;
    m_players = &m_teams[static_cast<int>(n)];
    m_context = Context::Team;
    return true;
}

bool Parser::player()
{
    if (!m_players)
        return fault("a player stands outside a squad or a team");
    if (!need(6, "p ROLE NUMBER FIRST LAST OVERALL [FIELD=VALUE ...]"))
        return false;
    PlayerDraft d;
    long code = 0, number = 0, overall = 0;
    if (!role(m_t[1].text, code) || !integer(m_t[2].text, INT8_MIN, INT8_MAX, number) ||
        !integer(m_t[5].text, INT8_MIN, INT8_MAX, overall))
        return false;
    if (code < INT8_MIN || code > INT8_MAX)
        return fault("a player's role is a byte");
    for (int f = 0; f < PLAYER_BYTES; ++f)
        if (isRating(f))
            d.player.bytes[f] = static_cast<int8_t>(overall);
    d.player.field("role") = static_cast<int8_t>(code);
    d.player.field("number") = static_cast<int8_t>(number);
    d.player.field("overall") = static_cast<int8_t>(overall);
    d.player.firstName = m_t[3].text;
    d.player.lastName = m_t[4].text;
    for (std::size_t i = 6; i < m_t.size(); ++i) {
        std::string key, value;
        long v = 0;
        if (!keyValue(m_t[i], key, value) || playerField(key) < 0)
            return fault("unknown player field \"" + m_t[i].text + "\"");
        if (!integer(value, INT8_MIN, INT8_MAX, v))
            return false;
        d.player.field(key.c_str()) = static_cast<int8_t>(v);
        d.named[playerField(key)] = true;
        if (key == "rosterOrder")
            d.orderGiven = true;
    }
    m_players->push_back(d);
    return true;
}

bool Parser::use()
{
    if (m_context != Context::Team)
        return fault("\"use\" stands outside a team");
    if (!need(3, "use SQUAD COUNT"))
        return false;
    const auto squad = m_squads.find(m_t[1].text);
    long n = 0;
    if (squad == m_squads.end())
        return fault("no squad \"" + m_t[1].text + "\"");
    if (!integer(m_t[2].text, 0, static_cast<long>(squad->second.size()), n))
        return false;
    m_players->insert(m_players->end(), squad->second.begin(), squad->second.begin() + n);
    return true;
}

bool Parser::constants()
{
    if (!need(3, "constants FILE GROUP [NAME=VALUE ...]"))
        return false;
    ConstantFile* file = nullptr;
    for (ConstantFile& f : m_out.constants)
        if (f.name == m_t[1].text)
            file = &f;
    if (!file) {
        m_out.constants.push_back({m_t[1].text, {}});
        file = &m_out.constants.back();
    }
    ConstantGroup* group = nullptr;
    for (ConstantGroup& g : file->groups)
        if (g.name == m_t[2].text)
            group = &g;
    if (!group) {
        file->groups.push_back({m_t[2].text, {}});
        group = &file->groups.back();
    }
    for (std::size_t i = 3; i < m_t.size(); ++i) {
        std::string key, value;
        long v = 0;
        if (!keyValue(m_t[i], key, value) || key.empty())
            return fault("a constant is NAME=VALUE");
        if (!integer(value, INT32_MIN, INT32_MAX, v))
            return false;
        group->values.emplace_back(key, static_cast<int32_t>(v));
    }
    return true;
}

bool Parser::ratings()
{
    if (!need(2, "ratings ROLE[,ROLE...] [FIELD=OFFSET ...]"))
        return false;
    std::vector<long> roles;
    std::string list = m_t[1].text;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        long r = 0;
        if (!role(list.substr(at, comma - at), r))
            return false;
        if (m_profiles.count(static_cast<int>(r)))
            return fault("a second ratings line for role " + list.substr(at, comma - at));
        roles.push_back(r);
        at = comma + 1;
    }
    RatingProfile profile;
    for (std::size_t i = 2; i < m_t.size(); ++i) {
        std::string key, value;
        long v = 0;
        if (!keyValue(m_t[i], key, value) || playerField(key) < 0 || !isRating(playerField(key)))
            return fault("\"" + m_t[i].text + "\" is no rating of a player");
        if (!integer(value, -100, 100, v))
            return false;
        profile[playerField(key)] = static_cast<int>(v);
    }
    for (long r : roles)
        m_profiles[static_cast<int>(r)] = profile;
    return true;
}

bool Parser::line()
{
    const std::string& k = m_t[0].text;
    if (m_t.size() >= 2 && m_t[1].text == ":")
        return playCall();
    if (k != "post" && k != "play" && k != "p" && k != "use") {
        m_context = Context::None;
        m_players = nullptr;
    }
    if (k == "stance") {
        long r = 0, anim = 0;
        if (!need(3, "stance ROLE ANIMATION") || !role(m_t[1].text, r) ||
            !integer(m_t[2].text, INT16_MIN, INT16_MAX, anim))
            return false;
        if (r != static_cast<long>(m_out.stances.size()))
            return fault("the stance of role " + m_t[1].text + " stands where role " +
                         std::to_string(m_out.stances.size()) + " is due");
        m_out.stances.push_back(static_cast<int16_t>(anim));
    } else if (k == "camera") {
        Camera c;
        if (!need(2, "camera N [accel=F] [fov=F] [speed=F] [eye=X,Y,Z] [lookat=X,Y,Z]") ||
            !ordinal(m_t[1].text, m_out.cameras.size(), "camera"))
            return false;
        for (std::size_t i = 2; i < m_t.size(); ++i) {
            std::string key, value;
            bool ok = keyValue(m_t[i], key, value);
            if (ok && key == "accel")
                ok = number(value, c.acceleration);
            else if (ok && key == "fov")
                ok = number(value, c.fov);
            else if (ok && key == "speed")
                ok = number(value, c.speed);
            else if (ok && key == "eye")
                ok = numbers(value, 3, c.eye);
            else if (ok && key == "lookat")
                ok = numbers(value, 3, c.lookAt);
            else
                return fault("unknown camera setting \"" + m_t[i].text + "\"");
            if (!ok)
                return false;
        }
        m_out.cameras.push_back(c);
    } else if (k == "pathcolor") {
        long v = 0;
        if (!need(2, "pathcolor 0xAARRGGBB") || !integer(m_t[1].text, 0, 0xFFFFFFFFL, v))
            return false;
        m_out.pathColors.push_back(static_cast<Color>(v));
    } else if (k == "numbers") {
        NumberTexels n;
        if (!need(5, "numbers U,V U,V U,V U,V"))
            return false;
        for (int c = 0; c < 4; ++c)
            if (!numbers(m_t[c + 1].text, 2, n.uv + 2 * c))
                return false;
        m_out.numbers.push_back(n);
    } else if (k == "button") {
        long v[4];
        if (!need(5, "button XA XB YA YB"))
            return false;
        for (int c = 0; c < 4; ++c)
            if (!integer(m_t[c + 1].text, INT16_MIN, INT16_MAX, v[c]))
                return false;
        m_out.buttons.push_back({static_cast<int16_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<int16_t>(v[2]),
                                 static_cast<int16_t>(v[3])});
    } else if (k == "formation") {
        return formation();
    } else if (k == "post") {
        return post();
    } else if (k == "play") {
        return play();
    } else if (k == "fullmenu") {
        return menuEntry(m_out.fullMenu);
    } else if (k == "basicmenu") {
        return menuEntry(m_out.basicMenu);
    } else if (k == "difficulty") {
        std::vector<int32_t> list;
        for (std::size_t i = 1; i < m_t.size(); ++i) {
            long v = 0;
            if (!integer(m_t[i].text, INT32_MIN, INT32_MAX, v))
                return false;
            list.push_back(static_cast<int32_t>(v));
        }
        m_out.difficulty.push_back(list);
    } else if (k == "week") {
        return week();
    } else if (k == "squad") {
        if (!need(2, "squad NAME"))
            return false;
        if (m_squads.count(m_t[1].text))
            return fault("a second squad \"" + m_t[1].text + "\"");
        m_players = &m_squads[m_t[1].text];
        m_context = Context::Squad;
    } else if (k == "team") {
        return team();
    } else if (k == "p") {
        return player();
    } else if (k == "use") {
        return use();
    } else if (k == "constants") {
        return constants();
    } else if (k == "ratings") {
        return ratings();
    } else {
        return fault("unknown line \"" + k + "\"");
    }
    return true;
}

void Parser::finish()
{
    for (FormationDraft& d : m_formations) {
        for (std::size_t p = 0; p < d.posts.size(); ++p) {
            Post post = d.posts[p].post;
            for (const PlayDraft& play : d.plays) {
                PlayCall call;
                const auto own = play.calls.find(static_cast<int>(p));
                call.commands = own != play.calls.end() ? own->second : d.posts[p].defaults;
                std::reverse(call.commands.begin(), call.commands.end());
                call.playKind = play.kind;
                call.routeHighlight = std::find(play.highlight.begin(), play.highlight.end(), static_cast<int>(p)) !=
                                      play.highlight.end();
                post.playCalls.push_back(call);
            }
            d.formation.posts.push_back(post);
        }
        m_out.playbook.push_back(d.formation);
    }
    for (auto& team : m_teams) {
        std::vector<Player>& roster = m_out.rosters[team.first];
        for (std::size_t i = 0; i < team.second.size(); ++i) {
            PlayerDraft d = team.second[i];
            const auto profile = m_profiles.find(d.player.field("role"));
            if (profile != m_profiles.end())
                applyProfile(d, profile->second);
            Player p = d.player;
            if (!team.second[i].orderGiven)
                p.field("rosterOrder") = static_cast<int8_t>(i);
            roster.push_back(p);
        }
    }
}

bool Parser::run(const std::string& text, std::string& error)
{
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        ++m_line;
        if (!tokenize(raw) || (!m_t.empty() && !line())) {
            error = m_error;
            return false;
        }
    }
    for (const FormationDraft& d : m_formations) {
        for (const PlayDraft& play : d.plays) {
            for (const auto& call : play.calls) {
                if (call.first >= static_cast<int>(d.posts.size())) {
                    m_line = 0;
                    error = m_source + ": formation " + std::to_string(&d - m_formations.data()) + " has no post " +
                            std::to_string(call.first);
                    return false;
                }
            }
        }
    }
    finish();
    return true;
}
} // namespace

bool parseDescription(const std::string& text, const std::string& source, Tables& out, std::string& error)
{
    out = Tables();
    Parser parser(source, out);
    return parser.run(text, error);
}

bool loadDescription(const std::string& path, Tables& out, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseDescription(text.str(), path, out, error);
}

bool describesNothing(const Tables& t)
{
    return t.basicMenu.empty() && t.difficulty.empty() && t.buttons.empty() && t.stances.empty() && t.cameras.empty() &&
           t.pathColors.empty() && t.numbers.empty() && t.matches.empty() && t.weeks.empty() && t.rosters.empty() &&
           t.teamNames.empty() && t.fullMenu.empty() && t.playbook.empty() && t.constants.empty();
}

bool writeFileWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    // A temporary name of its own beside the file, renamed when whole: two
    // runs at once never share one.
    return cli::writeFile(path, bytes.data(), bytes.size(), error);
}

} // namespace qbxdata
