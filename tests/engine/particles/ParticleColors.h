#pragma once

#include "SColor.h"

//! The two colours the emitter suites give their particles.
inline const vdr::video::SColor Black(255, 0, 0, 0), White(255, 255, 255, 255);
