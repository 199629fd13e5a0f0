// Where the receiver icons of the play screen land against their receivers:
// each icon is drawn once more on a frame of its own and read back, so what
// is measured is the picture the game paints, whatever its sheet shows.
#ifndef QBX_ICON_PLACEMENT_H_INCLUDED
#define QBX_ICON_PLACEMENT_H_INCLUDED

class GameplayIcons;

//! Prints "qbxdrive: receiver S at L T R B drawn L T R B head X Y feet X Y
//! anchor X Y" for every receiver icon shown: its rectangle, the box its
//! picture covers (landscape pixels, right and bottom exclusive), the screen
//! point of its receiver's head joint as drawn and of his ground point, and
//! the point its update anchors it at (its target's position and offset
//! projected) before it keeps out of the corner and the other icons. To be called
//! between frames: it draws into the back buffer, which the next frame
//! clears. "drawn nothing" stands for an icon that paints no pixel, "without
//! a head" for one whose receiver has no model shown.
void PrintReceiverPlacement(GameplayIcons& icons);

#endif
