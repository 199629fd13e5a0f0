// The player under the user's control and the highlighted opponent.
#include "Ball.h"
#include "GameplayManager.h"
#include "IMatchInput.h"
#include "IMatchPresentation.h"
#include "IPlayerModel.h"
#include "Player.h"
#include "Tackle.h"
#include "Team.h"
#include "app/QBXConstants.h"

namespace
{
constexpr int32_t HAND_OVER_MS = 300;
} // namespace

bool GameplayManager::IsPlayerHaveBallControl() const
{
    return Player::IsTeamWithBallControl(m_sides[m_userSide].team);
}

// While the user's team has ball control, the controlled player is the ball holder, whatever
// m_pActivePlayer says. That gives null while nobody holds the ball.
Player* GameplayManager::GetRealActivePlayer() const
{
    if (IsPlayerHaveBallControl())
        return m_pBall ? m_pBall->GetHolder() : nullptr;
    return m_pActivePlayer;
}

void GameplayManager::SetHighlightOpponent(Player* player)
{
    // The old marker goes off before the new one goes on, so choosing the same player again leaves
    // him blinking.
    if (m_pHighlightedOpponent && m_pHighlightedOpponent->m_pModel)
        m_pHighlightedOpponent->m_pModel->SetBlinking(false);
    m_pHighlightedOpponent = player;
    if (player && player->m_pModel)
        player->m_pModel->SetBlinking(true);
}

// Moves control to the given player, or to nobody on null. The old player is dealt with first,
// while m_pActivePlayer still names him.
void GameplayManager::SetActivePlayer(Player* player)
{
    if (Player* old = m_pActivePlayer) {
        const bool steered = old->IsUnderHumanAI();
        const bool pad = IMatchInput::Get()->IsDPadPress();
        if (steered && pad) {
            Player::s_pLastUnderHumanAI = player;
            if (player)
                player->m_nStateCountdownB = HAND_OVER_MS;
        }
        // Let go while running: he stops where he stands.
        if (old->IsInPlayerTeam() && steered && pad)
            old->HoldHere(1, 0);
        const Team* team = old->GetMyTeam();
        // Stays -1 when the old player has no team or is no longer in its play list.
        int32_t slot = -1;
        for (int32_t i = 0; team && i < QBXConstants::PLAYERS_PER_SIDE; ++i)
            if (team->GetPlayListPlayer(i) == old)
                slot = i;
        IMatchPresentation::Get()->SetPlayerShowNameFlag(slot, false, team && team->IsLocalTeam());
    }
    m_pActivePlayer = player;
    // What follows concerns a user on defence only: the running line phase of a tackle ends, and
    // before the snap the new player's target becomes the highlighted opponent.
    if (m_userSide != m_defence)
        return;
    Tackle* tackle = Tackle::GetInstance();
    if (tackle->GetPhase() == Tackle::PHASE_LINE_B)
        tackle->EndLineB();
    if (player && m_playState == PLAY_WAIT_SNAP && m_pBall && m_pBall->GetState() == Ball::STATE_SNAP_SET)
        SetHighlightOpponent(player->m_pPreSnapTarget);
}

void GameplayManager::SelectNextPlayer(bool previous, const MatchClock& clock)
{
    // A kickoff picks from the proximity list of the ball holder or, while the kick is in the air,
    // of its target. The first entry that is not already active wins.
    if (m_playKind == KIND_KICKOFF) {
        Player* reference = m_pBall ? m_pBall->GetHolder() : nullptr;
        if (!reference && m_pBall && m_pBall->GetState() == Ball::STATE_KICKED)
            reference = m_pBall->GetTarget();
        Player* next = nullptr;
        if (reference)
            for (Player* p : reference->GetFullProximityPlayerList(clock))
                if (p != m_pActivePlayer) {
                    next = p;
                    break;
                }
        SetActivePlayer(next);
        return;
    }
    const std::vector<Player*>& list = m_activablePlayers;
    if (list.empty())
        return SetActivePlayer(nullptr);
    if (!m_pActivePlayer)
        return SetActivePlayer(list.back());
    const size_t n = list.size();
    // Steps round the list in either direction. Adding n before taking 1 keeps the unsigned index
    // from wrapping: with 4 players, previous from 0 gives (0 + 4 - 1) % 4 = 3.
    for (size_t i = 0; i < n; ++i)
        if (list[i] == m_pActivePlayer)
            return SetActivePlayer(list[previous ? (i + n - 1) % n : (i + 1) % n]);
    // The active player has left the list, so control is cleared; the next call then starts from
    // the last entry.
    SetActivePlayer(nullptr);
}

void GameplayManager::SwitchOffenceTeam()
{
    const int32_t offence = m_offence;
    m_offence = m_defence;
    m_defence = offence;
}

// With two sides, one that is not on offence must be on defence, so a single swap is enough.
void GameplayManager::SwitchToOffenceTeam(int32_t side)
{
    if (side != m_offence)
        SwitchOffenceTeam();
}

void GameplayManager::SwitchToDefenceTeam(int32_t side)
{
    if (side != m_defence)
        SwitchOffenceTeam();
}
