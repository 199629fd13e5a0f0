#ifndef QBX_I_TARGETABLE_H_INCLUDED
#define QBX_I_TARGETABLE_H_INCLUDED

#include "vector3d.h"

//! Anything with a world position that the camera, the HUD and the AI can aim at.
class ITargetable
{
public:
    virtual ~ITargetable() {}
    //! The world position in cm.
    virtual const vdr::core::vector3df* GetPosition() const = 0;
};

#endif
