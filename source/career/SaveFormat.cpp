/*
 * Converts settings, seasons and playoffs to and from little-endian files. Writer appends fields
 * in a fixed order and the reading functions take them back in the same order, so the two sides
 * must change together. Reader remembers the first failure instead of stopping, which lets a
 * parser read on and test once. Competition files pass a size and version test, then field ranges,
 * then the rules that tie fields to each other. Capture and Apply move the same data between the
 * images and the live objects. Settings are treated more leniently: a field out of range takes its
 * default.
 */
#include "SaveFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "match/GameplayManager.h"
#include "Roster.h"
#include "Season.h"
#include "data/Structs.h"
#include "data/TeamStatInfo.h"
#include "vdrByteOrder.h"

using vdr::core::le16;
using vdr::core::le32;
using vdr::core::putLE16;
using vdr::core::putLE32;

namespace SaveFormat
{
namespace
{
// The highest of the 32 team ids; fields that may name no team also accept -1.
constexpr int TEAM_MAX = 31;
constexpr int32_t SIDE_LAST = 1;
constexpr int32_t MAX_SCORE = 9999;
constexpr int32_t MAX_QUARTER = 1000;
// Equals the longest period GameSettings offers, eight minutes.
constexpr int32_t MAX_PERIOD_MS = 480000;
// One hundred hours, 360000000 ms, which still fits a signed 32-bit field.
constexpr int32_t MAX_POSSESSION_MS = 100 * 3600 * 1000;
constexpr int VOLUME_MAX = 100;
} // namespace

// ---------------------------------------------------------------------------
// Field writer and reader

void Writer::U16(uint16_t v)
{
    // Goes through a byte buffer, so the file's byte order does not depend on the host's.
    uint8_t b[2];
    putLE16(b, v);
    m_bytes.insert(m_bytes.end(), b, b + 2);
}

void Writer::U32(uint32_t v)
{
    uint8_t b[4];
    putLE32(b, v);
    m_bytes.insert(m_bytes.end(), b, b + 4);
}

void Writer::I32(int32_t v)
{
    U32(static_cast<uint32_t>(v));
}

void Writer::F32(float v)
{
    // Copies the bit pattern, so the value read back is exactly the one written, with no rounding
    // through text.
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(bits);
}

uint8_t Reader::U8()
{
    // At the end of the data a read records the failure, returns 0 and leaves the position alone.
    // Callers may go on reading, but must ask Ok() before relying on the values.
    if (m_pos + 1 > m_size) {
        Check(false, "end of file");
        return 0;
    }
    return m_data[m_pos++];
}

uint16_t Reader::U16()
{
    // The whole field has to fit: with one byte left nothing is consumed.
    if (m_pos + 2 > m_size) {
        Check(false, "end of file");
        return 0;
    }
    const uint16_t v = le16(m_data + m_pos);
    m_pos += 2;
    return v;
}

uint32_t Reader::U32()
{
    if (m_pos + 4 > m_size) {
        Check(false, "end of file");
        return 0;
    }
    const uint32_t v = le32(m_data + m_pos);
    m_pos += 4;
    return v;
}

int32_t Reader::I32()
{
    return static_cast<int32_t>(U32());
}

float Reader::F32()
{
    const uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

void Reader::Skip(std::size_t n)
{
    // Compares n with what remains rather than adding it to the position, where a huge n could
    // wrap round. The min keeps the subtraction from going below zero.
    if (n > m_size - std::min(m_pos, m_size)) {
        Check(false, "end of file");
        // Moves to the end, so that later field reads fail too instead of picking up bytes from
        // the wrong place.
        m_pos = m_size;
        return;
    }
    m_pos += n;
}

void Reader::Check(bool ok, const char* field)
{
    // The first failure is kept, as the later ones may be just its consequences. A non-empty m_bad
    // is what marks the data as bad, so the field name must not be empty.
    if (!ok && m_bad.empty())
        m_bad = field;
}

bool Reader::Bool(const char* field)
{
    const uint8_t v = U8();
    // A byte of 2 or more is recorded as a failure although the function still returns true.
    Check(v <= 1, field);
    return v != 0;
}

int32_t Reader::I32In(const char* field, int32_t lo, int32_t hi)
{
    const int32_t v = I32();
    // The value is returned even when it is out of range. Code that uses it as an index or a count
    // has to test Ok() first.
    Check(v >= lo && v <= hi, field);
    return v;
}

int8_t Reader::I8In(const char* field, int lo, int hi)
{
    const int8_t v = I8();
    Check(v >= lo && v <= hi, field);
    return v;
}

float Reader::Finite(const char* field)
{
    const float v = F32();
    // Refuses infinities and NaN, which would otherwise spread through later sums.
    Check(std::isfinite(v), field);
    return v;
}

// ---------------------------------------------------------------------------
// Records

namespace
{
//! The whole yards a match record's passer lost to sacks, as the three
//! bytes the record's layout leaves after the roster index hold them in a
//! match's statistics: a 16-bit count, then a zero byte. Elsewhere, and in
//! the files written before, the bytes are 0.
uint16_t SackYardsField(float yards)
{
    const float whole = std::round(yards);
    // Clamped before the cast, because converting a float outside the 16-bit range is undefined.
    // 12.4 gives 12, -3 gives 0 and 70000 gives 65535.
    return static_cast<uint16_t>(whole <= 0 ? 0 : whole >= 65535.0f ? 65535 : whole);
}

void WriteStats(Writer& w, const PlayerStats& s, float sackYards = 0)
{
    // A record takes 40 bytes: four for the index and the sack yards, then three floats and twelve
    // 16-bit counts. ReadStats must follow the same order.
    w.U8(s.rosterIndex);
    w.U16(SackYardsField(sackYards));
    w.U8(0);
    w.F32(s.passingYards);
    w.U16(s.passAttempts);
    w.U16(s.completions);
    w.U16(s.passingTouchdowns);
    w.U16(s.interceptionsThrown);
    w.F32(s.rushingYards);
    w.U16(s.rushingAttempts);
    w.U16(s.rushingTouchdowns);
    w.F32(s.receivingYards);
    w.U16(s.receptions);
    w.U16(s.receivingTouchdowns);
    w.U16(s.tackles);
    w.U16(s.sacks);
    w.U16(s.interceptions);
    w.U16(s.defensiveTouchdowns);
}

//! sackYards: where a match record's sack yards go; null for a
//! competition's record, whose three bytes are passed over.
void ReadStats(Reader& r, PlayerStats& s, float* sackYards = nullptr)
{
    s.rosterIndex = r.U8();
    // The index is either a position in the statistics list or the marker for an unused record.
    r.Check(s.rosterIndex < PlayersStats::PLAYER_COUNT || s.rosterIndex == PlayerStats::NO_PLAYER, "roster index");
    if (sackYards) {
        *sackYards = r.U16();
        // Passes over the byte that WriteStats sets to zero; its value is not examined.
        r.Skip(1);
    } else {
        // Takes as many bytes as the other branch, so the yards that follow are read from the same
        // place either way.
        r.Skip(3);
    }
    s.passingYards = r.Finite("passing yards");
    s.passAttempts = r.U16();
    s.completions = r.U16();
    s.passingTouchdowns = r.U16();
    s.interceptionsThrown = r.U16();
    s.rushingYards = r.Finite("rushing yards");
    s.rushingAttempts = r.U16();
    s.rushingTouchdowns = r.U16();
    s.receivingYards = r.Finite("receiving yards");
    s.receptions = r.U16();
    s.receivingTouchdowns = r.U16();
    s.tackles = r.U16();
    s.sacks = r.U16();
    s.interceptions = r.U16();
    s.defensiveTouchdowns = r.U16();
}

void WriteStatsList(Writer& w, const PlayerStats* stats)
{
    for (int i = 0; i < PlayersStats::PLAYER_COUNT; ++i)
        WriteStats(w, stats[i]);
}

void ReadStatsList(Reader& r, PlayerStats* stats)
{
    for (int i = 0; i < PlayersStats::PLAYER_COUNT; ++i)
        ReadStats(r, stats[i]);
}

// A side's half of a match's statistics: its records, with the yards its
// passers lost to sacks, which the season and the playoff give back to them.
void WriteHalf(Writer& w, const MatchStatsHalf& half)
{
    // The sack yards live beside the player records in the half, in an array with the same index,
    // and are joined to their record here.
    for (int i = 0; i < MatchStatsHalf::PLAYER_COUNT; ++i)
        WriteStats(w, half.players[i], half.sackYards[i]);
    w.I32(half.spare);
    w.I32(half.possessionTime);
}

void ReadHalf(Reader& r, MatchStatsHalf& half)
{
    for (int i = 0; i < MatchStatsHalf::PLAYER_COUNT; ++i)
        ReadStats(r, half.players[i], &half.sackYards[i]);
    half.spare = r.I32();
    half.possessionTime = r.I32In("possession time", 0, MAX_POSSESSION_MS);
}

void WriteGame(Writer& w, const ScheduledGame& g)
{
    // Seven bytes without padding, so the 32 x 17 games of a season take 3808 bytes.
    w.I8(g.home);
    w.I8(g.away);
    w.I8(g.winner);
    w.U8(g.month);
    w.U8(g.day);
    w.U8(g.weekday);
    w.U8(g.extra);
}

void ReadGame(Reader& r, ScheduledGame& g)
{
    g.home = r.I8In("game home team", -1, TEAM_MAX);
    g.away = r.I8In("game away team", -1, TEAM_MAX);
    g.winner = r.I8In("game winner", ScheduledGame::TIE, TEAM_MAX);
    // The date bytes are taken as they come. The later comparison with the schedule tables, or
    // with the rebuilt playoff, decides whether they are right.
    g.month = r.U8();
    g.day = r.U8();
    g.weekday = r.U8();
    g.extra = r.U8();
}

void WritePlayoffBody(Writer& w, const Playoff& p)
{
    // CheckPlayoffNotStarted also uses this output to compare two playoffs, so a field added here
    // becomes part of that test as well.
    w.I8(p.m_userTeam);
    w.I8(p.m_champion);
    w.I32(p.m_round);
    w.Bool(p.m_fromSeason);
    for (const ScheduledGame& g : p.m_games)
        WriteGame(w, g);
    for (int8_t t : p.m_teams)
        w.I8(t);
    for (int8_t s : p.m_seeds)
        w.I8(s);
    WriteStatsList(w, p.m_stats);
}

void ReadPlayoffBody(Reader& r, Playoff& p)
{
    p.m_userTeam = r.I8In("playoff user team", -1, TEAM_MAX);
    p.m_champion = r.I8In("playoff champion", -1, TEAM_MAX);
    // 4 is allowed because it marks a finished playoff. The limit also keeps the replay of the
    // rounds inside its arrays.
    p.m_round = r.I32In("playoff round", 0, Playoff::ROUND_COUNT);
    p.m_fromSeason = r.Bool("playoff from-season flag");
    for (ScheduledGame& g : p.m_games)
        ReadGame(r, g);
    for (int8_t& t : p.m_teams)
        t = r.I8In("playoff slot team", -1, TEAM_MAX);
    for (int8_t& s : p.m_seeds)
        s = r.I8In("playoff seed", -1, Playoff::SLOTS_PER_CONFERENCE - 1);
    ReadStatsList(r, p.m_stats);
}

void WriteTimer(Writer& w, const SingleGame& g)
{
    // The first word is the clock object's type word on the device: no data.
    w.Zeros(4);
    // The zero bytes after the flags pad each group to four bytes; the whole clock takes 28.
    // ReadTimer skips the same counts.
    w.Bool(g.timeoutActive);
    w.Zeros(3);
    w.I32(g.periodLength);
    w.I32(g.gameClock);
    w.Bool(g.clockRunning);
    w.Bool(g.clockEnabled);
    w.Zeros(2);
    w.I32(g.playClock);
    w.Bool(g.playClockRunning);
    w.Zeros(3);
}

void ReadTimer(Reader& r, SingleGame& g)
{
    // Skipped bytes are not compared with zero, so a file may hold other values there.
    r.Skip(4);
    g.timeoutActive = r.Bool("clock time-out flag");
    r.Skip(3);
    g.periodLength = r.I32In("clock period length", 0, MAX_PERIOD_MS);
    g.gameClock = r.I32In("game clock", 0, MAX_PERIOD_MS);
    g.clockRunning = r.Bool("clock running flag");
    g.clockEnabled = r.Bool("clock enabled flag");
    r.Skip(2);
    g.playClock = r.I32In("play clock", 0, Timer::TIMEOUT_MS);
    g.playClockRunning = r.Bool("play clock running flag");
    r.Skip(3);
}

void WriteSingleGame(Writer& w, const SingleGame& g)
{
    WriteTimer(w, g);
    w.I32(g.userTimeouts);
    w.I32(g.cpuTimeouts);
    w.I32(g.quarter);
    w.I32(g.playKind);
    w.I32(g.kickingKind);
    w.I32(g.nextPlayKind);
    w.I32(g.nextOffence);
    w.F32(g.scrimmageLine.X);
    w.F32(g.scrimmageLine.Y);
    w.F32(g.scrimmageLine.Z);
    w.I32(g.down);
    w.F32(g.distance);
    w.F32(g.firstDownZ);
    w.I32(g.scores[0]);
    w.I32(g.scores[1]);
    w.I32(g.userSide);
    w.I32(g.cpuSide);
    w.I32(g.offence);
    w.I32(g.defence);
    w.I32(g.coinTossSide);
    w.I32(g.coinTossChoice);
    w.I32(g.gameMode);
    w.I32(g.difficulty);
    for (const MatchStatsHalf& half : g.stats.halves)
        WriteHalf(w, half);
    w.I32(g.homeTeamId);
    w.I32(g.awayTeamId);
    w.I32(g.stadiumChoice);
    w.Bool(g.matchInProgress);
    w.Bool(g.showUserOffenceTV);
    w.Bool(g.showCpuOffenceTV);
    // The roster order is the one part with a variable length, so its count precedes it and it
    // stands at the very end of the file.
    w.I32(static_cast<int32_t>(g.rosterOrder.size()));
    for (int32_t v : g.rosterOrder)
        w.I32(v);
}

// team: the user team of the file's body, whose roster the order belongs to.
void ReadSingleGame(Reader& r, SingleGame& g, int team)
{
    ReadTimer(r, g);
    g.userTimeouts = r.I32In("user time-outs", 0, 3);
    g.cpuTimeouts = r.I32In("computer time-outs", 0, 3);
    g.quarter = r.I32In("quarter", 0, MAX_QUARTER);
    g.playKind = r.I32In("play kind", -1, GameplayManager::KIND_TRY);
    g.kickingKind = r.I32In("kicking kind", -1, GameplayManager::KICKING_FIELD_GOAL);
    g.nextPlayKind = r.I32In("next play kind", -1, GameplayManager::KIND_TRY);
    g.nextOffence = r.I32In("next offence side", 0, SIDE_LAST);
    g.scrimmageLine.X = r.Finite("scrimmage line x");
    g.scrimmageLine.Y = r.Finite("scrimmage line y");
    g.scrimmageLine.Z = r.Finite("scrimmage line z");
    g.down = r.I32In("down", 1, 4);
    g.distance = r.Finite("distance");
    g.firstDownZ = r.Finite("first-down line");
    g.scores[0] = r.I32In("home score", 0, MAX_SCORE);
    g.scores[1] = r.I32In("away score", 0, MAX_SCORE);
    g.userSide = r.I32In("user side", 0, SIDE_LAST);
    g.cpuSide = r.I32In("computer side", 0, SIDE_LAST);
    g.offence = r.I32In("offence side", 0, SIDE_LAST);
    g.defence = r.I32In("defence side", 0, SIDE_LAST);
    g.coinTossSide = r.I32In("coin-toss side", -1, SIDE_LAST);
    g.coinTossChoice = r.I32In("coin-toss choice", -1, SIDE_LAST);
    g.gameMode = r.I32In("game mode", GameplayManager::MODE_SINGLE, GameplayManager::MODE_PLAYOFF);
    g.difficulty = r.I32In("difficulty", 0, 2);
    // Comes at the same point as in WriteSingleGame, between the difficulty and the team ids.
    for (MatchStatsHalf& half : g.stats.halves)
        ReadHalf(r, half);
    g.homeTeamId = r.I32In("home team", -1, TEAM_MAX);
    g.awayTeamId = r.I32In("away team", -1, TEAM_MAX);
    g.stadiumChoice = r.I32();
    // Accepts -1, an index below STADIUM_COUNT and the STADIUM_RANDOM choice. For a match in
    // progress CheckMatchInProgress later refuses -1.
    r.Check(g.stadiumChoice >= -1 && (g.stadiumChoice < GameplayManager::STADIUM_COUNT ||
                                      g.stadiumChoice == GameplayManager::STADIUM_RANDOM),
            "stadium");
    g.matchInProgress = r.Bool("match-in-progress flag");
    g.showUserOffenceTV = r.Bool("user offence TV flag");
    g.showCpuOffenceTV = r.Bool("computer offence TV flag");
    // No more values than the team's roster holds; the size check of the
    // file then makes sure that they are all there.
    const int32_t n = r.I32In("roster order count", 0, RosterCountOf(team));
    // Has to stop here: a count of -1 converted to an unsigned size would ask resize for an
    // enormous list.
    if (!r.Ok())
        return;
    g.rosterOrder.resize(static_cast<std::size_t>(n));
    for (int32_t& v : g.rosterOrder)
        v = r.I32In("roster priority", INT8_MIN, INT8_MAX);
}

// The file is exactly as long as its layout, the version word first.
bool ReadHead(Reader& r, std::size_t size, std::size_t head)
{
    // The first comparison makes sure that the subtraction in the last one cannot wrap. What is
    // left over must be whole 32-bit roster priorities: three of them add 12 bytes, while 13 extra
    // bytes are refused.
    r.Check(size >= head + SINGLE_GAME_SIZE && size <= MAX_FILE_SIZE && (size - head - SINGLE_GAME_SIZE) % 4 == 0,
            "file size");
    if (!r.Ok())
        return false;
    // Read only once the size is accepted, so a file of the wrong length is reported as such and
    // not by its version.
    r.Check(r.U32() == VERSION, "version word");
    return r.Ok();
}

bool Finish(Reader& r, std::size_t size, std::string& bad)
{
    // Bytes left unread count as a failure. The name of the first failed field then goes to the
    // caller and is empty on success.
    r.Check(r.Position() == size, "file size");
    bad = r.Bad();
    return r.Ok();
}

// ---------------------------------------------------------------------------
// What a competition can hold
//
// Every field in range still leaves files that no play reaches: games that
// name no team, a bracket whose rounds do not follow from each other, a match
// to resume that is not the user's next game. The game's own operations keep
// the rules below; a file that breaks one is damaged.

bool SameGame(const ScheduledGame& a, const ScheduledGame& b)
{
    return a.home == b.home && a.away == b.away && a.winner == b.winner && a.month == b.month && a.day == b.day &&
           a.weekday == b.weekday && a.extra == b.extra;
}

// Record i of a competition's statistics names roster player i below the
// team's roster count and no player above: they are reset so when the
// competition starts, and merging a match leaves the roster index alone.
void CheckRosterIndices(Reader& r, const PlayerStats* stats, int team)
{
    // With a roster of 45, records 0 to 44 must hold their own position and the others NO_PLAYER.
    const int count = RosterCountOf(team);
    for (int i = 0; i < PlayersStats::PLAYER_COUNT; ++i)
        r.Check(stats[i].rosterIndex == (i < count ? i : PlayerStats::NO_PLAYER), "roster index");
}

// A playoff never started, as the match manager and the season hold it
// before their first: every field as constructed.
void CheckPlayoffNotStarted(Reader& r, const Playoff& p)
{
    Writer held;
    Writer fresh;
    // Comparing the written bytes covers each field the file stores without listing them again
    // here.
    WritePlayoffBody(held, p);
    WritePlayoffBody(fresh, Playoff());
    r.Check(held.Bytes() == fresh.Bytes(), "playoff user team");
}

// The slots of a started playoff: twelve different teams, six of each
// conference, the four best seeds of one conference from its four divisions
// and the two others from two; each slot's seed its place in the
// conference; and the statistics of the user's roster.
void CheckPlayoffSlots(Reader& r, const Playoff& p, bool fromSeason)
{
    r.Check(p.m_userTeam >= 0, "playoff user team");
    r.Check(p.m_fromSeason == fromSeason, "playoff from-season flag");
    for (int s = 0; s < Playoff::SLOT_COUNT; ++s) {
        // Slot 9 must have seed 9 % 6 = 3 and a team of conference 9 / 6 = 1.
        r.Check(p.m_seeds[s] == s % Playoff::SLOTS_PER_CONFERENCE, "playoff seed");
        const int team = p.m_teams[s];
        r.Check(team >= 0 && Season::ConferenceOf(team) == s / Playoff::SLOTS_PER_CONFERENCE, "playoff slot team");
        // Looks back at earlier slots only, which is enough to compare each pair once.
        for (int o = 0; o < s; ++o) {
            r.Check(p.m_teams[o] != team, "playoff slot team");
            // Slots 0-3 and 4-5 of a conference each take one team a division.
            const bool sameGroup = o / Playoff::SLOTS_PER_CONFERENCE == s / Playoff::SLOTS_PER_CONFERENCE &&
                                   (o % Playoff::SLOTS_PER_CONFERENCE < 4) == (s % Playoff::SLOTS_PER_CONFERENCE < 4);
            r.Check(!sameGroup || Season::DivisionOf(p.m_teams[o]) != Season::DivisionOf(team), "playoff slot team");
        }
    }
    CheckRosterIndices(r, p.m_stats, p.m_userTeam);
}

// Every game of the bracket, and the champion, as the slots and the winners
// of the rounds played give them.
void CheckPlayoffBracket(Reader& r, const Playoff& p)
{
    // The replay uses the round as a loop limit and the teams as given, so it runs only when the
    // earlier checks have passed.
    if (!r.Ok())
        return;
    // Rebuilds the bracket with the game's own functions instead of restating their rules. It
    // starts from the file's slots and seeds, takes over the winners of finished rounds, and lets
    // AdvanceBracket make the pairings.
    Playoff replay;
    std::copy(p.m_teams, p.m_teams + Playoff::SLOT_COUNT, replay.m_teams);
    std::copy(p.m_seeds, p.m_seeds + Playoff::SLOT_COUNT, replay.m_seeds);
    replay.LayOutFirstRounds();
    for (int round = 0; round < p.m_round; ++round) {
        for (int k = 0; k < Playoff::NbMatchUpByRound[round]; ++k) {
            ScheduledGame& g = replay.Round(round)[k];
            const int8_t winner = p.Round(round)[k].winner;
            // No playoff game ends level.
            r.Check(winner == g.home || winner == g.away, "playoff bracket");
            // Set before AdvanceBracket, which reads the winners of the replayed round.
            g.winner = winner;
        }
        replay.AdvanceBracket();
    }
    // Covers the rounds not yet finished too. With m_round at 2, the two games of that round must
    // have their teams but no winner, and the final must still be blank.
    for (int k = 0; k < Playoff::GAME_COUNT; ++k)
        r.Check(SameGame(p.m_games[k], replay.m_games[k]), "playoff bracket");
    r.Check(p.m_champion == replay.m_champion, "playoff champion");
}

// A match kept in progress is the user's next game of the file's
// competition, unplayed, set up as the match manager sets one up.
void CheckMatchInProgress(Reader& r, const SingleGame& g, int user, const ScheduledGame* next, int32_t mode)
{
    // Without a match in progress the sides, mode and teams are left to their range checks, since
    // nothing will be resumed from them.
    if (!g.matchInProgress)
        return;
    r.Check(next && next->IsValid() && !next->IsPlayed(), "match-in-progress flag");
    // Next may be null, so the comparisons below must not be reached after a failure.
    if (!r.Ok())
        return;
    r.Check(g.gameMode == mode, "game mode");
    r.Check(g.homeTeamId == next->home, "home team");
    r.Check(g.awayTeamId == next->away, "away team");
    // Side 0 is the home side: the user has 0 when the home team is the user's and 1 otherwise.
    r.Check(g.userSide == (g.homeTeamId == user ? 0 : 1), "user side");
    r.Check(g.cpuSide == 1 - g.userSide, "computer side");
    r.Check(g.defence == 1 - g.offence, "defence side");
    r.Check(g.stadiumChoice >= 0, "stadium");
}

// The user's game of the playoff's round, while one is to be played.
const ScheduledGame* NextPlayoffGame(const Playoff& p)
{
    // Null with a champion, and also in round 0 when the user's team waits for round 1. A match
    // marked as in progress is then refused.
    return p.m_champion < 0 ? p.GetPlayerGameThisRound() : nullptr;
}

// A season: the tables' schedule with the results of the weeks played and
// none of the others, no team with more games than weeks played, the
// statistics of the user's roster, and its playoff: not started, a former
// season's, or from week 17 on the one its standings seed.
void CheckSeason(Reader& r, const SeasonImage& s)
{
    r.Check(s.userTeam >= 0, "season user team");
    ScheduledGame tables[Season::TEAM_COUNT][Season::WEEK_COUNT];
    // The tables give the teams and dates a season's games must have, so the file can differ from
    // them only in the winners.
    Season::DefaultSchedule(tables);
    for (int t = 0; t < Season::TEAM_COUNT; ++t) {
        for (int w = 0; w < Season::WEEK_COUNT; ++w) {
            const ScheduledGame& g = s.schedule[t][w];
            ScheduledGame expected = tables[t][w];
            // Copying the winner takes it out of this comparison; it is judged separately below.
            expected.winner = g.winner;
            r.Check(SameGame(g, expected), "schedule");
            // Leaves before g.home and g.away are used as indices; past this point they are known
            // to match the tables.
            if (!r.Ok())
                return;
            // An entry without a game must not carry a result.
            if (!g.IsValid()) {
                r.Check(!g.IsPlayed(), "game winner");
                continue;
            }
            // Weeks count from 0 and s.week is the next to play: at week 5, weeks 0 to 4 need a
            // result and the others must have none.
            if (w < s.week)
                r.Check(g.winner == ScheduledGame::TIE || g.winner == g.home || g.winner == g.away, "game winner");
            else
                r.Check(!g.IsPlayed(), "game winner");
            // Both copies of a game carry its result.
            r.Check(s.schedule[g.home][w].winner == g.winner && s.schedule[g.away][w].winner == g.winner,
                    "game winner");
        }
        const Standing& st = s.standings[t];
        // The sum may be smaller, since a week in which a team has no game adds nothing. It is
        // computed as int, so three large bytes cannot overflow it.
        r.Check(st.wins + st.losses + st.ties <= s.week, "standing games");
    }
    CheckRosterIndices(r, s.stats, s.userTeam);
    if (!r.Ok())
        return;

    const Playoff& p = s.playoff;
    // While weeks remain, the playoff is either untouched or left from a former season, so it is
    // not compared with the present standings.
    if (s.week < Season::WEEK_COUNT) {
        if (p.m_userTeam < 0) {
            CheckPlayoffNotStarted(r, p);
        } else {
            CheckPlayoffSlots(r, p, true);
            CheckPlayoffBracket(r, p);
        }
        // The week is below WEEK_COUNT in this branch, which makes it a valid index into the
        // user's schedule.
        CheckMatchInProgress(r, s.game, s.userTeam, &s.schedule[s.userTeam][s.week], GameplayManager::MODE_SEASON);
        return;
    }
    r.Check(p.m_userTeam == s.userTeam, "playoff user team");
    CheckPlayoffSlots(r, p, true);
    CheckPlayoffBracket(r, p);
    if (!r.Ok())
        return;
    // Seeds the playoff again from the file's standings. The sorted order is not stored, so it
    // must be rebuilt before the draw. With a season the draw uses no random numbers, and the
    // slots can therefore be compared one by one.
    Season seeded;
    std::copy(s.standings, s.standings + Season::TEAM_COUNT, seeded.m_standings);
    seeded.UpdateSortedStanding();
    Playoff drawn;
    drawn.InitPlayoffTeam(&seeded);
    r.Check(std::equal(p.m_teams, p.m_teams + Playoff::SLOT_COUNT, drawn.m_teams), "playoff slot team");
    // A season's playoff match is played in the season's mode.
    CheckMatchInProgress(r, s.game, s.userTeam, NextPlayoffGame(p), GameplayManager::MODE_SEASON);
}

// A stand-alone playoff: started, its user's team drawn into it below the
// two best seeds of its conference.
void CheckStandAlonePlayoff(Reader& r, const PlayoffImage& image)
{
    const Playoff& p = image.playoff;
    CheckPlayoffSlots(r, p, false);
    if (!r.Ok())
        return;
    // DrawStandAlone keeps the user's team out of seeds 0 and 1, so a lower seed is required here.
    // The search result is tested first, because an offset past the last slot would index outside
    // the seeds.
    const int8_t* slot = std::find(p.m_teams, p.m_teams + Playoff::SLOT_COUNT, p.m_userTeam);
    r.Check(slot != p.m_teams + Playoff::SLOT_COUNT && p.m_seeds[slot - p.m_teams] >= 2, "playoff user team");
    CheckPlayoffBracket(r, p);
    CheckMatchInProgress(r, image.game, p.m_userTeam, NextPlayoffGame(p), GameplayManager::MODE_PLAYOFF);
}
} // namespace

int RosterCountOf(int team)
{
    const TeamStatInfo* info = TeamStatInfos::Get(team);
    // Gives 0 for an unknown team or one without a roster, so loops and the roster order limit
    // need no test of their own.
    return info && info->roster && info->rosterCount > 0 ? info->rosterCount : 0;
}

// ---------------------------------------------------------------------------
// Single game

void SingleGame::Capture(const GameplayManager& gm, int team)
{
    timeoutActive = gm.m_timer.m_timeoutActive;
    periodLength = gm.m_timer.m_periodLength;
    gameClock = gm.m_timer.m_gameClock;
    clockRunning = gm.m_timer.m_running;
    clockEnabled = gm.m_timer.m_enabled;
    playClock = gm.m_timer.m_playClock;
    playClockRunning = gm.m_timer.m_playClockRunning;
    userTimeouts = gm.m_userTimeouts;
    cpuTimeouts = gm.m_cpuTimeouts;
    quarter = gm.m_quarter;
    playKind = gm.m_playKind;
    kickingKind = gm.m_kickingKind;
    nextPlayKind = gm.m_nextPlayKind;
    nextOffence = gm.m_nextOffence;
    scrimmageLine = gm.m_scrimmageLine;
    down = gm.m_down;
    distance = gm.m_distance;
    firstDownZ = gm.m_firstDownZ;
    scores[0] = gm.m_sides[0].score;
    scores[1] = gm.m_sides[1].score;
    userSide = gm.m_userSide;
    cpuSide = gm.m_cpuSide;
    offence = gm.m_offence;
    defence = gm.m_defence;
    coinTossSide = gm.m_coinTossSide;
    coinTossChoice = gm.m_coinTossChoice;
    gameMode = gm.m_gameMode;
    difficulty = gm.m_difficulty;
    // Without a statistics object a default one is stored, which keeps the file's layout the same.
    stats = gm.m_pMatchStats ? *gm.m_pMatchStats : MatchStats();
    homeTeamId = gm.m_homeTeamId;
    awayTeamId = gm.m_awayTeamId;
    stadiumChoice = gm.m_stadiumChoice;
    matchInProgress = gm.m_matchInProgress;
    showUserOffenceTV = gm.m_showUserOffenceTV;
    showCpuOffenceTV = gm.m_showCpuOffenceTV;
    rosterOrder.clear();
    // Info needs no null test: when it is null, RosterCountOf gives 0 and the loop does not run.
    const TeamStatInfo* info = TeamStatInfos::Get(team);
    for (int k = 0; k < RosterCountOf(team); ++k)
        rosterOrder.push_back(info->roster[k].rosterOrder);
}

void SingleGame::Apply(GameplayManager& gm, int team) const
{
    // Mirrors Capture field by field; a field added to one belongs in the other, and in the
    // reading and writing of the file.
    gm.m_timer.m_timeoutActive = timeoutActive;
    gm.m_timer.m_periodLength = periodLength;
    gm.m_timer.m_gameClock = gameClock;
    gm.m_timer.m_running = clockRunning;
    gm.m_timer.m_enabled = clockEnabled;
    gm.m_timer.m_playClock = playClock;
    gm.m_timer.m_playClockRunning = playClockRunning;
    gm.m_userTimeouts = userTimeouts;
    gm.m_cpuTimeouts = cpuTimeouts;
    gm.m_quarter = quarter;
    gm.m_playKind = playKind;
    gm.m_kickingKind = kickingKind;
    gm.m_nextPlayKind = nextPlayKind;
    gm.m_nextOffence = nextOffence;
    // This flag is not stored in the file, so it is reset rather than left over from the match
    // played before the load.
    gm.m_passThrown = false;
    gm.m_scrimmageLine = scrimmageLine;
    gm.m_down = down;
    gm.m_distance = distance;
    gm.m_firstDownZ = firstDownZ;
    gm.m_sides[0].score = scores[0];
    gm.m_sides[1].score = scores[1];
    gm.m_userSide = userSide;
    gm.m_cpuSide = cpuSide;
    gm.m_offence = offence;
    gm.m_defence = defence;
    gm.m_coinTossSide = coinTossSide;
    gm.m_coinTossChoice = coinTossChoice;
    gm.m_gameMode = gameMode;
    gm.m_difficulty = difficulty;
    // Copies into the existing object, so pointers to the statistics remain valid. Without an
    // object they are dropped.
    if (gm.m_pMatchStats)
        *gm.m_pMatchStats = stats;
    gm.m_homeTeamId = homeTeamId;
    gm.m_awayTeamId = awayTeamId;
    gm.m_stadiumChoice = stadiumChoice;
    gm.m_matchInProgress = matchInProgress;
    gm.m_showUserOffenceTV = showUserOffenceTV;
    gm.m_showCpuOffenceTV = showCpuOffenceTV;
    // An empty order leaves the depth chart as it is.
    if (!rosterOrder.empty())
        Roster::Reorder(std::vector<int>(rosterOrder.begin(), rosterOrder.end()), team);
}

// ---------------------------------------------------------------------------
// Season image

void SeasonImage::Capture(const Season& season)
{
    // Fills the competition's part only. The match in the game member is not touched here and has
    // to be captured separately.
    std::copy(season.m_stats, season.m_stats + PlayersStats::PLAYER_COUNT, stats);
    std::copy(season.m_standings, season.m_standings + 32, standings);
    for (int t = 0; t < 32; ++t)
        std::copy(season.m_schedule[t], season.m_schedule[t] + 17, schedule[t]);
    userTeam = season.m_userTeam;
    week = season.m_week;
    playoff = season.m_playoff;
}

void SeasonImage::Apply(Season& season) const
{
    std::copy(stats, stats + PlayersStats::PLAYER_COUNT, season.m_stats);
    std::copy(standings, standings + 32, season.m_standings);
    for (int t = 0; t < 32; ++t)
        std::copy(schedule[t], schedule[t] + 17, season.m_schedule[t]);
    season.m_userTeam = userTeam;
    season.m_week = week;
    season.m_playoff = playoff;
    // Must come after the standings are copied: the sorted order is derived from them, is not in
    // the file, and would otherwise reflect the former season.
    season.UpdateSortedStanding();
}

// ---------------------------------------------------------------------------
// Files

std::vector<uint8_t> SettingsFile(const GameSettings& s)
{
    // The fields add up to 52 bytes: the version, four numbers, a padded flag, three volumes,
    // fourteen flags and two zeros. The parser insists on an exact size, so a field added here
    // changes SETTINGS_FILE_SIZE too.
    Writer w;
    w.U32(VERSION);
    w.I32(s.difficulty);
    w.I32(s.quarterLength);
    w.I32(s.favoriteTeam);
    w.I32(s.spare);
    w.Bool(s.soundOn);
    w.Zeros(3);
    w.I32(s.musicVolume);
    w.I32(s.sfxVolume);
    w.I32(s.voiceVolume);
    for (bool shown : s.tutorialStepShown)
        w.Bool(shown);
    w.Bool(s.uiOrientationSet);
    w.Bool(s.rssFeedOn);
    w.Bool(s.vibrationOn);
    w.Zeros(2);
    // Hands the buffer over instead of copying it; the writer ends here anyway.
    return std::move(w.Bytes());
}

bool ParseSettings(const uint8_t* data, std::size_t size, GameSettings& out, std::string& bad, std::string& defaulted)
{
    bad.clear();
    defaulted.clear();
    // With the exact size confirmed, none of the reads below can run past the end, so the reader's
    // own failure state is not consulted.
    if (size != SETTINGS_FILE_SIZE) {
        bad = "file size";
        return false;
    }
    Reader r(data, size);
    if (r.U32() != VERSION) {
        bad = "version word";
        return false;
    }
    const GameSettings defaults;
    // Filled first and copied to out at the end, so a refused file leaves the caller's settings
    // unchanged.
    GameSettings s;
    // Gathers the names of the replaced fields for the caller, for instance "difficulty,
    // musicVolume".
    auto note = [&defaulted](const char* field) {
        if (!defaulted.empty())
            defaulted += ", ";
        defaulted += field;
    };
    auto i32 = [&](const char* field, int32_t lo, int32_t hi, int32_t def) {
        const int32_t v = r.I32();
        // A music volume of 150 is outside 0 to 100, so the default 70 is used and the field is
        // noted. The file as a whole is still accepted.
        if (v >= lo && v <= hi)
            return v;
        note(field);
        return def;
    };
    auto flag = [&](const char* field, bool def) {
        const uint8_t v = r.U8();
        if (v <= 1)
            return v != 0;
        note(field);
        return def;
    };
    s.difficulty = i32("difficulty", 0, 2, defaults.difficulty);
    s.quarterLength =
        i32("quarterLength", GameSettings::QUARTER_2_MIN, GameSettings::QUARTER_8_MIN, defaults.quarterLength);
    s.favoriteTeam = i32("favoriteTeam", 0, TEAM_MAX, defaults.favoriteTeam);
    // Has no range to check against and is kept as read.
    s.spare = r.I32();
    s.soundOn = flag("soundOn", defaults.soundOn);
    r.Skip(3);
    s.musicVolume = i32("musicVolume", 0, VOLUME_MAX, defaults.musicVolume);
    s.sfxVolume = i32("sfxVolume", 0, VOLUME_MAX, defaults.sfxVolume);
    s.voiceVolume = i32("voiceVolume", 0, VOLUME_MAX, defaults.voiceVolume);
    // The steps share one name, so two bad bytes put it in the list twice.
    for (bool& shown : s.tutorialStepShown)
        shown = flag("tutorialStepShown", false);
    s.uiOrientationSet = flag("uiOrientationSet", defaults.uiOrientationSet);
    s.rssFeedOn = flag("rssFeedOn", defaults.rssFeedOn);
    s.vibrationOn = flag("vibrationOn", defaults.vibrationOn);
    out = s;
    return true;
}

std::vector<uint8_t> SeasonFile(const SeasonImage& image)
{
    Writer w;
    w.U32(VERSION);
    WriteStatsList(w, image.stats);
    // Six bytes for each standing, 192 for the 32 teams.
    for (const Standing& s : image.standings) {
        w.I8(s.teamId);
        w.I8(s.wins);
        w.I8(s.losses);
        w.I8(s.ties);
        w.U8(s.conferenceRank);
        w.U8(s.divisionRank);
    }
    for (const auto& row : image.schedule)
        for (const ScheduledGame& g : row)
            WriteGame(w, g);
    w.I8(image.userTeam);
    w.I32(image.week);
    WritePlayoffBody(w, image.playoff);
    // Goes last because its roster order can vary in length; everything before it has a fixed
    // size.
    WriteSingleGame(w, image.game);
    return std::move(w.Bytes());
}

bool ParseSeason(const uint8_t* data, std::size_t size, SeasonImage& out, std::string& bad)
{
    Reader r(data, size);
    if (!ReadHead(r, size, SEASON_HEAD_SIZE)) {
        bad = r.Bad();
        return false;
    }
    // Values go straight into out as they are read, so after a false result it may be partly
    // filled and should not be applied.
    ReadStatsList(r, out.stats);
    for (int i = 0; i < 32; ++i) {
        Standing& s = out.standings[i];
        // The range i to i makes the id equal to its position: entry 7 must name team 7.
        s.teamId = r.I8In("standing team", i, i);
        s.wins = r.I8In("standing wins", 0, INT8_MAX);
        s.losses = r.I8In("standing losses", 0, INT8_MAX);
        s.ties = r.I8In("standing ties", 0, INT8_MAX);
        s.conferenceRank = r.U8();
        // Rank 0 is accepted along with the places from 1 up to the conference size.
        r.Check(s.conferenceRank <= Season::CONFERENCE_SIZE, "conference rank");
        s.divisionRank = r.U8();
        r.Check(s.divisionRank <= Season::DIVISION_SIZE, "division rank");
    }
    for (auto& row : out.schedule)
        for (ScheduledGame& g : row)
            ReadGame(r, g);
    out.userTeam = r.I8In("season user team", -1, TEAM_MAX);
    out.week = r.I32In("week", 0, Season::WEEK_COUNT);
    ReadPlayoffBody(r, out.playoff);
    // The user team has to be read first, as its roster limits the length of the depth chart.
    ReadSingleGame(r, out.game, out.userTeam);
    r.Check(r.Position() == size, "file size");
    // The rules use teams and weeks as array indices, so they are checked only when every field
    // has passed its range.
    if (r.Ok())
        CheckSeason(r, out);
    return Finish(r, size, bad);
}

std::vector<uint8_t> PlayoffFile(const PlayoffImage& image)
{
    Writer w;
    w.U32(VERSION);
    WritePlayoffBody(w, image.playoff);
    WriteSingleGame(w, image.game);
    return std::move(w.Bytes());
}

bool ParsePlayoff(const uint8_t* data, std::size_t size, PlayoffImage& out, std::string& bad)
{
    Reader r(data, size);
    if (!ReadHead(r, size, PLAYOFF_HEAD_SIZE)) {
        bad = r.Bad();
        return false;
    }
    ReadPlayoffBody(r, out.playoff);
    // The playoff's own user team takes the place of the season's as the owner of the roster
    // order.
    ReadSingleGame(r, out.game, out.playoff.m_userTeam);
    r.Check(r.Position() == size, "file size");
    // As with a season, the bracket is examined only after the fields and the length have been
    // accepted.
    if (r.Ok())
        CheckStandAlonePlayoff(r, out);
    return Finish(r, size, bad);
}
} // namespace SaveFormat
