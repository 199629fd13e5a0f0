#ifndef QBX_IANIMATABLE_H_INCLUDED
#define QBX_IANIMATABLE_H_INCLUDED

//! An object animated once per running frame, after the scene manager's update.
class IAnimatable
{
public:
    virtual ~IAnimatable() {}
    //! dt: the frame time in milliseconds.
    virtual void animate(double dt) = 0;
};

#endif
