#include "Tackle.h"

#include <climits>
#include <cmath>

#include "ai/AIBaseState.h"
#include "ai/AIStateSkeletons.h"
#include "data/Arrays.h"
#include "Ball.h"
#include "BlockFightSystem.h"
#include "CatchingAction.h"
#include "EvAI.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "GameplaySpeedManager.h"
#include "IMatchInput.h"
#include "IMatchPresentation.h"
#include "IMatchSound.h"
#include "IPlayerModel.h"
#include "Player.h"
#include "PlayerPool.h"
#include "Team.h"
#include "app/QBXConstants.h"
#include "QteChooser.h"
#include "StatsComputation.h"
#include "vdrTypes.h"
#include "Audio/SoundIds.h"
#include "app/SeamRegistry.h"

using vdr::core::vector3df;

QteChooser* Tackle::s_pChooser = nullptr;

namespace
{
constexpr float RAD_TO_DEG = 57.29577951308232f;
constexpr int32_t APPEAR_MS = 325;

//! (base, spread) of the carrier's moves by impact sector.
constexpr uint8_t EFFECT_OFF[3][8][2] = {{{50, 5}, {50, 5}, {50, 5}, {50, 5}, {75, 5}, {50, 5}, {50, 5}, {50, 5}},
                                         {{25, 5}, {25, 5}, {25, 5}, {75, 5}, {50, 5}, {75, 5}, {25, 5}, {25, 5}},
                                         {{75, 5}, {75, 5}, {75, 5}, {25, 5}, {25, 5}, {25, 5}, {75, 5}, {75, 5}}};
//! (base, spread) of the tackler's moves 3 and 4.
constexpr uint8_t EFFECT_DEF[2][2] = {{70, 5}, {45, 5}};
//! Power ratio thresholds and the carrier's escape chance in percent.
constexpr int32_t POOL_RATIO[6][2] = {{33, 5}, {66, 10}, {85, 20}, {115, 30}, {150, 40}, {INT_MAX, 50}};
constexpr int32_t BONUS_PLAYER[3] = {15, 8, 0};
constexpr int32_t BONUS_CPU[3] = {0, 4, 7};

//! Where the icon of each choice stands on the screen (its centre), by
//! choice id; x -1 for an id no phase offers. Each id belongs to one phase.
constexpr int16_t CHOICE_PLACES[16][2] = {
    {445, 235}, {370, 235}, {315, 285}, {445, 235}, {370, 285}, {144, 100}, {336, 100}, {336, 100},
    {-1, -1},   {-1, -1},   {370, 260}, {305, 300}, {-1, -1},   {384, 240}, {384, 240}, {384, 240},
};

GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

void rampSpeed(float value, int32_t ms)
{
    GameplaySpeedManager::GetInstance()->RampTo(value, ms);
}

int32_t clampDifficulty(int32_t d)
{
    return d < 0 ? 0 : (d > 2 ? 2 : d);
}

//! The dead-ball spot taken once, when the carrier's run is decided.
void makeBallDead()
{
    if (Ball* ball = AIBaseState::s_pBall)
        ball->TrackForwardProgress();
}

void switchBoth(Player* p, AIBaseState* s)
{
    p->SwitchAIState(s);
    p->SwitchState(s);
}

void switchAIFirst(Player& p, AIBaseState* s)
{
    switchBoth(&p, s);
}

float roll(const uint8_t entry[2], int32_t rating)
{
    const int base = entry[0];
    const int spread = entry[1];
    const int r = GameRand() % (2 * spread);
    return static_cast<float>(base - spread + r) / 100.0f * static_cast<float>(rating) / 100.0f;
}
} // namespace

Tackle* Tackle::GetInstance()
{
    static Tackle s_instance;
    return &s_instance;
}

int32_t Tackle::SlowedChoiceLimit()
{
    const float t = static_cast<float>(QBXConstants::ANIM_SPEED_TRANSITION);
    return static_cast<int32_t>(t * (QBXConstants::ANIM_SPEED_SLOW + QBXConstants::ANIM_SPEED_NORMAL) * 0.5f +
                                (1000.0f - t) * QBXConstants::ANIM_SPEED_SLOW);
}

bool Tackle::IsInTackleMode(const Player* p)
{
    const Tackle* t = GetInstance();
    return (p == t->m_pOffPlayer && p->m_pAIState == AIOTackleModeState::GetInstance()) ||
           (p == t->m_pDefPlayer && p->m_pAIState == AIDTackleModeState::GetInstance());
}

bool Tackle::GetIncomingSide(const vector3df& a, const vector3df& b, float direction)
{
    return direction > 0 ? a.X >= b.X : a.X < b.X;
}

void Tackle::ResetChoiceLists()
{
    for (int i = 0; i < 3; ++i) {
        m_choices[i].id = -1;
        m_choices[i].scale = 0;
    }
}

void Tackle::ResetAll()
{
    WithdrawPage();
    m_bFumble = false;
    ResetChoiceLists();
    m_phase = PHASE_NONE;
    m_realTime = 0;
    m_gameTime = 0;
    m_choiceState = CHOICE_NONE;
    m_impactSector = -1;
    m_choiceResult = 0;
    m_bProspectPending = false;
    m_pDefPlayer = nullptr;
    m_pOffPlayer = nullptr;
    m_bTackled = false;
    m_vContactPoint = vector3df();
}

void Tackle::AskPage(int32_t step, int32_t rampMs)
{
    m_pageStep = step;
    IMatchPresentation::Get()->ShowTutorial(step, true, rampMs);
}

void Tackle::WithdrawPage()
{
    // The page explaining the phase's choice goes with the choice: asked for
    // while the game slowed to its stop, it would come up over a choice that
    // is gone (or made), and stay unread for the next one.
    if (m_pageStep >= 0)
        IMatchPresentation::Get()->WithdrawTutorial(m_pageStep);
    m_pageStep = -1;
}

void Tackle::ClearForStart()
{
    ResetAll();
    m_choiceState = CHOICE_WAITING;
    m_pProspect = nullptr;
    m_bAutoChoice = false;
}

bool Tackle::EndOwnPhase(int32_t phase)
{
    if (m_phase != phase)
        return false;
    ResetAll();
    return true;
}

void Tackle::InitChoiceLists()
{
    m_realTime = 0;
    m_gameTime = 0;
    m_choiceResult = -1;
    int32_t list[3] = {-1, -1, -1};
    int32_t appearEnd = APPEAR_MS;
    int32_t disappearStart = NO_LIMIT;
    int32_t disappearEnd = NO_LIMIT;
    switch (m_phase) {
    case PHASE_TACKLE:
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
        if (gm()->m_difficulty == 0) {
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
    default:
        break;
    }
    for (int i = 0; i < 3; ++i) {
        m_choices[i].id = list[i];
        m_choices[i].scale = 0;
        if (!ChoicePlace(list[i], m_choices[i].x, m_choices[i].y))
            m_choices[i].x = m_choices[i].y = 0;
        Scalable& s = m_choiceScales[i];
        s = Scalable();
        if (list[i] < 0)
            continue;
        s.m_growEnd = appearEnd;
        s.m_shrinkStart = disappearStart;
        s.m_shrinkEnd = disappearEnd;
        s.m_running = true;
        s.Update(0);
        m_choices[i].scale = s.m_scale;
    }
    if (s_pChooser)
        s_pChooser->Offer();
}

bool Tackle::ChoicePlace(int32_t id, int32_t& x, int32_t& y)
{
    if (id < 0 || id >= 16 || CHOICE_PLACES[id][0] < 0)
        return false;
    x = CHOICE_PLACES[id][0];
    y = CHOICE_PLACES[id][1];
    return true;
}

void Tackle::CalculImpactAngle()
{
    if (!m_pOffPlayer || !m_pDefPlayer)
        return;
    const vector3df c = m_vContactPoint;
    const vector3df o = m_pOffPlayer->m_vPosition;
    const vector3df d = m_pDefPlayer->m_vPosition;
    auto deg360 = [](float rad) {
        float a = rad * RAD_TO_DEG;
        return a < 0 ? a + 360.0f : a;
    };
    const float a = deg360(std::atan2(o.X - c.X, o.Z - c.Z));
    const float b = deg360(std::atan2(d.X - c.X, d.Z - c.Z));
    const int32_t m = static_cast<int32_t>((b - a + 360.0f + 22.5f) / 45.0f);
    m_impactSector = m % 8;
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

void Tackle::_SetChoice(int32_t id)
{
    switch (m_phase) {
    case PHASE_TACKLE:
        TackleRoll(id);
        break;
    case PHASE_DIRECTION:
    case PHASE_SCRIMMAGE:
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

void Tackle::SelectDefaultChoice()
{
    if (m_phase == PHASE_TACKLE && m_choiceResult == -1)
        _SetChoice(-1);
}

void Tackle::TackleRoll(int32_t choice)
{
    Player* carrier = m_pOffPlayer;
    Player* tackler = m_pDefPlayer;
    if (!carrier || !tackler)
        return;
    GameplayManager* g = gm();
    int32_t tacklerMove = GameRand() % 100 <= 29 ? 4 : 3;
    const int r = GameRand() % 100;
    int32_t carrierMove = r <= 24 ? 1 : (r <= 49 ? 0 : (r <= 69 ? 2 : -1));
    const bool userCarrier = carrier->IsInPlayerTeam();
    if (choice != -2) {
        if (userCarrier)
            carrierMove = choice >= 0 && choice <= 2 ? choice : -1;
        else
            tacklerMove = choice == 4 ? 4 : 3;
    }
    m_carrierMove = carrierMove;
    m_tacklerMove = tacklerMove;

    const int32_t sector = m_impactSector < 0 ? 0 : m_impactSector % 8;
    float v = 0;
    if (carrierMove >= 0) {
        const int32_t w =
            carrier->m_pRoster ? (carrierMove == 0 ? carrier->m_pRoster->evasionA : carrier->m_pRoster->evasionB) : 0;
        v = roll(EFFECT_OFF[carrierMove][sector], w);
    }
    const int32_t tackling = tackler->m_pRoster ? tackler->m_pRoster->tackling : 0;
    const float d = roll(EFFECT_DEF[tacklerMove - 3], tackling);
    // A tackler with no tackling rating makes the ratio unbounded, or
    // undefined when the carrier has nothing either: the table's last and
    // first rows.
    int32_t ratio;
    if (d > 0)
        ratio = vdr::core::sat_cast<int32_t>(v / d * 100.0f);
    else
        ratio = v > 0 ? INT_MAX : 0;
    int32_t chance = POOL_RATIO[5][1];
    for (const auto& row : POOL_RATIO)
        if (ratio < row[0]) {
            chance = row[1];
            break;
        }
    const int32_t difficulty = clampDifficulty(g->m_difficulty);
    const float escape = static_cast<float>(chance) / 100.0f +
                         static_cast<float>(userCarrier ? BONUS_PLAYER[difficulty] : BONUS_CPU[difficulty]) / 100.0f;

    const int e = GameRand();
    int32_t outcome = carrierMove == 1 ? 6 : (carrierMove == 2 ? 10 : 2);
    if (!(static_cast<float>(e % 1000) < escape * 1000.0f)) {
        outcome += 1;
        const float h = tacklerMove == 4 ? 15.0f : 5.0f;
        const int32_t security = carrier->m_pRoster ? carrier->m_pRoster->ballSecurity : 0;
        const float fumble =
            (1.0f - static_cast<float>(security) / 100.0f) * h * static_cast<float>(tackling) / 100.0f + h;
        if (static_cast<float>(GameRand() % 100) < fumble) {
            m_bFumble = true;
        } else {
            makeBallDead();
            m_bTackled = true;
        }
        tackler->DefenceStats_IncTackle();
    }
    if (tacklerMove == 4)
        outcome += 2;
    m_choiceResult = outcome;

    IMatchSound* sound = IMatchSound::Get();
    sound->PlayEx(SoundId::QTE_OUTCOME_SOUNDS[outcome - 2]);
    if (GameRand() % 3 == 0 && (outcome % 2) == 0) {
        const bool odd = (GameRand() & 1) != 0;
        const int32_t base = outcome - (tacklerMove == 4 ? 2 : 0);
        const int group = base == 2 ? 0 : (base == 6 ? 1 : 2);
        sound->PlayEx(SoundId::ESCAPE_SOUNDS[group][odd ? 1 : 0]);
    }
}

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
    GameplayManager* g = gm();
    Player* active = g->m_pActivePlayer;
    if (g->m_playState != GameplayManager::PLAY_LIVE || !active || !active->IsBlocked())
        return;
    BlockFightSystem* fight = active->GetFightSystem();
    if (!fight)
        return;
    int32_t kind;
    int32_t b;
    const Structs::Player* def = fight->m_pDefender ? fight->m_pDefender->m_pRoster : nullptr;
    if (m_choiceResult == 21) {
        kind = 0;
        b = def ? def->shedRatingB : 0;
    } else if (m_choiceResult == 20) {
        kind = 5;
        b = def ? def->shedRatingA : 0;
    } else {
        fight->EndFight(2, false);
        return;
    }
    const Structs::Player* blk = fight->m_pBlocker ? fight->m_pBlocker->m_pRoster : nullptr;
    const int32_t a = blk ? (AIOffenseState::s_bIsPassPlay ? blk->passBlock : blk->runBlock) : 0;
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

bool Tackle::TackleProspect(Player* candidate, const vector3df& point, const MatchClock& clock)
{
    const Ball* ball = AIBaseState::s_pBall;
    Player* holder = ball ? ball->GetHolder() : nullptr;
    if (gm()->m_playState != GameplayManager::PLAY_LIVE || !candidate || !holder ||
        !candidate->IsValidProspect(holder, point, clock))
        return false;
    const float score = point.getDistanceFromSQ(holder->m_vPosition) + point.getDistanceFromSQ(candidate->m_vPosition);
    if (!(score > 90000.0f && score < 160000.0f))
        return false;
    // A later candidate replaces the pending one only with a smaller sum; a tie keeps the earlier.
    if (m_bProspectPending && !(score < m_prospectScore))
        return false;
    m_pProspect = candidate;
    m_vProspectPoint = point;
    m_prospectScore = score;
    m_bProspectPending = true;
    return true;
}

void Tackle::AdvanceIcons(int32_t dt)
{
    bool allVanished = true;
    for (int i = 0; i < 3; ++i) {
        if (m_choices[i].id == -1)
            continue;
        m_choiceScales[i].Update(dt);
        m_choices[i].scale = m_choiceScales[i].m_scale;
        // Vanished: the clock has reached a set disappear end.
        const Scalable& s = m_choiceScales[i];
        allVanished = allVanished && s.m_shrinkEnd != -1 && s.m_time >= s.m_shrinkEnd;
    }
    if (allVanished) {
        ++m_choiceState;
        TimeLimitStep();
    }
}

void Tackle::TimeLimitStep()
{
    if (m_gameTime < m_timeLimit)
        return;
    if (m_choiceResult == -1) {
        rampSpeed(QBXConstants::ANIM_SPEED_NORMAL, QBXConstants::ANIM_SPEED_TRANSITION);
        SelectDefaultChoice();
    }
    switch (m_phase) {
    case PHASE_TACKLE:
        m_choiceState = CHOICE_READY;
        if (m_pDefPlayer && m_pDefPlayer->m_pModel)
            m_pDefPlayer->m_pModel->SetBlinking(false);
        for (Player* p : {m_pOffPlayer, m_pDefPlayer})
            if (p && p->m_pModel)
                p->m_pModel->SetSpeedFactor(0.9f);
        break;
    case PHASE_DIRECTION:
        EndDirection();
        break;
    case PHASE_SCRIMMAGE:
        EndScrimmage();
        break;
    case PHASE_LINE_B:
        EndLineB();
        break;
    case PHASE_TOUCHBACK:
        EndTouchback();
        break;
    default:
        break;
    }
}

void Tackle::Update(const MatchClock& clock)
{
    GameplayManager* g = gm();
    Ball* ball = AIBaseState::s_pBall;
    if (m_bProspectPending) {
        Player* holder = ball ? ball->GetHolder() : nullptr;
        if (m_pProspect && holder && m_pProspect->CanSwitchToTackleQTE(holder, m_vProspectPoint, true, clock))
            m_pProspect->InitTackleAction(holder, m_vProspectPoint, clock);
        m_bProspectPending = false;
    }
    if (m_phase == PHASE_CATCHING || m_phase == PHASE_NONE)
        return;
    const int32_t dt = static_cast<int32_t>(clock.dt);

    // The tackle's page, once the game has stopped, while the move is still
    // to choose: a tap may have chosen it while the game slowed.
    if (m_phase == PHASE_TACKLE && !m_bAutoChoice && GameplaySpeedManager::GetInstance()->m_remaining == 0 &&
        m_pOffPlayer && m_choiceState == CHOICE_WAITING && m_choiceResult == -1)
        AskPage(m_pOffPlayer->IsInPlayerTeam() ? 5 : 6, 0);

    if (m_choiceState == CHOICE_WAITING && m_choiceResult == -1 && s_pChooser) {
        const int32_t ids[3] = {m_choices[0].id, m_choices[1].id, m_choices[2].id};
        int32_t id = -1;
        if (s_pChooser->Choose(ids, dt, id))
            SetChoice(id);
    }

    // A tutorial page up, or slowing the game to its stop, has the choice
    // wait with it: the icons do not age and the game's speed is the page's.
    // Once it is gone the phase keeps the speed it waits at (the page gives
    // back the one it found when it opened): the tackle stops the game, the
    // scrimmage phase on easy slows it.
    const bool page = IMatchPresentation::Get()->IsTutorialStepShown();
    const int32_t iconDt = page ? 0 : dt;
    if (!page && m_choiceState == CHOICE_WAITING && m_choiceResult == -1) {
        if (m_phase == PHASE_TACKLE && !m_bAutoChoice)
            rampSpeed(QBXConstants::ANIM_SPEED_STOP, 2 * QBXConstants::ANIM_SPEED_TRANSITION);
        else if (m_phase == PHASE_SCRIMMAGE && m_timeLimit != NO_LIMIT)
            rampSpeed(QBXConstants::ANIM_SPEED_SLOW, QBXConstants::ANIM_SPEED_TRANSITION);
    }

    switch (m_choiceState) {
    case CHOICE_WAITING:
        if (m_choiceResult != -1) {
            WithdrawPage();
            rampSpeed(QBXConstants::ANIM_SPEED_NORMAL, QBXConstants::ANIM_SPEED_TRANSITION);
            m_choiceState = CHOICE_LEAVING;
            for (Scalable& s : m_choiceScales)
                s.ForceDesappear(200);
        }
        AdvanceIcons(iconDt);
        break;
    case CHOICE_LEAVING:
        AdvanceIcons(iconDt);
        break;
    case CHOICE_TIMING:
        TimeLimitStep();
        break;
    default:
        break;
    }

    m_realTime += dt;
    m_gameTime += clock.dtScaled;

    const bool live = g->m_playState == GameplayManager::PLAY_LIVE;
    const bool dead = ball && ball->m_bBallDead;
    const bool kicked = ball && ball->GetState() == Ball::STATE_KICKED;
    const Player* active = g->m_pActivePlayer;
    if (m_phase == PHASE_SCRIMMAGE) {
        if (!(live && !dead && active && active->IsBlocked() && !kicked))
            EndScrimmage();
    } else if (m_phase == PHASE_LINE_B) {
        const bool waiting = live || g->m_playState == GameplayManager::PLAY_WAIT_SNAP;
        if (!(waiting && !dead && !g->m_passThrown && !kicked && active && !active->IsBlocked() &&
              !active->IsInBlitzMode()))
            EndLineB();
    } else if (m_phase == PHASE_TOUCHBACK) {
        if ((ball && ball->GetState() == Ball::STATE_CARRIED) || !live)
            EndTouchback();
    }
}

bool Tackle::StartTackle(Player* tackler, Player* carrier, const vector3df& point, const MatchClock& clock)
{
    if (m_phase != PHASE_NONE || !tackler || !carrier)
        return false;
    m_phase = PHASE_TACKLE;
    Player::s_nToGoClickState = 0;
    m_pOffPlayer = carrier;
    m_pDefPlayer = tackler;
    m_choiceState = CHOICE_WAITING;
    m_vContactPoint = point;
    CalculImpactAngle();
    InitChoiceLists();

    for (Player* mate : tackler->GetProximityTeammatePlayerList(clock)) {
        if (mate->m_action.kind == -1 && mate->m_nFightIndex < 0 && !IsInTackleMode(mate) && !mate->m_pContactPartner &&
            !mate->NeedToGetUp() && mate->m_vPosition.getDistanceFromSQ(tackler->m_vPosition) < 10000.0f) {
            mate->StartBasicAction(2594, true, 2, 0, true);
            break;
        }
    }

    GameplayManager* g = gm();
    if (tackler->IsInPlayerTeam()) {
        m_bAutoChoice = g->m_pActivePlayer != tackler;
        if (m_bAutoChoice)
            _SetChoice(-2);
    } else {
        m_bAutoChoice = false;
        if (tackler->m_pModel)
            tackler->m_pModel->SetBlinking(true);
    }
    m_timeLimit = SlowedChoiceLimit();
    if (m_bAutoChoice)
        return true;
    rampSpeed(QBXConstants::ANIM_SPEED_STOP, 2 * QBXConstants::ANIM_SPEED_TRANSITION);
    IMatchInput::Get()->SetButtonVisibility(false);
    return true;
}

bool Tackle::EndTackle(Player* p, const MatchClock& clock)
{
    if (!p || m_phase != PHASE_TACKLE || (p != m_pOffPlayer && p != m_pDefPlayer))
        return false;
    GameplayManager* g = gm();
    const bool live = g->m_playState == GameplayManager::PLAY_LIVE;
    if (p == m_pOffPlayer) {
        if (live) {
            EvAI::Raise(EvAI::TACKLE_ENDED, p);
            if (p->m_pModel)
                p->m_pModel->SetSpeedFactor(1.0f);
            const bool move4 = ((m_choiceResult - 2) % 4) > 1;
            if (m_bTackled) {
                IMatchSound::Get()->PlaySoundEndTackle(move4);
                if (Ball* ball = AIBaseState::s_pBall)
                    ball->m_bCarrierDown = true;
                makeBallDead();
                switchBoth(p, AIGetUpState::GetInstance());
            } else if (m_bFumble) {
                IMatchSound::Get()->PlaySoundEndTackle(move4);
                switchBoth(p, AIGetUpState::GetInstance());
                m_bFumble = false;
            } else {
                if (GameRand() % 3 == 0)
                    IMatchSound::Get()->PlayEx(SoundId::ESCAPE_RUN);
                p->m_nSpeedMode = 5;
                const float len = p->m_vSpeed.getLength();
                if (len > 0)
                    p->m_vSpeed *= 0.8f * p->GetCurrentMaxSpeed() / len;
                p->m_nSlowdownDuration = 1000;
                p->m_nSlowdownHold = 500;
                p->m_fSlowdownMin = 0.8f;
                p->m_nSlowdownLeft = 1000;
                p->m_fSlowdown = 0.8f;
                if (p->m_pModel)
                    p->m_pModel->ClearRequestAtNextUpdate();
                p->m_nStateCountdownA = 100;
                p->GoForTouchdown();
                if (p->IsInPlayerTeam())
                    p->CanSwitchToDirectionQTE(m_pDefPlayer, clock);
            }
        }
        m_pOffPlayer = nullptr;
    } else {
        if (m_pOffPlayer && m_choiceState <= CHOICE_LEAVING) {
            m_bTackled = false;
            m_bFumble = false;
            EndTackle(m_pOffPlayer, clock);
        }
        if (p->m_pModel) {
            p->m_pModel->SetBlinking(false);
            p->m_pModel->SetSpeedFactor(1.0f);
        }
        if (live) {
            AIBaseState* next;
            if (m_bTackled)
                next = AIOPureAIState::GetInstance();
            else if (g->m_playKind == GameplayManager::KIND_KICKOFF)
                next = AIDKickState::GetInstance();
            else
                next = AIDStopBallCarrierState::GetInstance();
            switchBoth(p, next);
        }
        m_pDefPlayer = nullptr;
    }
    if (!m_pOffPlayer && !m_pDefPlayer) {
        ResetAll();
        rampSpeed(QBXConstants::ANIM_SPEED_NORMAL, QBXConstants::ANIM_SPEED_TRANSITION);
        if (g->IsPlayerHaveBallControl()) {
            IMatchInput::Get()->SetDefaultStateButtons();
            IMatchInput::Get()->SetButtonVisibility(true);
        }
    }
    return true;
}

bool Tackle::StartScrimmage()
{
    GameplayManager* g = gm();
    if (m_phase != PHASE_NONE || g->IsPlayerHaveBallControl() || g->m_playState != GameplayManager::PLAY_LIVE)
        return false;
    ClearForStart();
    m_choiceResult = 0;
    m_phase = PHASE_SCRIMMAGE;
    AskPage(7, 500);
    InitChoiceLists();
    const Ball* ball = AIBaseState::s_pBall;
    if (g->m_difficulty == 0 && !(ball && ball->m_bPassedOrKicked) &&
        g->m_playKind == GameplayManager::KIND_SCRIMMAGE && g->m_kickingKind == GameplayManager::KICKING_NONE) {
        m_timeLimit = SlowedChoiceLimit();
        // The page offered above stops the game first; the slow-down comes
        // once it is gone (Update).
        if (!IMatchPresentation::Get()->IsTutorialStepShown())
            rampSpeed(QBXConstants::ANIM_SPEED_SLOW, QBXConstants::ANIM_SPEED_TRANSITION);
    } else {
        m_timeLimit = NO_LIMIT;
    }
    return true;
}

bool Tackle::EndScrimmage()
{
    if (m_phase != PHASE_SCRIMMAGE)
        return false;
    if (gm()->m_difficulty == 0)
        rampSpeed(QBXConstants::ANIM_SPEED_NORMAL, QBXConstants::ANIM_SPEED_TRANSITION);
    ResetAll();
    return true;
}

bool Tackle::EndInterruptiblePhase()
{
    switch (m_phase) {
    case PHASE_NONE:
        return true;
    case PHASE_DIRECTION:
        return EndDirection();
    case PHASE_SCRIMMAGE:
        return EndScrimmage();
    case PHASE_LINE_B:
        return EndLineB();
    case PHASE_SNAP:
        return EndSnap();
    default:
        return false;
    }
}

bool Tackle::EndDirection()
{
    if (m_phase != PHASE_DIRECTION)
        return false;
    m_choiceState = CHOICE_NONE;
    m_phase = PHASE_NONE;
    ResetChoiceLists();
    return true;
}

bool Tackle::StartIconPhase(int32_t phase, int32_t tutorialStep)
{
    if (m_phase != PHASE_NONE)
        return false;
    ClearForStart();
    m_choiceResult = 0;
    m_phase = phase;
    m_timeLimit = NO_LIMIT;
    if (tutorialStep >= 0)
        AskPage(tutorialStep, 500);
    InitChoiceLists();
    return true;
}

// ---------------------------------------------------------------------------
// Catch, deflection and interference

const CatchingActionData CatchingActionData::s_table[CatchingActionData::COUNT] = {
    {14, 18, 36, 243, 49, 305}, {10, 14, 20, 254, 101, 253}, {13, 17, 26, 253, 49, 154}, {14, 18, 28, 251, 40, 156},
    {8, 12, 15, 267, 133, 240}, {14, 18, 36, 0, 100, 100},   {4, 14, 20, 0, 100, 100},   {12, 17, 26, 0, 100, 100},
    {14, 18, 28, 0, 100, 100},  {5, 12, 15, 0, 100, 100},    {0, 0, 0, 0, 0, 0},         {16, 0, 0, 293, 0, 0},
    {13, 0, 0, 36, 0, 0},       {8, 12, 15, 267, 133, 240},  {8, 12, 15, 267, 133, 240}, {0, 0, 0, 0, 0, 0},
    {15, 0, 0, 279, 0, 0},      {9, 0, 0, 229, 0, 0},        {15, 0, 0, 229, 0, 0}};

const float CatchingActionData::s_catchHeight[5] = {239, 62, 248, 219, 125};

namespace
{
constexpr float FRAME_MS_F = 33.3333f;
constexpr float SHORT_PASS_SQ = 1881286.9f;
constexpr float DEFLECT_HEIGHT = 159.0f;
constexpr float DEFLECT_CLOSE_SQ = 85849.0f;
constexpr float RECEIVER_LEAD = 200.0f;

vector3df unit(const vector3df& v)
{
    const float len = v.getLength();
    return len > 0 ? v / len : vector3df();
}

//! The aim of a deflection or interference: where the receiver will be, in the field.
vector3df aimAhead(Player& passer, const Player* receiver, int32_t t)
{
    vector3df p = receiver->m_vPosition + receiver->m_vSpeed * static_cast<float>(t);
    if (!Player::IsInField(p.X, p.Z, 0))
        passer.MoveTargetInField(p, 250);
    return p;
}

float receiverDirection(const Player* receiver)
{
    return receiver->GetMyTeam() ? receiver->GetMyTeam()->GetDirection() : 1.0f;
}
} // namespace

bool Tackle::StartCatchFamily(int32_t phase, Player& passer, Player* defender, Player* receiver, int32_t& flightTime)
{
    if (!receiver)
        return false;
    if (!EndInterruptiblePhase())
        return false;
    if (gm()->m_playState != GameplayManager::PLAY_LIVE)
        return false;
    ResetAll();
    m_choiceState = CHOICE_NONE;
    m_choiceResult = 32;
    m_phase = phase;
    m_pOffPlayer = receiver;
    m_pDefPlayer = defender;
    flightTime = Ball::ComputePassTime(passer.m_vPosition.getDistanceFromSQ(receiver->m_vPosition));
    return true;
}

bool Tackle::StartCatching(Player& passer, Player* receiver, bool flag)
{
    int32_t t = 0;
    if (!StartCatchFamily(PHASE_CATCHING, passer, nullptr, receiver, t))
        return false;
    Ball* ball = AIBaseState::s_pBall;
    int32_t k = GameRand() % 5;
    const int32_t lead = static_cast<int32_t>(CatchingActionData::s_table[k].catchFrame * FRAME_MS_F);
    int32_t flight = t;
    if (lead > t) {
        flight = lead;
        k = 4;
    }
    vector3df p = receiver->m_vPosition;
    vector3df v = receiver->m_vSpeed;
    const float s = v.getLength();
    const float passSq = passer.m_vPosition.getDistanceFromSQ(receiver->m_vPosition);
    bool shortPass;
    if (s >= QBXConstants::MAX_IDLE_SPEED && passSq >= SHORT_PASS_SQ) {
        shortPass = false;
        p += v * (static_cast<float>(flight) * QBXConstants::AVERAGE_SPEED / s);
    } else {
        shortPass = true;
        // A moving receiver of a short pass is slowed down to the catch.
        if (s >= QBXConstants::MAX_IDLE_SPEED) {
            receiver->m_vSpeed *= QBXConstants::MAX_IDLE_SPEED * 0.9f / s;
            v = receiver->m_vSpeed;
        }
        p += v * static_cast<float>(flight);
    }
    if (!Player::IsInField(p.X, p.Z, -50))
        passer.MoveTargetInField(p, 250);
    p.Y = CatchingActionData::s_catchHeight[k];
    if (ball)
        ball->ForwardPass(&passer, receiver, p, static_cast<float>(flight));
    m_timeLimit = flight;
    m_vContactPoint = p;

    const float reachSq =
        shortPass ? (flight * 0.7f) * (flight * 0.7f) : (receiver->m_vSpeed * static_cast<float>(flight)).getLengthSQ();
    Player* defender = nullptr;
    if (const Team* other = receiver->GetOppositeTeam())
        for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE && !defender; ++i) {
            Player* d = other->GetPlayListPlayer(i);
            if (!d || d->m_nFightIndex >= 0 || d->m_pAIState == AIDCounterPassActionState::GetInstance())
                continue;
            const float dSq = d->m_vPosition.getDistanceFromSQ(p);
            if (dSq > 0.49f * reachSq && dSq < 1.21f * reachSq)
                defender = d;
        }
    m_pDefPlayer = defender;
    if (defender)
        CalculImpactAngle();

    __catchingActionStruct action;
    action.action = static_cast<int16_t>(k);
    action.impactSector = static_cast<int16_t>(m_impactSector);
    action.side = GetIncomingSide(receiver->m_vPosition, p, receiverDirection(receiver)) ? 1 : 0;
    action.shortBranch = GameRand() % 2 == 1;
    const CatchingActionData& row = CatchingActionData::s_table[shortPass ? k + 5 : k];
    action.branchFrames = defender ? static_cast<int16_t>(action.shortBranch ? row.shortFrame : row.longFrame) : 0;
    action.standing = shortPass;
    AIOQTECatchingModeState::DBG_InitCatchingInfo(p, action, m_timeLimit, flag);
    switchAIFirst(*receiver, AIOQTECatchingModeState::GetInstance());

    if (defender) {
        const float d = action.shortBranch ? row.reach : row.shortOffset;
        m_vContactPoint = p + unit(receiver->m_vSpeed) * d;
        AIDQTECatchingModeState::DBG_InitCatchingInfo(m_vContactPoint, action, m_timeLimit);
        switchAIFirst(*defender, AIDQTECatchingModeState::GetInstance());
    }
    return true;
}

bool Tackle::StartDeflectOrInterference(int32_t phase, Player& passer, Player* defender, Player* receiver)
{
    int32_t t = 0;
    if (!defender || !StartCatchFamily(phase, passer, defender, receiver, t))
        return false;
    vector3df p = aimAhead(passer, receiver, t);
    int32_t defenderAction = 0;
    if (phase == PHASE_DEFLECTION) {
        p.Y = DEFLECT_HEIGHT;
    } else {
        defenderAction = GameRand() % 5;
        p.Y = CatchingActionData::s_catchHeight[defenderAction];
    }
    if (Ball* ball = AIBaseState::s_pBall)
        ball->ForwardPass(&passer, receiver, p, static_cast<float>(t));
    m_vContactPoint = p;
    m_timeLimit = t;
    CalculImpactAngle();

    const float dir = receiverDirection(receiver);
    __catchingActionStruct def;
    def.action = static_cast<int16_t>(phase == PHASE_DEFLECTION
                                          ? (defender->m_vPosition.getDistanceFromSQ(p) < DEFLECT_CLOSE_SQ ? 7 : 6)
                                          : defenderAction);
    def.impactSector = static_cast<int16_t>(m_impactSector);
    def.side = GetIncomingSide(defender->m_vPosition, p, dir) ? 1 : 0;

    const vector3df r = p + unit(p - passer.m_vPosition) * RECEIVER_LEAD;
    __catchingActionStruct rec;
    rec.impactSector = def.impactSector;
    rec.side = GetIncomingSide(receiver->m_vPosition, r, dir) ? 1 : 0;
    if (phase == PHASE_DEFLECTION) {
        rec.action = 4;
    } else {
        // Never the defender's own action (bounded: the fallback is the next one).
        int32_t a = GameRand() % 5;
        for (int32_t n = 0; a == defenderAction && n < 1000; ++n)
            a = GameRand() % 5;
        if (a == defenderAction)
            a = (defenderAction + 1) % 5;
        rec.action = static_cast<int16_t>(a);
    }
    AIOQTEDeflectModeState::DBG_InitDeflectInfo(r, rec, m_timeLimit);
    if (phase == PHASE_DEFLECTION)
        AIDQTEDeflectModeState::DBG_InitDeflectInfo(p, def, m_timeLimit);
    else
        AIDQTEInterceptionModeState::DBG_InitInterceptionInfo(p, def, m_timeLimit);
    switchAIFirst(*receiver, AIOQTEDeflectModeState::GetInstance());
    if (phase == PHASE_DEFLECTION)
        switchAIFirst(*defender, AIDQTEDeflectModeState::GetInstance());
    else
        switchAIFirst(*defender, AIDQTEInterceptionModeState::GetInstance());
    return true;
}

namespace
{
const SeamRegistration s_seam(
    "quick-time chooser", [] { return Tackle::GetChooser() == nullptr; },
    "the user answers through the play screen's icons; only the headless match "
    "lets a chooser decide");
} // namespace
