/*
 * Turns the match situation into a formation and play for the computer's team, and times its snap.
 * Init copies the situation from GameplayManager into members and draws the wanted kind of play;
 * the pickers then read those members, so Init has to run before them. PreparePickPlay may fix an
 * offensive call in advance, and PickPlay returns that preset unchanged instead of choosing again.
 * Choices search the play-call table at random and fall back to looser conditions when nothing
 * fits. The snap moment is a play-clock value, with -1 meaning that none is drawn yet.
 */
#include "CoachAI.h"

#include <cmath>
#include <cstdio>

#include "data/Arrays.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "app/Logs.h"
#include "Team.h"
#include "data/TeamStatInfo.h"
#include "vdrTypes.h"
#include "app/QBXConstants.h"

namespace
{
constexpr float FIELD_GOAL_RANGE = 32.0f;
constexpr int32_t PUNT_FORMATION = 35;
constexpr int32_t FIELD_GOAL_FORMATION = 34;
//! The random picks stop after this many draws and scan the table instead.
constexpr int32_t MAX_DRAWS = 1000;
constexpr int32_t STRICT_DEFENCE_DRAWS = 199;

// Chance in percent of a run, by offence style, down from 0 and distance class. Style 0 on the
// first down with 8 yards to go reads 80.
const int32_t RUN_PERCENTAGE[3][4][4] = {{{90, 80, 80, 40}, {90, 70, 60, 40}, {80, 60, 50, 30}, {90, 50, 50, 30}},
                                         {{70, 60, 50, 20}, {60, 40, 40, 20}, {50, 40, 30, 20}, {60, 40, 20, 20}},
                                         {{50, 30, 30, 10}, {50, 30, 10, 10}, {40, 30, 10, 10}, {30, 20, 10, 10}}};
// Each row holds two sets of weights adding up to 100: the first three choose among the runs, the
// last three among the passes.
const int32_t RUN_PASS_TABLE[3][6] = {{40, 40, 20, 50, 30, 20}, {40, 35, 25, 30, 35, 35}, {25, 40, 35, 30, 50, 20}};
const int32_t RUN_PASS_CONVERSION[6] = {3, 4, 5, 0, 1, 2};
// The -1 entries are padding; they never match, since formationAt has already turned down negative
// formations.
const int32_t DEFENCE_GROUPS[6][3] = {{24, 25, 26}, {20, 21, 22}, {27, 28, -1},
                                      {29, -1, -1}, {30, -1, -1}, {23, 31, -1}};
const int32_t DEFENCE_PLAY_CONVERSION[6] = {11, 9, 12, 10, 8, 13};

GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

const Structs::Formation* formationAt(int32_t f)
{
    if (f < 0 || f >= static_cast<int32_t>(Arrays::Playbook::COUNT))
        return nullptr;
    return &Arrays::Playbook::members[f];
}

//! The play call of a post for a play; null when the post has none.
const Structs::PlayCall* callOf(const Structs::PlayerPost& post, int32_t play)
{
    if (play < 0 || static_cast<uint32_t>(play) >= post.playCallCount)
        return nullptr;
    return &post.playCalls[play];
}

int32_t distanceClass(int32_t yards)
{
    return yards <= 2 ? 0 : (yards <= 5 ? 1 : (yards <= 10 ? 2 : 3));
}

int32_t clampIndex(int32_t v, int32_t hi)
{
    return v < 0 ? 0 : (v > hi ? hi : v);
}

//! Draws entries of the play-call table until one is accepted (given the
//! draw's number), for a bounded number of draws; then takes the first
//! accepted entry in table order. False when no entry is accepted.
template <class Accept>
bool pickEntry(Accept accept, int32_t& formation, int32_t& play)
{
    // Numbers below MAX_DRAWS are random draws, and the rest walk the table from entry 0, so an
    // acceptable entry is found even if the draws keep missing it. The outputs stay untouched on
    // failure.
    for (int32_t n = 0; n <= MAX_DRAWS + static_cast<int32_t>(Arrays::FormationInfoArray::COUNT); ++n) {
        const uint32_t i = n < MAX_DRAWS ? static_cast<uint32_t>(GameRand()) % Arrays::FormationInfoArray::COUNT
                                         : static_cast<uint32_t>(n - MAX_DRAWS);
        if (i >= Arrays::FormationInfoArray::COUNT)
            break;
        const Structs::FormationInfo& e = Arrays::FormationInfoArray::members[i];
        if (accept(e.formation, e.play, n)) {
            formation = e.formation;
            play = e.play;
            return true;
        }
    }
    return false;
}

//! The first entry of the play-call table, in table order, that is accepted.
template <class Accept>
bool firstEntry(Accept accept, int32_t& formation, int32_t& play)
{
    for (uint32_t i = 0; i < Arrays::FormationInfoArray::COUNT; ++i) {
        const Structs::FormationInfo& e = Arrays::FormationInfoArray::members[i];
        if (accept(e.formation, e.play)) {
            formation = e.formation;
            play = e.play;
            return true;
        }
    }
    return false;
}

void warn(const char* format, int32_t a, int32_t b = 0)
{
    char text[160];
    // Both values are passed whatever the format uses; snprintf ignores surplus arguments and cuts
    // long text to the buffer.
    std::snprintf(text, sizeof text, format, a, b);
    Logs::warning(text);
}
} // namespace

CoachAI* CoachAI::GetInstance()
{
    static CoachAI s_instance;
    return &s_instance;
}

bool CoachAI::IsAcceptedDefenceKind(int32_t wanted, int32_t kind)
{
    if (wanted == 12)
        return kind == 11 || kind == 9 || kind == 12;
    if (wanted == 13)
        return kind == 10 || kind == 8 || kind == 13;
    return kind == wanted;
}

void CoachAI::Init(int32_t humanFormation, int32_t humanPlay)
{
    GameplayManager* g = gm();
    m_humanFormation = humanFormation;
    m_humanPlay = humanPlay;
    m_bDefending = g->m_userSide == g->m_offence;
    m_playKind = g->m_playKind;
    m_quarter = g->m_quarter;
    const Team* offence = g->m_sides[g->m_offence].team;
    const float goal = offence ? offence->GetGoalTouchdownLine() : 0.0f;
    m_distanceToGoal = static_cast<float>(std::abs(vdr::core::sat_cast<int32_t>(goal - g->m_scrimmageLine.Z))) *
                       QBXConstants::CM_TO_YARDS;
    // From here on downs count from 0, so 3 is the fourth down.
    m_down = g->m_down - 1;
    const float toGo = std::fabs(g->m_distance) * QBXConstants::CM_TO_YARDS;
    // Anything up to 0.95 yards counts as 0, while longer distances round to the nearest yard: 0.9
    // gives 0 and 1.6 gives 2.
    m_yardsToGo = toGo > 0.95f ? vdr::core::sat_cast<int32_t>(toGo + 0.5f) : 0;
    m_secondsLeft = g->m_timer.m_gameClock / 1000;
    m_scoreDifference = g->m_sides[g->m_cpuSide].score - g->m_sides[g->m_userSide].score;

    const Team* cpu = g->m_sides[g->m_cpuSide].team;
    const TeamStatInfo* row = cpu ? TeamStatInfos::Get(cpu->GetTeamIndex()) : nullptr;
    if (!row)
        Logs::warning("[CoachAI] the computer's team has no coaching row: balanced styles");
    if (g->m_difficulty == 0 || !row) {
        m_offenceStyle = 1;
        m_defenceStyle = 1;
        m_defenceVariant = 2;
    } else {
        m_offenceStyle = clampIndex(row->offenceStyle, 2);
        m_defenceStyle = clampIndex(row->defenceStyle, 2);
        m_defenceVariant = clampIndex(row->defenceVariant, 2);
    }
    m_baseDefence = row ? row->baseDefence : 1;

    // These overrides come after the team's styles and replace them. Quarter index 3 shuts out the
    // field-position rules even when the score is level, in which case the team's own styles
    // stand.
    if (m_quarter == 3) {
        if (m_scoreDifference != 0) {
            m_offenceStyle = 0;
            m_defenceStyle = 2;
        }
    } else if (m_distanceToGoal < 10.0f) {
        m_offenceStyle = 0;
        m_defenceStyle = 0;
    } else if (m_distanceToGoal > 90.0f) {
        m_defenceStyle = 0;
    }

    if (m_bDefending) {
        if (m_distanceToGoal < 10.0f || m_playKind == GameplayManager::KIND_TRY) {
            m_defenceGroup = 5;
        } else {
            // The human formation's role 0 posts decide the group: 3, 4 or 5 of them select group
            // 2, 3 or 4. Other counts, including the 0 of an unknown formation, use the team's
            // base defence.
            int32_t receivers = 0;
            if (const Structs::Formation* f = formationAt(m_humanFormation))
                for (uint32_t i = 0; i < f->postCount; ++i)
                    receivers += f->posts[i].role == 0;
            m_defenceGroup = receivers == 3   ? 2
                             : receivers == 4 ? 3
                             : receivers == 5 ? 4
                                              : (m_baseDefence == 1 ? 0 : 1);
        }
        // The style picks a half of the conversion table, style 1 by a coin toss, and the variant
        // picks the entry within it. Style 0 with variant 2 gives type 12, which also accepts
        // kinds 9 and 11.
        int32_t k = m_defenceStyle == 0 ? 0 : 3;
        if (m_defenceStyle == 1)
            k = (GameRand() & 1) ? 3 : 0;
        m_wantedDefenceType = DEFENCE_PLAY_CONVERSION[k + m_defenceVariant];
    } else {
        const int r1 = GameRand();
        const int r2 = GameRand();
        const int32_t down = clampIndex(m_down, 3);
        // Worked through: style 0, down 0 and 8 yards give 80, so r2 ending in 79 is a run. With
        // r1 ending in 55, the weights 40, 40, 20 give pick 1, and the conversion gives kind 4.
        // Runs are kinds 3 to 5, passes 0 to 2.
        const bool run = r2 % 100 < RUN_PERCENTAGE[m_offenceStyle][down][distanceClass(m_yardsToGo)];
        const int32_t* w = &RUN_PASS_TABLE[m_offenceStyle][run ? 0 : 3];
        const int32_t r = r1 % 100;
        const int32_t pick = r <= w[0] ? 0 : (r <= w[0] + w[1] ? 1 : 2);
        m_wantedOffenceKind = RUN_PASS_CONVERSION[(run ? 0 : 3) + pick];
    }
}

bool CoachAI::IsLastChanceForFG(bool trailing) const
{
    const GameplayManager* g = gm();
    // With the clock stopped, or about to be by the computer's time-out, there is time for another
    // play until 9 seconds are left. A running clock raises the limit to 14, or to 24 when
    // trailing with no time-out to stop it.
    if (!g->m_timer.m_running || !g->m_timer.m_enabled || g->m_cpuTimeoutCalled)
        return m_secondsLeft <= 9;
    if (trailing && g->m_cpuTimeouts == 0)
        return m_secondsLeft <= 24;
    return m_secondsLeft <= 14;
}

void CoachAI::PickOffencePlay(int32_t& formation, int32_t& play)
{
    const bool inRange = m_distanceToGoal <= FIELD_GOAL_RANGE;
    if (m_quarter >= 4) {
        if (inRange)
            return PickFieldGoalPlay(formation, play, false);
    } else if (m_quarter == 3) {
        // Trailing in this quarter never reaches the punt below. A kick is taken only when its
        // three points at least level the score, and only on the last down or when time runs out.
        if (m_scoreDifference < 0) {
            if (inRange && m_scoreDifference >= -3 && (m_down == 3 || IsLastChanceForFG(true)))
                return PickFieldGoalPlay(formation, play, false);
            return PickNSOffencePlay(formation, play);
        }
        if (m_scoreDifference == 0 && inRange && IsLastChanceForFG(false))
            return PickFieldGoalPlay(formation, play, false);
    } else if (m_quarter == 1) {
        if (inRange && IsLastChanceForFG(false))
            return PickFieldGoalPlay(formation, play, false);
    }
    if (m_down < 3)
        return PickNSOffencePlay(formation, play);
    if (inRange)
        return PickFieldGoalPlay(formation, play, true);
    formation = PUNT_FORMATION;
    play = 1;
}

bool CoachAI::IsValidPlayForDifficultyLevel(int32_t formation) const
{
    const int32_t difficulty = gm()->m_difficulty;
    // An unknown difficulty allows no formation, which leaves the offence to the fallbacks that
    // skip this test.
    if (difficulty < 0 || difficulty > 2)
        return false;
    const Structs::ListFormation& list = Arrays::ComputerFormationAllowPerDifficultyLevel::members[difficulty];
    for (uint32_t i = 0; i < list.count; ++i)
        if (list.values[i] == formation)
            return true;
    return false;
}

bool CoachAI::IsOffenceEntry(int32_t formation, int32_t play, bool wantedKind, bool forDifficulty) const
{
    const Structs::Formation* f = formationAt(formation);
    if (!f || (forDifficulty && !IsValidPlayForDifficultyLevel(formation)))
        return false;
    // Every post must have a call for this play, and one kicker or punter (roles 17 and 18) rules
    // out the entry.
    for (uint32_t i = 0; i < f->postCount; ++i) {
        const Structs::PlayCall* call = callOf(f->posts[i], play);
        if (!call || (wantedKind && call->playKind != m_wantedOffenceKind) || f->posts[i].role == 17 ||
            f->posts[i].role == 18)
            return false;
    }
    return f->side == 0 && f->kind == 0;
}

bool CoachAI::IsDefenceEntry(int32_t formation, int32_t play, bool strict, bool wantedKind) const
{
    const Structs::Formation* f = formationAt(formation);
    if (!f || f->side != 1 || f->kind != 0 || f->postCount == 0)
        return false;
    // The first post's call stands for the whole defence here, unlike the offence, where all posts
    // are checked.
    const Structs::PlayCall* call = callOf(f->posts[0], play);
    if (!call || (wantedKind && !IsAcceptedDefenceKind(m_wantedDefenceType, call->playKind)))
        return false;
    if (!strict)
        return true;
    const int32_t* group = DEFENCE_GROUPS[clampIndex(m_defenceGroup, 5)];
    const bool inGroup = formation == group[0] || formation == group[1] || formation == group[2];
    return inGroup && IsValidPlayForDifficultyLevel(formation);
}

void CoachAI::PickNSOffencePlay(int32_t& formation, int32_t& play)
{
    if (pickEntry([this](int32_t f, int32_t p, int32_t) { return IsOffenceEntry(f, p); }, formation, play))
        return;
    // Never a play of another kind while the playbook has one of this kind,
    // whatever the difficulty allows.
    warn("[CoachAI] no offence play of kind %d for difficulty %d: the first of its kind instead", m_wantedOffenceKind,
         gm()->m_difficulty);
    if (firstEntry([this](int32_t f, int32_t p) { return IsOffenceEntry(f, p, true, false); }, formation, play))
        return;
    warn("[CoachAI] no offence play of kind %d: the first play from scrimmage instead", m_wantedOffenceKind);
    if (firstEntry([this](int32_t f, int32_t p) { return IsOffenceEntry(f, p, false, false); }, formation, play))
        return;
    formation = 0;
    play = 0;
}

void CoachAI::PickDefencePlay(int32_t& formation, int32_t& play)
{
    // Only the first 199 draws insist on group and difficulty. Later draws and the closing table
    // scan ask just for the wanted type, so the type outlasts the formation group.
    auto accept = [this](int32_t f, int32_t p, int32_t n) { return IsDefenceEntry(f, p, n < STRICT_DEFENCE_DRAWS); };
    if (pickEntry(accept, formation, play))
        return;
    // The relaxed draws scanned the whole table: no defence of the type.
    warn("[CoachAI] no defence play of type %d: the first defence from scrimmage instead", m_wantedDefenceType);
    if (firstEntry([this](int32_t f, int32_t p) { return IsDefenceEntry(f, p, false, false); }, formation, play))
        return;
    formation = DEFENCE_GROUPS[clampIndex(m_defenceGroup, 5)][0];
    play = 0;
}

void CoachAI::PickFieldGoalPlay(int32_t& formation, int32_t& play, bool fakeAllowed)
{
    if (m_bDefending) {
        formation = 37;
        if (Team::IsRunFormation(m_humanFormation, m_humanPlay)) {
            play = 2;
            return;
        }
        play = 0;
        // Play 0 is drawn again, leaving 1 or 2. The bound keeps a number source that yields only
        // multiples of 3 from looping forever, and play 1 is then used.
        for (int32_t n = 0; n < MAX_DRAWS && play == 0; ++n)
            play = GameRand() % 3;
        if (play == 0)
            play = 1;
        return;
    }
    formation = FIELD_GOAL_FORMATION;
    // One time in ten the play is drawn from 0 to 2, which can still come out as 1. When no fake
    // is allowed, no random number is used up for the test.
    if (fakeAllowed && GameRand() % 100 <= 9)
        play = GameRand() % 3;
    else
        play = 1;
}

void CoachAI::PickPuntPlay(int32_t& formation, int32_t& play)
{
    if (!m_bDefending) {
        formation = PUNT_FORMATION;
        play = 1;
        return;
    }
    formation = 36;
    play = m_humanFormation == PUNT_FORMATION && m_humanPlay == 2 ? 1 : GameRand() % 4;
}

void CoachAI::PickKickoffPlay(int32_t& formation, int32_t& play)
{
    // In a kick-off the match's offence is the receiving side: defending,
    // the computer kicks (formation 33, with the kicker); attacking, it
    // receives (32, the return).
    formation = m_bDefending ? 33 : 32;
    play = GameRand() % 3;
}

void CoachAI::PickPlay(int32_t& formation, int32_t& play, int32_t humanFormation, int32_t humanPlay)
{
    // The preset stays in force until PreparePickPlay clears it, and the human's call has no
    // influence on it.
    if (m_presetFormation != -1 && m_presetPlay != -1) {
        formation = m_presetFormation;
        play = m_presetPlay;
        return;
    }
    Init(humanFormation, humanPlay);
    // A try defended against any formation other than the field goal one falls through to
    // PickDefencePlay, where Init has already chosen group 5.
    if (m_playKind == GameplayManager::KIND_TRY && (!m_bDefending || humanFormation == FIELD_GOAL_FORMATION))
        PickFieldGoalPlay(formation, play, true);
    else if (m_playKind == GameplayManager::KIND_KICKOFF)
        PickKickoffPlay(formation, play);
    else if (humanFormation == PUNT_FORMATION && m_playKind != GameplayManager::KIND_TRY)
        PickPuntPlay(formation, play);
    else if (m_bDefending)
        PickDefencePlay(formation, play);
    else
        PickOffencePlay(formation, play);
    m_snapMoment = -1;
    m_bCoachCamDelayUsed = false;
}

int32_t CoachAI::PreparePickPlay()
{
    GameplayManager* g = gm();
    m_presetFormation = -1;
    m_presetPlay = -1;
    g->m_cpuTimeoutCalled = false;
    const Timer& t = g->m_timer;
    // A resumed match opens again on the play call it was left at, whose
    // time-out the computer decided when that call first opened: a second
    // decision would bring the match back with its clocks changed.
    if (!g->m_resumed && g->m_cpuTimeouts > 0 && t.m_running && t.m_enabled &&
        g->m_playKind == GameplayManager::KIND_SCRIMMAGE && t.m_gameClock <= 89999 &&
        (g->m_quarter == 1 || g->m_quarter == 3) && g->m_sides[g->m_cpuSide].score < g->m_sides[g->m_userSide].score)
        g->m_cpuTimeoutCalled = true;
    // The time-out has to be decided before this call, because IsLastChanceForFG reads
    // m_cpuTimeoutCalled. The human's call is not known yet, hence the -1 values; the attacking
    // branch of Init does not need them.
    if (g->m_userSide != g->m_offence && g->m_playKind == GameplayManager::KIND_SCRIMMAGE) {
        Init(-1, -1);
        PickOffencePlay(m_presetFormation, m_presetPlay);
        m_snapMoment = -1;
        m_bCoachCamDelayUsed = false;
    }
    // A punt withdraws the time-out before it costs anything. Otherwise the game clock stops, the
    // play clock goes to 60000 and one time-out is spent.
    if (g->m_cpuTimeoutCalled) {
        if (m_presetFormation == PUNT_FORMATION) {
            g->m_cpuTimeoutCalled = false;
        } else {
            g->m_timer.m_running = false;
            g->m_timer.m_playClock = 60000;
            --g->m_cpuTimeouts;
        }
    }
    return 0;
}

void CoachAI::DrawSnapMoment()
{
    // The play clock counts down, so the snap falls 3000 to 5999 after now: clock 25000 and a draw
    // of 1200 give 20800. Results under 3000 are replaced by 3000 to 4999, and if that is not
    // below the clock, the snap is due at once.
    m_snapMoment = gm()->m_timer.m_playClock - 3000 - GameRand() % 3000;
    if (m_snapMoment <= 2999)
        m_snapMoment = 3000 + GameRand() % 2000;
}

bool CoachAI::IsTimeToSnap()
{
    if (m_snapMoment == -1)
        DrawSnapMoment();
    const Timer& t = gm()->m_timer;
    // A stopped play clock would never reach the moment, so it counts as time to snap. Clearing
    // the moment makes the next call draw a new one.
    if (t.m_playClock > m_snapMoment && t.m_playClockRunning)
        return false;
    m_snapMoment = -1;
    return true;
}

void CoachAI::AddCoachCamDelay()
{
    if (m_bCoachCamDelayUsed)
        return;
    if (m_snapMoment == -1)
        DrawSnapMoment();
    const Timer& t = gm()->m_timer;
    // A snap already due is not postponed; its moment is dropped and the one-time delay remains
    // available.
    if (t.m_playClock <= m_snapMoment || !t.m_playClockRunning) {
        m_snapMoment = -1;
        return;
    }
    m_bCoachCamDelayUsed = true;
    // Lower means later on this clock: 20800 becomes 15800. A moment of 6000 would become 1000, so
    // it is drawn again between 2000 and 3999.
    m_snapMoment -= 5000;
    if (m_snapMoment < 2000)
        m_snapMoment = 2000 + GameRand() % 2000;
}
