#ifndef QBX_TESTS_SAVE_GOLDEN_H_INCLUDED
#define QBX_TESTS_SAVE_GOLDEN_H_INCLUDED

#include <cstdint>
#include <cstring>
#include <vector>

#include "career/Season.h"
#include "data/Arrays.h"
#include "data/Structs.h"
#include "data/TeamStatInfo.h"

//! Save files assembled byte by byte from the layout tables (offsets as
//! numbers), independently of the game's writer.
namespace golden
{
constexpr int TEAM = 3; // a 45-player roster
constexpr int ROSTER = 45;
constexpr std::size_t SEASON_GAME = 8917;
constexpr std::size_t PLAYOFF_GAME = 2512;
constexpr std::size_t SEASON_SIZE = 14052;
constexpr std::size_t PLAYOFF_SIZE = 7647;

struct Bytes
{
    std::vector<uint8_t> b;
    explicit Bytes(std::size_t n) : b(n, 0) {}
    void u8(std::size_t o, int v) { b.at(o) = static_cast<uint8_t>(v); }
    void u16(std::size_t o, int v)
    {
        u8(o, v & 0xFF);
        u8(o + 1, (v >> 8) & 0xFF);
    }
    void i32(std::size_t o, int64_t v)
    {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            u8(o + k, (u >> (8 * k)) & 0xFF);
    }
    void f32(std::size_t o, float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        i32(o, u);
    }
    void game(std::size_t o, int home, int away, int winner, int m = 0, int d = 0, int wd = 0, int x = 0)
    {
        u8(o, home);
        u8(o + 1, away);
        u8(o + 2, winner);
        u8(o + 3, m);
        u8(o + 4, d);
        u8(o + 5, wd);
        u8(o + 6, x);
    }
};

//! The roster priority stored for record k.
inline int Priority(int k)
{
    return k == 10 ? -1 : 44 - k;
}

//! 60 statistics records at o: roster indices below count, a few figures.
inline void Stats(Bytes& f, std::size_t o, int count, int figure)
{
    for (int k = 0; k < 60; ++k)
        f.u8(o + 40 * k, k < count ? k : 255);
    f.f32(o + 40 * 1 + 4, 101.5f);
    f.u16(o + 40 * 1 + 8, 12);
    f.u16(o + 40 * 1 + 10, 7);
    f.f32(o + 40 * 2 + 16, -3.0f);
    f.u16(o + 40 * 2 + 20, 2);
    f.u16(o + 40 * 2 + 32, figure);
    f.u16(o + 40 * 5 + 38, 1);
}

// The playoff of both files: team 3 drawn at seed 3 of the first conference,
// round 0 played (the user's team won its game), round 1 to play.
//   slot  0  1  2  3  4  5 |  6  7  8  9 10 11
//   team  8 12  5  3  9 14 | 16 20 24 28 17 21   (teams 4k to 4k+3: division k)
// Round 0: 3-9 won by 3, 5-14 by 5, 28-17 by 28, 24-21 by 21. Round 1 takes
// the better seed at home: 8-3, 12-5, 16-28, 20-21.
constexpr int PLAYOFF_SLOTS[12] = {8, 12, 5, 3, 9, 14, 16, 20, 24, 28, 17, 21};
constexpr int PLAYOFF_NEXT_HOME = 8; // the user's round-1 game, at seed 0

inline void PlayoffBody(Bytes& f, std::size_t o, bool fromSeason)
{
    f.u8(o + 0, TEAM);
    f.u8(o + 1, -1);
    f.i32(o + 2, 1);
    f.u8(o + 6, fromSeason ? 1 : 0);
    for (int g = 0; g < 11; ++g)
        f.game(o + 7 + 7 * g, -1, -1, -1);
    f.game(o + 7, TEAM, 9, TEAM);
    f.game(o + 14, 5, 14, 5);
    f.game(o + 21, 28, 17, 28);
    f.game(o + 28, 24, 21, 21);
    f.game(o + 35, PLAYOFF_NEXT_HOME, TEAM, -1);
    f.game(o + 42, 12, 5, -1);
    f.game(o + 49, 16, 28, -1);
    f.game(o + 56, 20, 21, -1);
    for (int s = 0; s < 12; ++s) {
        f.u8(o + 84 + s, PLAYOFF_SLOTS[s]);
        f.u8(o + 96 + s, s % 6);
    }
    Stats(f, o + 108, ROSTER, 6);
}

//! A match of the user's team, away at home, in the mode, left in the
//! second quarter.
inline void SingleGame(Bytes& f, std::size_t o, int home, int mode)
{
    f.u8(o + 4, 1);          // time-out flag
    f.i32(o + 8, 300000);    // period length
    f.i32(o + 12, 123456);   // game clock
    f.u8(o + 16, 0);         // running
    f.u8(o + 17, 1);         // enabled
    f.i32(o + 20, 60000);    // play clock
    f.u8(o + 24, 1);         // play clock running
    f.i32(o + 28, 2);        // user time-outs
    f.i32(o + 32, 1);        // computer time-outs
    f.i32(o + 36, 2);        // quarter
    f.i32(o + 40, 0);        // play kind
    f.i32(o + 44, 1);        // kicking kind
    f.i32(o + 48, 1);        // next play kind
    f.i32(o + 52, 1);        // next offence
    f.f32(o + 56, 12.5f);    // line x
    f.f32(o + 60, 0.0f);     // line y
    f.f32(o + 64, -1828.8f); // line z
    f.i32(o + 68, 3);        // down
    f.f32(o + 72, 457.2f);   // distance
    f.f32(o + 76, -1371.6f); // first-down z
    f.i32(o + 80, 17);       // home score
    f.i32(o + 84, 10);       // away score
    f.i32(o + 88, 1);        // user side
    f.i32(o + 92, 0);        // computer side
    f.i32(o + 96, 1);        // offence
    f.i32(o + 100, 0);       // defence
    f.i32(o + 104, 1);       // coin-toss side
    f.i32(o + 108, 0);       // coin-toss choice
    f.i32(o + 112, mode);    // game mode
    f.i32(o + 116, 2);       // difficulty
    Stats(f, o + 120, ROSTER, 3);
    f.i32(o + 120 + 2400, 77);
    f.i32(o + 120 + 2404, 654321);
    Stats(f, o + 120 + 2408, 40, 5);
    f.i32(o + 120 + 2408 + 2404, 123);
    f.i32(o + 4936, home); // home team
    f.i32(o + 4940, TEAM); // away team
    f.i32(o + 4944, 7);    // stadium
    f.u8(o + 4948, 1);     // match in progress
    f.u8(o + 4949, 0);
    f.u8(o + 4950, 1);
    f.i32(o + 4951, ROSTER);
    for (int k = 0; k < ROSTER; ++k)
        f.i32(o + 4955 + 4 * k, Priority(k));
}

inline std::vector<uint8_t> Settings()
{
    Bytes f(52);
    f.i32(0, 0x04C10009);
    f.i32(4, 2);   // difficulty
    f.i32(8, 1);   // quarter length
    f.i32(12, 7);  // favourite team
    f.i32(16, 5);  // spare
    f.u8(20, 0);   // sound off
    f.i32(24, 40); // music
    f.i32(28, 55); // effects
    f.i32(32, 90); // voice
    f.u8(36 + 3, 1);
    f.u8(36 + 10, 1);
    f.u8(47, 1); // orientation set
    f.u8(48, 1); // news feed
    f.u8(49, 0); // vibration off
    return f.b;
}

//! The season's week and the result of its played games: home wins, unless
//! the two ids add up to a multiple of 5, a tie.
constexpr int SEASON_WEEK = 2;
inline int Result(int home, int away)
{
    return (home + away) % 5 == 0 ? -2 : home;
}

//! The season of team 3 after two weeks (it lost the first, won the
//! second), its schedule read from the project's schedule tables, which must
//! be loaded; its playoff is the one of a former season.
inline std::vector<uint8_t> SeasonFile()
{
    Bytes f(SEASON_SIZE);
    f.i32(0, 0x04C10009);
    Stats(f, 4, ROSTER, 9);
    int record[32][3] = {}; // wins, losses, ties
    for (int t = 0; t < 32; ++t)
        for (int w = 0; w < 17; ++w)
            f.game(2596 + 7 * (17 * t + w), -1, -1, -1);
    for (int w = 0; w < 17; ++w) {
        const Structs::List& week = Arrays::schedule::members[w];
        for (uint32_t k = 0; k < week.count; ++k) {
            const Structs::Match& m = Arrays::ListMatch::members[week.values[k]];
            const int h = m.homeTeam, a = m.awayTeam;
            const int winner = w < SEASON_WEEK ? Result(h, a) : -1;
            for (int t : {h, a})
                f.game(2596 + 7 * (17 * t + w), h, a, winner, m.dateFirst, m.dateSecond, m.extraA, m.extraB);
            if (winner == -2) {
                ++record[h][2];
                ++record[a][2];
            } else if (winner >= 0) {
                ++record[winner][0];
                ++record[winner == h ? a : h][1];
            }
        }
    }
    // The ranks: more wins, then fewer losses, then more ties, then the higher id.
    auto before = [&](int a, int b) {
        if (record[a][0] != record[b][0])
            return record[a][0] > record[b][0];
        if (record[a][1] != record[b][1])
            return record[a][1] < record[b][1];
        if (record[a][2] != record[b][2])
            return record[a][2] > record[b][2];
        return a > b;
    };
    for (int i = 0; i < 32; ++i) {
        int conferenceRank = 1;
        int divisionRank = 1;
        for (int j = 0; j < 32; ++j) {
            if (j == i || !before(j, i))
                continue;
            conferenceRank += Season::ConferenceOf(j) == Season::ConferenceOf(i);
            divisionRank += Season::DivisionOf(j) == Season::DivisionOf(i);
        }
        f.u8(2404 + 6 * i, i);
        for (int c = 0; c < 3; ++c)
            f.u8(2404 + 6 * i + 1 + c, record[i][c]);
        f.u8(2404 + 6 * i + 4, conferenceRank);
        f.u8(2404 + 6 * i + 5, divisionRank);
    }
    f.u8(6404, TEAM);
    f.i32(6405, SEASON_WEEK);
    PlayoffBody(f, 6409, true);
    // The user's week-2 game is at team 6.
    SingleGame(f, SEASON_GAME, 6, 1);
    return f.b;
}

inline std::vector<uint8_t> PlayoffFile()
{
    Bytes f(PLAYOFF_SIZE);
    f.i32(0, 0x04C10009);
    PlayoffBody(f, 4, false);
    SingleGame(f, PLAYOFF_GAME, PLAYOFF_NEXT_HOME, 2);
    return f.b;
}
} // namespace golden

#endif
