// Where the receiver icons of the play screen land against their receivers:
// each icon is drawn once more on a frame of its own and read back, so what
// is measured is the picture the game paints, whatever its sheet shows.
#ifndef QBX_ICON_PLACEMENT_H_INCLUDED
#define QBX_ICON_PLACEMENT_H_INCLUDED

namespace drivechecks
{

//! Notes a placement finding (Findings.h) for every receiver icon shown: its
//! rectangle, the box its picture covers, the screen points of its receiver's
//! head joint as drawn and of his ground point, and the point its update
//! anchors it at before it keeps out of the corner and the other icons; or
//! that it painted nothing, or that its receiver shows no model. To be called
//! between frames, the frame to come drawn in full: it draws into the back
//! buffer, which the next frame clears.
void MeasureReceiverIcons();

} // namespace drivechecks

#endif
