#ifndef QBX_TEST_HUMAN_STEERING_H_INCLUDED
#define QBX_TEST_HUMAN_STEERING_H_INCLUDED

#include "match/IMatchInput.h"
#include "match/NullMatchSeams.h"

//! While it lives, the match reads a controller that lets the user steer
//! (its AI off); the null input is back when it goes or after Stop().
class HumanSteering
{
public:
    HumanSteering() { IMatchInput::Set(&m_input); }
    ~HumanSteering() { Stop(); }
    HumanSteering(const HumanSteering&) = delete;
    HumanSteering& operator=(const HumanSteering&) = delete;

    void Stop()
    {
        if (IMatchInput::Get() == &m_input)
            IMatchInput::Set(nullptr);
    }

private:
    class Input : public NullMatchInput
    {
    public:
        bool IsAIDisabled() const override { return true; }
    };
    Input m_input;
};

#endif
