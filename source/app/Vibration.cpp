/*
 * Both bodies are empty, so calling Vibrate has no effect.
 */
#include "Vibration.h"

void VibrationWin32::Vibrate() {}

void VibrationIPhone::Vibrate() {}
