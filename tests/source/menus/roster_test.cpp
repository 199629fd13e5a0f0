// The roster editor over the game's own "roster.swf" (built from
// data/menus/roster.swfd): loading behind the opener, the depth trees, the
// player list with its swaps and restore, the player's page, and the hubs
// that open it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "CNullDriver.h"
#include "ITexture.h"
#include "menus/GSMenu.h"
#include "menus/GSMenuRoster.h"
#include "app/GameEvents.h"
#include "match/GameplayManager.h"
#include "app/program/Memory.h"
#include "menus/PlayoffScreens.h"
#include "career/Playoff.h"
#include "RecordingRenderHandler.h"
#include "menus/RosterScreens.h"
#include "career/Season.h"
#include "menus/SeasonScreens.h"
#include "app/StateMachine.h"
#include "data/Structs.h"
#include "lib/moviedescription/SwfMake.h"
#include "data/TeamStatInfo.h"
#include "TestAppFolder.h"
#include "TestDevice.h"
#include "sprite_instance.h"
#include "MenuTestMovie.h"

namespace
{
// Used both as the index for TeamStatInfos::Get and as the team handed to GSMenuRoster::Open, so
// the records a test edits are those of the team the editor shows.
const int TEAM = 3;

// Makes a heap copy with new[], because the name pointers it fills are later released with
// delete[] by RosterRecords or by a test; a string literal there would be undefined behaviour.
char* Text(const char* s)
{
    char* t = new char[std::strlen(s) + 1];
    std::strcpy(t, s);
    return t;
}

// The state the editor is opened over: counts its pauses and resumes.
struct Opener : StateBase
{
    void pause(const StateMachine*) override { ++pauses; }
    void resume(const StateMachine*) override { ++resumes; }
    int pauses = 0;
    int resumes = 0;
};

// Team TEAM's roster records, given back as they were after each test.
class RosterRecords
{
public:
    // Runs before SetUp, since the object is a member of the test fixture. The team's live records
    // are edited in place, so the field values and name pointers are put aside first.
    RosterRecords()
    {
        const TeamStatInfo* info = TeamStatInfos::Get(TEAM);
        m_records = info->roster;
        m_count = info->rosterCount;
        for (int i = 0; i < m_count; ++i) {
            Saved s;
            for (int f = 0; f < GSMenuRoster::FIELD_COUNT; ++f)
                s.values[f] = GSMenuRoster::FieldValue(m_records[i], f);
            s.first = m_records[i].firstName;
            s.last = m_records[i].lastName;
            m_saved.push_back(s);
            // Nobody plays a role unless a test says so.
            m_records[i].role = 21;
            // Gives each record its own key, starting at 40, above the single-digit keys the tests
            // use. Record 0 gets 40 and record 9 gets 49.
            m_records[i].rosterOrder = static_cast<int8_t>(40 + i);
            // The saved entry now holds the original name pointer. With null left here, the first
            // Set on this record deletes nothing; otherwise it would free a string the destructor
            // still has to put back.
            m_records[i].firstName = nullptr;
            m_records[i].lastName = nullptr;
        }
    }
    // Frees the names the tests made before the originals return. A record no test touched still
    // holds null, which delete[] accepts. Field can return null for a field number, and such a
    // field is skipped.
    ~RosterRecords()
    {
        for (int i = 0; i < m_count; ++i) {
            delete[] m_records[i].firstName;
            delete[] m_records[i].lastName;
            m_records[i].firstName = m_saved[i].first;
            m_records[i].lastName = m_saved[i].last;
            for (int f = 0; f < GSMenuRoster::FIELD_COUNT; ++f)
                if (int8_t* v = GSMenuRoster::Field(m_records[i], f))
                    *v = m_saved[i].values[f];
        }
    }

    // Turns one record into a player of the given role; key is the rosterOrder by which the list
    // sorts. The old names are freed first, so calling it twice for one index leaks nothing.
    // Numbers are narrowed to int8_t, so they must lie within -128 to 127.
    Structs::Player& Set(int index, int role, int key, const char* first, const char* last, int number, int overall)
    {
        Structs::Player& p = m_records[index];
        p.role = static_cast<int8_t>(role);
        p.rosterOrder = static_cast<int8_t>(key);
        delete[] p.firstName;
        delete[] p.lastName;
        p.firstName = Text(first);
        p.lastName = Text(last);
        p.number = static_cast<int8_t>(number);
        p.overall = static_cast<int8_t>(overall);
        return p;
    }
    Structs::Player& operator[](int i) { return m_records[i]; }

private:
    // The values are copies, but first and last are the original pointers themselves, held here
    // while the test's own strings stand in the record.
    struct Saved
    {
        int8_t values[GSMenuRoster::FIELD_COUNT];
        char* first;
        char* last;
    };
    Structs::Player* m_records;
    int m_count;
    std::vector<Saved> m_saved;
};

// A texture that is only its name.
class NamedTexture : public vdr::video::ITexture
{
public:
    explicit NamedTexture(const vdr::c8* name) : ITexture(name) {}
    // There are no pixels behind this texture, so a caller that locks it gets null.
    void* lock(bool) override { return nullptr; }
    void unlock() override {}
    const vdr::core::dimension2d<vdr::s32>& getOriginalSize() const override { return m_size; }
    const vdr::core::dimension2d<vdr::s32>& getSize() const override { return m_size; }
    vdr::video::E_DRIVER_TYPE getDriverType() const override { return vdr::video::E_DRIVER_TYPE(0); }
    vdr::video::ECOLOR_FORMAT getColorFormat() const override { return vdr::video::ECF_A8R8G8B8; }
    vdr::u32 getPitch() const override { return 0; }
    void regenerateMipMapLevels() override {}

private:
    // The same 100 by 160 that getTexture asks for; the portrait test's expected source rectangle
    // and centring depend on it.
    vdr::core::dimension2d<vdr::s32> m_size{100, 160};
};

// Serves the portraits it is given, one texture per name as the engine's
// name cache does, and records what is asked, removed and drawn.
class PortraitDriver : public vdr::video::CNullDriver
{
public:
    PortraitDriver() : CNullDriver(nullptr, vdr::core::dimension2d<vdr::s32>(320, 480)) {}

    // The request is noted before the lookup, so asked also contains names that were not found. A
    // name outside files gives null, which is how a test plays a missing portrait.
    vdr::video::ITexture* getTexture(const vdr::c8* name) override
    {
        asked.push_back(name);
        if (!files.count(name))
            return nullptr;
        // A reference into the map: the first request finds a null slot and stores the new texture
        // in it, and later requests for that name get the same pointer. Tests can therefore
        // compare portraits by address.
        vdr::video::ITexture*& t = loaded[name];
        if (!t)
            t = addTexture(vdr::core::dimension2d<vdr::s32>(100, 160), name);
        return t;
    }
    vdr::video::ITexture* createDeviceDependentTexture(vdr::video::IImage*, const vdr::c8* name) override
    {
        return new (vdr::EMH_DEFAULT) NamedTexture(name);
    }
    // The pointer is noted before the base class handles the removal. Afterwards the entries in
    // removed are only compared, never followed, as the texture may no longer exist.
    void removeTexture(vdr::video::ITexture* texture) override
    {
        removed.push_back(texture);
        CNullDriver::removeTexture(texture);
    }
    // Keeps what the portrait test compares; the clip rectangle, the colour and the alpha flag are
    // dropped.
    void draw2DImage(const vdr::video::ITexture* texture, const vdr::core::position2d<vdr::s32>& pos,
                     const vdr::core::rect<vdr::s32>& source, const vdr::core::rect<vdr::s32>*, vdr::video::SColor,
                     bool) override
    {
        drawn.push_back({texture, pos, source});
    }

    struct Draw
    {
        const vdr::video::ITexture* texture;
        vdr::core::position2d<vdr::s32> pos;
        vdr::core::rect<vdr::s32> source;
    };
    // Names that count as existing files. It starts empty, so a test has to fill it before the
    // editor asks for a portrait.
    std::set<std::string> files;
    std::map<std::string, vdr::video::ITexture*> loaded;
    std::vector<std::string> asked;
    std::vector<vdr::video::ITexture*> removed;
    std::vector<Draw> drawn;
};

// Runs the real editor on a private state machine with an Opener at the bottom of the stack. A
// test first sets its records, then calls OpenEditor, then drives the screens through FSCommand or
// Tap and checks the records, the texts and the top of the stack.
class RosterEditorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        swfwriter::Bytes movie;
        std::string error;
        ASSERT_TRUE(swfmake::Build(ReadSource("data/menus/roster.swfd"), &movie, nullptr, &error)) << error;
        // The movie goes to the test folder as a real file, so the editor loads it by name and a
        // test can delete it beforehand.
        folder.write("roster.swf", movie);
        app = Application::GetInstance();
        app->m_dt = 16;
        // The application points at a member of this fixture, so TearDown has to clear the pointer
        // before the state machine is destroyed.
        app->m_stateMachine = &sm;
        // The opener's menu layer is set up; Finalize deletes the handler.
        new kxswftest::RecordingRenderHandler();
        RazidaZO::InitializationParameters p;
        RazidaZO::Initialize(p);
        opener = gameNew<Opener>();
        sm._pushState(opener);
    }
    void TearDown() override
    {
        // Pops until the stack is empty, the editor included if a test left it open. This comes
        // before the application's pointer is cleared and before Finalize, so the states leave
        // while both are still in place.
        while (sm.popState()) {
        }
        app->m_stateMachine = nullptr;
        app->m_dt = 0;
        RazidaZO::Finalize();
    }

    // Opens the editor and runs it until its movie is up.
    void OpenEditor()
    {
        // A failed ASSERT ends only this helper, not the test that called it; the test carries on
        // with its next line.
        roster = GSMenuRoster::Open(&parent, TEAM);
        ASSERT_NE(roster, nullptr);
        // Loading advances with the frames, and the 1 ms sleep gives it real time as well. The
        // limit of 2000 rounds turns a load that never finishes into a failure instead of a hang.
        for (int i = 0; i < 2000 && roster->GetLoadPhase() < 2; ++i) {
            sm.updateFrame(Application::GetInstance()->GetFrame());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(roster->GetLoadPhase(), 2);
    }

    // A tap at a movie pixel: pressed in one frame, released in the next; or a
    // click, pressed and released within one frame.
    void Tap(short x, short y, bool click = false)
    {
        // A tap runs three frames: one after the press, one after the release and the closing one.
        // A click skips the frame after the press, so both events are waiting when its first of
        // two frames runs.
        for (bool pressed : {true, false}) {
            EvTouchScreenPress e(x, y, 0, pressed);
            roster->onEvent(&e, nullptr);
            if (!click || !pressed)
                sm.updateFrame(Application::GetInstance()->GetFrame());
        }
        sm.updateFrame(Application::GetInstance()->GetFrame());
    }

    const char* Current() { return roster->GetMenu().GetCurrentState()->GetName(); }
    std::string TextOf(const std::string& path)
    {
        const char* t = roster->GetMenu().GetText(path.c_str());
        return t ? t : "<none>";
    }
    bool Visible(const char* path)
    {
        kxswf::character* c = roster->GetMenu().Find(path);
        // A path that finds no character counts as hidden, so an expected false does not by itself
        // prove that the clip exists.
        return c && c->get_visible();
    }

    TestAppFolder folder;
    // Declared before sm and therefore destroyed after it: the original records return once the
    // state machine is gone.
    RosterRecords records;
    Application* app = nullptr;
    StateMachine sm;
    Opener* opener = nullptr;
    RuduVA2 parent;
    GSMenuRoster* roster = nullptr;
};
} // namespace

TEST(RosterMovie, HasEveryNameTheEditorAsksFor)
{
    swfmake::Names names;
    std::string error;
    ASSERT_TRUE(swfmake::Build(ReadSource("data/menus/roster.swfd"), nullptr, &names, &error)) << error;
    const std::set<std::string> missing = swfmake::MissingNames(names, ReadSource("data/menus/roster.names"));
    // The message is evaluated only when the check fails, and then the set has at least one
    // element, so begin() can be dereferenced.
    EXPECT_TRUE(missing.empty()) << *missing.begin();
}

TEST_F(RosterEditorTest, LoadsBehindTheOpenerShowsTheTreesAndQuitsAtTheNextUpdate)
{
    OpenEditor();
    EXPECT_EQ(GSMenuRoster::s_pParentRuduVA, &parent);
    EXPECT_EQ(roster->m_teamId, TEAM);
    EXPECT_EQ(opener->pauses, 1);
    ASSERT_EQ(roster->m_stateCount, GSMenuRoster::STATE_COUNT);
    for (int i = 0; i < roster->m_stateCount; ++i)
        EXPECT_NE(roster->GetScreen(i)->GetClip(), nullptr) << roster->GetScreen(i)->GetName();
    EXPECT_STREQ(Current(), "RosterTreeOff");
    EXPECT_EQ(TextOf("RosterTreeOff.btnG.text"), "G");
    EXPECT_EQ(TextOf("RosterTreeOff.btnSliderLeft.text"), "D");

    // The slider's own script opens the other tree.
    roster->GetMenu().FSCommand("PushMenu", "RosterTreeDef");
    EXPECT_STREQ(Current(), "RosterTreeDef");
    EXPECT_EQ(TextOf("RosterTreeDef.btnLOLB.text"), "OLB");
    EXPECT_EQ(TextOf("RosterTreeDef.btnSliderRight.text"), "0");

    // Quit only asks the editor to leave. It is still the top state right after the command, and
    // the following frame takes it off the stack.
    roster->GetMenu().FSCommand("Quit", "");
    EXPECT_EQ(sm.GetTop(), roster) << "the editor leaves at its next update";
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(sm.GetTop(), opener);
    EXPECT_EQ(opener->resumes, 1);
    EXPECT_EQ(GSMenuRoster::s_pParentRuduVA, nullptr);
}

TEST_F(RosterEditorTest, AMovieThatDoesNotLoadClosesTheEditor)
{
    // The file has to go before Open, which starts the load.
    std::remove(folder.path("roster.swf").c_str());
    roster = GSMenuRoster::Open(&parent, TEAM);
    // Watches the top of the stack rather than the editor's load phase, since the editor is
    // expected to disappear during the loop.
    for (int i = 0; i < 2000 && sm.GetTop() != opener; ++i) {
        sm.updateFrame(Application::GetInstance()->GetFrame());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(sm.GetTop(), opener);
}

TEST_F(RosterEditorTest, SelectingARoleListsItsPlayersInKeyOrder)
{
    // Keys 7, 2 and 5 sit at records 0, 4 and 9, so key order differs from record order. Record 10
    // has another role and must stay out of the list.
    records.Set(0, 5, 7, "John", "J.Smith", 12, 80);
    records.Set(4, 5, 2, "Bob", "Jones", 7, 91);
    records.Set(9, 5, 5, "Ann", "B.Lee", 3, -4);
    records.Set(10, 17, 1, "Kim", "Park", 2, 70);
    OpenEditor();
    RuduVA2& layer = roster->GetMenu();
    layer.FSCommand("SelectRoster", "QB");
    EXPECT_EQ(roster->m_selectedRole, 5);
    EXPECT_EQ(roster->m_priorities, (std::vector<int>{2, 5, 7}));
    // "Jones" gains Bob's initial. "B.Lee" becomes "A.B.Lee" because B does not begin Ann, while
    // "J.Smith" already carries John's initial and stays as it is.
    const char* const lines[] = {"#7 B.Jones: 91", "#3 A.B.Lee: -4", "#12 J.Smith: 80"};
    for (int k = 1; k <= 6; ++k) {
        const std::string capsule = "RosterPlayers.grpCapsuls.btn" + std::to_string(k);
        EXPECT_EQ(Visible(capsule.c_str()), k <= 3) << k;
        if (k <= 3) {
            EXPECT_EQ(TextOf(capsule + ".number"), std::to_string(k));
            EXPECT_EQ(TextOf(capsule + ".stats"), lines[k - 1]);
        }
    }
    // A role nobody plays leaves the list as it was.
    layer.FSCommand("SelectRoster", "PR");
    EXPECT_TRUE(Visible("RosterPlayers.grpCapsuls.btn3"));
    EXPECT_EQ(TextOf("RosterPlayers.grpCapsuls.btn1.stats"), lines[0]);
}

TEST_F(RosterEditorTest, SwapsThenRestoreGiveEveryRecordItsKeyBackInPlace)
{
    // Sorted by key the list reads record 2 (key 1), record 1 (key 4), record 3 (key 9). Swap
    // takes positions in this list, not record numbers.
    records.Set(1, 0, 4, "Al", "One", 80, 70);
    records.Set(2, 0, 1, "Bo", "Two", 81, 71);
    records.Set(3, 0, 9, "Cy", "Three", 82, 72);
    OpenEditor();
    RuduVA2& layer = roster->GetMenu();
    layer.FSCommand("SelectRoster", "WR");
    layer.FSCommand("PushMenu", "RosterPlayers");
    ASSERT_STREQ(Current(), "RosterPlayers");

    // Positions outside the list, the same position twice or a missing
    // second number change nothing.
    for (const char* nothing : {"1 1", "2", "0 3", "-1 0", "x y", ""}) {
        // With three players the valid positions are 0 to 2, so "0 3" is one past the end.
        layer.FSCommand("Swap", nothing);
        EXPECT_EQ(records[1].rosterOrder, 4) << nothing;
        EXPECT_EQ(records[2].rosterOrder, 1) << nothing;
        EXPECT_EQ(records[3].rosterOrder, 9) << nothing;
    }
    layer.FSCommand("Swap", "0 1"); // keys 1 and 4 trade
    // Positions follow the keys after each swap. The first swap left record 1 with key 1 and
    // record 2 with key 4, so position 1 is now record 2, which takes key 9 from record 3.
    layer.FSCommand("Swap", "1 2"); // keys 4 and 9 trade
    EXPECT_EQ(records[2].rosterOrder, 9);
    EXPECT_EQ(records[3].rosterOrder, 4);
    EXPECT_EQ(records[1].rosterOrder, 1);

    layer.FSCommand("Restore", "");
    EXPECT_EQ(records[1].rosterOrder, 4);
    EXPECT_EQ(records[2].rosterOrder, 1);
    EXPECT_EQ(records[3].rosterOrder, 9);
    EXPECT_STREQ(records[2].lastName, "Two") << "each record stays in its place";
    EXPECT_EQ(records[3].number, 82);
}

TEST_F(RosterEditorTest, TappingTwoCapsulesSwapsThemAndThePageShowsTheChosenPlayer)
{
    records.Set(5, 17, 3, "Kai", "Foot", 4, 77);
    records.Set(6, 17, 8, "Lee", "Boot", 9, 66);
    records[6].kickAccuracy = 55;
    records[6].kickPower = -3;
    OpenEditor();
    RuduVA2& layer = roster->GetMenu();
    layer.FSCommand("SelectRoster", "K");
    layer.FSCommand("PushMenu", "RosterPlayers");
    EXPECT_FALSE(Visible("RosterPlayers.btnPlayerInfo"));

    // Capsule k lies at (20, 20 + 40 (k - 1)) and is 300 by 34 pixels.
    Tap(170, 37);
    EXPECT_TRUE(Visible("RosterPlayers.btnPlayerInfo")) << "one capsule chosen";
    Tap(170, 77);
    EXPECT_EQ(records[5].rosterOrder, 8);
    EXPECT_EQ(records[6].rosterOrder, 3);
    EXPECT_EQ(TextOf("RosterPlayers.grpCapsuls.btn1.stats"), "#9 L.Boot: 66") << "the lines trade places";
    EXPECT_EQ(TextOf("RosterPlayers.grpCapsuls.btn2.stats"), "#4 K.Foot: 77");
    EXPECT_FALSE(Visible("RosterPlayers.btnPlayerInfo"));
    auto* ok = static_cast<kxswf::sprite_instance*>(layer.Find("RosterPlayers.btnOk"));
    EXPECT_TRUE(ok->get_enabled_flag()) << "re-enabled after the swap";

    // The first capsule now holds key 3: Boot's page, opened by two clicks
    // (each press and its release within one frame), the capsule's and
    // Player Info's, under the role's name at the top right.
    Tap(170, 37, true);
    Tap(400, 88, true);
    ASSERT_STREQ(Current(), "RosterIndividual");
    // The record's index, not its position in the list, which is 0 here.
    EXPECT_EQ(roster->m_selectedPlayer, 6);
    const std::string page = TextOf("RosterIndividual.info");
    EXPECT_NE(page.find(" #9 Lee Boot\nOVR: 66\n"), std::string::npos) << page;
    EXPECT_NE(page.find(": 55 : -3 \n"), std::string::npos) << "a kicker's two ratings: " << page;

    // Back on the list the choice is cleared.
    layer.FSCommand("PopMenu", "");
    EXPECT_STREQ(Current(), "RosterPlayers");
    EXPECT_FALSE(Visible("RosterPlayers.btnPlayerInfo"));

    // Shown again, the list keeps the lines the role filled in.
    layer.FSCommand("PopMenu", "");
    layer.Update(100, false);
    layer.FSCommand("SelectRoster", "K");
    layer.FSCommand("PushMenu", "RosterPlayers");
    layer.Update(16, false);
    EXPECT_EQ(TextOf("RosterPlayers.grpCapsuls.btn1.stats"), "#9 L.Boot: 66");
    EXPECT_TRUE(Visible("RosterPlayers.grpCapsuls.btn2"));
}

TEST_F(RosterEditorTest, PlayerListSwitchesAndButtonMarks)
{
    OpenEditor();
    RuduVA2& layer = roster->GetMenu();
    layer.FSCommand("PushMenu", "RosterPlayers");
    // The argument is compared with case: "true" shows the button, while "True" hides it.
    layer.FSCommand("SetUserInfoEnable", "true");
    EXPECT_TRUE(Visible("RosterPlayers.btnPlayerInfo"));
    layer.FSCommand("SetUserInfoEnable", "True");
    EXPECT_FALSE(Visible("RosterPlayers.btnPlayerInfo"));

    auto* back = static_cast<kxswf::sprite_instance*>(layer.Find("RosterPlayers.btnBack"));
    const int frame = back->get_current_frame();
    layer.FSCommand("UnRegisterButtons", "");
    EXPECT_FALSE(back->get_enabled_flag());
    layer.FSCommand("RegisterButtons", "");
    EXPECT_TRUE(back->get_enabled_flag());
    EXPECT_EQ(back->get_current_frame(), frame) << "no label plays";

    // A position outside the list opens nothing.
    layer.FSCommand("PlayerInfo", "4");
    layer.FSCommand("PlayerInfo", "-1");
    EXPECT_STREQ(Current(), "RosterPlayers");
}

TEST(RosterPage, ThirdLineFollowsTheRole)
{
    struct Case
    {
        int role;
        const char* third; // the ratings line with empty labels
    };
    // Field values are their own field numbers, so each pair shows its field.
    const Case cases[] = {
        {17, ": 20 : 21 \n"},      // kicker: two ratings
        {19, "\n"},                // kick returner: none
        {5, ": 12 : 11 : 13 \n"},  // quarterback
        {12, ": 35 : 14 : 38 \n"}, // outside linebacker
        {0, ": 16 : 19 : 29 \n"},  // receiver
    };
    for (const Case& c : cases) {
        Structs::Player p;
        // Field 18 comes out as "#18" and field 24 as "OVR: 24" below. The role is set after this
        // loop, so the loop cannot overwrite it.
        for (int f = 0; f < GSMenuRoster::FIELD_COUNT; ++f)
            if (int8_t* v = GSMenuRoster::Field(p, f))
                *v = static_cast<int8_t>(f);
        p.role = static_cast<int8_t>(c.role);
        vdr::core::stringc text;
        RosterIndividual::PlayerText(p, text);
        const std::string s = text.c_str();
        // Both names are empty, leaving just the two spaces that precede them after the number.
        EXPECT_EQ(s.substr(0, s.find('\n') + 1), " #18  \n") << c.role;
        const std::string rest = s.substr(s.find('\n') + 1);
        // The ratings line keeps its newline even when it has no ratings, as for role 19, and the
        // last line ends without one.
        EXPECT_EQ(rest, "OVR: 24\n" + std::string(c.third) + ": 32 : 9 : 10 ") << c.role;
    }
}

TEST(RosterNames, DisplayNamesAndPortraitFiles)
{
    struct Name
    {
        const char* first;
        const char* last;
        const char* shown;
    };
    // If the part before the dot begins the first name, the last name is shown unchanged: "An"
    // begins Anne. Otherwise the initial is put in front: "Jon" is longer than "Jo", so it gives
    // "J.Jon.Doe". An empty first name adds nothing.
    const Name names[] = {
        {"John", "J.Smith", "J.Smith"}, {"John", "Smith", "J.Smith"},   {"Anne", "An.Other", "An.Other"},
        {"Bob", "Al.Bob", "B.Al.Bob"},  {"Jo", "Jon.Doe", "J.Jon.Doe"}, {"", "Solo", "Solo"},
    };
    for (const Name& n : names) {
        Structs::Player p;
        p.firstName = Text(n.first);
        p.lastName = Text(n.last);
        char shown[64];
        GSMenuRoster::DisplayName(p, shown, sizeof shown);
        EXPECT_STREQ(shown, n.shown) << n.first << " " << n.last;
    }

    Structs::Player p;
    p.firstName = Text("Mary Ann");
    p.lastName = Text("O'Neil-SMITH");
    char file[256];
    ASSERT_TRUE(RosterIndividual::PortraitFileName(TEAM, p, file, sizeof file));
    // The last name comes before the first, both in lower case; the space and the hyphen become
    // underscores and the apostrophe stays.
    EXPECT_EQ(std::string(file),
              std::string("roster_") + TeamStatInfos::Get(TEAM)->shortName + "_o'neil_smith_mary_ann.png");
    // Even without the team's short name the file name has 33 characters, so 20 bytes cannot hold
    // it and the call returns false.
    EXPECT_FALSE(RosterIndividual::PortraitFileName(TEAM, p, file, 20)) << "does not fit";
    EXPECT_FALSE(RosterIndividual::PortraitFileName(32, p, file, sizeof file)) << "no such team";
    delete[] p.lastName;
    p.lastName = Text("../../x");
    EXPECT_FALSE(RosterIndividual::PortraitFileName(TEAM, p, file, sizeof file)) << "a separator in a name";
}

TEST_F(RosterEditorTest, TheHubsOpenTheEditorForTheUsersTeam)
{
    GameplayManager* gm = GameplayManager::GetInstance();
    ASSERT_NE(gm->m_pSeason, nullptr);
    ASSERT_NE(gm->m_pPlayoff, nullptr);
    // The two hubs get different teams, 6 from the season and 9 from the front menu's playoff, so
    // a hub reading the wrong source would be noticed.
    gm->m_pSeason->m_userTeam = 6;
    GSMenu front;
    front.ActivatePlayoffMode();
    front.m_pPlayoff->m_userTeam = 9;
    SeasonWeekMenu week("SeasonWeekMenu", &front);
    PlayoffsMainMenu playoffs("PlayoffsMainMenu", &front);
    RuduVA2 layer;
    layer.RegisterState(&week);
    layer.RegisterState(&playoffs);
    struct Case
    {
        AbstractMenu* hub;
        int team;
    };
    for (const Case& c : {Case{&week, 6}, Case{&playoffs, 9}}) {
        c.hub->OnFSCommand("Rosters", "");
        // GetTop hands out a const pointer, hence the const_cast. The dynamic_cast gives null if
        // some other state is on top.
        auto* opened = dynamic_cast<GSMenuRoster*>(const_cast<StateBase*>(sm.GetTop()));
        ASSERT_NE(opened, nullptr) << c.hub->GetName();
        EXPECT_EQ(opened->m_teamId, c.team);
        EXPECT_EQ(GSMenuRoster::s_pParentRuduVA, &layer);
        // Takes this editor off again, so the second hub also starts with the opener on top.
        sm.popState();
    }
    layer.Unload();
}

TEST_F(RosterEditorTest, PortraitsFallBackToTheUnknownOneAndGoWithThePage)
{
    auto* device = new vdrtest::TestDevice(vdrtest::testDeviceParams());
    auto* driver = new PortraitDriver();
    device->install(driver);
    const std::string boot = std::string("roster_") + TeamStatInfos::Get(TEAM)->shortName + "_boot_lee.png";
    driver->files = {boot, "roster_unkwon.png"};
    // The device must be in place before the editor opens, because the page is expected to hold
    // its unknown portrait as soon as loading ends.
    app->m_device = device;
    records.Set(5, 17, 3, "Lee", "Boot", 9, 66);
    records.Set(6, 17, 8, "Kai", "Foot", 4, 77);
    OpenEditor();
    RuduVA2& layer = roster->GetMenu();
    // The cast relies on screen 3 being the player's page.
    auto* page = static_cast<RosterIndividual*>(roster->GetScreen(3));
    ASSERT_NE(page->m_pUnknownPortrait, nullptr);

    layer.FSCommand("SelectRoster", "K");
    layer.FSCommand("PushMenu", "RosterPlayers");
    layer.FSCommand("PlayerInfo", "0");
    ASSERT_STREQ(Current(), "RosterIndividual");
    EXPECT_EQ(page->m_pPortrait, driver->loaded[boot]);
    kxswf::render_state state{};
    // The matrix is in twips, 20 to a pixel, so this places the portrait's anchor at pixel (200,
    // 150).
    state.m_world_matrix.tx = 20.0f * 200;
    state.m_world_matrix.ty = 20.0f * 150;
    RosterIndividual::CallbackEntry(state, page);
    ASSERT_EQ(driver->drawn.size(), 1u);
    // The picture is centred on the anchor: 200 - 100 / 2 = 150 and 150 - 160 / 2 = 70.
    EXPECT_EQ(driver->drawn[0].pos, (vdr::core::position2d<vdr::s32>(150, 70)));
    EXPECT_EQ(driver->drawn[0].source, (vdr::core::rect<vdr::s32>(0, 0, 100, 160)));

    // No file for this player: the unknown portrait.
    layer.FSCommand("PopMenu", "");
    layer.FSCommand("PlayerInfo", "1");
    // The player's own file is the last request but one, so one more request follows the miss.
    EXPECT_EQ(driver->asked[driver->asked.size() - 2],
              std::string("roster_") + TeamStatInfos::Get(TEAM)->shortName + "_foot_kai.png");
    EXPECT_EQ(page->m_pPortrait, page->m_pUnknownPortrait);

    // Leaving removes each portrait the page showed, once.
    vdr::video::ITexture* unknown = page->m_pUnknownPortrait;
    // The first pop leads from the page to the list, the second from the list to the tree; Quit
    // then takes effect in the next frame.
    layer.FSCommand("PopMenu", "");
    layer.FSCommand("PopMenu", "");
    layer.FSCommand("Quit", "");
    sm.updateFrame(Application::GetInstance()->GetFrame());
    ASSERT_EQ(sm.GetTop(), opener);
    EXPECT_EQ(std::count(driver->removed.begin(), driver->removed.end(), driver->loaded[boot]), 1);
    // The page held this texture twice, as its fallback and as the portrait shown last, yet it may
    // be removed only once.
    EXPECT_EQ(std::count(driver->removed.begin(), driver->removed.end(), unknown), 1);
    // The application must forget the device before it is dropped, since TearDown still runs after
    // this test body.
    app->m_device = nullptr;
    device->drop();
}
