/*
 * Turns the text description into Tables. parseDescription clears the result and hands the text to
 * a Parser, whose run splits each line into the words of m_t; line then picks a handler by the
 * first word. Simple records go straight into m_out, while formations, squads and teams are kept
 * as drafts that finish turns into records after the last line. m_context and m_players tie a line
 * to the formation, play or squad opened above it. The first fault stores its message and returns
 * false through the callers, which ends the parse.
 */
#include "Description.h"
#include "DescriptionParser.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "lib/toolcli/CommandLine.h"

namespace qbxdata
{
// A name's position is its index in Player::bytes, so moving a name changes which byte field()
// reaches. "number" is at 17, the first after the first name, and "coverRatingA" at 21, the first
// after the last name.
const char* const PLAYER_FIELDS[PLAYER_BYTES] = {
    "shedRatingB",   "coverageA",    "coverageB",   "passBlock",   "runBlock",      "shedRatingC",  "passing",
    "shedRatingA",   "catching",     "paceA",       "evasionB",    "qbRatingB",     "qbRatingA",    "qbRatingC",
    "defenceRating", "ballSecurity", "cardRatingA", "number",      "wrRatingB",     "kickAccuracy", "kickPower",
    "coverRatingA",  "overall",      "lineRatingB", "rosterOrder", "returnerOrder", "role",         "wrRatingC",
    "lineRatingA",   "skin",         "speed",       "paceB",       "lineRatingC",   "tackling",     "spare3",
    "evasionA",      "coverRatingB",
};

// Player::field uses the result as an index without a test, so a name passed there must stand in
// the table; -1 is for callers that look up names from elsewhere.
int playerField(const std::string& name)
{
    for (int i = 0; i < PLAYER_BYTES; ++i)
        if (name == PLAYER_FIELDS[i])
            return i;
    return -1;
}

int roleCode(const std::string& name)
{
    // A name's position is its code, as in "QB" at 5, so the order must not change. The test of
    // the first character below skips an entry without text, so that an empty name gives -1 and
    // not a code.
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
        // The lead byte's top bits give the number of bytes that follow: 0xC3 >> 5 is 6, so one;
        // 0xE2 >> 4 is 14, so two; 0xF0 >> 3 is 30, so three. A continuation byte in the lead's
        // place gives -1.
        const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // 0xC0 and 0xC1 are refused because they could only begin an overlong form of an ASCII
        // character. The length test refuses a sequence cut off by the end of the text; with more
        // at 0 it cannot fail, as i is below the size.
        if (more < 0 || (c >= 0x80 && c < 0xC2) || i + more >= s.size() + (more ? 0 : 1))
            return false;
        // Each following byte must have 10 as its top two bits. For C3 A9, A9 >> 6 is 2, and i
        // then moves on by two.
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

bool Parser::tokenize(const std::string& line)
{
    // ';' ends a command and ':' begins a post's commands, wherever they stand.
    return cli::quotedWords(line, m_t, ";:") || fault("a quoted text does not end");
}

bool Parser::integer(const std::string& s, long lo, long hi, long& v)
{
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would make a
    // good number look bad.
    errno = 0;
    // Base 0 takes the base from the prefix: "0x1F" is hexadecimal, as a path colour needs, and a
    // leading zero means octal, so "010" is 8.
    const long x = std::strtol(s.c_str(), &end, 0);
    // The empty text needs its own test, since strtol reads it as 0 and leaves end at the
    // terminator. v is set only once both this and the range test have passed.
    if (s.empty() || *end || errno)
        return fault("\"" + cli::shown(s) + "\" is not a whole number");
    if (x < lo || x > hi)
        return fault(cli::shown(s) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    v = x;
    return true;
}

bool Parser::number(const std::string& s, float& v)
{
    char* end = nullptr;
    // Unlike integer, this writes v before the test, so after a fault its value means nothing.
    v = std::strtof(s.c_str(), &end);
    if (s.empty() || *end)
        return fault("\"" + cli::shown(s) + "\" is not a number");
    return true;
}

bool Parser::numbers(const std::string& s, std::size_t n, float* v)
{
    std::size_t start = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t comma = s.find(',', start);
        const bool last = k + 1 == n;
        // A comma must follow every number but the last, so too few and too many numbers are both
        // caught. With n at 3, "1,2" fails at k = 1, where no comma is left, and "1,2,3,4" at k =
        // 2, where one still is.
        if (last != (comma == std::string::npos))
            return fault("\"" + cli::shown(s) + "\" is not " + std::to_string(n) + " numbers separated by commas");
        if (!number(s.substr(start, last ? std::string::npos : comma - start), v[k]))
            return false;
        // After the last number comma is npos and this wraps to 0, but the loop ends there and
        // start is not used again.
        start = comma + 1;
    }
    return true;
}

// Takes a role's name or its number, so a code without a name can still be written. The range is
// that of the int16_t fields which hold roles.
bool Parser::role(const std::string& s, long& v)
{
    const int code = roleCode(s);
    if (code >= 0) {
        v = code;
        return true;
    }
    // Only a text that begins like a number goes on to integer, so a misspelt name is reported as
    // an unknown role and not as a bad number.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-'))
        return fault("unknown role \"" + cli::shown(s) + "\"");
    return integer(s, INT16_MIN, INT16_MAX, v);
}

bool Parser::pair(const std::string& s, char sep, long lo, long hi, long& a, long& b, const char* usage)
{
    // The search starts at the second character so that a minus sign in front is not taken for the
    // separator: "-1-5" splits into -1 and 5, and "3--1" into 3 and -1.
    const std::size_t at = s.find(sep, 1);
    if (at == std::string::npos)
        return fault(usage);
    return integer(s.substr(0, at), lo, hi, a) && integer(s.substr(at + 1), lo, hi, b);
}

// The number is a check and is not stored: a record's place in its table is its number, so the
// third camera must be written as camera 2.
bool Parser::ordinal(const std::string& s, std::size_t due, const char* what)
{
    long n = 0;
    if (!integer(s, 0, INT32_MAX, n))
        return false;
    if (n != static_cast<long>(due))
        return fault(std::string(what) + " " + cli::shown(s) + " stands where " + what + " " + std::to_string(due) +
                     " is due");
    return true;
}

bool Parser::keyValue(const Token& t, std::string& key, std::string& value)
{
    const std::size_t eq = t.text.find('=');
    // A quoted word is not taken as a setting, so a name in quotes may contain '='. The split is
    // at the first '=', and later ones stay in the value.
    if (t.quoted || eq == std::string::npos)
        return false;
    key = t.text.substr(0, eq);
    value = t.text.substr(eq + 1);
    return true;
}

// n counts the line's own first word as well, so need(3) asks for two words after it.
bool Parser::need(std::size_t n, const char* usage)
{
    return m_t.size() >= n || fault(std::string("usage: ") + usage);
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
    // 0 stands for no match, which is why the codes start at 1.
    uint8_t weekday = 0;
    for (int d = 0; d < 7; ++d)
        if (m_t[2].text == weekdays[d])
            weekday = static_cast<uint8_t>(d + 1);
    if (!weekday)
        return fault("a week's weekday is sun, mon, tue, wed, thu, fri or sat, not \"" + cli::shown(m_t[2].text) +
                     "\"");
    std::vector<int32_t> games;
    for (std::size_t i = 3; i < m_t.size(); ++i) {
        long home = 0, away = 0;
        if (!pair(m_t[i].text, '-', INT32_MIN, INT32_MAX, home, away, "a game is HOME-AWAY"))
            return false;
        Match m;
        m.dateFirst = static_cast<uint8_t>(first);
        m.dateSecond = static_cast<uint8_t>(second);
        m.extraA = weekday;
        // The week is added to weeks only after this loop, so all games of one line get the same
        // label.
        m.label = "Week " + std::to_string(m_out.weeks.size() + 1);
        m.homeTeam = static_cast<int32_t>(home);
        m.awayTeam = static_cast<int32_t>(away);
        // The index is taken before the match is added, so it is that match's own place in
        // matches. The list of a week holds such indices, not the matches themselves.
        games.push_back(static_cast<int32_t>(m_out.matches.size()));
        m_out.matches.push_back(m);
    }
    // A week without games is stored as an empty list and still counts in the numbering of later
    // weeks.
    m_out.weeks.push_back(games);
    return true;
}

// Lines that name the same file and group add to one group, in the order of the text; a new name
// creates its file or group. A constant named twice is kept twice.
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
        // The pointer is taken after push_back, which may move the elements. It stays good because
        // m_out.constants does not grow again in this call; the same holds for group below.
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

bool Parser::line()
{
    const std::string& k = m_t[0].text;
    // A play call begins with a post's number instead of a keyword, so it is known by the ':' in
    // second place and must be tested before the keywords.
    if (m_t.size() >= 2 && m_t[1].text == ":")
        return playCall();
    // These lines belong to the formation, squad or team above them. Any other line closes it, so
    // that a post or player after, say, a camera line is not added to it by mistake.
    if (k != "post" && k != "play" && k != "p" && k != "use") {
        m_context = Context::None;
        m_players = nullptr;
    }
    if (k == "stance") {
        long r = 0, anim = 0;
        if (!need(3, "stance ROLE ANIMATION") || !role(m_t[1].text, r) ||
            !integer(m_t[2].text, INT16_MIN, INT16_MAX, anim))
            return false;
        // Stances are found by role code, so the lines must come in code order: the first is for
        // WR, the second for OT.
        if (r != static_cast<long>(m_out.stances.size()))
            return fault("the stance of role " + cli::shown(m_t[1].text) + " stands where role " +
                         std::to_string(m_out.stances.size()) + " is due");
        m_out.stances.push_back(static_cast<int16_t>(anim));
    } else if (k == "camera") {
        Camera c;
        if (!need(2, "camera N [accel=F] [fov=F] [speed=F] [eye=X,Y,Z] [lookat=X,Y,Z]") ||
            !ordinal(m_t[1].text, m_out.cameras.size(), "camera"))
            return false;
        for (std::size_t i = 2; i < m_t.size(); ++i) {
            std::string key, value;
            // ok first tells whether the word is KEY=VALUE, then whether the value could be read.
            // A word that is no setting, or has an unknown key, reaches the final else. Settings
            // not named stay 0.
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
                return fault("unknown camera setting \"" + cli::shown(m_t[i].text) + "\"");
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
        // Corner c fills uv[2c] and uv[2c + 1], so the fourth word goes to 6 and 7.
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
            return fault("a second squad \"" + cli::shown(m_t[1].text) + "\"");
        // A map does not move its elements when others are added, so m_players stays good while
        // later squads are created.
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
        return fault("unknown line \"" + cli::shown(k) + "\"");
    }
    return true;
}

// Joins the drafts once all lines are read, so a post may follow the plays that use it and a
// rating profile may follow the players it applies to.
void Parser::finish()
{
    for (FormationDraft& d : m_formations) {
        for (std::size_t p = 0; p < d.posts.size(); ++p) {
            Post post = d.posts[p].post;
            for (const PlayDraft& play : d.plays) {
                PlayCall call;
                const auto own = play.calls.find(static_cast<int>(p));
                // A call written for the post replaces its default commands entirely, even when
                // that call is empty.
                call.commands = own != play.calls.end() ? own->second : d.posts[p].defaults;
                // The description lists commands in the order they are carried out and the file
                // wants the reverse: "snap ; wait 2" is stored as wait, snap.
                std::reverse(call.commands.begin(), call.commands.end());
                call.playKind = play.kind;
                call.routeHighlight = std::find(play.highlight.begin(), play.highlight.end(), static_cast<int>(p)) !=
                                      play.highlight.end();
                // Every post gets one call per play, in play order, so the index in playCalls is
                // the play's number.
                post.playCalls.push_back(call);
            }
            d.formation.posts.push_back(post);
        }
        m_out.playbook.push_back(d.formation);
    }
    for (auto& team : m_teams) {
        std::vector<Player>& roster = m_out.rosters[team.first];
        for (std::size_t i = 0; i < team.second.size(); ++i) {
            // The ratings are applied to a copy, and only when the player's role has a profile.
            PlayerDraft d = team.second[i];
            const auto profile = m_profiles.find(d.player.field("role"));
            if (profile != m_profiles.end())
                applyProfile(d, profile->second);
            Player p = d.player;
            // Without an order of his own, a player takes his place in the team's list, counted
            // from 0.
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
        // A line without words is skipped but still counted, so m_line matches the text's own
        // lines, from 1.
        if (!tokenize(raw) || (!m_t.empty() && !line())) {
            error = m_error;
            return false;
        }
    }
    // A play call's post number can be checked only now, as posts may be added after the call. The
    // message names the formation because no single line is being read any more.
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

bool parseDescription(const std::string& text, const std::string& source, Tables& out, std::string& error)
{
    // Clearing first keeps a second parse from adding to the records of an earlier one. After a
    // fault, out may hold the records read before it.
    out = Tables();
    Parser parser(source, out);
    return parser.run(text, error);
}

bool loadDescription(const std::string& path, Tables& out, std::string& error)
{
    std::string text;
    // A file that cannot be read leaves out as it was, because it is cleared only in
    // parseDescription.
    if (!cli::readInput(path, text, error))
        return false;
    return parseDescription(text, path, out, error);
}

// A description with only squads or rating profiles counts as nothing, since those reach the
// tables only through a team.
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
