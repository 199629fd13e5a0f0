// qbxdrive's settings: its QBXDRIVE_* variables, checked once before the game
// starts, and read by the parts that use them.
#ifndef QBX_DRIVE_SETTINGS_H_INCLUDED
#define QBX_DRIVE_SETTINGS_H_INCLUDED

#include <cstdint>
#include <string>

//! What --help prints after the usage: the settings and how a run ends.
extern const char* const DRIVE_REFERENCE;

//! The game's arguments as it knows them ("--test-state NAME" only) and
//! every QBXDRIVE_* setting with a value of its kind; false after a message
//! on standard error.
bool DriveSettingsValid(int argc, char** argv);

//! The number a setting holds (checked by DriveSettingsValid), or the fallback
//! when it is unset or empty.
long DriveSetting(const char* name, long fallback);

//! The length of a frame on the driven clock in ms (QBXDRIVE_STEP, default
//! 67); 0 keeps the real clock.
constexpr uint32_t DEFAULT_STEP = 67;
uint32_t DriveStep();
//! The game runs on the driver's clock: its sound is mixed a step's worth a
//! frame and its menus load inside the frame that asks.
bool DriveClocked();

#endif
