#ifndef QBX_ACCELEROMETER_CONTROLLER_H_INCLUDED
#define QBX_ACCELEROMETER_CONTROLLER_H_INCLUDED

#include <vector>

#include "presentation/IController.h"

class AccelerometerBase;
class Player;

//! An angular interval in degrees relative to the current direction.
struct Wall
{
    float min = 0.0f;
    float max = 0.0f;

    Wall() {}
    Wall(float lo, float hi) : min(lo), max(hi) {}

    //! out = this wall grown by [lo, hi] when they overlap from below or
    //! within (true); otherwise out = [lo, hi] (false).
    bool MergeOrCreateNew(float lo, float hi, Wall& out) const;
};

//! Orders walls by their lower bound.
struct ByMinValue
{
    bool operator()(const Wall& a, const Wall& b) const { return a.min < b.min; }
};

//! Orders gaps by how near they come to straight on. Not a strict weak
//! ordering: use it only with a sort that needs none (sortByProximity).
struct ByProximity
{
    bool operator()(const Wall& a, const Wall& b) const;
};

//! Sorts with an insertion sort, which asks nothing of the ordering.
void sortByProximity(std::vector<Wall>& gaps);

//! The tilt controller: pitch and yaw relative to a frozen reference turn the
//! ball carrier's run by up to 90 degrees either way.
class AccelerometerController : public IController
{
public:
    static constexpr int DEFAULT_MAXIMUM_TILT = 60;
    static constexpr int DEAD_ZONE = 9;

    static AccelerometerController* GetInstance();

    //! A controller over this accelerometer (borrowed); the game uses GetInstance.
    explicit AccelerometerController(AccelerometerBase* accelerometer, int maximumTilt = DEFAULT_MAXIMUM_TILT);

    void update(double dt) override;
    void ControllerDirection(vdr::core::vector3d<float>& out) override;
    float getX() const override;
    float getY() const override;
    float getZ() const override;
    float getPitch() const override;
    float getYaw() const override;
    float getRelativePitch() const override;
    float getRelativeYaw() const override;
    void FreezeReference() override;
    void ApplySetting(int value) override;
    void SetDPadEnable(bool) override {}
    void ApplyAI(const MatchClock& clock) override;

    Player* m_steered = nullptr;
    AccelerometerBase* m_accelerometer;
    float m_pitchReference = 0.0f;
    float m_yawReference = 0.0f;
    int m_maximumTilt;
};

#endif
