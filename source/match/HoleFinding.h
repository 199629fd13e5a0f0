#ifndef QBX_HOLE_FINDING_H_INCLUDED
#define QBX_HOLE_FINDING_H_INCLUDED

#include <cstdint>
#include <vector>

#include "vector3d.h"

class Player;

//! A free lane across the field: an interval of x.
struct Hole
{
    float centre = 0;
    float y = 0;
    float z = 0;
    float width = 0;

    //! The x a carrier at x runs to in this hole: x itself inside the padded
    //! span, else the nearer padded edge.
    float GetLaneX(float x) const;
    //! The lane x for the point, relative to the centre; 1e8 when the hole is
    //! too narrow to run through.
    float GetWaypointOffset(const vdr::core::vector3df& point) const;
};

//! The running-lane search of a ball carrier: the stretches of the field's
//! width ahead of him that are free of obstacles, and a waypoint one step
//! ahead in the best of them.
class HoleFinding
{
public:
    enum Mode
    {
        MODE_FULL_WIDTH = 2,
        MODE_CUSTOM = 3
    };

    void Init(Player* owner) { m_pOwner = owner; }
    //! Before every play: full width, no evasive side yet.
    void Reset();
    void SetLinePosition(const vdr::core::vector3df& position) { m_vLinePosition = position; }
    //! Rebuilds the obstacle list: opponents ahead and team mates behind, by x.
    void Update();
    //! The lane search, then the evasive side animation of a computer carrier.
    vdr::core::vector3df ComputeWaypoint(bool unused);
    //! A custom lane between two x values (limited to the field) with a budget
    //! of forward travel.
    void SetCustomDirection(float x1, float x2, float budget);
    //! The direction to the left of v on the ground: (-z, 0, x) normalised.
    static vdr::core::vector3df GetLeftSide(const vdr::core::vector3df& v);
    //! True when p lies in the parallelogram spanned by edge1 and edge2 from
    //! origin (edges included).
    static bool IsPointInRectangle(const vdr::core::vector3df& p, const vdr::core::vector3df& origin,
                                   const vdr::core::vector3df& edge1, const vdr::core::vector3df& edge2);

    const std::vector<Player*>& GetObstacles() const { return m_obstacles; }
    bool IsSidePicked() const { return m_bSidePicked; }
    int32_t GetMode() const { return m_mode; }

private:
    //! side: -1, or 2 / 3 when an evasive side was drawn.
    vdr::core::vector3df _ComputeWaypoint(int32_t& side);
    int32_t DrawSide();

    vdr::core::vector3df m_vLinePosition;
    float m_laneMin = 0;
    float m_laneMax = 0;
    float m_customMin = 0;
    float m_customMax = 0;
    float m_customBudget = 0;
    int32_t m_mode = MODE_FULL_WIDTH;
    Player* m_pOwner = nullptr;
    bool m_bSidePicked = false;
    std::vector<Player*> m_obstacles;
};

#endif
