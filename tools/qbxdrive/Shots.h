// The scripted match's named frames (QBXDRIVE_SHOTS): each moment's frame
// written once as NAME.png in the shots folder, noted as a finding ("frame
// NAME").
#ifndef QBX_SHOTS_H_INCLUDED
#define QBX_SHOTS_H_INCLUDED

//! A new pass of the main loop: no frame is asked for yet.
void BeginShotFrame();
//! A named frame is asked for this pass (the frame about to be drawn is
//! drawn in full).
bool FrameAsked();
//! Frames are wanted at all (QBXDRIVE_SHOTS is set).
bool ShotsWanted();

//! Writes the frame about to be drawn as NAME.png, once per name; a frame
//! already asked for this pass goes first.
void Shoot(const char* name);

//! Asks for the frame about to be drawn as NAME.png; the next pass checks
//! that it shows the moment (CheckShot).
void ShootChecked(const char* name);
//! The frame asked for by ShootChecked has been drawn: its finding, with what
//! it shows (the receiver icons' rectangles, the camera mode). A frame that
//! missed its moment is taken again at the next one. Nothing when none was
//! asked for.
void CheckShot();

//! The match's loading draws its own frames inside its update: the one drawn
//! in full on its last pass is read from the screen. To be called every pass
//! of the loading, `since` the passes it has been on top.
void ShootLoading(long since);

#endif
