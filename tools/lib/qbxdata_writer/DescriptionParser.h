// The table description's parser (Description.h), shared by its files: the
// frame of the parse and the tables' other lines (Description.cpp), the
// playbook's lines (PlaybookLines.cpp), the squads', teams' and players'
// lines and the ratings (RosterLines.cpp).
#ifndef QBXDATA_DESCRIPTION_PARSER_H_INCLUDED
#define QBXDATA_DESCRIPTION_PARSER_H_INCLUDED

#include <map>
#include <string>
#include <vector>

#include "Description.h"
#include "lib/toolcli/CommandLine.h"
#include "lib/toolcli/QuotedWords.h"

namespace qbxdata
{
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

// The ratings of a player of a role with a profile: each one his line does
// not name is his overall plus the profile's offset, and, for those his card
// shows, his spread, within 1 to 99; then the card's ratings, but the named
// ones, move a point at a time in turn until their mean, rounded, is his
// overall again.
void applyProfile(PlayerDraft& d, const RatingProfile& profile);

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
} // namespace qbxdata

#endif
