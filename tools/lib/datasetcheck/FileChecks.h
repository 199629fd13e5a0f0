// The parts of the data set's check (DataCheck.h) that its walk over the
// file list calls: the file reading they share and the check of each kind of
// file, each in the file named after its kind.
#ifndef DATACHECK_FILE_CHECKS_H_INCLUDED
#define DATACHECK_FILE_CHECKS_H_INCLUDED

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DataCheck.h"
#include "data/DataFiles.h"

namespace datacheck
{
// The files' bytes (DataCheck.cpp).
//! A file's bytes; false for none, and for a folder or a device (which the
//! stream opens, and whose size it gives as anything).
bool readAll(const std::string& path, std::vector<uint8_t>& bytes);
//! Why readAll took nothing of the path.
std::string notRead(const std::string& path);

// Sprite sheets and pictures, against what the game draws of them
// (SpriteChecks.cpp).
struct Picture
{
    std::string why;
    int width = 0, height = 0;
};

// Pictures by their bytes: the many files that are copies of one picture
// (portraits, play-book pictures) are decoded once.
typedef std::map<std::pair<bool, std::vector<uint8_t>>, Picture> PictureVerdicts;

//! A picture's size, or why it does not decode.
Picture checkPicture(const std::string& name, const std::vector<uint8_t>& bytes);
//! A picture the game draws at a fixed size that has another one.
std::string checkPictureSize(const Picture& p, const char* pattern);
//! A sprite sheet whole, showing what the game draws of it.
std::string checkSprite(const std::string& folder, const std::vector<uint8_t>& bytes, const char* pattern);
//! The match's sprite controls, each as large as a fingertip.
void checkMatchTouchSizes(const std::string& folder, Report& report);

// The named constants and the string sheets (SheetChecks.cpp; the text
// templates' check is DataCheck.h's).
std::string checkConstants(const std::string& name);
std::string checkSheet(const std::string& name);

// Scenes (SceneChecks.cpp).
std::string checkScene(const std::string& folder, const std::string& name, const char* pattern,
                       const std::vector<uint8_t>& bytes);

// Fonts (FontChecks.cpp).
std::string checkFont(const std::string& name, const std::vector<uint8_t>& bytes);

// The sounds of the resource list (SoundChecks.cpp).
void checkSounds(const std::string& folder, const DataFiles::Entry& entry, Report& report);

// The menu movies and the intro (MovieChecks.cpp).
std::string checkMovie(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes);
} // namespace datacheck

#endif
