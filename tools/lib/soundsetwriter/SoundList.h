#ifndef QBX_SOUNDS_SOUND_LIST_H_INCLUDED
#define QBX_SOUNDS_SOUND_LIST_H_INCLUDED

// The game's sounds from a line list: each resource id of "Res.array" with
// its file and the generator that makes it (sox for tones, noise beds and
// music, espeak-ng for the announcer's words, the project's IMA encoder for
// the stream files).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qbxsounds
{

constexpr int RATE = 22050;
constexpr int MAX_ID = 1023;

struct Sound
{
    enum Generator
    {
        Tone,  //!< a sine at `frequency[0]` Hz
        Noise, //!< white, pink or brown noise (`colour`)
        Music, //!< a chord of the frequencies, swelling
        Theme, //!< the chords of `chords` in turn, each an equal share
        Voice, //!< `text` spoken by espeak-ng
        Silence
    };
    std::string file;
    Generator generator = Silence;
    float seconds = 0;
    std::vector<float> frequency;
    std::vector<std::vector<float>> chords;
    std::string colour;
    std::string text;
};

struct SoundList
{
    //! By file name.
    std::map<std::string, Sound> files;
    //! Resource id -> file name.
    std::map<int, std::string> ids;
    //! The file of every id the list leaves out, or empty.
    std::string fallback;
};

//! Reads the list:
//!   ID|default FILE tone HZ SECONDS | noise white|pink|brown SECONDS
//!                 | music SECONDS HZ... | silence SECONDS | voice "TEXT"
//!                 | theme SECONDS CHORD...
//! A CHORD is HZ or HZ+HZ... (one to six notes); a theme plays its chords in
//! turn (two to sixteen), each for an equal share of its length. FILE is the resource's name in the folder: a prefix
//! the sound table plays
//! ("mem_", "mus_", "cwd_", "vfx_", "sfx_"), letters, digits and '_', then
//! ".wav" or ".swav" (a stream file: noise and tones only, never "mem_").
//! A file belongs to one id, except the default's. '#' starts a comment.
//! False with "name:line: reason" at the first bad line.
bool readSoundList(const std::string& text, const std::string& name, SoundList& out, std::string& error);

//! "Res.array": every id from 0 to the highest listed, each with its file as
//! path and short name; false when an id is missing and there is no default.
bool resArrayBytes(const SoundList& list, std::vector<uint8_t>& bytes, std::string& error);

//! Sample frames a generated file decodes to (0 for spoken words, whose
//! length espeak-ng decides).
int64_t expectedFrames(const Sound& sound);

//! Programs the generators run.
struct Tools
{
    std::string sox = "sox";
    std::string espeak = "espeak-ng";
};

//! Makes one file of the list in folder (under a temporary name, then
//! renamed); the programs run without a shell.
bool makeSound(const Sound& sound, const std::string& folder, const Tools& tools, std::string& error);

} // namespace qbxsounds

#endif
