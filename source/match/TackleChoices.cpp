// A contact's choices: the icons each phase offers and where they stand,
// the user's (or the chooser's) pick, the tackle's roll and the fight's.
#include "Tackle.h"

#include <climits>
#include <iterator>

#include "ai/AIBaseState.h"
#include "ai/AIStateSkeletons.h"
#include "data/Arrays.h"
#include "Ball.h"
#include "BlockFightSystem.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "IMatchPresentation.h"
#include "IMatchSound.h"
#include "Player.h"
#include "QteChooser.h"
#include "StatsComputation.h"
#include "vdrTypes.h"
#include "Audio/SoundIds.h"

namespace
{
constexpr int32_t APPEAR_MS = 325;

//! Where the icon of each choice stands on the screen (its centre), by
//! choice id; x -1 for an id no phase offers. Each id belongs to one phase.
constexpr int16_t CHOICE_PLACES[16][2] = {
    {445, 235}, {370, 235}, {315, 285}, {445, 235}, {370, 285}, {144, 100}, {336, 100}, {336, 100},
    {-1, -1},   {-1, -1},   {370, 260}, {305, 300}, {-1, -1},   {384, 240}, {384, 240}, {384, 240},
};

//! (base, spread) of the carrier's moves by impact sector.
constexpr uint8_t EFFECT_OFF[3][8][2] = {{{50, 5}, {50, 5}, {50, 5}, {50, 5}, {75, 5}, {50, 5}, {50, 5}, {50, 5}},
                                         {{25, 5}, {25, 5}, {25, 5}, {75, 5}, {50, 5}, {75, 5}, {25, 5}, {25, 5}},
                                         {{75, 5}, {75, 5}, {75, 5}, {25, 5}, {25, 5}, {25, 5}, {75, 5}, {75, 5}}};
//! (base, spread) of the tackler's moves 3 and 4.
constexpr uint8_t EFFECT_DEF[2][2] = {{70, 5}, {45, 5}};
//! Power ratio thresholds and the carrier's escape chance in percent.
constexpr int32_t POOL_RATIO[6][2] = {{33, 5}, {66, 10}, {85, 20}, {115, 30}, {150, 40}, {INT_MAX, 50}};
// Percentage points added to the carrier's escape chance, by difficulty 0 to 2: a user's carrier
// gets less as it rises, a CPU carrier more.
constexpr int32_t BONUS_PLAYER[3] = {15, 8, 0};
constexpr int32_t BONUS_CPU[3] = {0, 4, 7};

// Keeps the difficulty a valid index into the bonus tables.
int32_t clampDifficulty(int32_t d)
{
    return d < 0 ? 0 : (d > 2 ? 2 : d);
}

// The strength of a move as a fraction: a percentage from base - spread to base + spread - 1,
// scaled by the rating. Base 50, spread 5 and rating 80 give 0.36 to 0.432. The spread must not be
// 0, since it is the divisor of the remainder.
float roll(const uint8_t entry[2], int32_t rating)
{
    const int base = entry[0];
    const int spread = entry[1];
    const int r = GameRand() % (2 * spread);
    return static_cast<float>(base - spread + r) / 100.0f * static_cast<float>(rating) / 100.0f;
}
} // namespace

// On false, x and y are left unwritten, so a caller has to supply its own fallback, as
// InitChoiceLists does.
bool Tackle::ChoicePlace(int32_t id, int32_t& x, int32_t& y)
{
    if (id < 0 || static_cast<std::size_t>(id) >= std::size(CHOICE_PLACES) || CHOICE_PLACES[id][0] < 0)
        return false;
    x = CHOICE_PLACES[id][0];
    y = CHOICE_PLACES[id][1];
    return true;
}

void Tackle::InitChoiceLists()
{
    m_realTime = 0;
    m_gameTime = 0;
    // -1 marks the phase as undecided; SetChoice and SelectDefaultChoice depend on it.
    m_choiceResult = -1;
    int32_t list[3] = {-1, -1, -1};
    int32_t appearEnd = APPEAR_MS;
    int32_t disappearStart = NO_LIMIT;
    int32_t disappearEnd = NO_LIMIT;
    switch (m_phase) {
    case PHASE_TACKLE:
        // The user picks the carrier's move when the carrier is his, and the tackler's move
        // otherwise.
        if (m_pOffPlayer && m_pOffPlayer->IsInPlayerTeam()) {
            list[0] = 0;
            list[1] = 1;
            list[2] = 2;
        } else {
            list[0] = 3;
            list[1] = 4;
        }
        disappearStart = disappearEnd = -1;
        break;
    case PHASE_DIRECTION:
        list[0] = 5;
        list[1] = 6;
        list[2] = 7;
        disappearStart = 825;
        disappearEnd = 1000;
        break;
    case PHASE_SCRIMMAGE:
        list[0] = 11;
        list[1] = 10;
        // At difficulty 0 alone the scrimmage icons get a time to shrink; at the others they keep
        // NO_LIMIT.
        if (GameplayManager::GetInstance()->m_difficulty == 0) {
            disappearStart = 2125;
            disappearEnd = 2300;
        }
        break;
    case PHASE_LINE_B:
        list[0] = 13;
        break;
    case PHASE_SNAP:
        list[0] = 14;
        appearEnd = 0;
        break;
    case PHASE_TOUCHBACK:
        list[0] = 15;
        appearEnd = 0;
        break;
    // The remaining phases offer no icons, so all three slots stay at -1.
    default:
        break;
    }
    for (int i = 0; i < 3; ++i) {
        m_choices[i].id = list[i];
        m_choices[i].scale = 0;
        if (!ChoicePlace(list[i], m_choices[i].x, m_choices[i].y))
            m_choices[i].x = m_choices[i].y = 0;
        Scalable& s = m_choiceScales[i];
        // Starts from a fresh scale, so an unused slot keeps nothing from the previous phase.
        s = Scalable();
        if (list[i] < 0)
            continue;
        s.m_growEnd = appearEnd;
        s.m_shrinkStart = disappearStart;
        s.m_shrinkEnd = disappearEnd;
        s.m_running = true;
        // Works out the scale at time 0, so the slot copied below is right before the first frame
        // step.
        s.Update(0);
        m_choices[i].scale = s.m_scale;
    }
    // Comes last, when the slots are filled and the result is open.
    if (s_pChooser)
        s_pChooser->Offer();
}

// Only the ids and scales are cleared; the positions and m_choiceScales keep their values until
// InitChoiceLists runs again.
void Tackle::ResetChoiceLists()
{
    for (int i = 0; i < 3; ++i) {
        m_choices[i].id = -1;
        m_choices[i].scale = 0;
    }
}

bool Tackle::SetChoice(int32_t id)
{
    // A second tap before the icons leave would decide the phase twice.
    if (m_choiceState != CHOICE_WAITING || m_choiceResult != -1)
        return false;
    if (id != m_choices[0].id && id != m_choices[1].id && id != m_choices[2].id)
        return false;
    _SetChoice(id);
    return true;
}

// Does none of SetChoice's checks, which lets SelectDefaultChoice pass -1. The result must be
// stored before InstantApplyChoice, which acts on it.
void Tackle::_SetChoice(int32_t id)
{
    switch (m_phase) {
    case PHASE_TACKLE:
        TackleRoll(id);
        break;
    case PHASE_DIRECTION:
    case PHASE_SCRIMMAGE:
        // For a scrimmage, icon 11 becomes 21 and icon 10 becomes 20, the values
        // ApplyScrimmageChoice tests for.
        m_choiceResult = id + 10;
        break;
    case PHASE_LINE_B:
        m_choiceResult = id + 15;
        break;
    case PHASE_SNAP:
        m_choiceResult = 14;
        break;
    case PHASE_TOUCHBACK:
        m_choiceResult = 15;
        break;
    default:
        break;
    }
    InstantApplyChoice();
}

// With -1 a user's carrier makes no move, and a user's tackler falls back to move 3.
void Tackle::SelectDefaultChoice()
{
    if (m_phase == PHASE_TACKLE && m_choiceResult == -1)
        _SetChoice(-1);
}

// Draws a move for both players, lets the choice replace the user's one, then turns the ratio of
// their strengths into an escape chance and rolls against it. If either player is missing it
// returns with the result still open.
void Tackle::TackleRoll(int32_t choice)
{
    Player* carrier = m_pOffPlayer;
    Player* tackler = m_pDefPlayer;
    if (!carrier || !tackler)
        return;
    GameplayManager* g = GameplayManager::GetInstance();
    // Move 4 comes up 30 times in 100. The carrier's draw below gives moves 0 and 1 25 percent
    // each, move 2 20 percent and no move 30 percent.
    int32_t tacklerMove = GameRand() % 100 <= 29 ? 4 : 3;
    const int r = GameRand() % 100;
    int32_t carrierMove = r <= 24 ? 1 : (r <= 49 ? 0 : (r <= 69 ? 2 : -1));
    const bool userCarrier = carrier->IsInPlayerTeam();
    // A choice of -2 keeps both random moves.
    if (choice != -2) {
        if (userCarrier)
            carrierMove = choice >= 0 && choice <= 2 ? choice : -1;
        else
            tacklerMove = choice == 4 ? 4 : 3;
    }
    m_carrierMove = carrierMove;
    m_tacklerMove = tacklerMove;

    // An unset sector of -1 reads as 0, and the remainder keeps the index inside the eight table
    // columns.
    const int32_t sector = m_impactSector < 0 ? 0 : m_impactSector % 8;
    float v = 0;
    if (carrierMove >= 0) {
        const int32_t w =
            carrier->m_pRoster ? (carrierMove == 0 ? carrier->m_pRoster->evasionA : carrier->m_pRoster->evasionB) : 0;
        v = roll(EFFECT_OFF[carrierMove][sector], w);
    }
    const int32_t tackling = tackler->m_pRoster ? tackler->m_pRoster->tackling : 0;
    // The index needs tacklerMove to be 3 or 4, as both assignments above ensure.
    const float d = roll(EFFECT_DEF[tacklerMove - 3], tackling);
    // A tackler with no tackling rating makes the ratio unbounded, or
    // undefined when the carrier has nothing either: the table's last and
    // first rows.
    int32_t ratio;
    if (d > 0)
        ratio = vdr::core::sat_cast<int32_t>(v / d * 100.0f);
    else
        ratio = v > 0 ? INT_MAX : 0;
    // The starting value covers a ratio of INT_MAX, which is not below any threshold. An ordinary
    // case: v 0.40 against d 0.50 gives 80, below 85, so the chance is 20 percent.
    int32_t chance = POOL_RATIO[5][1];
    for (const auto& row : POOL_RATIO)
        if (ratio < row[0]) {
            chance = row[1];
            break;
        }
    const int32_t difficulty = clampDifficulty(g->m_difficulty);
    // A chance of 20 for a user's carrier at difficulty 0 gives 0.20 + 0.15 = 0.35.
    const float escape = static_cast<float>(chance) / 100.0f +
                         static_cast<float>(userCarrier ? BONUS_PLAYER[difficulty] : BONUS_CPU[difficulty]) / 100.0f;

    const int e = GameRand();
    // Even results are escapes and odd ones are stops; tackler move 4 adds 2, which keeps that
    // parity. Carrier move 2 stopped by move 4 gives 10 + 1 + 2 = 13, the highest result; the
    // lowest is 2.
    int32_t outcome = carrierMove == 1 ? 6 : (carrierMove == 2 ? 10 : 2);
    if (!(static_cast<float>(e % 1000) < escape * 1000.0f)) {
        outcome += 1;
        const float h = tacklerMove == 4 ? 15.0f : 5.0f;
        const int32_t security = carrier->m_pRoster ? carrier->m_pRoster->ballSecurity : 0;
        // A percentage that starts at h and grows with the tackler's rating and the carrier's lack
        // of security. Security 60, tackling 80 and h 15 give 0.4 * 15 * 0.8 + 15 = 19.8.
        const float fumble =
            (1.0f - static_cast<float>(security) / 100.0f) * h * static_cast<float>(tackling) / 100.0f + h;
        if (static_cast<float>(GameRand() % 100) < fumble) {
            m_bFumble = true;
        } else {
            // Taken only when the ball is held; after a fumble the play is left running. The
            // tackler is credited either way.
            MakeBallDead();
            m_bTackled = true;
        }
        tackler->DefenceStats_IncTackle();
    }
    if (tacklerMove == 4)
        outcome += 2;
    m_choiceResult = outcome;

    IMatchSound* sound = IMatchSound::Get();
    // Results run from 2 to 13, so the sound table needs twelve entries.
    sound->PlayEx(SoundId::QTE_OUTCOME_SOUNDS[outcome - 2]);
    if (GameRand() % 3 == 0 && (outcome % 2) == 0) {
        const bool odd = (GameRand() & 1) != 0;
        // Takes the 2 for move 4 off again, leaving 2, 6 or 10 to select the sound group.
        const int32_t base = outcome - (tacklerMove == 4 ? 2 : 0);
        const int group = base == 2 ? 0 : (base == 6 ? 1 : 2);
        sound->PlayEx(SoundId::ESCAPE_SOUNDS[group][odd ? 1 : 0]);
    }
}

// Phases not listed here have no immediate effect; their result just stays in m_choiceResult.
void Tackle::InstantApplyChoice()
{
    switch (m_phase) {
    case PHASE_SCRIMMAGE:
        ApplyScrimmageChoice();
        break;
    case PHASE_SNAP:
        IMatchPresentation::Get()->SetupSnapedCamera();
        EndSnap();
        break;
    case PHASE_TOUCHBACK:
        if (AIBaseState::s_pBall)
            AIBaseState::s_pBall->m_bTouchbackRequested = true;
        EndTouchback();
        break;
    default:
        break;
    }
}

void Tackle::ApplyScrimmageChoice()
{
    GameplayManager* g = GameplayManager::GetInstance();
    Player* active = g->m_pActivePlayer;
    // The choice acts on the active player's blocking fight, so it is dropped when play is not
    // live or he is no longer blocked.
    if (g->m_playState != GameplayManager::PLAY_LIVE || !active || !active->IsBlocked())
        return;
    BlockFightSystem* fight = active->GetFightSystem();
    if (!fight)
        return;
    int32_t kind;
    int32_t b;
    const Structs::Player* def = fight->m_pDefender ? fight->m_pDefender->m_pRoster : nullptr;
    // Each icon has its own fight kind and tests its own rating of the defender; a missing roster
    // counts as 0.
    if (m_choiceResult == 21) {
        kind = 0;
        b = def ? def->shedRatingB : 0;
    } else if (m_choiceResult == 20) {
        kind = 5;
        b = def ? def->shedRatingA : 0;
    } else {
        // Any other result ends the fight without comparing ratings.
        fight->EndFight(2, false);
        return;
    }
    const Structs::Player* blk = fight->m_pBlocker ? fight->m_pBlocker->m_pRoster : nullptr;
    // The blocker answers with his pass or run blocking, depending on the play.
    const int32_t a = blk ? (AIOffenseState::s_bIsPassPlay ? blk->passBlock : blk->runBlock) : 0;
    // A result of 1 starts the fight again instead of ending it; the others end it with the chosen
    // kind and differ in the flag alone.
    switch (StatsComputation::BlockFightResult(a, b)) {
    case 1:
        fight->RestartSystem();
        break;
    case 0:
        fight->EndFight(kind, true);
        break;
    default:
        fight->EndFight(kind, false);
        break;
    }
}
