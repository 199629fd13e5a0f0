#ifndef QBX_FOLLOWER_TARGET_H_INCLUDED
#define QBX_FOLLOWER_TARGET_H_INCLUDED

#include "match/ITargetable.h"
#include "match/MatchClock.h"

//! A point that trails a target with a speed growing with the square of the
//! distance: small moves are damped, large jumps caught up fast. During a
//! forward pass it sits on the ball.
class FollowerTarget : public ITargetable
{
public:
    void SetTarget(ITargetable* target) { m_pTarget = target; }
    const vdr::core::vector3df* GetPosition() const override { return &m_position; }
    //! One frame of the scaled frame time.
    void Update(const MatchClock& clock);
    //! The velocity the follow rule gives now (cm/ms).
    void ComputeDisplacementSpeed(vdr::core::vector3df& out) const;

    vdr::core::vector3df m_trackedPoint;
    vdr::core::vector3df m_position;
    vdr::core::vector3df m_offset;
    ITargetable* m_pTarget = nullptr;
    float m_maxSpeed = 20.0f;
    float m_factor = 0.00006f;
    //! The longest step of one update (ms).
    static constexpr int MAX_STEP = 50;
};

#endif
