/*
 * Checks that the game's table loader brings the binary files into its fixed-size arrays unchanged
 * and copes with files that are missing, cut, too long or false in their counts. Most tests write
 * a set of files to the fixture's folder, run a loader through its start-up and deferred phases,
 * and compare the global arrays with the model that produced the files. Others build the bytes by
 * hand, so that an error shared by writer and reader shows. The arrays are global and outlive a
 * loader object, and destroying the loader empties them, so the order of creating, loading and
 * destroying matters throughout.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "DataTables.h"
#include "app/FileSystemSDL.h"
#include "data/PyDataArrays.h"

// Under AddressSanitizer an allocation above 256 MB fails the suite: the
// loader must bound every count by the bytes of the file, whatever it claims.
extern "C" const char* __asan_default_options()
{
    // The AddressSanitizer runtime looks this function up by its C name at start-up, hence the C
    // linkage. In a build without the sanitizer nothing calls it.
    return "alloc_dealloc_mismatch=0:detect_leaks=1:max_allocation_size_mb=256";
}

namespace
{
using datatest::Bytes;
using datatest::committedTables;
using datatest::DataFolder;

// The byte fields of a roster record in the order the file holds them.
int8_t Structs::Player::*const PLAYER_BYTES_IN_FILE_ORDER[qbxdata::PLAYER_BYTES] = {
    &Structs::Player::shedRatingB,  &Structs::Player::coverageA,     &Structs::Player::coverageB,
    &Structs::Player::passBlock,    &Structs::Player::runBlock,      &Structs::Player::shedRatingC,
    &Structs::Player::passing,      &Structs::Player::shedRatingA,   &Structs::Player::catching,
    &Structs::Player::paceA,        &Structs::Player::evasionB,      &Structs::Player::qbRatingB,
    &Structs::Player::qbRatingA,    &Structs::Player::qbRatingC,     &Structs::Player::defenceRating,
    &Structs::Player::ballSecurity, &Structs::Player::cardRatingA,   &Structs::Player::number,
    &Structs::Player::wrRatingB,    &Structs::Player::kickAccuracy,  &Structs::Player::kickPower,
    &Structs::Player::coverRatingA, &Structs::Player::overall,       &Structs::Player::lineRatingB,
    &Structs::Player::rosterOrder,  &Structs::Player::returnerOrder, &Structs::Player::role,
    &Structs::Player::wrRatingC,    &Structs::Player::lineRatingA,   &Structs::Player::skin,
    &Structs::Player::speed,        &Structs::Player::paceB,         &Structs::Player::lineRatingC,
    &Structs::Player::tackling,     &Structs::Player::spare3,        &Structs::Player::evasionA,
    &Structs::Player::coverRatingB,
};

// What constructing a loader prints, in this order. \"Res_pyarray.bin\" has no line here although
// it takes a frame of the queue later on.
const char* const REGISTERING = "[PyData Arrays] : Registering \"Playbook2_pyarray.bin\"\n"
                                "[PyData Arrays] : Registering \"Menu_pyarray.bin\"\n"
                                "[PyData Arrays] : Registering \"Gameplay_pyarray.bin\"\n"
                                "[PyData Arrays] : Registering \"Schedule_pyarray.bin\"\n"
                                "[PyData Arrays] : Registering \"Stats_pyarray.bin\"\n"
                                "[PyData Arrays] : Registering \"Playbook_pyarray.bin\"\n";

// The line printed when a file's turn comes and it can be opened; compared whole, newline
// included.
std::string loadingLine(const char* file)
{
    return std::string("[PyData Arrays] : Loading \"") + file + "\"\n";
}

// Serves both menus, which share one record type. A failed ASSERT leaves this helper and not the
// test that called it.
void expectMenuEqual(const std::vector<qbxdata::MenuEntry>& model, const Structs::FormationInfo* loaded, uint32_t n)
{
    // Must come first: the loop indexes both sides with the same i and would run past the shorter
    // one.
    ASSERT_EQ(model.size(), n);
    for (uint32_t i = 0; i < n; ++i) {
        EXPECT_EQ(loaded[i].formation, model[i].formation) << i;
        EXPECT_EQ(loaded[i].menuFormation, model[i].menuFormation) << i;
        EXPECT_EQ(loaded[i].play, model[i].play) << i;
        EXPECT_EQ(loaded[i].playPicture, model[i].playPicture) << i;
        EXPECT_EQ(loaded[i].menuVariant, model[i].menuVariant) << i;
    }
}

// Works for any list with a count and values. An empty list may have a null pointer, as the loop
// then reads nothing.
template <class L>
void expectValuesEqual(const std::vector<int32_t>& model, const L& loaded)
{
    ASSERT_EQ(loaded.count, model.size());
    for (uint32_t k = 0; k < loaded.count; ++k)
        EXPECT_EQ(loaded.values[k], model[k]);
}

// The four start-up files against the description.
void expectStartUpTables(const qbxdata::Tables& m)
{
    expectMenuEqual(m.basicMenu, Arrays::BasicFormationInfoArray::members, Arrays::BasicFormationInfoArray::COUNT);
    ASSERT_EQ(m.difficulty.size(), 3u);
    for (int l = 0; l < 3; ++l)
        expectValuesEqual(m.difficulty[l], Arrays::ComputerFormationAllowPerDifficultyLevel::members[l]);

    ASSERT_EQ(m.buttons.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const Structs::Boutton& b = Arrays::Bouttons::members[i];
        EXPECT_EQ(b.xA, m.buttons[i].xA);
        EXPECT_EQ(b.xB, m.buttons[i].xB);
        EXPECT_EQ(b.yA, m.buttons[i].yA);
        EXPECT_EQ(b.yB, m.buttons[i].yB);
    }

    ASSERT_EQ(m.stances.size(), 23u);
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(Arrays::AnimationStances::members[i].animation, m.stances[i]);
    ASSERT_EQ(m.cameras.size(), 34u);
    for (int i = 0; i < 34; ++i) {
        const Structs::CameraMode& c = Arrays::CameraModes::members[i];
        EXPECT_EQ(c.acceleration, m.cameras[i].acceleration);
        EXPECT_EQ(c.fov, m.cameras[i].fov);
        EXPECT_EQ(c.speed, m.cameras[i].speed);
        // Laid out flat, eye at 0 to 2 and lookAt at 3 to 5, to match the model's two arrays of
        // three.
        const float loaded[6] = {c.eye.x, c.eye.y, c.eye.z, c.lookAt.x, c.lookAt.y, c.lookAt.z};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(loaded[k], m.cameras[i].eye[k]) << i;
            EXPECT_EQ(loaded[3 + k], m.cameras[i].lookAt[k]) << i;
        }
    }
    ASSERT_EQ(m.pathColors.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const Structs::Color& c = Arrays::PathsColor::members[i];
        // Packs the four bytes as alpha, red, green, blue: FF, FF, D7, 00 give 0xFFFFD700. Without
        // the casts an alpha of 0xFF shifted by 24 would overflow a signed int.
        EXPECT_EQ(uint32_t(c.alpha) << 24 | uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue, m.pathColors[i]);
    }
    ASSERT_EQ(m.numbers.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const Structs::NumberTexels& n = Arrays::PlayerNumbersInfo::members[i];
        const Structs::Texel* corners[4] = {&n.corner1, &n.corner2, &n.corner3, &n.corner4};
        for (int c = 0; c < 4; ++c) {
            // The model holds u and v in turn, so corner 4 (c = 3) is uv[6] and uv[7].
            EXPECT_EQ(corners[c]->u, m.numbers[i].uv[2 * c]);
            EXPECT_EQ(corners[c]->v, m.numbers[i].uv[2 * c + 1]);
        }
    }

    ASSERT_EQ(m.matches.size(), 256u);
    for (uint32_t i = 0; i < 256; ++i) {
        const Structs::Match& g = Arrays::ListMatch::members[i];
        EXPECT_EQ(g.dateFirst, m.matches[i].dateFirst);
        EXPECT_EQ(g.dateSecond, m.matches[i].dateSecond);
        // Built from pointer and length, so a wrong length fails even where the characters agree
        // up to a terminator.
        EXPECT_EQ(std::string(g.label, g.labelLength), m.matches[i].label);
        EXPECT_EQ(g.homeTeam, m.matches[i].homeTeam);
        EXPECT_EQ(g.awayTeam, m.matches[i].awayTeam);
    }
    ASSERT_EQ(m.weeks.size(), 17u);
    for (int w = 0; w < 17; ++w)
        expectValuesEqual(m.weeks[w], Arrays::schedule::members[w]);
}

// The two deferred files against the description.
void expectDeferredTables(const qbxdata::Tables& m)
{
    expectMenuEqual(m.fullMenu, Arrays::FormationInfoArray::members, Arrays::FormationInfoArray::COUNT);
    ASSERT_EQ(m.playbook.size(), 38u);
    for (uint32_t f = 0; f < 38; ++f) {
        const Structs::Formation& lf = Arrays::Playbook::members[f];
        const qbxdata::Formation& mf = m.playbook[f];
        EXPECT_EQ(lf.kind, mf.kind);
        EXPECT_EQ(lf.side, mf.side);
        // The loaded count is a plain number beside a pointer, so trusting it before this
        // comparison could read beyond the model's posts.
        ASSERT_EQ(lf.postCount, mf.posts.size());
        for (uint32_t p = 0; p < lf.postCount; ++p) {
            const Structs::PlayerPost& lp = lf.posts[p];
            const qbxdata::Post& mp = mf.posts[p];
            EXPECT_EQ(lp.rank, mp.rank);
            EXPECT_EQ(lp.role, mp.role);
            EXPECT_EQ(lp.gridX, mp.gridX);
            EXPECT_EQ(lp.gridZ, mp.gridZ);
            ASSERT_EQ(lp.playCallCount, mp.playCalls.size());
            for (uint32_t c = 0; c < lp.playCallCount; ++c) {
                const Structs::PlayCall& lc = lp.playCalls[c];
                EXPECT_EQ(lc.routeHighlight, mp.playCalls[c].routeHighlight);
                EXPECT_EQ(lc.playKind, mp.playCalls[c].playKind);
                ASSERT_EQ(lc.commandCount, mp.playCalls[c].commands.size());
                for (uint32_t k = 0; k < lc.commandCount; ++k) {
                    EXPECT_EQ(lc.commands[k].type, mp.playCalls[c].commands[k].type);
                    ASSERT_EQ(lc.commands[k].argCount, mp.playCalls[c].commands[k].args.size());
                    for (uint32_t a = 0; a < lc.commands[k].argCount; ++a)
                        EXPECT_EQ(lc.commands[k].args[a], mp.playCalls[c].commands[k].args[a]);
                }
            }
        }
    }
    // The file's order of rosters is not that of the team numbers: team 5 stands first and team 6
    // second. The model is therefore looked up by team and not by position.
    for (const Arrays::Roster& r : Arrays::RostersInFileOrder) {
        const std::vector<qbxdata::Player>& model = m.rosters.at(r.team);
        ASSERT_EQ(model.size(), r.count) << r.name;
        for (uint32_t i = 0; i < r.count; ++i) {
            const Structs::Player& p = r.members[i];
            // The k-th member pointer goes with the k-th byte of the model, so the pointer table
            // above must keep the order of the file's bytes.
            for (int k = 0; k < qbxdata::PLAYER_BYTES; ++k)
                EXPECT_EQ(p.*PLAYER_BYTES_IN_FILE_ORDER[k], model[i].bytes[k])
                    << r.name << " " << qbxdata::PLAYER_FIELDS[k];
            EXPECT_EQ(std::string(p.firstName, p.firstNameLength), model[i].firstName);
            EXPECT_EQ(std::string(p.lastName, p.lastNameLength), model[i].lastName);
        }
    }
}

// Tells whether the deferred files are still unread, as they must be once start-up has finished.
bool deferredTablesEmpty()
{
    for (const Structs::Formation& f : Arrays::Playbook::members)
        if (f.postCount || f.posts)
            return false;
    for (const Arrays::Roster& r : Arrays::RostersInFileOrder)
        for (uint32_t i = 0; i < r.count; ++i)
            if (r.members[i].firstName || r.members[i].role)
                return false;
    return Arrays::FormationInfoArray::members[1].formation == 0;
}

// The loader takes a plain function as its callback, which cannot capture anything, so the count
// is global. A test that uses it sets it to 0 first.
int g_filesLoaded = 0;
void countFileLoaded()
{
    ++g_filesLoaded;
}

// Adds a loader that lives as long as the test needs its tables.
class TableLoader : public DataFolder
{
protected:
    void TearDown() override
    {
        // Explicit, because a member is otherwise destroyed after TearDown has run, when the base
        // class has already cleaned up.
        loader.reset();
        DataFolder::TearDown();
    }

    //! A loader over the folder that has read every start-up and deferred
    //! file; it stays alive (its destruction finalizes the tables). Returns
    //! what was printed after the registration lines.
    std::string loadEverything()
    {
        // The registration output is captured and dropped. In a second call the new loader is
        // built before the old one is destroyed; destroying the old one empties the tables, and
        // the loading below then fills them afresh.
        printed([&] {
            loader = std::make_unique<PyDataArrays>(nullptr, nullptr);
            loader->addPostLoadFile("Playbook_pyarray.bin");
            loader->addPostLoadFile("Stats_pyarray.bin");
        });
        return printed([&] {
            // load returns 0 for as long as it took an entry from the queue, and 1 once nothing is
            // left. postLoad follows the same rule.
            while (loader->load() == 0) {
            }
            while (loader->postLoad() == 0) {
            }
        });
    }

    // Has to outlive the comparisons of a test: with its destruction, names and lists go back to
    // null.
    std::unique_ptr<PyDataArrays> loader;
};

// Follows a real start step by step: registration, one file per call, then the deferred files on a
// second thread, and at last the emptying of the tables.
TEST_F(TableLoader, StartUpReadsOneQueuedFilePerFrameThenTheDeferredFilesOnTheLoaderThread)
{
    writeTables(committedTables());
    // The counter is shared by the whole program and would otherwise keep what an earlier run
    // left.
    g_filesLoaded = 0;
    EXPECT_EQ(printed([&] {
                  loader = std::make_unique<PyDataArrays>(nullptr, &countFileLoaded);
                  // Both files are named before the first load call, so their turn in the queue
                  // passes without reading them.
                  loader->addPostLoadFile("Playbook_pyarray.bin");
                  loader->addPostLoadFile("Stats_pyarray.bin");
              }),
              REGISTERING);
    EXPECT_TRUE(loader->isPostLoadFile("Stats_pyarray.bin"));
    EXPECT_FALSE(loader->isPostLoadFile("Menu_pyarray.bin"));

    // One queue entry per frame: the two deferred files and "Res_pyarray.bin"
    // take their frame without reading anything.
    const std::string frames[7] = {loadingLine("Playbook2_pyarray.bin"),
                                   loadingLine("Menu_pyarray.bin"),
                                   loadingLine("Gameplay_pyarray.bin"),
                                   loadingLine("Schedule_pyarray.bin"),
                                   "",
                                   "",
                                   ""};
    for (int f = 0; f < 7; ++f) {
        // Starts at -1, which is neither of the two answers, so a result that was never assigned
        // cannot pass for 0.
        int result = -1;
        EXPECT_EQ(printed([&] { result = loader->load(); }), frames[f]) << "frame " << f;
        EXPECT_EQ(result, 0);
        // Checked between two frames: the first file's table is filled and the second file's is
        // still zero, which shows that a call reads one file and no more.
        if (f == 0) {
            EXPECT_EQ(Arrays::BasicFormationInfoArray::members[5].playPicture, 305);
            EXPECT_EQ(Arrays::Bouttons::members[0].xB, 0) << "the menu file waits for the next frame";
        }
    }
    // Asked twice, since the end must be a lasting state and a further frame must not start the
    // queue again.
    EXPECT_EQ(loader->load(), 1);
    EXPECT_EQ(loader->load(), 1);
    // Four of the seven entries read a file; the two deferred ones and Res do not reach the
    // callback.
    EXPECT_EQ(g_filesLoaded, 4);
    expectStartUpTables(committedTables());
    EXPECT_TRUE(deferredTablesEmpty());

    // The front-end loader thread reads the deferred files; the main thread
    // keeps drawing frames and looks at the tables only once the flag is up.
    std::atomic<int> loaded{0};
    // Captured by hand, as the capture has to span the thread's start, the waiting and the join.
    testing::internal::CaptureStdout();
    std::thread loaderThread([&] {
        while (loader->postLoad() == 0) {
        }
        // The release store pairs with the acquire load below: once the main thread sees 1, it
        // also sees everything this thread wrote to the tables. A relaxed store would not promise
        // that.
        loaded.store(1, std::memory_order_release);
    });
    while (loaded.load(std::memory_order_acquire) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Compared before the join on purpose of the check: the flag alone must be enough to make the
    // tables readable.
    expectDeferredTables(committedTables());
    // Must be reached on every path, since destroying a thread that was not joined ends the
    // program. A failed ASSERT inside the helper returns here, so it does not skip the join; an
    // ASSERT written directly between start and join would.
    loaderThread.join();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              loadingLine("Playbook_pyarray.bin") + loadingLine("Stats_pyarray.bin"));
    // Two more than before. The counter is no atomic, so it is read only after the join.
    EXPECT_EQ(g_filesLoaded, 6);
    EXPECT_EQ(loader->postLoad(), 1) << "nothing is read twice";

    loader.reset();
    // Samples from both phases: counts are 0 and pointers null, so code that looks at a table
    // afterwards finds it empty and not pointing at released memory.
    EXPECT_EQ(Arrays::Playbook::members[0].postCount, 0u);
    EXPECT_EQ(Arrays::Playbook::members[0].posts, nullptr);
    EXPECT_EQ(Arrays::RosterTeam05::members[0].firstName, nullptr);
    EXPECT_EQ(Arrays::ListMatch::members[0].label, nullptr);
}

// Fixed numbers and names instead of a comparison with the model. A slip in reading the
// description would appear on both sides of such a comparison and go unnoticed there.
TEST_F(TableLoader, SpotValuesReadBackAsTheDescriptionGivesThem)
{
    writeTables(committedTables());
    loadEverything();

    // Team 5: 45 players, its starting quarterback at roster index 26 (a
    // first name of two words).
    const Arrays::Roster* team5 = Arrays::FindRoster(5);
    ASSERT_NE(team5, nullptr);
    EXPECT_EQ(team5->count, 45u);
    EXPECT_STREQ(team5->members[26].firstName, "Jean Luc");
    EXPECT_STREQ(team5->members[26].lastName, "Muller");
    EXPECT_EQ(team5->members[26].role, 5);
    EXPECT_EQ(team5->members[26].number, 15);
    EXPECT_EQ(team5->members[26].passing, 77);
    // The last of the 45 records carries its own index, so nothing has shifted on the way through
    // the roster.
    EXPECT_EQ(team5->members[44].rosterOrder, 44);
    // 32 is the first number past the teams; the answer is null, so callers have to test for it.
    EXPECT_EQ(Arrays::FindRoster(32), nullptr);

    // Formation 0, "Singleback Ace": its posts in order.
    const Structs::Formation& ace = Arrays::Playbook::members[0];
    // Index 5 is the only post of role 5, the quarterback, whose play call is read further down.
    // Role 0 stands at indexes 7, 8 and 9.
    const int16_t roles[11] = {3, 2, 2, 1, 1, 5, 7, 0, 0, 0, 4};
    const int16_t gridX[11] = {0, -1, 1, -2, 2, 0, 0, -10, 10, 7, 3};
    ASSERT_EQ(ace.postCount, 11u);
    for (int p = 0; p < 11; ++p) {
        EXPECT_EQ(ace.posts[p].role, roles[p]) << p;
        EXPECT_EQ(ace.posts[p].gridX, gridX[p]) << p;
        EXPECT_EQ(ace.posts[p].playCallCount, 2u);
    }
    // The second of the three posts of role 0 has rank 1.
    EXPECT_EQ(ace.posts[8].rank, 1);
    EXPECT_EQ(ace.posts[6].gridZ, 6);

    // The quarterback's play 1, "snap; run 0 300; pass", is stored the other
    // way round: Pass first, Snap last.
    const Structs::PlayCall& call = ace.posts[5].playCalls[1];
    // In the file's order the types are 12 for the pass, 14 for the run and 15 for the snap. Code
    // that runs through the commands from the front therefore meets the last one of the
    // description first.
    ASSERT_EQ(call.commandCount, 3u);
    EXPECT_EQ(call.commands[0].type, 12);
    EXPECT_EQ(call.commands[1].type, 14);
    ASSERT_EQ(call.commands[1].argCount, 2u);
    // The arguments of \"run 0 300\" arrive as floats; the second is 300.
    EXPECT_EQ(call.commands[1].args[1], 300.0f);
    EXPECT_EQ(call.commands[2].type, 15);
    EXPECT_EQ(call.commands[2].argCount, 0u);
    EXPECT_EQ(call.playKind, 0);

    // The punt returner of formation 36 asks for returner order 1.
    EXPECT_EQ(Arrays::Playbook::members[36].posts[0].role, 20);
    EXPECT_EQ(Arrays::Playbook::members[36].posts[0].rank, -1);

    // Everything else, table by table.
    expectStartUpTables(committedTables());
    expectDeferredTables(committedTables());
}

// Gives every byte field of one record a value of its own, so two fields read in the wrong order
// cannot cancel out.
TEST_F(TableLoader, RosterRecordsHoldEveryByteFieldInFileOrderSignedBytesIncluded)
{
    qbxdata::Tables t = committedTables();
    // A reference into t, still valid further down because the roster is not resized in between.
    qbxdata::Player& p = t.rosters.at(5)[3];
    // With 37 fields the values run from -128 at k = 0 to 124 at k = 36 in steps of 7. The first
    // 19 are negative, which catches a reader that takes the bytes as unsigned.
    for (int k = 0; k < qbxdata::PLAYER_BYTES; ++k)
        p.bytes[k] = static_cast<int8_t>(k * 7 - 128);
    p.firstName = "";
    writeTables(t);
    loadEverything();

    const Structs::Player& loaded = Arrays::RosterTeam05::members[3];
    for (int k = 0; k < qbxdata::PLAYER_BYTES; ++k)
        EXPECT_EQ(loaded.*PLAYER_BYTES_IN_FILE_ORDER[k], static_cast<int8_t>(k * 7 - 128)) << qbxdata::PLAYER_FIELDS[k];
    EXPECT_EQ(loaded.shedRatingB, -128);
    EXPECT_EQ(loaded.coverRatingB, 124);
    // An empty name is a valid, terminated text of length 0 and not a null pointer; null stands
    // for a record that was not loaded.
    ASSERT_NE(loaded.firstName, nullptr);
    EXPECT_EQ(loaded.firstNameLength, 0u);
    EXPECT_STREQ(loaded.firstName, "");
    EXPECT_STREQ(loaded.lastName, p.lastName.c_str());
    // The next record is intact, so the reader took exactly the bytes of the changed one, its
    // empty name included.
    EXPECT_STREQ(Arrays::RosterTeam05::members[4].lastName, t.rosters.at(5)[4].lastName.c_str());
}

// The bytes are put together here without the table writer, so this test fixes the layout itself.
TEST_F(TableLoader, SmallRecordsFollowTheFileLayoutByteForByte)
{
    // Menu: four rectangles of signed 16-bit values.
    Bytes menu;
    // 0xFFF6 read as a signed 16-bit value is -10. The order in the file is xA, xB, yA, yB.
    menu.u32(4).u16(0xFFF6).u16(150).u16(250).u16(310);
    // The last rectangle becomes 3, 13, 23, 33, so its yB of 33 confirms that no value before it
    // was skipped.
    for (int i = 1; i < 4; ++i)
        menu.u16(i).u16(i + 10).u16(i + 20).u16(i + 30);
    writeFile("Menu_pyarray.bin", menu.b);
    // Schedule: a game with an empty label, one with a label, weeks without games.
    Bytes schedule;
    schedule.u32(256);
    // The day comes before the month. 0x81 and the later 0xFF are signed and give -127 and -1,
    // while 200 stays 200 in an unsigned field. Four bytes of 0xFF as the away team give -1.
    schedule.u8(0x81).u8(14).u8(9).text("").u32(3).u32(0xFFFFFFFF).u8(200).u8(0xFF).u8(7);
    schedule.u8(0).u8(21).u8(12).text("Final").u32(30).u32(31).u8(1).u8(2).u8(3);
    // The table expects 256 games, so the remaining 254 are filled with zeros; otherwise the week
    // lists would be read from the wrong place.
    for (int i = 2; i < 256; ++i)
        schedule.u8(0).u8(0).u8(0).text("").u32(0).u32(0).u8(0).u8(0).u8(0);
    // 17 weeks, the first with two games, 1 and 0.
    schedule.u32(17).u32(2).u32(1).u32(0);
    // A week without games is just its count of 0.
    for (int w = 1; w < 17; ++w)
        schedule.u32(0);
    writeFile("Schedule_pyarray.bin", schedule.b);
    loadEverything();

    const Structs::Boutton& b = Arrays::Bouttons::members[0];
    EXPECT_EQ(b.xA, -10);
    EXPECT_EQ(b.xB, 150);
    EXPECT_EQ(b.yA, 250);
    EXPECT_EQ(b.yB, 310);
    EXPECT_EQ(Arrays::Bouttons::members[3].yB, 33);

    const Structs::Match& g0 = Arrays::ListMatch::members[0];
    EXPECT_EQ(g0.spare1, -127);
    EXPECT_EQ(g0.dateSecond, 14);
    EXPECT_EQ(g0.dateFirst, 9);
    // The empty label is a pointer to a terminator, whereas the empty week further down has a null
    // pointer: texts and lists differ here.
    ASSERT_NE(g0.label, nullptr);
    EXPECT_EQ(g0.labelLength, 0u);
    EXPECT_EQ(g0.label[0], 0);
    EXPECT_EQ(g0.homeTeam, 3);
    EXPECT_EQ(g0.awayTeam, -1);
    EXPECT_EQ(g0.extraB, 200);
    EXPECT_EQ(g0.spare2, -1);
    EXPECT_EQ(g0.extraA, 7);
    EXPECT_STREQ(Arrays::ListMatch::members[1].label, "Final");
    EXPECT_EQ(Arrays::ListMatch::members[1].awayTeam, 31);
    EXPECT_EQ(Arrays::schedule::members[0].count, 2u);
    EXPECT_EQ(Arrays::schedule::members[0].values[0], 1);
    EXPECT_EQ(Arrays::schedule::members[1].count, 0u);
    EXPECT_EQ(Arrays::schedule::members[1].values, nullptr);

    // Colours are stored alpha, blue, green, red.
    const std::vector<uint8_t> gameplay = qbxdata::tableFileBytes(committedTables(), "Gameplay_pyarray.bin");
    // Steps over the count and 23 stances of 2 bytes (50), the count and 34 cameras of nine 4-byte
    // floats (1278), the colour count (1282) and colour 0, which puts colour 1 at byte 1286.
    const std::size_t colour1 = 4 + 23 * 2 + 4 + 34 * 36 + 4 + 4;
    ASSERT_GT(gameplay.size(), colour1 + 4);
    EXPECT_EQ(gameplay[colour1], 0xFF);     // alpha of 0xFFFFD700
    EXPECT_EQ(gameplay[colour1 + 1], 0x00); // blue
    EXPECT_EQ(gameplay[colour1 + 2], 0xD7); // green
    EXPECT_EQ(gameplay[colour1 + 3], 0xFF); // red
}

// Covers a file that is gone before the loader exists and files that vanish later, in the queue
// and among the deferred ones.
TEST_F(TableLoader, MissingFilesAreReportedAndSkipped)
{
    writeTables(committedTables());
    std::remove(app->path("Menu_pyarray.bin").c_str());
    // The missing file still has its registration line; the error follows after all six lines.
    EXPECT_EQ(printed([&] { loader = std::make_unique<PyDataArrays>(nullptr, nullptr); }),
              std::string(REGISTERING) + "[PyData Arrays] : ERROR LOADING \"Menu_pyarray.bin\"\n");
    loader->addPostLoadFile("Playbook_pyarray.bin");
    loader->addPostLoadFile("Stats_pyarray.bin");

    // A file that goes away after the start is reported when its turn comes.
    std::remove(app->path("Gameplay_pyarray.bin").c_str());
    // Counts the calls that returned 0, so the final call with its 1 is not included.
    int frames = 0;
    EXPECT_EQ(printed([&] {
                  while (loader->load() == 0)
                      ++frames;
              }),
              loadingLine("Playbook2_pyarray.bin") + "[PyData Arrays] : ERROR LOADING \"Gameplay_pyarray.bin\"\n" +
                  loadingLine("Schedule_pyarray.bin"));
    // Seven entries less the menu file. The gameplay file was there at registration, so it keeps
    // its entry and uses up a frame even though opening it fails.
    EXPECT_EQ(frames, 6) << "the missing menu file is never queued";
    for (const Structs::Boutton& b : Arrays::Bouttons::members)
        EXPECT_TRUE(b.xA == 0 && b.xB == 0 && b.yA == 0 && b.yB == 0);
    EXPECT_EQ(Arrays::CameraModes::members[5].fov, 0.0f);
    // The last game is loaded, so an error in one file does not disturb the file after it.
    EXPECT_EQ(Arrays::ListMatch::members[255].homeTeam, committedTables().matches[255].homeTeam);

    std::remove(app->path("Stats_pyarray.bin").c_str());
    EXPECT_EQ(printed([&] {
                  // A missing deferred file also answers 0: it counts as dealt with, and the loop
                  // that calls postLoad moves on to its end.
                  EXPECT_EQ(loader->postLoad(), 0);
                  EXPECT_EQ(loader->postLoad(), 0);
              }),
              loadingLine("Playbook_pyarray.bin") + "[PyData Arrays] : ERROR LOADING \"Stats_pyarray.bin\"\n");
    EXPECT_EQ(loader->postLoad(), 1);
}

// The counts in these files are true to their records but differ from the fixed table sizes, in
// both directions.
TEST_F(TableLoader, ACountOtherThanTheTableSizeIsReportedAndWhatFitsIsLoaded)
{
    // First the full tables, so that emptied records show.
    writeTables(committedTables());
    loadEverything();
    // Guards the test itself: were this value 0 anyway, finding 0 later would prove nothing.
    ASSERT_NE(Arrays::Bouttons::members[3].xB, 0);

    qbxdata::Tables t = committedTables();
    t.buttons.pop_back();                           // 3 of 4
    t.stances.push_back(4242);                      // 24 of 23: the cameras behind must still read right
    t.matches.clear();                              // 0 of 256
    t.rosters.at(5).resize(47, t.rosters.at(5)[0]); // 47 of 45 in the middle of the rosters
    t.playbook.resize(37);                          // 37 of 38
    writeTables(t);
    // The second run through the same fixture; it replaces the loader and with it the full tables.
    const std::string out = loadEverything();
    EXPECT_NE(out.find("WARNING: [PyData Arrays] : Bouttons holds 3 records instead of 4\n"), std::string::npos) << out;
    EXPECT_NE(out.find("WARNING: [PyData Arrays] : AnimationStances holds 24 records instead of 23\n"),
              std::string::npos);
    EXPECT_NE(out.find("WARNING: [PyData Arrays] : ListMatch holds 0 records instead of 256\n"), std::string::npos);
    EXPECT_NE(out.find("WARNING: [PyData Arrays] : RosterTeam05 holds 47 records instead of 45\n"), std::string::npos);
    EXPECT_NE(out.find("WARNING: [PyData Arrays] : Playbook holds 37 records instead of 38\n"), std::string::npos);
    // Too few records is not the same as a cut file: the bytes match the counts, so this other
    // warning must stay away.
    EXPECT_EQ(out.find("ends before"), std::string::npos) << out;

    EXPECT_EQ(Arrays::Bouttons::members[2].xA, t.buttons[2].xA);
    // The file holds three rectangles, so the fourth must be zero and not keep its value from the
    // first load.
    const Structs::Boutton& emptied = Arrays::Bouttons::members[3];
    EXPECT_TRUE(emptied.xA == 0 && emptied.xB == 0 && emptied.yA == 0 && emptied.yB == 0);
    EXPECT_EQ(Arrays::ListMatch::members[7].label, nullptr);
    EXPECT_EQ(Arrays::schedule::members[3].count, t.weeks[3].size()) << "the week lists read on after an empty table";
    EXPECT_EQ(Arrays::Playbook::members[36].postCount, 11u);
    EXPECT_EQ(Arrays::Playbook::members[37].postCount, 0u);
    EXPECT_EQ(Arrays::Playbook::members[37].posts, nullptr);

    // Records past the table size are read and dropped: what follows is intact.
    EXPECT_EQ(Arrays::AnimationStances::members[22].animation, t.stances[22]);
    // An unread 24th stance would shift the cameras by its 2 bytes; the last field of the last
    // camera shows that it was consumed.
    EXPECT_EQ(Arrays::CameraModes::members[33].lookAt.z, t.cameras[33].lookAt[2]);
    const Arrays::Roster* team6 = Arrays::FindRoster(6); // the roster after team 5 in the file
    // The two surplus players of team 5 stand directly before team 6, so its first name would be
    // garbled if they were not read over.
    EXPECT_STREQ(team6->members[0].lastName, committedTables().rosters.at(6)[0].lastName.c_str());
    EXPECT_STREQ(Arrays::RosterTeam26::members[47].lastName, committedTables().rosters.at(26)[47].lastName.c_str());
}

// Cuts each file at several places and expects the same warning everywhere, with no crash and no
// endless loop.
TEST_F(TableLoader, TruncatedFilesEndTheirLoadCleanly)
{
    const qbxdata::Tables& t = committedTables();
    for (const char* file : qbxdata::TABLE_FILES) {
        // A file without contents has nothing to cut, and the sizes computed below would make no
        // sense for it.
        const std::vector<uint8_t> whole = qbxdata::tableFileBytes(t, file);
        if (whole.empty())
            continue;
        for (std::size_t cut :
             {std::size_t(1), std::size_t(4), std::size_t(5), whole.size() / 3, whole.size() / 2, whole.size() - 1}) {
            SCOPED_TRACE(std::string(file) + " cut at " + std::to_string(cut));
            // The tables are global, so each round starts by clearing what the one before it
            // loaded.
            datatest::emptyAllTables();
            // Restores the file cut in the previous round; the next line then cuts the current
            // one.
            writeTables(t);
            writeFile(file, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
            const std::string out = loadEverything();
            EXPECT_NE(out.find(std::string("WARNING: [PyData Arrays] : \"") + file +
                               "\" ends before its tables are complete\n"),
                      std::string::npos)
                << out;
            loader.reset();
        }
    }

    // Within a file, the tables before the cut are whole, the cut one is
    // read as far as it goes and the ones after it keep their contents.
    datatest::emptyAllTables();
    writeTables(t);
    const std::vector<uint8_t> gameplay = qbxdata::tableFileBytes(t, "Gameplay_pyarray.bin");
    // 4 + 46 + 4 + 360 = 414 is the start of camera 10, and 20 bytes more reach five of its nine
    // floats. They include eye.y but not speed, which the checks below rely on.
    const std::size_t insideCamera10 = 4 + 23 * 2 + 4 + 10 * 36 + 20;
    writeFile("Gameplay_pyarray.bin", std::vector<uint8_t>(gameplay.begin(), gameplay.begin() + insideCamera10));
    loadEverything();
    EXPECT_EQ(Arrays::AnimationStances::members[22].animation, t.stances[22]);
    // The camera before the cut is complete up to its last coordinate.
    EXPECT_EQ(Arrays::CameraModes::members[9].lookAt.z, t.cameras[9].lookAt[2]);
    EXPECT_EQ(Arrays::CameraModes::members[10].eye.y, t.cameras[10].eye[1]);
    EXPECT_EQ(Arrays::CameraModes::members[10].speed, 0.0f) << "fields past the end keep their value";
    EXPECT_EQ(Arrays::CameraModes::members[11].fov, 0.0f);
    EXPECT_EQ(Arrays::PathsColor::members[1].alpha, 0);
    EXPECT_EQ(Arrays::ListMatch::members[3].homeTeam, t.matches[3].homeTeam) << "the next file loads as usual";
}

// A count is taken at its word only if the bytes left could hold that many records; otherwise the
// load of the file ends there.
TEST_F(TableLoader, ImpossibleCountsAndLengthsAreBoundedByTheBytesLeft)
{
    writeTables(committedTables());
    // A formation that claims 2^32 - 1 posts, a list of 2^30 play calls, a
    // name of 2 GB: each stops the load of its file without allocating.
    Bytes playbook;
    // The 244 menu entries are sound, and their fourth value, playPicture, is the index. They must
    // survive the failure further back in the file.
    playbook.u32(244);
    for (int i = 0; i < 244; ++i)
        playbook.u16(0).u16(0).u16(0).u16(i).u16(0);
    // One formation with one post, whose list claims 2^30 play calls while 8 bytes are left. The
    // post is kept, its list stays at count 0, and the next formation is not reached.
    playbook.u32(38).u16(0).u32(1).u32(0x40000000).u16(0).u16(0).u16(0).u16(0);
    writeFile("Playbook_pyarray.bin", playbook.b);
    Bytes stats;
    stats.u32(45);
    // 17 byte fields come before the first name in a record. They are read and kept; the name's
    // length of 0x7FFFFFFF with a single byte behind it ends the load.
    for (int k = 0; k < 17; ++k)
        stats.u8(1);
    stats.u32(0x7FFFFFFF).u8('A');
    writeFile("Stats_pyarray.bin", stats.b);
    Bytes playbook2;
    playbook2.u32(43);
    for (int i = 0; i < 43; ++i)
        playbook2.u16(1).u16(2).u16(3).u16(4).u16(5);
    // Three difficulty lists are announced, and the first claims 2^32 - 1 values at the very end
    // of the file.
    playbook2.u32(3).u32(0xFFFFFFFF);
    writeFile("Playbook2_pyarray.bin", playbook2.b);

    // Under AddressSanitizer a loader that allocated by these counts would go over the 256 MB
    // limit set at the top.
    const std::string out = loadEverything();
    for (const char* file : {"Playbook_pyarray.bin", "Stats_pyarray.bin", "Playbook2_pyarray.bin"})
        EXPECT_NE(out.find(std::string("\"") + file + "\" ends before its tables are complete"), std::string::npos)
            << file << "\n"
            << out;
    EXPECT_EQ(Arrays::FormationInfoArray::members[243].playPicture, 243);
    ASSERT_EQ(Arrays::Playbook::members[0].postCount, 1u);
    EXPECT_EQ(Arrays::Playbook::members[0].posts[0].playCallCount, 0u);
    EXPECT_EQ(Arrays::Playbook::members[1].postCount, 0u);
    EXPECT_EQ(Arrays::RosterTeam05::members[0].shedRatingB, 1);
    // A name that cannot be read stays null, although the byte fields before it are filled.
    EXPECT_EQ(Arrays::RosterTeam05::members[0].firstName, nullptr);
    EXPECT_EQ(Arrays::BasicFormationInfoArray::members[42].menuVariant, 5);
    EXPECT_EQ(Arrays::ComputerFormationAllowPerDifficultyLevel::members[0].count, 0u);
    // The files after them still load.
    EXPECT_EQ(Arrays::Bouttons::members[1].xB, committedTables().buttons[1].xB);
}

// Surplus bytes lead to a warning, not to a rejected file.
TEST_F(TableLoader, BytesAfterTheTablesAreReportedAndIgnored)
{
    writeTables(committedTables());
    std::vector<uint8_t> menu = qbxdata::tableFileBytes(committedTables(), "Menu_pyarray.bin");
    // Five bytes, which is the number the warning must state.
    menu.insert(menu.end(), {1, 2, 3, 4, 5});
    writeFile("Menu_pyarray.bin", menu);
    writeFile("Res_pyarray.bin", {9, 9, 9});
    const std::string out = loadEverything();
    EXPECT_NE(out.find("WARNING: [PyData Arrays] : \"Menu_pyarray.bin\" holds 5 bytes after its tables\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Res_pyarray.bin"), std::string::npos) << "Res is opened and nothing is read or printed";
    EXPECT_EQ(Arrays::Bouttons::members[3].yB, committedTables().buttons[3].yB);
}

// Replacing a list has to drop the old one: fewer items must not leave the former count or
// contents behind. In an AddressSanitizer build old lists that are lost and not freed would be
// reported as leaks.
TEST_F(TableLoader, ReadingAFileAgainReplacesItsLists)
{
    writeTables(committedTables());
    loadEverything();
    qbxdata::Tables t = committedTables();
    // Emptied instead of shortened, so the old commands would show at once if the list were not
    // replaced.
    t.playbook[0].posts[0].playCalls[0].commands.clear();
    t.rosters.at(5)[0].lastName = "Replaced";
    writeTables(t);
    // The streams are opened here and handed to reloadData directly, past the queue, which has
    // been worked through by now.
    FileSystemSDL fs;
    for (const char* file : {"Playbook_pyarray.bin", "Stats_pyarray.bin"}) {
        IFileStream* stream = fs.openResource(file);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(printed([&] { loader->reloadData(stream, file); }), loadingLine(file));
        // Closing stays with the caller; reloadData only reads from the stream.
        fs.closeFile(stream);
    }
    EXPECT_EQ(Arrays::Playbook::members[0].posts[0].playCalls[0].commandCount, 0u);
    // The post next to the emptied one keeps its commands, so the change is limited to the edited
    // list.
    EXPECT_EQ(Arrays::Playbook::members[0].posts[1].playCalls[0].commandCount,
              committedTables().playbook[0].posts[1].playCalls[0].commands.size());
    EXPECT_STREQ(Arrays::RosterTeam05::members[0].lastName, "Replaced");
    // A name without tables is passed over without a word.
    EXPECT_EQ(printed([&] { loader->reloadData(nullptr, "Unknown.bin"); }), "");
}
} // namespace
