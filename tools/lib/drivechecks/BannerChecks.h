// The match's banners (the play-result and first-down pop-ups) as the screen
// shows them: a pill that has opened carries its text, inside it. The measure
// reads the sprite frames the frame on screen painted (TapChecks.h), so it
// costs no read-back.
#ifndef QBX_BANNER_CHECKS_H_INCLUDED
#define QBX_BANNER_CHECKS_H_INCLUDED

namespace drivechecks
{

//! Looks at the frame on screen, the frame-th of the run, and notes its
//! findings (Findings.h): every frame that paints the pill (opening, opened
//! or closing) must paint over it readable glyphs of the banner font, else a
//! frame with no text; the opened pill (past its opening animation, before
//! its closing one, where the text no longer zooms) must hold each of them,
//! else a frame with text outside its pill. Once a banner has closed, the
//! banner shown with the text it carried and the frames it was open.
void CheckBanners(long frame);

} // namespace drivechecks

#endif
