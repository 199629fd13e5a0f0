#include <cstdlib>

#include "CSound.h"
#include "QBXConstants.h"
#include "SoundManager.h"
#include "SoundMatchView.h"
#include "vdrTypes.h"

// The announcer: phrases of up to ten voice clips said one after the other,
// and single clips, chosen from the team and number tables.

namespace
{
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

const int16_t SoundManager::team[32][7] = {
    {0, 196, 603, 537, 599, 183, 397},  {1, 250, 383, 394, 301, 259, 94},   {2, 236, 211, 104, 116, 513, 148},
    {3, 113, 159, 472, 523, 391, 460},  {4, 119, 368, 392, 629, 130, 385},  {5, 443, 123, 79, 320, 274, 305},
    {6, 81, 289, 375, 345, 577, 245},   {7, 593, 542, 467, 544, 332, 337},  {8, 576, 413, 428, 387, 181, 373},
    {9, 597, 393, 243, 322, 624, 501},  {10, 430, 505, 364, 632, 415, 622}, {11, 396, 553, 203, 565, 590, 499},
    {12, 328, 497, 315, 189, 612, 434}, {13, 596, 453, 563, 527, 441, 463}, {14, 347, 153, 273, 539, 198, 299},
    {15, 164, 180, 139, 140, 290, 552}, {16, 102, 633, 623, 318, 101, 100}, {17, 496, 248, 270, 377, 541, 190},
    {18, 610, 179, 341, 424, 457, 168}, {19, 145, 233, 495, 559, 528, 166}, {20, 207, 462, 98, 349, 588, 604},
    {21, 171, 416, 566, 349, 588, 82},  {22, 91, 526, 193, 310, 370, 634},  {23, 297, 220, 511, 466, 615, 253},
    {24, 120, 412, 384, 425, 329, 147}, {25, 249, 405, 406, 479, 304, 281}, {26, 158, 238, 381, 295, 398, 154},
    {27, 602, 493, 562, 631, 321, 426}, {28, 214, 237, 178, 242, 437, 388}, {29, 421, 524, 103, 131, 340, 549},
    {30, 638, 117, 456, 202, 619, 637}, {31, 121, 307, 414, 575, 264, 324}};

const int16_t SoundManager::score[79][2] = {
    {144, 506}, {371, 492}, {286, 404}, {594, 459}, {256, 400}, {547, 420}, {240, 419}, {579, 600}, {194, 124},
    {545, 170}, {314, 348}, {217, 110}, {173, 78},  {445, 538}, {333, 135}, {316, 534}, {114, 272}, {447, 613},
    {543, 568}, {529, 227}, {614, 555}, {354, 572}, {469, 489}, {134, 503}, {512, 247}, {262, 85},  {390, 556},
    {331, 515}, {284, 470}, {172, 468}, {362, 449}, {129, 229}, {578, 313}, {325, 151}, {436, 255}, {127, 152},
    {558, 518}, {465, 607}, {338, 605}, {188, 440}, {564, 366}, {226, 571}, {376, 548}, {161, 423}, {215, 205},
    {239, 475}, {344, 231}, {89, 351},  {540, 422}, {146, 525}, {317, 294}, {224, 477}, {254, 557}, {510, 142},
    {201, 298}, {206, 210}, {516, 311}, {439, 519}, {554, 486}, {216, 611}, {522, 452}, {630, 288}, {209, 360},
    {222, 115}, {359, 111}, {244, 606}, {306, 186}, {184, 302}, {581, 454}, {327, 292}, {169, 363}, {435, 93},
    {291, 389}, {212, 609}, {378, 252}, {257, 149}, {598, 296}, {303, 533}, {491, 282}};

int32_t SoundManager::TeamRow(int32_t teamId)
{
    for (int32_t row = 0; row < 32; ++row)
        if (team[row][TEAM_ID] == teamId)
            return row;
    return -1;
}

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
    for (int32_t i = 0; i < m_queueLength && i < 10; ++i)
        if (ClipPlays(m_queue[i]))
            return true;
    return false;
}

void SoundManager::UpdateAnnouncer()
{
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
    if (m_queuePosition >= m_queueLength)
        m_queuePosition = -1;
}

void SoundManager::AnnouncerTwoMinWarning(int32_t teamId)
{
    if (TeamRow(teamId) >= 0)
        PlayVoice(105);
}

void SoundManager::AnnouncerFirstDown(int32_t teamId)
{
    const int32_t row = TeamRow(teamId);
    if (row >= 0)
        PlayVoice(Odd(std::rand()) ? team[row][FIRST_DOWN] : 285);
}

void SoundManager::AnnouncerTouchdown(int32_t teamId)
{
    const int32_t row = TeamRow(teamId);
    if (row < 0)
        return;
    const int32_t clips[3] = {174, 483, team[row][TOUCHDOWN]};
    PlayVoice(clips[std::rand() % 3]);
}

void SoundManager::AnnouncerNiceKickReturn(int32_t teamId)
{
    const int32_t row = TeamRow(teamId);
    if (row < 0)
        return;
    if (Odd(std::rand()))
        PlayVoice(365);
    else
        SetPhrase({275, team[row][NAME], 536});
}

void SoundManager::AnnouncerCallTimeout(int32_t teamId)
{
    const int32_t row = TeamRow(teamId);
    if (row < 0)
        return;
    if (Odd(std::rand()))
        SetPhrase({team[row][NAME], 626});
    else
        SetPhrase({586, team[row][CLOSING_NAME]});
}

bool SoundManager::AnnouncerScore(int32_t firstTeam, int32_t firstScore, int32_t secondTeam, int32_t secondScore,
                                  int32_t periodIndex, bool overtime)
{
    const int32_t first = TeamRow(firstTeam);
    const int32_t second = TeamRow(secondTeam);
    if (periodIndex < 0 || periodIndex > 3 || first < 0 || second < 0 || firstScore < 0 || secondScore < 0)
        return false;
    const bool odd = Odd(std::rand());
    static const int32_t periodOpening[4] = {402, 530, 620, 409};
    const int32_t opening = overtime ? (odd ? 265 : 561) : (odd ? periodOpening[periodIndex] : 635);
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
            SetPhrase({608, 176, team[first][NAME], 187, team[second][CLOSING_NAME], 395});
        else
            SetPhrase({509});
        return;
    }
    if (odd) {
        static const int32_t occasions[6] = {133, 591, 374, 221, 408, 287};
        const int32_t index = mode * 2 + (dayGame ? 0 : 1);
        // A match mode outside the three known ones has no occasion clip.
        if (index < 0 || index >= 6)
            return;
        SetPhrase({team[first][INTRODUCTION], occasions[index], team[first][NAME], team[second][SECOND_TEAM]});
    } else {
        SetPhrase({team[first][NAME], 410, team[second][CLOSING_NAME]});
    }
}

int32_t SoundManager::DownAndDistanceClip(int32_t down, int32_t yards)
{
    static const int16_t later[3][16] = {
        {96, 96, 616, 342, 88, 276, 361, 455, 490, 582, 107, 585, 444, 156, 567, 155},
        {309, 617, 550, 106, 521, 450, 312, 263, 640, 592, 502, 382, 448, 601, 484, 411},
        {336, 87, 339, 219, 175, 260, 418, 126, 433, 167, 570, 355, 531, 520, 583, 283}};
    if (yards < 0)
        yards = 0;
    if (down == 1)
        return yards == 5 ? 442 : yards == 10 ? 137 : yards == 15 ? 473 : -1;
    if (down < 2 || down > 4)
        return -1;
    return later[down - 2][yards > 15 ? 15 : yards];
}

void SoundManager::AnnouncerStartPlay(int32_t callKind, int32_t period, int32_t down, int32_t yardsToGo, int32_t teamId,
                                      bool hasBall, int32_t category)
{
    const int32_t row = TeamRow(teamId);
    if (row < 0)
        return;
    const int32_t name = team[row][NAME];
    if (callKind == 2) {
        if (period == 0)
            SetPhrase({name, hasBall ? 122 : 268});
        else if (period == 2)
            hasBall ? SetPhrase({name, 458}) : SetPhrase({138, name, 372});
        return;
    }
    if (callKind != 4)
        return;
    const int32_t dd = DownAndDistanceClip(down, yardsToGo);
    const int32_t start = dd >= 0 ? 0 : 1;
    if (dd >= 0)
        m_queue[0] = dd;
    if (category == m_lastFormationCategory && hasBall == m_lastSide) {
        m_queueLength = 1;
    } else {
        m_queue[1] = name;
        m_queueLength = 3;
        if (hasBall && down == 4) {
            if (category >= 0 && category <= 3)
                m_queue[2] = 125;
            else if (category == 4)
                m_queue[2] = Odd(std::rand()) ? 251 : 269;
            else
                m_queueLength = 1;
        } else if (hasBall) {
            static const int32_t byCategory[4] = {330, 204, 108, 573};
            const bool odd = Odd(std::rand());
            if (category >= 0 && category <= 3) {
                m_queue[2] = byCategory[category];
            } else if (category == 4) {
                if (odd) {
                    m_queue[1] = 407;
                    m_queue[2] = name;
                    m_queue[3] = 431;
                    m_queueLength = 4;
                } else {
                    // Nothing is set for a third clip here: the phrase ends
                    // with 185 instead of saying a clip of an earlier phrase.
                    m_queue[1] = 185;
                    m_queueLength = 2;
                }
            } else {
                m_queueLength = 1;
            }
        } else {
            static const int32_t oddClips[6] = {478, 346, 343, 200, 369, 481};
            static const int32_t evenClips[6] = {165, 90, 112, 308, 403, 560};
            const bool odd = Odd(std::rand());
            if (category >= 0 && category <= 5)
                m_queue[2] = (odd ? oddClips : evenClips)[category];
            else
                m_queueLength = 1;
        }
        if (!hasBall) {
            int32_t linemen = 0, modeFive = 0;
            m_match->CountDefence(&linemen, &modeFive);
            static const int32_t blitz[4] = {128, 191, 261, 379};
            if (modeFive > linemen && m_queueLength != 1 && m_queueLength < 10)
                m_queue[m_queueLength++] = blitz[std::rand() % 4];
        }
        m_lastFormationCategory = category;
        m_lastSide = hasBall;
    }
    m_queuePosition = start;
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
        PlayVoice(Odd(std::rand()) ? 266 : 589);
        return;
    }
    if (m_match->GetPlayKind() != 1 && !m_match->IsOffencePuntFormation() && !carrier.pastScrimmage &&
        m_match->OffenceHasBall()) {
        const int r = std::rand();
        if (r % 3 != 0) {
            PlayVoice(Odd(r) ? 580 : 517);
            return;
        }
    }
    if (!carrier.pastMidfield)
        return;
    int32_t yards = vdr::core::sat_cast<int32_t>(carrier.z * QBXConstants::CM_TO_YARDS);
    yards = yards < 0 ? -yards : yards;
    if (yards % 10 != 0 || yards > 40)
        return;
    static const int16_t clips[5][4] = {
        {213, 246, 474, 628}, {399, 350, 160, 150}, {92, 235, 118, 163}, {267, 551, 494, 476}, {319, 293, 471, 432}};
    const bool odd = Odd(std::rand());
    PlayVoice(clips[yards / 10][(variant ? 2 : 0) + (odd ? 0 : 1)]);
}
