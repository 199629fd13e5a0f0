#ifndef QBX_SAVE_FORMAT_H_INCLUDED
#define QBX_SAVE_FORMAT_H_INCLUDED

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GameSettings.h"
#include "match/PlayerStats.h"
#include "Playoff.h"
#include "SeasonRecords.h"
#include "vector3d.h"

class GameplayManager;
class Season;

//! The byte layouts of the three save files, little-endian, field by field,
//! padding written as 0. Parsing works on the whole file in memory, into
//! temporaries, and checks every field, and that the fields together hold a
//! competition the game can reach, before anything is used.
namespace SaveFormat
{
constexpr uint32_t VERSION = 0x04C10009;
constexpr uint32_t SETTINGS_IMAGE_SIZE = 48;
constexpr uint32_t SETTINGS_FILE_SIZE = 4 + SETTINGS_IMAGE_SIZE;
constexpr uint32_t PLAYOFF_BODY_SIZE = 2508;
constexpr uint32_t SINGLE_GAME_SIZE = 4955; //!< without the roster order values
constexpr uint32_t SEASON_HEAD_SIZE = 8917; //!< up to the single-game record
constexpr uint32_t PLAYOFF_HEAD_SIZE = 4 + PLAYOFF_BODY_SIZE;
constexpr uint32_t TIMER_IMAGE_SIZE = 28;
//! No save file is larger: a roster count is a 16-bit number.
constexpr uint32_t MAX_FILE_SIZE = SEASON_HEAD_SIZE + SINGLE_GAME_SIZE + 4 * 32767;

//! Appends little-endian fields.
class Writer
{
public:
    void U8(uint8_t v) { m_bytes.push_back(v); }
    void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void U16(uint16_t v);
    void I32(int32_t v);
    void U32(uint32_t v);
    void F32(float v);
    void Zeros(std::size_t n) { m_bytes.insert(m_bytes.end(), n, 0); }

    std::vector<uint8_t>& Bytes() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

//! Reads little-endian fields from a byte range; a read past its end, or a
//! field that fails its check, records the first bad field's name.
class Reader
{
public:
    Reader(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    uint8_t U8();
    int8_t I8() { return static_cast<int8_t>(U8()); }
    uint16_t U16();
    int32_t I32();
    uint32_t U32();
    float F32();
    void Skip(std::size_t n);
    //! A byte 0 or 1.
    bool Bool(const char* field);
    //! An i32 within [lo, hi].
    int32_t I32In(const char* field, int32_t lo, int32_t hi);
    //! A signed byte within [lo, hi].
    int8_t I8In(const char* field, int lo, int hi);
    //! A finite float.
    float Finite(const char* field);
    //! Records field as bad unless ok.
    void Check(bool ok, const char* field);

    bool Ok() const { return m_bad.empty(); }
    const std::string& Bad() const { return m_bad; }
    std::size_t Position() const { return m_pos; }

private:
    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    std::string m_bad;
};

//! The match manager's fields that resume a match interrupted at a quarter
//! end, and the user team's depth chart.
struct SingleGame
{
    bool timeoutActive = false;
    int32_t periodLength = 0;
    int32_t gameClock = 0;
    bool clockRunning = false;
    bool clockEnabled = true;
    int32_t playClock = 0;
    bool playClockRunning = false;
    int32_t userTimeouts = 0;
    int32_t cpuTimeouts = 0;
    int32_t quarter = 0;
    int32_t playKind = -1;
    int32_t kickingKind = -1;
    int32_t nextPlayKind = 0;
    int32_t nextOffence = 0;
    vdr::core::vector3df scrimmageLine;
    int32_t down = 1;
    float distance = 0;
    float firstDownZ = 0;
    int32_t scores[2] = {0, 0};
    int32_t userSide = 0;
    int32_t cpuSide = 0;
    int32_t offence = 0;
    int32_t defence = 0;
    int32_t coinTossSide = 0;
    int32_t coinTossChoice = 0;
    int32_t gameMode = 0;
    int32_t difficulty = 0;
    MatchStats stats;
    int32_t homeTeamId = -1;
    int32_t awayTeamId = -1;
    int32_t stadiumChoice = -1;
    bool matchInProgress = false;
    bool showUserOffenceTV = false;
    bool showCpuOffenceTV = false;
    //! The depth-chart priority of each roster record of the team, in roster order.
    std::vector<int32_t> rosterOrder;

    //! The manager's fields and the team's current depth chart.
    void Capture(const GameplayManager& gm, int team);
    //! Into the manager (clearing its per-play pass flag) and the team's depth chart.
    void Apply(GameplayManager& gm, int team) const;
};

//! A season file parsed into temporaries.
struct SeasonImage
{
    PlayerStats stats[PlayersStats::PLAYER_COUNT];
    Standing standings[32];
    ScheduledGame schedule[32][17];
    int8_t userTeam = -1;
    int32_t week = 0;
    Playoff playoff;
    SingleGame game;

    void Capture(const Season& season);
    void Apply(Season& season) const;
};

//! A stand-alone playoff file parsed into temporaries.
struct PlayoffImage
{
    Playoff playoff;
    SingleGame game;
};

//! The roster count of a team, 0 outside the league.
int RosterCountOf(int team);

std::vector<uint8_t> SettingsFile(const GameSettings& settings);
std::vector<uint8_t> SeasonFile(const SeasonImage& image);
std::vector<uint8_t> PlayoffFile(const PlayoffImage& image);

//! Parses a settings file: a wrong size or version word fails with that
//! field's name in bad; a field out of range takes its default and is named
//! in defaulted (comma-separated).
bool ParseSettings(const uint8_t* data, std::size_t size, GameSettings& out, std::string& bad, std::string& defaulted);
//! Parses a season or a playoff file; false with the first bad field's name.
//! A season's schedule is weighed against the schedule tables, which must be
//! loaded.
bool ParseSeason(const uint8_t* data, std::size_t size, SeasonImage& out, std::string& bad);
bool ParsePlayoff(const uint8_t* data, std::size_t size, PlayoffImage& out, std::string& bad);
} // namespace SaveFormat

#endif
