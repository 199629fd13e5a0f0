// The squads', teams' and players' lines of the table description
// (DescriptionParser.h), and the ratings a player's role gives him.
#include "DescriptionParser.h"

#include <algorithm>

#include "data/Arrays.h"
#include "Ratings.h"

namespace qbxdata
{
namespace
{
// Fields a player line sets to its overall rating unless it names them.
// Asked for every byte of every player: the names are looked up once.
bool isRating(int field)
{
    // The lambda runs once, on the first call; later calls only read the finished vector. A field
    // missing from this list is treated as a rating, so a new non-rating byte must be added here.
    static const std::vector<bool> ratings = [] {
        std::vector<bool> r(PLAYER_BYTES, true);
        for (const char* n : {"number", "overall", "rosterOrder", "returnerOrder", "role", "skin", "spare3"})
            r[static_cast<std::size_t>(playerField(n))] = false;
        return r;
    }();
    // The range tests come first, so the vector is never read outside PLAYER_BYTES; a number out
    // of range counts as a rating.
    return field < 0 || field >= PLAYER_BYTES || ratings[static_cast<std::size_t>(field)];
}

//! The player's own spread of a rating, -3 to 3: a hash (FNV-1a) of his
//! names, his number and the rating's byte, the same in every run.
int spreadOf(const Player& p, int byte)
{
    const std::string key =
        p.firstName + " " + p.lastName + " " + std::to_string(p.field("number")) + " " + std::to_string(byte);
    uint32_t h = 2166136261u;
    // Going through unsigned char gives bytes above 0x7F the same hash whether char is signed or
    // not, and the uint32_t product wraps modulo 2^32 by definition.
    for (const char c : key)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // The remainder is 0 to 6, so a remainder of 5 gives a spread of 2.
    return static_cast<int>(h % 7) - 3;
}
} // namespace

// Works in two passes: the first gives each unnamed rating a value around the overall, the second
// nudges the card's ratings until cardOverall gives the overall again. Role, number, names and
// overall must be set before, since the card and the spread derive from them.
void applyProfile(PlayerDraft& d, const RatingProfile& profile)
{
    Player& p = d.player;
    const int overall = p.field("overall");
    const std::vector<int> fields = cardFields(p.field("role"));
    std::vector<bool> onCard(PLAYER_BYTES, false);
    // cardFields counts the two names as fields while the bytes do not, so the numbers are
    // converted: field 18 is byte 17, field 23 is byte 21.
    for (int field : fields)
        if (byteOfField(field) >= 0)
            onCard[byteOfField(field)] = true;
    for (int b = 0; b < PLAYER_BYTES; ++b) {
        if (d.named[b] || !isRating(b))
            continue;
        const auto offset = profile.find(b);
        // With an overall of 80, an offset of 5 and a spread of -2 the rating is 83; with an
        // overall of 97 and the same offset and no spread, 102 is clamped to 99.
        const int v = overall + (offset != profile.end() ? offset->second : 0) + (onCard[b] ? spreadOf(p, b) : 0);
        p.bytes[b] = static_cast<int8_t>(std::clamp(v, 1, 99));
    }
    std::vector<int> movable;
    // Ratings named on the player's line stay as written, so only the others may be moved to
    // correct the mean.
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
    // Moves one rating by one point per turn, in rotation, so the correction is spread over the
    // card. If 82, 78, 81 and 84 must give 80, the sum 325 falls by one each turn; 322 still
    // rounds up to 81, and 321 gives 80 after four steps. The loop also ends once a full round
    // finds every movable rating at its limit.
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

bool Parser::team()
{
    long n = 0;
    if (!need(2, "team INDEX \"LOCATION\" \"SHORT\"") || !integer(m_t[1].text, 0, Arrays::TEAM_COUNT - 1, n))
        return false;
    // The entry is created below even if no player follows, so an empty team also blocks a second
    // one with its index.
    if (m_teams.count(static_cast<int>(n)))
        return fault("a second roster for team " + cli::shown(m_t[1].text));
    if (m_t.size() != 4 || !m_t[2].quoted || !m_t[3].quoted)
        return fault("team " + cli::shown(m_t[1].text) +
                     " needs its location and short name in quotes: team INDEX \"LOCATION\" "
                     "\"SHORT\"");
    TeamName name{m_t[2].text, m_t[3].text};
    // The location goes into the team table's source and onto the screens as
    // it stands; the short name into file names.
    bool plain = !name.location.empty() && isUtf8(name.location);
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and fail
    // the control character test.
    for (const char c : name.location)
        plain = plain && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && c != '\\';
    if (!plain)
        return fault("team " + cli::shown(m_t[1].text) + "'s location \"" + cli::shown(name.location) +
                     "\" is empty, not UTF-8, or holds a control character or a backslash");
    bool letters = !name.shortName.empty();
    for (const char c : name.shortName)
        letters = letters && c >= 'a' && c <= 'z';
    if (!letters)
        return fault("team " + cli::shown(m_t[1].text) + "'s short name \"" + cli::shown(name.shortName) +
                     "\" is not lower-case letters a to z");
    for (const auto& other : m_out.teamNames)
        if (other.second.shortName == name.shortName)
            return fault("team " + cli::shown(m_t[1].text) + "'s short name \"" + cli::shown(name.shortName) +
                         "\" is team " + std::to_string(other.first) + "'s too");
    m_out.teamNames[static_cast<int>(n)] = name;
    // From here on the player and use lines append to this team, until another line moves the
    // pointer.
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
    // Ratings start at the overall, and the FIELD=VALUE words are applied last, so they win over
    // this default and over the values given by position.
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
            return fault("unknown player field \"" + cli::shown(m_t[i].text) + "\"");
        if (!integer(value, INT8_MIN, INT8_MAX, v))
            return false;
        d.player.field(key.c_str()) = static_cast<int8_t>(v);
        // This mark keeps applyProfile from changing the value.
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
        return fault("no squad \"" + cli::shown(m_t[1].text) + "\"");
    // The squad's size is the upper limit, which keeps begin() + n inside it; 0 adds nobody.
    if (!integer(m_t[2].text, 0, static_cast<long>(squad->second.size()), n))
        return false;
    m_players->insert(m_players->end(), squad->second.begin(), squad->second.begin() + n);
    return true;
}

bool Parser::ratings()
{
    if (!need(2, "ratings ROLE[,ROLE...] [FIELD=OFFSET ...]"))
        return false;
    std::vector<long> roles;
    std::string list = m_t[1].text;
    // The end itself is included, so the empty piece after a trailing comma still goes to role()
    // instead of being dropped. For "a,b" the pieces start at 0 and 2, and the next start, 4, ends
    // the loop.
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        long r = 0;
        if (!role(list.substr(at, comma - at), r))
            return false;
        if (m_profiles.count(static_cast<int>(r)))
            return fault("a second ratings line for role " + cli::shown(list.substr(at, comma - at)));
        roles.push_back(r);
        at = comma + 1;
    }
    RatingProfile profile;
    for (std::size_t i = 2; i < m_t.size(); ++i) {
        std::string key, value;
        long v = 0;
        if (!keyValue(m_t[i], key, value) || playerField(key) < 0 || !isRating(playerField(key)))
            return fault("\"" + cli::shown(m_t[i].text) + "\" is no rating of a player");
        if (!integer(value, -100, 100, v))
            return false;
        profile[playerField(key)] = static_cast<int>(v);
    }
    // Stored only after every word has passed, so a faulty line leaves no profile behind.
    for (long r : roles)
        m_profiles[static_cast<int>(r)] = profile;
    return true;
}
} // namespace qbxdata
