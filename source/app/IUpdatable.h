#ifndef QBX_IUPDATABLE_H_INCLUDED
#define QBX_IUPDATABLE_H_INCLUDED

//! An object updated once per running frame, in registration order.
class IUpdatable
{
public:
    virtual ~IUpdatable() {}
    //! dt: the frame time in milliseconds.
    virtual void update(double dt) = 0;
};

#endif
