#ifndef QBX_SOUND_FLAGS_H_INCLUDED
#define QBX_SOUND_FLAGS_H_INCLUDED

#include <cstdint>

// Flag word of a sound of the sound table, set from its short name.
constexpr uint32_t SOUND_FLAG_STATIC = 0x1;
constexpr uint32_t SOUND_FLAG_STREAMED = 0x2;
constexpr uint32_t SOUND_FLAG_SWAV = 0x20000;
constexpr uint32_t SOUND_FLAG_WAV = 0x40000;
constexpr uint32_t SOUND_FLAG_PRELOAD = 0x100000;
constexpr uint32_t SOUND_FLAG_KEEP_DATA = 0x200000;
constexpr uint32_t SOUND_CATEGORY_MUSIC = 0x1000000;
constexpr uint32_t SOUND_CATEGORY_CROWD = 0x2000000;
constexpr uint32_t SOUND_CATEGORY_VOICE = 0x4000000;
constexpr uint32_t SOUND_CATEGORY_EFFECTS = 0x8000000;

// The flags a short-name prefix gives: "mem_" sounds are effects decoded whole,
// preloaded and kept; the others stream in their category.
constexpr uint32_t SOUND_FLAGS_MEMORY =
    SOUND_FLAG_STATIC | SOUND_FLAG_PRELOAD | SOUND_FLAG_KEEP_DATA | SOUND_CATEGORY_EFFECTS;
constexpr uint32_t SOUND_FLAGS_MUSIC = SOUND_FLAG_STREAMED | SOUND_CATEGORY_MUSIC;
constexpr uint32_t SOUND_FLAGS_CROWD = SOUND_FLAG_STREAMED | SOUND_CATEGORY_CROWD;
constexpr uint32_t SOUND_FLAGS_VOICE = SOUND_FLAG_STREAMED | SOUND_CATEGORY_VOICE;
constexpr uint32_t SOUND_FLAGS_EFFECTS = SOUND_FLAG_STREAMED | SOUND_CATEGORY_EFFECTS;
static_assert(SOUND_FLAGS_MEMORY == 0x8300001);

//! Flags of a sound by the prefix and suffix of its short name; 0 for a name
//! the table does not play.
uint32_t SoundFlagsOfName(const char* name);

#endif
