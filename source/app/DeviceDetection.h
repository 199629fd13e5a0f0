#ifndef QBX_DEVICE_DETECTION_H_INCLUDED
#define QBX_DEVICE_DETECTION_H_INCLUDED

//! Which model of handheld the game runs on.
class DeviceDetection
{
public:
    //! -1 (unknown) on this platform.
    static int GetModel();
};

#endif
