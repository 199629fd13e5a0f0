#ifndef QBX_TEAM_H_INCLUDED
#define QBX_TEAM_H_INCLUDED

#include <cstdint>
#include <string>
#include <vector>

#include "MatchClock.h"
#include "PlayerPool.h"
#include "vector3d.h"

class Player;
struct MatchStatsHalf;

namespace Structs
{
class Formation;
}

//! One side of a match: its squad through the pool, the formation and play
//! it runs, its direction of play, and the frame passes over its 11 players.
class Team
{
public:
    Team(vdr::scene::ISceneNode* parent, int32_t teamIndex);
    ~Team();
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;

    // Side.
    bool IsLocalTeam() const;
    Team* GetOppositeTeam() const;
    bool IsOffensif() const;
    bool IsPlayerTeam() const;
    //! The side the match manager gives the user, whoever plays it (the
    //! computer plays both sides of a headless match).
    bool IsUserSideTeam() const;
    bool HasBallControl() const;

    // Per frame.
    void WarnTeam(const MatchClock& clock);
    void UpdateTeamAI(const MatchClock& clock);
    void UpdateTeam(const MatchClock& clock);
    void Animate(const MatchClock& clock);

    // Commands and states.
    void ResetAllCommands();
    void ResetAIState();
    bool DBG_IsPlayOver() const;
    void AvoidCollisionWithSameTarget() {}

    // Formation families.
    bool IsSingleBackFormation() const { return InRange(0, 7); }
    bool IsIFormFormation() const { return InRange(8, 13); }
    bool IsShotGunFormation() const { return InRange(14, 19); }
    bool Is43Formation() const { return InRange(20, 22); }
    bool IsOGoalLineFormation() const { return m_nFormation == 23; }
    bool Is34Formation() const { return InRange(24, 26); }
    bool IsNickelFormation() const { return InRange(27, 28); }
    bool IsDimeFormation() const { return m_nFormation == 29; }
    bool IsQuarterFormation() const { return m_nFormation == 30; }
    bool IsDGoalLineFormation() const { return m_nFormation == 31; }
    bool IsPATFGFormation() const { return m_nFormation == 34; }
    bool IsPuntFormation() const { return m_nFormation == 35 && m_nPlay == 0; }
    bool IsSpecialTeamFormation() const { return static_cast<uint32_t>(m_nFormation) > 33; }
    int32_t GetOFormationCategory() const;
    int32_t GetDFormationCategory() const;
    bool IsRunFormation() const { return IsRunFormation(m_nFormation, m_nPlay); }
    static bool IsRunFormation(int32_t formation, int32_t play);

    // Player lookups.
    Player* GetQBPlayer() const { return GetPlayerOfRole(5, 0); }
    Player* GetPlayerOfRole(int32_t role, int32_t n) const;
    Player* GetPlayerOfRoleAndRank(int32_t role, int32_t rank) const;
    Player* GetPlayerOfRoleInAllTeam(int32_t role, int32_t n) const;

    // Lines.
    float GetGoalTouchdownLine() const;
    const vdr::core::vector3df& GetEndZone() const { return m_vEndZone; }
    bool IsTargetCrossLine(const vdr::core::vector3df& target, const vdr::core::vector3df& line) const;
    bool IsTargetCrossScrimmageLine(const vdr::core::vector3df& target) const;

    // Play set-up.
    //! Sets the team up for a play; false, with a log line, when a post of
    //! the formation stays empty (the play must then not start).
    bool InitPlay(int32_t formation, int32_t play, bool mirrored, const MatchClock& clock);
    vdr::core::vector3df GetSnapPosition(const Structs::Formation& formation, int32_t slot) const;
    void InitTeamHuddle(bool place);
    vdr::core::vector3df GetHuddleCenter() const;
    void InstantMoveToSnapPosition();
    void Init(bool clear);
    void InitTeamTexture();
    void UnloadTeamTexture();
    //! "<short name>_home.tga" or "_away.tga".
    std::string GetTeamTextureName() const;
    bool DBG_InitTeam(int32_t formation, int32_t play, const MatchClock& clock);
    //! True when the last InitPlay filled all 11 slots.
    bool IsPlayListFull() const { return m_bPlayListFull; }

    PlayerPool& GetPool() { return m_pool; }
    const PlayerPool& GetPool() const { return m_pool; }
    Player* GetPlayListPlayer(int32_t slot) const { return m_pool.GetPlayListPlayer(slot); }
    Player* const* GetPlayList() const { return m_pool.GetPlayList(); }
    int32_t GetTeamIndex() const { return m_nTeamIndex; }
    int32_t GetFormation() const { return m_nFormation; }
    int32_t GetPlay() const { return m_nPlay; }
    float GetDirection() const { return m_fDirection; }
    MatchStatsHalf* GetStats() const { return m_pStats; }

    //! The frame's warning codes, shared by both teams.
    static std::vector<int32_t> s_warningList;

    //! The texture loader the presentation installs; null headless.
    typedef void (*TextureHook)(Team& team, bool load);
    static void SetTextureHook(TextureHook hook) { s_textureHook = hook; }
    static TextureHook GetTextureHook() { return s_textureHook; }

private:
    bool InRange(uint32_t lo, uint32_t hi) const
    {
        const uint32_t f = static_cast<uint32_t>(m_nFormation);
        return f >= lo && f <= hi;
    }
    void AssignRouteClasses();

    PlayerPool m_pool;
    int32_t m_nTeamIndex;
    int32_t m_nFormation = 0;
    int32_t m_nPlay = 0;
    bool m_bMirrored = false;
    float m_fDirection = 1.0f;
    MatchStatsHalf* m_pStats = nullptr;
    vdr::core::vector3df m_vEndZone;
    bool m_bPlayListFull = false;

    static TextureHook s_textureHook;
};

#endif
