#ifndef QBX_COMPOSITION_ROOT_H_INCLUDED
#define QBX_COMPOSITION_ROOT_H_INCLUDED

class IMatchLoader;
class IPlayerModelFactory;
class MatchPresentation;
class MatchSound;
class MatchSoundView;

//! The one place where the program installs the real implementation of every
//! seam the match reaches the rest of the game through, and takes them out
//! again. The shell hands the wiring to the loading state at start (Install);
//! the loading state wires each match it starts (WireMatch) and the states
//! that leave a match unwire it once it is unloaded (UnwireMatch). Between two
//! matches every seam holds its do-nothing default, as it does in the
//! headless tools and in the tests that wire nothing.
namespace CompositionRoot
{
//! Gives the loading state and the match's leaving the two calls below.
void Install();
//! Every seam of a match: the match sound over the sound manager and the
//! sound manager's view of the match, the presentation, host and input, the
//! HUD's two calls into the presentation, the player models, the team
//! shirts, the quick-time choices, the on-field icons' view and the loader.
void WireMatch();
//! Every seam back to its default.
void UnwireMatch();

//! The presentation's three seams and the HUD's calls into it; tests that
//! show a match through a presentation of their own install it here.
void InstallPresentation(MatchPresentation* presentation);
void RemovePresentation();

// The program's objects, for the tests that check what is installed.
MatchSound& Sound();
MatchSoundView& SoundView();
MatchPresentation& Presentation();
IPlayerModelFactory& ModelFactory();
IMatchLoader& Loader();
} // namespace CompositionRoot

#endif
