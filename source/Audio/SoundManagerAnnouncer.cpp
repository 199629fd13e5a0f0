/*
 * Turns match events into speech in two ways: a method either plays one clip at once through
 * PlayVoice, or fills m_queue, which UpdateAnnouncer then works through, starting at most one clip
 * per call. m_queuePosition is the state they share: -1 means no phrase is waiting, any other
 * value is the slot to play next. Filling the queue drops what was left of an earlier phrase, and
 * nothing of the new one is heard until UpdateAnnouncer runs. Methods that take a team id say
 * nothing when the team table lacks it.
 */
#include <cstdlib>

#include "CSound.h"
#include "app/QBXConstants.h"
#include "SoundIds.h"
#include "SoundManager.h"
#include "SoundMatchView.h"
#include "vdrTypes.h"

// The announcer: phrases of up to ten voice clips said one after the other,
// and single clips, chosen from the team and number tables.

namespace
{
// Column 0 is the key that TeamRow compares; the other columns hold clip ids, so these numbers
// must match the layout of the team table.
enum TeamColumn
{
    TEAM_ID = 0,
    NAME = 1,
    CLOSING_NAME = 2,
    SECOND_TEAM = 3,
    INTRODUCTION = 4,
    TOUCHDOWN = 5,
    FIRST_DOWN = 6
};

bool Odd(int r)
{
    return (r & 1) != 0;
}
} // namespace

// A linear search that gives the row, not the id; callers must test for -1 before they index the
// table with it.
int32_t SoundManager::TeamRow(int32_t teamId)
{
    for (int32_t row = 0; row < 32; ++row)
        if (team[row][TEAM_ID] == teamId)
            return row;
    return -1;
}

// The list is not measured here, so a caller must keep to ten clips; the longest in use has six.
// Position 0 arms the phrase for UpdateAnnouncer, and a clip already sounding is not stopped.
void SoundManager::SetPhrase(std::initializer_list<int32_t> clips)
{
    int32_t n = 0;
    for (int32_t c : clips)
        m_queue[n++] = c;
    m_queueLength = n;
    m_queuePosition = 0;
}

int32_t SoundManager::PlayVoice(int32_t id)
{
    return playEx(id, nullptr, false, 1.0f, 0, 1.0f, nullptr);
}

bool SoundManager::IsQueuePlaying() const
{
    if (m_queuePosition == -1)
        return false;
    // Every slot of the phrase is looked at, not just the one played last, so a clip sounding from
    // any of them holds the next one back.
    for (int32_t i = 0; i < m_queueLength && i < 10; ++i)
        if (ClipPlays(m_queue[i]))
            return true;
    return false;
}

void SoundManager::UpdateAnnouncer()
{
    // While m_hold is set the phrase keeps its position and goes on from there later.
    if (m_queuePosition == -1 || m_hold)
        return;
    if (IsQueuePlaying())
        return;
    if (m_queuePosition < 0 || m_queuePosition >= 10) {
        m_queuePosition = -1;
        return;
    }
    PlayVoice(m_queue[m_queuePosition]);
    // A refusal by the voice rule has set the position to -1: the phrase
    // starts again from its first clip.
    ++m_queuePosition;
    // Past the last clip the phrase is over. With three clips the position runs 0, 1, 2 and then
    // becomes -1 in the same call that starts the third.
    if (m_queuePosition >= m_queueLength)
        m_queuePosition = -1;
}

void SoundManager::AnnouncerTwoMinWarning(int32_t teamId)
{
    // The team only decides whether anything is said; the clip is the same for all of them.
    if (TeamRow(teamId) >= 0)
        PlayVoice(SoundId::TWO_MINUTE_WARNING);
}

void SoundManager::AnnouncerFirstDown(int32_t teamId)
{
    const int32_t row = TeamRow(teamId);
    if (row >= 0)
        PlayVoice(Odd(std::rand()) ? team[row][FIRST_DOWN] : SoundId::FIRST_DOWN_CALL);
}

void SoundManager::AnnouncerTouchdown(int32_t teamId)
{
    const int32_t row = TeamRow(teamId);
    if (row < 0)
        return;
    // The row must be checked before this array is built, because its third entry reads the table.
    // Each of the three calls has about one chance in three.
    const int32_t calls[3] = {SoundId::TOUCHDOWN_CALL_A, SoundId::TOUCHDOWN_CALL_B, team[row][TOUCHDOWN]};
    PlayVoice(calls[std::rand() % 3]);
}

void SoundManager::AnnouncerNiceKickReturn(int32_t teamId)
{
    const int32_t row = TeamRow(teamId);
    if (row < 0)
        return;
    if (Odd(std::rand()))
        PlayVoice(SoundId::NICE_RETURN);
    else
        SetPhrase({SoundId::NICE_RETURN_LEAD, team[row][NAME], SoundId::NICE_RETURN_TAIL});
}

void SoundManager::AnnouncerCallTimeout(int32_t teamId)
{
    const int32_t row = TeamRow(teamId);
    if (row < 0)
        return;
    if (Odd(std::rand()))
        SetPhrase({team[row][NAME], SoundId::TIMEOUT_TAIL});
    else
        SetPhrase({SoundId::TIMEOUT_LEAD, team[row][CLOSING_NAME]});
}

bool SoundManager::AnnouncerScore(int32_t firstTeam, int32_t firstScore, int32_t secondTeam, int32_t secondScore,
                                  int32_t periodIndex, bool overtime)
{
    const int32_t first = TeamRow(firstTeam);
    const int32_t second = TeamRow(secondTeam);
    // Everything is checked before the queue is touched, so a false return leaves an earlier
    // phrase as it was.
    if (periodIndex < 0 || periodIndex > 3 || first < 0 || second < 0 || firstScore < 0 || secondScore < 0)
        return false;
    const bool odd = Odd(std::rand());
    const int32_t opening = overtime ? (odd ? SoundId::SCORE_OVERTIME_OPENING_A : SoundId::SCORE_OVERTIME_OPENING_B)
                                     : (odd ? SoundId::SCORE_PERIOD_OPENINGS[periodIndex] : SoundId::SCORE_OPENING);
    // Scores above 78 share the last row used: 84 is read from row 78. Column 0 serves the score
    // in mid-sentence, column 1 the one that ends it.
    firstScore = firstScore > 78 ? 78 : firstScore;
    secondScore = secondScore > 78 ? 78 : secondScore;
    SetPhrase({opening, team[first][NAME], score[firstScore][0], team[second][NAME], score[secondScore][1]});
    return true;
}

void SoundManager::AnnouncerEntranceTeams(int32_t firstTeam, int32_t secondTeam, bool dayGame, int32_t mode,
                                          bool alternative)
{
    const int32_t first = TeamRow(firstTeam);
    const int32_t second = TeamRow(secondTeam);
    if (first < 0 || second < 0)
        return;
    const bool odd = Odd(std::rand());
    if (alternative) {
        if (odd)
            SetPhrase({SoundId::ENTRANCE_OPENING, SoundId::ENTRANCE_MATCHUP, team[first][NAME],
                       SoundId::ENTRANCE_VERSUS, team[second][CLOSING_NAME], SoundId::ENTRANCE_CLOSING});
        else
            SetPhrase({SoundId::ENTRANCE_SHORT});
        return;
    }
    if (odd) {
        // Two clips per mode, day before night: mode 1 at night gives 1 * 2 + 1 = 3.
        const int32_t index = mode * 2 + (dayGame ? 0 : 1);
        // A match mode outside the three known ones has no occasion clip.
        if (index < 0 || index >= 6)
            return;
        SetPhrase({team[first][INTRODUCTION], SoundId::ENTRANCE_OCCASIONS[index], team[first][NAME],
                   team[second][SECOND_TEAM]});
    } else {
        SetPhrase({team[first][NAME], SoundId::ENTRANCE_AGAINST, team[second][CLOSING_NAME]});
    }
}

// Gives -1 where no clip fits, which the caller takes as "leave it out". On first down only 5, 10
// and 15 yards have one. Later downs use a table from 0 to 15 yards: third and 7 is [1][7], and
// second and 22 is [0][15].
int32_t SoundManager::DownAndDistanceClip(int32_t down, int32_t yards)
{
    if (yards < 0)
        yards = 0;
    if (down == 1)
        return yards == 5    ? SoundId::FIRST_AND_5
               : yards == 10 ? SoundId::FIRST_AND_10
               : yards == 15 ? SoundId::FIRST_AND_15
                             : -1;
    if (down < 2 || down > 4)
        return -1;
    return SoundId::DOWN_AND_DISTANCE[down - 2][yards > 15 ? 15 : yards];
}

// Builds the phrase in place instead of through SetPhrase, because its parts are optional: slot 0
// for down and distance, then the team and its formation, then perhaps a blitz call. Only call
// kinds 2 and 4 say anything, and kind 2 only in periods 0 and 2.
void SoundManager::AnnouncerStartPlay(int32_t callKind, int32_t period, int32_t down, int32_t yardsToGo, int32_t teamId,
                                      bool hasBall, int32_t category)
{
    const int32_t row = TeamRow(teamId);
    if (row < 0)
        return;
    const int32_t name = team[row][NAME];
    if (callKind == 2) {
        if (period == 0)
            SetPhrase({name, hasBall ? SoundId::KICKOFF_RECEIVING : SoundId::KICKOFF_KICKING});
        else if (period == 2)
            hasBall ? SetPhrase({name, SoundId::SECOND_HALF_RECEIVING})
                    : SetPhrase({SoundId::SECOND_HALF_KICKING_LEAD, name, SoundId::SECOND_HALF_KICKING_TAIL});
        return;
    }
    if (callKind != 4)
        return;
    const int32_t dd = DownAndDistanceClip(down, yardsToGo);
    // Without a down-and-distance clip slot 0 keeps its old content, so the phrase starts at slot
    // 1 to pass over it.
    const int32_t start = dd >= 0 ? 0 : 1;
    if (dd >= 0)
        m_queue[0] = dd;
    // The same formation by the same side is not announced twice in a row; only slot 0 is left to
    // say.
    if (category == m_lastFormationCategory && hasBall == m_lastSide) {
        m_queueLength = 1;
    } else {
        m_queue[1] = name;
        m_queueLength = 3;
        // On fourth down the side with the ball gets a call on its intention instead of its
        // formation: categories 0 to 3 go for it, 4 kicks.
        if (hasBall && down == 4) {
            if (category >= 0 && category <= 3)
                m_queue[2] = SoundId::FOURTH_DOWN_GO;
            else if (category == 4)
                m_queue[2] = Odd(std::rand()) ? SoundId::FOURTH_DOWN_KICK_A : SoundId::FOURTH_DOWN_KICK_B;
            else
                m_queueLength = 1;
        } else if (hasBall) {
            const bool odd = Odd(std::rand());
            if (category >= 0 && category <= 3) {
                m_queue[2] = SoundId::OFFENCE_FORMATION_CALLS[category];
            } else if (category == 4) {
                if (odd) {
                    // This wording puts the name between two clips, so slot 1, filled with the
                    // name above, is overwritten.
                    m_queue[1] = SoundId::SPECIAL_FORMATION_LEAD;
                    m_queue[2] = name;
                    m_queue[3] = SoundId::SPECIAL_FORMATION_TAIL;
                    m_queueLength = 4;
                } else {
                    // Nothing is set for a third clip here: the phrase ends
                    // with the short call instead of saying a clip of an
                    // earlier phrase.
                    m_queue[1] = SoundId::SPECIAL_FORMATION_SHORT;
                    m_queueLength = 2;
                }
            } else {
                m_queueLength = 1;
            }
        } else {
            const bool odd = Odd(std::rand());
            if (category >= 0 && category <= 5)
                m_queue[2] =
                    (odd ? SoundId::DEFENCE_FORMATION_CALLS_ODD : SoundId::DEFENCE_FORMATION_CALLS_EVEN)[category];
            else
                m_queueLength = 1;
        }
        if (!hasBall) {
            int32_t linemen = 0, modeFive = 0;
            m_match->CountDefence(&linemen, &modeFive);
            // A length of 1 means the formation was unknown, and a blitz call would then follow
            // without the team's name. With 4 linemen, 5 players in mode 5 are needed; a tie adds
            // nothing.
            if (modeFive > linemen && m_queueLength != 1 && m_queueLength < 10)
                m_queue[m_queueLength++] = SoundId::BLITZ_CALLS[std::rand() % 4];
        }
        m_lastFormationCategory = category;
        m_lastSide = hasBall;
    }
    m_queuePosition = start;
    // With neither a down-and-distance clip nor a formation, start and length are both 1, and the
    // phrase is cancelled. For second and 7 in a new offence category 1, start is 0 and the clips
    // are [0][7], the name and formation call 1.
    if (start >= m_queueLength)
        m_queuePosition = -1;
}

void SoundManager::PlaySoundEndTackle(bool variant)
{
    SoundCarrierInfo carrier;
    // No carrier (the ball was never held in this play): nothing to say.
    if (!m_match->GetLastCarrier(&carrier))
        return;
    if (carrier.mode == 1) {
        PlayVoice(Odd(std::rand()) ? SoundId::RETURN_STOPPED_A : SoundId::RETURN_STOPPED_B);
        return;
    }
    // Reached only when the ball carrier's mode is not 1. Kick-offs and punt formations are left
    // out, since being short of the line means nothing special there.
    if (m_match->GetPlayKind() != 1 && !m_match->IsOffencePuntFormation() && !carrier.pastScrimmage &&
        m_match->OffenceHasBall()) {
        const int r = std::rand();
        // One draw serves both choices: 4 % 3 is 1, so a call is made, and 4 is even, so it is B.
        // A multiple of 3 falls through to the yard line call.
        if (r % 3 != 0) {
            PlayVoice(Odd(r) ? SoundId::STOPPED_BEHIND_LINE_A : SoundId::STOPPED_BEHIND_LINE_B);
            return;
        }
    }
    if (!carrier.pastMidfield)
        return;
    int32_t yards = vdr::core::sat_cast<int32_t>(carrier.z * QBXConstants::CM_TO_YARDS);
    // The sign only tells the half of the field, which pastMidfield has already settled.
    yards = yards < 0 ? -yards : yards;
    if (yards % 10 != 0 || yards > 40)
        return;
    const bool odd = Odd(std::rand());
    // Rows are tens of yards from midfield, 0 to 4. A carrier at -20 yards gives row 2; with
    // variant set and an even draw the column is 2 + 1 = 3.
    PlayVoice(SoundId::YARD_LINE_CALLS[yards / 10][(variant ? 2 : 0) + (odd ? 0 : 1)]);
}
