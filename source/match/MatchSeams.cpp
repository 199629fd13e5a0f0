#include "IMatchHost.h"
#include "IMatchInput.h"
#include "IMatchPresentation.h"
#include "IMatchSound.h"

namespace
{
IMatchPresentation s_nullPresentation;
IMatchSound s_nullSound;
IMatchInput s_nullInput;
IMatchHost s_nullHost;
IMatchHost* s_host = &s_nullHost;
IMatchPresentation* s_presentation = &s_nullPresentation;
IMatchSound* s_sound = &s_nullSound;
IMatchInput* s_input = &s_nullInput;
} // namespace

IMatchPresentation* IMatchPresentation::Get()
{
    return s_presentation;
}

void IMatchPresentation::Set(IMatchPresentation* presentation)
{
    s_presentation = presentation ? presentation : &s_nullPresentation;
}

IMatchSound* IMatchSound::Get()
{
    return s_sound;
}

void IMatchSound::Set(IMatchSound* sound)
{
    s_sound = sound ? sound : &s_nullSound;
}

IMatchInput* IMatchInput::Get()
{
    return s_input;
}

void IMatchInput::Set(IMatchInput* input)
{
    s_input = input ? input : &s_nullInput;
}

IMatchHost* IMatchHost::Get()
{
    return s_host;
}

void IMatchHost::Set(IMatchHost* host)
{
    s_host = host ? host : &s_nullHost;
}
