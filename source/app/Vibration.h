#ifndef QBX_VIBRATION_H_INCLUDED
#define QBX_VIBRATION_H_INCLUDED

//! Shakes the device when a player is hit.
class VibrationBase
{
public:
    virtual ~VibrationBase() {}
    virtual void Vibrate() = 0;
};

//! The desktop build's vibration: nothing to shake.
class VibrationWin32 : public VibrationBase
{
public:
    void Vibrate() override;
};

//! The handheld's vibration; this platform has no motor either.
class VibrationIPhone : public VibrationBase
{
public:
    void Vibrate() override;
};

#endif
