// A contact's phases: their start and end, the choice awaited through
// them, the game-speed ramps and the tutorial pages around the choices.
#include "Tackle.h"

#include "ai/AIBaseState.h"
#include "ai/AIStateSkeletons.h"
#include "Ball.h"
#include "EvAI.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "GameplaySpeedManager.h"
#include "IMatchInput.h"
#include "IMatchPresentation.h"
#include "IMatchSound.h"
#include "IPlayerModel.h"
#include "Player.h"
#include "app/QBXConstants.h"
#include "QteChooser.h"
#include "Audio/SoundIds.h"
#include "app/SeamRegistry.h"

using vdr::core::vector3df;

QteChooser* Tackle::s_pChooser = nullptr;

namespace
{
GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

void rampSpeed(float value, int32_t ms)
{
    GameplaySpeedManager::GetInstance()->RampTo(value, ms);
}
} // namespace

Tackle* Tackle::GetInstance()
{
    static Tackle s_instance;
    return &s_instance;
}

// The game time that passes in 1000 ms of real time while the speed ramps from normal to slow and
// then stays slow: the ramp counts at the average of both speeds. If the transition were 200 ms
// and the speeds 1.0 and 0.2, that would be 120 + 160 = 280. TimeLimitStep compares it with
// m_gameTime, which runs on scaled time.
int32_t Tackle::SlowedChoiceLimit()
{
    const float t = static_cast<float>(QBXConstants::ANIM_SPEED_TRANSITION);
    return static_cast<int32_t>(t * (QBXConstants::ANIM_SPEED_SLOW + QBXConstants::ANIM_SPEED_NORMAL) * 0.5f +
                                (1000.0f - t) * QBXConstants::ANIM_SPEED_SLOW);
}

// Being one of the two players is not enough: a player keeps his pointer here until EndTackle, so
// the AI state must match as well. p must not be null, since both pointers are null between
// tackles.
bool Tackle::IsInTackleMode(const Player* p)
{
    const Tackle* t = GetInstance();
    return (p == t->m_pOffPlayer && p->m_pAIState == AIOTackleModeState::GetInstance()) ||
           (p == t->m_pDefPlayer && p->m_pAIState == AIDTackleModeState::GetInstance());
}

void Tackle::MakeBallDead()
{
    if (Ball* ball = AIBaseState::s_pBall)
        ball->TrackForwardProgress();
}

void Tackle::SwitchBoth(Player& p, AIBaseState* s)
{
    p.SwitchAIState(s);
    p.SwitchState(s);
}

// Returns to no phase, no players and no pending prospect. Callers must be finished with
// m_pOffPlayer, m_pDefPlayer and m_bTackled before calling it. The time limit and m_bAutoChoice
// are left as they were.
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

// Clears the prospect and the automatic choice that ResetAll leaves, and opens a new choice. The
// caller sets the phase afterwards, because ResetAll puts it back to PHASE_NONE.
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

// Keeps the best tackle candidate offered until the next Update, which starts the action; nothing
// is started here.
bool Tackle::TackleProspect(Player* candidate, const vector3df& point, const MatchClock& clock)
{
    const Ball* ball = AIBaseState::s_pBall;
    Player* holder = ball ? ball->GetHolder() : nullptr;
    if (gm()->m_playState != GameplayManager::PLAY_LIVE || !candidate || !holder ||
        !candidate->IsValidProspect(holder, point, clock))
        return false;
    // The sum of two squared distances from the contact point. With both players 250 away it is
    // 125000 and passes; with both 200 away it is 80000 and is refused as too near.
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
    // Empty slots do not hold the phase back; with three of them the choice state moves on at
    // once.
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
        // Relies on the CHOICE_ values being numbered in the order the states follow.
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
        // The tackle is not ended here; it is marked ready, and EndTackle closes it player by
        // player.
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
    // Runs before the phase test below, which returns in PHASE_NONE, the one phase in which
    // StartTackle accepts a tackle. The check is repeated, as the holder may have changed since
    // the offer; pass or fail, the offer lapses.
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
    // Icons age by unscaled time, so they run out even while the tackle has stopped the game.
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

    // Both clocks advance after the switch, so a limit crossed in this frame is acted on in the
    // next Update.
    m_realTime += dt;
    m_gameTime += clock.dtScaled;

    const bool live = g->m_playState == GameplayManager::PLAY_LIVE;
    const bool dead = ball && ball->m_bBallDead;
    const bool kicked = ball && ball->GetState() == Ball::STATE_KICKED;
    const Player* active = g->m_pActivePlayer;
    // m_phase is read again here, because TimeLimitStep may have ended the phase above. The
    // scrimmage phase lasts only while the active player is blocked in a live play.
    if (m_phase == PHASE_SCRIMMAGE) {
        if (!(live && !dead && active && active->IsBlocked() && !kicked))
            EndScrimmage();
    } else if (m_phase == PHASE_LINE_B) {
        // The reverse of the scrimmage phase: it already lasts before the snap and ends as soon as
        // the active player is blocked, blitzes or is missing.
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

    // At most one teammate joins in: the first in the list within 100 units who has no action,
    // fight or contact and is on his feet.
    for (Player* mate : tackler->GetProximityTeammatePlayerList(clock)) {
        if (mate->m_action.kind == -1 && mate->m_nFightIndex < 0 && !IsInTackleMode(mate) && !mate->m_pContactPartner &&
            !mate->NeedToGetUp() && mate->m_vPosition.getDistanceFromSQ(tackler->m_vPosition) < 10000.0f) {
            mate->StartBasicAction(2594, true, 2, 0, true);
            break;
        }
    }

    GameplayManager* g = gm();
    if (tackler->IsInPlayerTeam()) {
        // A tackle by a teammate the user does not control chooses for itself, and the game is not
        // stopped for it.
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

// Called once for each of the two players, in either order; the phase lasts until both have left.
// That is why m_bTackled and the pointers stay until the reset at the end: the second player's
// branch still reads them.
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
            // Results 4 and 5 give true, 2 and 3 false, and the pattern repeats every four; it
            // only picks the sound.
            const bool move4 = ((m_choiceResult - 2) % 4) > 1;
            // A tackle takes precedence over a fumble; with neither, the carrier breaks free.
            if (m_bTackled) {
                IMatchSound::Get()->PlaySoundEndTackle(move4);
                if (Ball* ball = AIBaseState::s_pBall)
                    ball->m_bCarrierDown = true;
                MakeBallDead();
                SwitchBoth(*p, AIGetUpState::GetInstance());
            } else if (m_bFumble) {
                IMatchSound::Get()->PlaySoundEndTackle(move4);
                SwitchBoth(*p, AIGetUpState::GetInstance());
                m_bFumble = false;
            } else {
                if (GameRand() % 3 == 0)
                    IMatchSound::Get()->PlayEx(SoundId::ESCAPE_RUN);
                // Set before the maximum is asked for, so that he leaves at 80 percent of the new
                // mode's speed. A speed of 2 with a maximum of 5 is scaled by 2 to 4; a speed of
                // zero has no direction to scale.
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
        // The defender leaves before the move was settled, so the carrier is released first. With
        // both flags cleared, the nested call takes the branch for breaking free, and as it clears
        // m_pOffPlayer it cannot recurse further.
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
            SwitchBoth(*p, next);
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
    // Follows ClearForStart, whose reset would withdraw the page again.
    AskPage(7, 500);
    InitChoiceLists();
    const Ball* ball = AIBaseState::s_pBall;
    // Only an ordinary play on difficulty 0, with the ball not yet passed or kicked, gets a time
    // limit; Update takes a limit other than NO_LIMIT as the sign to slow the game.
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

// True means that the way is clear for a new phase. A tackle, a catch or a touchback is not broken
// off and answers false.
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

// Clears the choice and the phase only; unlike ResetAll it leaves the players and a pending
// prospect alone.
bool Tackle::EndDirection()
{
    if (m_phase != PHASE_DIRECTION)
        return false;
    m_choiceState = CHOICE_NONE;
    m_phase = PHASE_NONE;
    ResetChoiceLists();
    return true;
}

// Opens an untimed choice for a phase; a negative tutorialStep means no page. Nothing changes if
// another phase is running.
bool Tackle::StartIconPhase(int32_t phase, int32_t tutorialStep)
{
    if (m_phase != PHASE_NONE)
        return false;
    ClearForStart();
    m_choiceResult = 0;
    m_phase = phase;
    // Replaces any limit from an earlier phase, which ResetAll does not clear.
    m_timeLimit = NO_LIMIT;
    if (tutorialStep >= 0)
        AskPage(tutorialStep, 500);
    InitChoiceLists();
    return true;
}

namespace
{
// Registered during static initialisation. The lambda reads the chooser when it is called, so one
// installed later is taken into account.
const SeamRegistration s_seam(
    "quick-time chooser", [] { return Tackle::GetChooser() == nullptr; },
    "the user answers through the play screen's icons; only the headless match "
    "lets a chooser decide");
} // namespace
