// The codes that cross modules (sound ids, warnings, play results, AI events,
// tag codes) are written by name everywhere but in their own header.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodeLiterals.h"

using qbxlayout::CodeLiteral;
using qbxlayout::describe;
using qbxlayout::findCodeLiterals;
using qbxlayout::findCodeLiteralsInTree;

// Runs the scanner over the real source tree. Each literal is a non-fatal failure with its own
// place, so one run lists them all.
TEST(CodeLiterals, TheTreeNamesEveryCode)
{
    const auto found = findCodeLiteralsInTree(QBX_SOURCE_DIR);
    for (const auto& c : found)
        ADD_FAILURE() << describe(c);
    EXPECT_TRUE(found.empty());
}

namespace
{
// A small source text with the one finding it must give, or none. A row never expects two: the
// test asks for exactly one, so any other literal in the text is also a check that the scanner
// passes over it.
struct Planted
{
    const char* What;
    // The path handed to the scanner along with the text. It can change the result: a table of
    // bare ids gives nothing under source/Audio/SoundIds.h, but is reported under source/ai/A.cpp.
    const char* File;
    const char* Text;
    const char* Kind; //!< what the scanner must report, or null for nothing
    // Counted from 1 within Text. In the "phrase clip" row one newline stands before 536, so it is
    // 2. Rows that expect nothing hold 0, which is not read.
    int Line;
    // The literal as the source spells it, with its sign: "-1" for the placeholder warning.
    const char* Literal;
};

// Rows come by kind of code, and those with a null kind are near misses that must stay silent.
// Some work as pairs: play(55, true) is a sound id because the file's own play() hands its
// argument to playEx, while play(2320) is none where play sets an animation. Likewise "case 4"
// counts in a switch over the warning code, but not in one over m_nStep in the same function. A
// new pattern for the scanner wants a row of each sort.
const Planted CASES[] = {
    // Sound ids.
    {"played id", "source/menus/M.cpp", "void f() {\n  sound->playEx(72, nullptr, false, 1.0f, 0, 1.0f, nullptr);\n}\n",
     "sound id", 2, "72"},
    {"branch of a choice", "source/Audio/A.cpp", "void f() { PlayVoice(Odd(r) ? 266 : SoundId::X); }\n", "sound id", 1,
     "266"},
    {"named id and a drawn index", "source/ai/A.cpp",
     "void f() { s->PlayEx(GameRand() % 2 == 0 ? SoundId::CATCH_A : SoundId::CATCH_B);\n"
     "  s->PlayEx(SoundId::HIT[GameRand() % 6]); }\n",
     nullptr, 0, nullptr},
    {"phrase clip", "source/Audio/A.cpp", "void f() { SetPhrase({SoundId::A, team[row][1],\n 536}); }\n", "sound id", 2,
     "536"},
    {"table of sounds", "source/ai/A.cpp", "const int32_t HitSounds[6] = {17, SoundId::B};\n", "sound id", 1, "17"},
    {"nested table of clips", "source/Audio/A.cpp",
     "const int16_t clips[2][2] = {{SoundId::A, 9}, {SoundId::B, SoundId::C}};\n", "sound id", 1, "9"},
    {"constant redefined", "source/menus/M.h", "struct M { static constexpr int32_t SOUND_SELECT = 72; };\n",
     "sound id", 1, "72"},
    {"enumerator redefined", "source/menulayer/M.h", "enum E {\n  MENU_SOUND_BACK = 76\n};\n", "sound id", 2, "76"},
    {"a delay is no id", "source/menus/M.h", "enum { MUSIC_DELAY_MS = 750 };\n", nullptr, 0, nullptr},
    {"the file's play helper", "source/states/S.cpp",
     "namespace {\nvoid play(int32_t id, bool loop = false)\n{\n  SoundManager::GetInstance()->playEx(id, nullptr, loop, 1.0f, 0, 1.0f, nullptr);\n}\n}\n"
     "void f() { play(SoundId::A);\n  play(55, true); }\n",
     "sound id", 8, "55"},
    {"an animation helper is no sound", "source/match/P.cpp",
     "void f() { auto play = [this](int32_t anim) { m->SetAnim(anim); };\n  play(2320); }\n", nullptr, 0, nullptr},
    {"fade of a sound object", "source/Audio/A.cpp", "void f() { s->Stop(0); }\n", nullptr, 0, nullptr},
    {"stopped on the manager", "source/menus/M.cpp", "void f() { SoundManager::GetInstance()->Stop(67, 0); }\n",
     "sound id", 1, "67"},
    {"the ids' own header", "source/Audio/SoundIds.h", "inline constexpr int32_t HIT_SOUNDS[2] = {17, 13};\n", nullptr,
     0, nullptr},
    {"text and comments", "source/menus/M.cpp", "// playEx(72)\nvoid f() { run(\"PlayVoice(105)\"); }\n", nullptr, 0,
     nullptr},
    // Warnings.
    {"pushed warning", "source/ai/A.cpp", "void f() { Team::s_warningList.push_back(4); }\n", "warning", 1, "4"},
    {"placeholder warning", "source/match/T.cpp", "void f() { s_warningList.push_back(-1); }\n", "warning", 1, "-1"},
    {"warning handed on", "source/ai/A.cpp", "void f(Player& p) { TryToWarnPlayerOf(p, 4); }\n", "warning", 1, "4"},
    {"warning case", "source/ai/A.cpp",
     "bool S::TryToWarnPlayerOf(Player& p, int code)\n{\n  switch (code) {\n  case WARNING_BALL_THROWN:\n  case 4:\n"
     "    return true;\n  }\n  return false;\n}\n",
     "warning", 5, "4"},
    {"warning compared", "source/ai/A.cpp",
     "bool S::TryToWarnPlayerOf(Player& p, int code) override\n{\n  return code == WARNING_PLAY_OVER || 2 == code;\n}\n",
     "warning", 3, "2"},
    {"other switch in a warning body", "source/ai/A.cpp",
     "bool S::TryToWarnPlayerOf(Player& p, int code)\n{\n  switch (p.m_nStep) {\n  case 4:\n    break;\n  }\n"
     "  return code == WARNING_NEW_CARRIER;\n}\n",
     nullptr, 0, nullptr},
    {"queue's own test", "source/match/P.cpp",
     "void Player::AddWarning(int32_t code)\n{\n  if (code == -1)\n    return;\n}\n", "warning", 3, "-1"},
    // Play results.
    {"result case", "source/ai/A.cpp", "void f() {\n  switch (g->m_playResult) {\n  case 3:\n    break;\n  }\n}\n",
     "play result", 3, "3"},
    {"result through a copy", "source/presentation/H.cpp",
     "void f() {\n  const int32_t code = gm->m_playResult;\n  if (code == 13 || code == GameplayManager::RESULT_TRY)\n"
     "    g();\n}\n",
     "play result", 3, "13"},
    {"result cleared", "source/match/G.cpp", "void f() { m_playResult = -1; }\n", "play result", 1, "-1"},
    {"result compared", "source/states/S.cpp", "void f() { if (g->m_playResult != -1 && x) g(); }\n", "play result", 1,
     "-1"},
    {"named result", "source/states/S.cpp", "void f() { if (g->m_playResult == GameplayManager::RESULT_NONE) g(); }\n",
     nullptr, 0, nullptr},
    // AI events.
    {"raised event", "source/match/T.cpp", "void f() { EvAI::Raise(6, carrier); }\n", "AI event", 1, "6"},
    {"built event", "source/states/S.cpp", "void f() { m->raise(new EvAI(3, nullptr)); }\n", "AI event", 1, "3"},
    {"handled event", "source/states/G.cpp",
     "void G::HandleAIEvent(int32_t code, Player* player)\n{\n  switch (code) {\n  case EvAI::PASS_PLAY:\n    break;\n"
     "  case 13:\n    break;\n  }\n}\n",
     "AI event", 6, "13"},
    // Tag codes.
    {"registered tag", "tools/swfdump/D.cpp", "void f() { register_tag_loader(39, parse_define_sprite); }\n",
     "tag code", 1, "39"},
    {"tag compared", "tools/swfdump/D.cpp",
     "void f(int tag_type) { if (tag_type == kxswf::TAG_PLACE_OBJECT || tag_type == 26) g(); }\n", "tag code", 1, "26"},
};
} // namespace

// Many rows hold a named code beside the bare one, so the count of one proves both that the
// literal is found and that the name passes.
TEST(CodeLiterals, PlantedLiteralsAreFoundAndNamesPass)
{
    for (const Planted& c : CASES) {
        const std::vector<CodeLiteral> found = findCodeLiterals(c.File, c.Text);
        if (!c.Kind) {
            // front() needs a finding to exist, hence the choice in the message.
            EXPECT_TRUE(found.empty()) << c.What << ": " << (found.empty() ? "" : describe(found.front()));
            continue;
        }
        EXPECT_EQ(found.size(), 1u) << c.What;
        // An assertion that returns would end the test at the first bad row. Going on to the next
        // row keeps the others checked, and found[0] below is reached only when it exists.
        if (found.size() != 1u)
            continue;
        EXPECT_EQ(found[0].Kind, c.Kind) << c.What;
        EXPECT_EQ(found[0].Line, c.Line) << c.What;
        EXPECT_EQ(found[0].Text, c.Literal) << c.What;
        // Pins the whole message as well as its parts; the first row must read
        // "source/menus/M.cpp:2: bare sound id 72".
        EXPECT_EQ(describe(found[0]),
                  std::string(c.File) + ":" + std::to_string(c.Line) + ": bare " + c.Kind + " " + c.Literal)
            << c.What;
    }
}
