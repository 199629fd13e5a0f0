#ifndef QBXDATA_DESCRIPTION_H_INCLUDED
#define QBXDATA_DESCRIPTION_H_INCLUDED

#include <cstdint>
#include <map>
#include <string>
#include <vector>

//! The game's design data as the table files hold it, built from a readable
//! text description (see README.md beside this file).
namespace qbxdata
{

struct Command
{
    int16_t type = 0;
    std::vector<float> args;
};

struct PlayCall
{
    //! In the order the file stores them: the reverse of the order carried out.
    std::vector<Command> commands;
    int8_t routeHighlight = 0;
    int8_t playKind = 0;
};

struct Post
{
    std::vector<PlayCall> playCalls;
    int16_t rank = 0;
    int16_t role = 0;
    int16_t gridX = 0;
    int16_t gridZ = 0;
};

struct Formation
{
    int16_t kind = 0;
    std::vector<Post> posts;
    int16_t side = 0;
};

struct MenuEntry
{
    int16_t formation = 0;
    int16_t menuFormation = 0;
    int16_t play = 0;
    int16_t playPicture = 0;
    int16_t menuVariant = 0;
};

struct Camera
{
    float acceleration = 0;
    float fov = 0;
    float eye[3] = {0, 0, 0};
    float speed = 0;
    float lookAt[3] = {0, 0, 0};
};

//! 0xAARRGGBB.
using Color = uint32_t;

struct NumberTexels
{
    //! u and v of the four corners.
    float uv[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

struct Button
{
    int16_t xA = 0;
    int16_t xB = 0;
    int16_t yA = 0;
    int16_t yB = 0;
};

struct Match
{
    int8_t spare1 = 0;
    uint8_t dateSecond = 0;
    uint8_t dateFirst = 0;
    std::string label;
    int32_t homeTeam = 0;
    int32_t awayTeam = 0;
    uint8_t extraB = 0;
    int8_t spare2 = 0;
    //! The day of the week: 1 Sunday, 2 Monday ... 7 Saturday.
    uint8_t extraA = 0;
};

//! The byte fields of a roster record in file order: the first 17 stand
//! before the first name, the next 4 between the names, the last 16 after.
constexpr int PLAYER_BYTES = 37;
constexpr int PLAYER_BYTES_BEFORE_FIRST_NAME = 17;
constexpr int PLAYER_BYTES_BEFORE_LAST_NAME = 21;
extern const char* const PLAYER_FIELDS[PLAYER_BYTES];
//! The index of a byte field by name, or -1.
int playerField(const std::string& name);

struct Player
{
    int8_t bytes[PLAYER_BYTES] = {};
    std::string firstName;
    std::string lastName;

    int8_t& field(const char* name) { return bytes[playerField(name)]; }
    int8_t field(const char* name) const { return bytes[playerField(name)]; }
};

//! The names a team line gives its team. The tables do not hold them: the
//! build writes them into the game's team table (cmake/QbxTeamNames.cmake).
struct TeamName
{
    //! The team's location, shown as it stands (UTF-8).
    std::string location;
    //! Lower-case letters a to z, unique: the key of the team's file names,
    //! shown with its first letter upper-cased.
    std::string shortName;
};

struct ConstantGroup
{
    std::string name;
    std::vector<std::pair<std::string, int32_t>> values;
};

struct ConstantFile
{
    std::string name;
    std::vector<ConstantGroup> groups;
};

struct Tables
{
    // "Playbook2_pyarray.bin"
    std::vector<MenuEntry> basicMenu;
    std::vector<std::vector<int32_t>> difficulty;
    // "Menu_pyarray.bin"
    std::vector<Button> buttons;
    // "Gameplay_pyarray.bin"
    std::vector<int16_t> stances;
    std::vector<Camera> cameras;
    std::vector<Color> pathColors;
    std::vector<NumberTexels> numbers;
    // "Schedule_pyarray.bin"
    std::vector<Match> matches;
    std::vector<std::vector<int32_t>> weeks;
    // "Stats_pyarray.bin": the roster of each team index.
    std::map<int, std::vector<Player>> rosters;
    //! The names of each team line, by team index.
    std::map<int, TeamName> teamNames;
    // "Playbook_pyarray.bin"
    std::vector<MenuEntry> fullMenu;
    std::vector<Formation> playbook;
    // "*_pycst.bin"
    std::vector<ConstantFile> constants;
};

//! True when the tables hold no record and no constant file.
bool describesNothing(const Tables& tables);

//! Role codes by name ("WR" 0 to "H" 22); -1 for an unknown name.
int roleCode(const std::string& name);

//! Parses a description. On a fault, false with "source:line: what" in error.
bool parseDescription(const std::string& text, const std::string& source, Tables& out, std::string& error);
//! The same from a file.
bool loadDescription(const std::string& path, Tables& out, std::string& error);

//! Whether the bytes are UTF-8, as every text the game shows must be.
bool isUtf8(const std::string& s);

//! Writes bytes to path through a temporary file renamed over it, so that a
//! failed run never leaves a half-written file; false with the reason in error.
bool writeFileWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

} // namespace qbxdata

#endif
