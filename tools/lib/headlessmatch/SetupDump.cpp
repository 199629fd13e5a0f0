/*
 * Writes a team's set-up as text, one header line and then one line per play-list slot with the
 * player's positions, assignment and commands. DumpTeamSetup walks the slots and uses the helpers
 * for points, slots and command names. It reads the team without changing it, so two dumps can be
 * compared as text.
 */
#include "SetupDump.h"

#include <cstdio>

#include "match/Player.h"
#include "match/PlayerCmd.h"
#include "match/Team.h"

namespace
{
// Gives the ground position, leaving out the height: X 12.5 and Z -3 become (12.50,-3.00).
std::string point(const vdr::core::vector3df& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f,%.2f)", static_cast<double>(p.X), static_cast<double>(p.Z));
    return text;
}

// Gives -1 for a null player and for one who is not in this team's play list.
int slotOf(const Team& team, const Player* p)
{
    for (int i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i)
        if (p && team.GetPlayListPlayer(i) == p)
            return i;
    return -1;
}

// The static casts rely on GetType naming the command's real class; a new case must cast to the
// class that reports that type.
std::string commandName(const PlayerCmd* cmd)
{
    switch (cmd->GetType()) {
    case PlayerCmd::TYPE_BLITZ:
        return "Blitz";
    case PlayerCmd::TYPE_BLOCK:
        return "Block" + point(static_cast<const PlayerCmd_Block*>(cmd)->m_vPoint);
    case PlayerCmd::TYPE_CHECK_ZONE: {
        const auto* z = static_cast<const PlayerCmd_CheckZone*>(cmd);
        char r[32];
        std::snprintf(r, sizeof r, "r%.0f", static_cast<double>(z->m_fRadius));
        return "CheckZone" + point(z->m_vCentre) + r;
    }
    case PlayerCmd::TYPE_HAND_OFF: {
        const auto* h = static_cast<const PlayerCmd_HandOff*>(cmd);
        return "HandOff(role" + std::to_string(h->m_nReceiverRole) + ",mode" + std::to_string(h->m_nMode) + ")";
    }
    case PlayerCmd::TYPE_CHECK_MAN:
        return "CheckMan";
    case PlayerCmd::TYPE_PASS:
        return "Pass";
    case PlayerCmd::TYPE_RUN:
        return "Run" + point(static_cast<const PlayerCmd_Run*>(cmd)->m_vTarget);
    case PlayerCmd::TYPE_SNAP:
        return "Snap";
    case PlayerCmd::TYPE_WAIT: {
        char d[32];
        std::snprintf(d, sizeof d, "Wait(%.0fms)",
                      static_cast<double>(static_cast<const PlayerCmd_Wait*>(cmd)->m_fDuration));
        return d;
    }
    default:
        // Cut scenes are recognised by class rather than by type value. Any other command without
        // a case above prints as PureAI.
        if (const auto* c = dynamic_cast<const PlayerCmd_CutScene*>(cmd)) {
            std::string s = "CutScene[";
            // The runs are listed from the back of the container to the front, followed by the
            // number of actions: CutScene[run(1.00,2.00) 2 actions].
            for (auto it = c->m_runs.rbegin(); it != c->m_runs.rend(); ++it)
                s += "run" + point(it->target) + " ";
            s += std::to_string(c->m_actions.size()) + " actions]";
            return s;
        }
        return "PureAI";
    }
}
} // namespace

std::string DumpTeamSetup(const Team& team)
{
    char head[128];
    std::snprintf(head, sizeof head, "team %d formation %d play %d direction %+.0f offence %d\n", team.GetTeamIndex(),
                  team.GetFormation(), team.GetPlay(), static_cast<double>(team.GetDirection()),
                  team.IsOffensif() ? 1 : 0);
    std::string out = head;
    for (int i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        const Player* p = team.GetPlayListPlayer(i);
        if (!p) {
            // An empty slot still gets its line, so the dump has the same number of lines for
            // every team.
            out += "  slot " + std::to_string(i) + " empty\n";
            continue;
        }
        char line[256];
        std::snprintf(line, sizeof line,
                      "  slot %2d role %2d rank %d roster %2d snap %s gather %s at %s assign %d class %d target %d :",
                      i, p->m_nRole, p->GetPostRank(), p->m_nRosterIndex, point(p->m_vSnapPosition).c_str(),
                      point(p->m_vSteerPoint).c_str(), point(p->m_vPosition).c_str(), p->m_nAssignment,
                      p->m_nRouteClass, slotOf(team, p->m_pPassTarget));
        out += line;
        // Commands are added to the string itself, so a long list is not cut at the size of the
        // line buffer.
        for (const PlayerCmd* cmd : p->m_commands)
            out += " " + commandName(cmd);
        out += "\n";
    }
    return out;
}
