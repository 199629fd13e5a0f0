#ifndef QBX_ARRAYS_H_INCLUDED
#define QBX_ARRAYS_H_INCLUDED

#include <cstdint>
#include <new>

#include "Structs.h"
#include "TableReader.h"

class IStreamBase;

//! The design-data tables: one static array of records per table, its size
//! built into the program, read by the table loader from the table files.
namespace Arrays
{

//! Reports that a table of the file holds another number of records than the
//! program's; defined beside the arrays.
void warnCount(const char* table, uint32_t found, uint32_t expected);

//! Reads a table: its count word, then the records. A count other than n is
//! reported; the first min(count, n) records are read, the records past the
//! count are emptied and the records past n are read and dropped, so that the
//! next table of the file starts in its place. False when the file ends or
//! holds an impossible count or length before the table is complete.
template <class R>
bool readTable(TableReader& in, const char* name, R* members, uint32_t n)
{
    uint32_t count = 0;
    if (!in.read(count))
        return false;
    if (count != n)
        warnCount(name, count, n);
    for (uint32_t i = 0; i < count && i < n && in.ok(); ++i)
        members[i].readFields(in);
    for (uint32_t i = count; i < n; ++i) {
        members[i].~R();
        new (&members[i]) R();
    }
    for (uint32_t i = n; i < count && in.ok(); ++i) {
        R dropped;
        dropped.readFields(in);
    }
    return in.ok();
}

//! A table of N records of type R; Name gives the table's NAME.
template <class R, uint32_t N, class Name>
class TableArray
{
public:
    using Record = R;
    static constexpr uint32_t COUNT = N;
    static R members[N];

    //! Reads the table from the stream's position; false when the file ends
    //! or is damaged before the table is complete.
    static bool read(IStreamBase* stream)
    {
        TableReader in(stream);
        return readTable(in, Name::NAME, members, N);
    }

    static void finalize()
    {
        for (R& r : members)
            r.finalize();
    }
};

template <class R, uint32_t N, class Name>
R TableArray<R, N, Name>::members[N];

#define QBX_TABLE_ARRAY(name, record, count)                                                                           \
    class name : public TableArray<Structs::record, count, name>                                                       \
    {                                                                                                                  \
    public:                                                                                                            \
        static constexpr const char* NAME = #name;                                                                     \
    }

// "Playbook2_pyarray.bin"
QBX_TABLE_ARRAY(BasicFormationInfoArray, FormationInfo, 43);
QBX_TABLE_ARRAY(ComputerFormationAllowPerDifficultyLevel, ListFormation, 3);
// "Menu_pyarray.bin"
QBX_TABLE_ARRAY(Bouttons, Boutton, 4);
// "Gameplay_pyarray.bin"
QBX_TABLE_ARRAY(AnimationStances, AnimationStance, 23);
QBX_TABLE_ARRAY(CameraModes, CameraMode, 34);
QBX_TABLE_ARRAY(PathsColor, Color, 4);
QBX_TABLE_ARRAY(PlayerNumbersInfo, NumberTexels, 4);
// "Schedule_pyarray.bin"
QBX_TABLE_ARRAY(ListMatch, Match, 256);
QBX_TABLE_ARRAY(schedule, List, 17);
// "Playbook_pyarray.bin"
QBX_TABLE_ARRAY(FormationInfoArray, FormationInfo, 244);
QBX_TABLE_ARRAY(Playbook, Formation, 38);

// "Stats_pyarray.bin": one roster per team, named by team index.
QBX_TABLE_ARRAY(RosterTeam00, Player, 43);
QBX_TABLE_ARRAY(RosterTeam01, Player, 49);
QBX_TABLE_ARRAY(RosterTeam02, Player, 47);
QBX_TABLE_ARRAY(RosterTeam03, Player, 45);
QBX_TABLE_ARRAY(RosterTeam04, Player, 44);
QBX_TABLE_ARRAY(RosterTeam05, Player, 45);
QBX_TABLE_ARRAY(RosterTeam06, Player, 50);
QBX_TABLE_ARRAY(RosterTeam07, Player, 49);
QBX_TABLE_ARRAY(RosterTeam08, Player, 45);
QBX_TABLE_ARRAY(RosterTeam09, Player, 50);
QBX_TABLE_ARRAY(RosterTeam10, Player, 58);
QBX_TABLE_ARRAY(RosterTeam11, Player, 50);
QBX_TABLE_ARRAY(RosterTeam12, Player, 48);
QBX_TABLE_ARRAY(RosterTeam13, Player, 49);
QBX_TABLE_ARRAY(RosterTeam14, Player, 47);
QBX_TABLE_ARRAY(RosterTeam15, Player, 48);
QBX_TABLE_ARRAY(RosterTeam16, Player, 47);
QBX_TABLE_ARRAY(RosterTeam17, Player, 42);
QBX_TABLE_ARRAY(RosterTeam18, Player, 56);
QBX_TABLE_ARRAY(RosterTeam19, Player, 51);
QBX_TABLE_ARRAY(RosterTeam20, Player, 49);
QBX_TABLE_ARRAY(RosterTeam21, Player, 41);
QBX_TABLE_ARRAY(RosterTeam22, Player, 51);
QBX_TABLE_ARRAY(RosterTeam23, Player, 48);
QBX_TABLE_ARRAY(RosterTeam24, Player, 44);
QBX_TABLE_ARRAY(RosterTeam25, Player, 39);
QBX_TABLE_ARRAY(RosterTeam26, Player, 48);
QBX_TABLE_ARRAY(RosterTeam27, Player, 48);
QBX_TABLE_ARRAY(RosterTeam28, Player, 41);
QBX_TABLE_ARRAY(RosterTeam29, Player, 46);
QBX_TABLE_ARRAY(RosterTeam30, Player, 43);
QBX_TABLE_ARRAY(RosterTeam31, Player, 41);

#undef QBX_TABLE_ARRAY

//! The number of teams, and of rosters.
constexpr int TEAM_COUNT = 32;

//! One roster of "Stats_pyarray.bin".
struct Roster
{
    int16_t team;
    const char* name;
    uint32_t count;
    Structs::Player* members;
    bool (*read)(IStreamBase*);
    void (*finalize)();
};

//! The rosters in the order in which the file holds them.
extern const Roster RostersInFileOrder[TEAM_COUNT];

//! The roster of a team index, or null for an index outside 0 to 31.
const Roster* FindRoster(int team);

} // namespace Arrays

#endif
