/*
 * Gives the match its four outside services through Get and Set. Each pointer starts at a null
 * object and returns to it when Set is given null, so Get never returns null and callers need no
 * check.
 */
#include "NullMatchSeams.h"
#include "app/SeamRegistry.h"

namespace
{
NullMatchPresentation s_nullPresentation;
NullMatchSound s_nullSound;
NullMatchInput s_nullInput;
NullMatchHost s_nullHost;
IMatchHost* s_host = &s_nullHost;
IMatchPresentation* s_presentation = &s_nullPresentation;
IMatchSound* s_sound = &s_nullSound;
IMatchInput* s_input = &s_nullInput;

// Registers a test for each service that is true while its null object is still in place.
const SeamRegistration s_seams[] = {
    {"IMatchPresentation", [] { return s_presentation == &s_nullPresentation; }},
    {"IMatchSound", [] { return s_sound == &s_nullSound; }},
    {"IMatchInput", [] { return s_input == &s_nullInput; }},
    {"IMatchHost", [] { return s_host == &s_nullHost; }},
};
} // namespace

IMatchPresentation* IMatchPresentation::Get()
{
    return s_presentation;
}

// The object is not owned: whoever sets it keeps it alive until another one, or null, is set.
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
