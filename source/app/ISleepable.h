#ifndef QBX_ISLEEPABLE_H_INCLUDED
#define QBX_ISLEEPABLE_H_INCLUDED

//! Told when the application goes to the background and when it comes back.
class ISleepable
{
public:
    virtual ~ISleepable() {}
    virtual void sleep() = 0;
    virtual void wakeup() = 0;
};

#endif
