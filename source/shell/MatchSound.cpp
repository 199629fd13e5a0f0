/*
 * Carries sound between the match and the sound manager in both directions. MatchSound passes the
 * simulation's calls to the SoundManager singleton, and MatchSoundView answers questions about the
 * play by reading GameplayManager, its teams and its ball. Neither class keeps state: the
 * singletons are fetched anew on each call, so an answer is as current as the match manager's own
 * fields. Where a team, player or ball is absent, the view answers false or a count of zero.
 */
#include "MatchSound.h"

#include "match/Ball.h"
#include "match/GameplayManager.h"
#include "match/Player.h"
#include "Audio/SoundManager.h"
#include "match/Team.h"
#include "app/QBXConstants.h"

namespace
{

SoundManager* sound()
{
    return SoundManager::GetInstance();
}

GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

//! The team of a side (0 home, 1 away), or null.
Team* sideTeam(int32_t side)
{
    // A side index other than 0 or 1, such as -1, becomes null here instead of reading outside
    // m_sides. A side without a team gives null too, so callers need just one test.
    return side == 0 || side == 1 ? gm()->m_sides[side].team : nullptr;
}

//! The ball of the loaded match, or null.
const Ball* ball()
{
    return gm()->m_pBall;
}

} // namespace

void MatchSound::PlayEx(int32_t soundId)
{
    PlayExVolume(soundId, 1.0f);
}

void MatchSound::PlayExVolume(int32_t soundId, float volume)
{
    sound()->playEx(soundId, nullptr, false, volume, 0, 1.0f, nullptr);
}

bool MatchSound::IsPlaying(int32_t soundId) const
{
    return sound()->IsSoundPlaying(soundId, 0);
}

void MatchSound::PlaySoundEndTackle(bool variant)
{
    sound()->PlaySoundEndTackle(variant);
}

void MatchSound::AnnouncerTwoMinWarning(int32_t teamId)
{
    sound()->AnnouncerTwoMinWarning(teamId);
}

void MatchSound::AnnouncerTouchdown(int32_t teamId)
{
    sound()->AnnouncerTouchdown(teamId);
}

void MatchSound::AnnouncerNiceKickReturn(int32_t teamId)
{
    sound()->AnnouncerNiceKickReturn(teamId);
}

void MatchSound::AnnouncerFirstDown(int32_t teamId)
{
    sound()->AnnouncerFirstDown(teamId);
}

void MatchSound::AnnouncerStartPlay(int32_t kind, int32_t quarter, int32_t down, int32_t yards, int32_t userTeamId,
                                    bool userOnOffence, int32_t category)
{
    sound()->AnnouncerStartPlay(kind, quarter, down, yards, userTeamId, userOnOffence, category);
}

void MatchSound::Busy(int32_t level, float pitch)
{
    sound()->Busy(level, pitch);
}

int32_t MatchSoundView::GetPlayState() const
{
    return gm()->m_playState;
}

int32_t MatchSoundView::GetPlayKind() const
{
    return gm()->m_playKind;
}

bool MatchSoundView::IsPauseMenuOpen() const
{
    return gm()->m_pauseMenuOpen;
}

bool MatchSoundView::IsPlayCallScreenOpen() const
{
    return gm()->m_playCallOpen;
}

bool MatchSoundView::IsForwardPassThrown() const
{
    return gm()->m_passThrown;
}

// mode is written only when the result is true; on false the caller's variable keeps its old
// value.
bool MatchSoundView::GetOffenceQBMode(int32_t* mode) const
{
    const Team* offence = sideTeam(gm()->m_offence);
    const Player* qb = offence ? offence->GetQBPlayer() : nullptr;
    if (!qb)
        return false;
    *mode = qb->m_nAssignment;
    return true;
}

bool MatchSoundView::IsOffencePuntFormation() const
{
    const Team* offence = sideTeam(gm()->m_offence);
    return offence && offence->IsPuntFormation();
}

bool MatchSoundView::OffenceHasBall() const
{
    const Team* offence = sideTeam(gm()->m_offence);
    return offence && offence->HasBallControl();
}

void MatchSoundView::CountDefence(int32_t* linemen, int32_t* modeFive) const
{
    *linemen = 0;
    *modeFive = 0;
    const Team* defence = sideTeam(gm()->m_defence);
    // The null test sits in the loop condition, so without a defending team both counts stay at
    // the zeros set above.
    for (int32_t slot = 0; defence && slot < QBXConstants::PLAYERS_PER_SIDE; ++slot) {
        const Player* p = defence->GetPlayListPlayer(slot);
        if (!p)
            continue;
        if (p->IsLineMan())
            ++*linemen;
        // The two tests are independent: a lineman who is also assigned to blitz adds to both
        // counts.
        if (p->m_nAssignment == Player::ASSIGN_BLITZER)
            ++*modeFive;
    }
}

bool MatchSoundView::GetLastCarrier(SoundCarrierInfo* carrier) const
{
    // Before anyone has held the ball there is no last holder, and carrier is left unwritten.
    const Player* last = ball() ? ball()->GetLastHolder() : nullptr;
    if (!last)
        return false;
    carrier->mode = last->m_nAssignment;
    carrier->z = last->m_vPosition.Z;
    carrier->pastScrimmage = last->IsPassTarget(gm()->m_scrimmageLine);
    // The same test as for the scrimmage line, asked against the world's origin.
    carrier->pastMidfield = last->IsPassTarget(vdr::core::vector3df(0, 0, 0));
    return true;
}
