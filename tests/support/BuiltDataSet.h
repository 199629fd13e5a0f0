#pragma once

#include <string>

//! The data set the build made (the game's folder of data files), with a
//! trailing slash.
inline const std::string DATA = std::string(QBX_BINARY_DIR) + "/data/";
