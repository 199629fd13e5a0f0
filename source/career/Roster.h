#ifndef QBX_ROSTER_H_INCLUDED
#define QBX_ROSTER_H_INCLUDED

#include <cstdint>
#include <vector>

class StringManager;

namespace Structs
{
class Player;
}

//! Operations over the team rosters: the depth chart (the players'
//! priorities, lower first), role texts and abbreviations, head-shot file
//! names and a diagnostic print. No state of its own.
class Roster
{
public:
    static constexpr int32_t ROLE_COUNT = 23;

    //! Roster record k of the team takes priority order[k] (as a signed byte);
    //! entries beyond the team's roster count are ignored.
    static void Reorder(std::vector<int> order, int team);
    //! The two players whose priorities are order[i] and order[j] trade them;
    //! nothing when i equals j, an index is outside the list or a priority is
    //! not in the roster.
    static void Swap(std::vector<int> order, int team, int i, int j);
    //! The team's first roster record with the priority, or null.
    static Structs::Player* FindRosterWithPriority(int team, int priority);
    //! Every '-' and ' ' becomes '_', in place; returns the text.
    static char* FixRosterFilename(char* text);
    //! Prints records 0 to last (at most the roster's last) to standard output.
    static void Print(int team, int unused, int last);

    //! String ids of the role texts; -1 for a role without one.
    static int32_t Role2StrId(int role);
    static int32_t Role2StrDescId(int role);
    static int32_t Role2ShortStrId(int role);
    //! The role texts from the string sheets, or null for a role without one.
    static const char* Role2Str(int role);
    static const char* Role2StrDesc(int role);
    static const char* Role2ShortStr(int role);
    //! The role of an abbreviation (case-sensitive, whole text); -1 for none.
    static int Str2Role(const char* text);

    //! The string manager the role texts come from; null: the application's.
    static void SetStringManager(StringManager* strings) { s_pStrings = strings; }

private:
    static StringManager* s_pStrings;
};

#endif
