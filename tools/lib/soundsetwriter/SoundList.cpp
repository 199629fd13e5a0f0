/*
 * Reads a text list of sounds, packs the table that maps ids to file names, and produces each
 * sound by running sox, with espeak-ng first for speech. Parsing checks every file name and
 * generator before a sound is stored, and the later steps build on those checks, for example when
 * they take the first frequency of a tone. Sounds are stored once by file name, while the ids and
 * the default refer to them by that name. A generated sound is inspected before it takes its final
 * place.
 */
#include "SoundList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <sys/wait.h>

#include "lib/toolcli/CommandLine.h"
#include "lib/toolcli/QuotedWords.h"
#include "lib/swavencoder/SwavEncoder.h"

namespace qbxsounds
{
namespace
{

//! Words of a line (QuotedWords.h), and which were quoted. False for an
//! unclosed quote.
bool splitLine(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted)
{
    std::vector<cli::Word> split;
    const bool closed = cli::quotedWords(line, split);
    for (const cli::Word& w : split) {
        words.push_back(w.text);
        quoted.push_back(w.quoted);
    }
    return closed;
}

// Accepts s only if strtof consumes all of it and the value lies in lo to hi, both ends included;
// out is left alone on failure. strtof also takes forms such as "1e2", so a caller that wants
// plain digits must test for them itself.
bool number(const std::string& s, float lo, float hi, float& out)
{
    if (s.empty() || s.size() > 16)
        return false;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v) || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

bool hasPrefix(const std::string& s, const char* p)
{
    return s.compare(0, std::strlen(p), p) == 0;
}

bool endsWith(const std::string& s, const char* e)
{
    // The size test comes first because s.size() - n would wrap around for a string shorter than
    // the ending.
    const std::size_t n = std::strlen(e);
    return s.size() >= n && s.compare(s.size() - n, n, e) == 0;
}

//! Why the file name is refused, or empty.
std::string fileFault(const std::string& f)
{
    static const char* const PREFIXES[] = {"mem_", "mus_", "cwd_", "vfx_", "sfx_"};
    bool prefix = false;
    for (const char* p : PREFIXES)
        prefix = prefix || hasPrefix(f, p);
    if (!prefix)
        return "'" + cli::shown(f) + "' does not begin with a prefix the sound table plays (mem_ mus_ cwd_ vfx_ sfx_)";
    const bool stream = endsWith(f, ".swav");
    if (!stream && !endsWith(f, ".wav"))
        return "'" + cli::shown(f) + "' ends neither in .wav nor in .swav";
    if (f.size() > 64)
        return "'" + cli::shown(f) + "' is longer than 64 characters";
    // The loop stops before the extension, so the extension's dot is the only one a name can have.
    // Refusing '/' as well keeps the name a plain file name when it is appended to the output
    // folder.
    for (std::size_t i = 0; i < f.size() - (stream ? 5 : 4); ++i) {
        const char c = f[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return "'" + cli::shown(f) + "' holds a character other than a-z, 0-9 and '_'";
    }
    if (stream && hasPrefix(f, "mem_"))
        return "'" + cli::shown(f) + "': a mem_ sound is static and cannot be a stream file";
    return "";
}

// The caller has made sure of three words and a valid s.file. Each branch tests the word count
// first, and the short-circuit keeps the later w[...] reads in range. On failure s may be half
// filled and must be dropped.
bool parseSound(const std::vector<std::string>& w, const std::vector<bool>& quoted, Sound& s, std::string& why)
{
    const std::string& g = w[2];
    const std::size_t n = w.size();
    const bool stream = endsWith(s.file, ".swav");
    if (g == "voice") {
        // The text is passed to the speech program as an argument of its own, where a leading '-'
        // would be taken for an option.
        if (n != 4 || !quoted[3] || w[3].empty() || w[3].size() > 200 || w[3][0] == '-') {
            why = "expected voice \"TEXT\" (1 to 200 characters, not starting with '-')";
            return false;
        }
        // The unsigned type matters: with a signed char, bytes of 0x80 and above, as in UTF-8
        // letters, would be negative and count as control characters.
        for (unsigned char c : w[3])
            if (c < ' ') {
                why = "the voice text holds a control character";
                return false;
            }
        s.generator = Sound::Voice;
        s.text = w[3];
    } else if (g == "tone") {
        float hz = 0;
        if (n != 5 || !number(w[3], 20, 11000, hz) || !number(w[4], 0.01f, 60, s.seconds)) {
            why = "expected tone HZ (20 to 11000) SECONDS (0.01 to 60)";
            return false;
        }
        s.generator = Sound::Tone;
        s.frequency = {hz};
    } else if (g == "noise") {
        if (n != 5 || (w[3] != "white" && w[3] != "pink" && w[3] != "brown") || !number(w[4], 0.01f, 60, s.seconds)) {
            why = "expected noise white|pink|brown SECONDS (0.01 to 60)";
            return false;
        }
        s.generator = Sound::Noise;
        s.colour = w[3];
    } else if (g == "music") {
        // Four words come before the frequencies, so 5 to 10 words mean one to six of them.
        if (n < 5 || n > 10 || !number(w[3], 1, 60, s.seconds)) {
            why = "expected music SECONDS (1 to 60) HZ... (one to six)";
            return false;
        }
        for (std::size_t i = 4; i < n; ++i) {
            float hz = 0;
            if (!number(w[i], 20, 11000, hz)) {
                why = "bad frequency '" + cli::shown(w[i]) + "'";
                return false;
            }
            s.frequency.push_back(hz);
        }
        s.generator = Sound::Music;
    } else if (g == "theme") {
        // Four words come before the chords, so 6 to 20 words mean two to sixteen chords.
        if (n < 6 || n > 20 || !number(w[3], 1, 60, s.seconds)) {
            why = "expected theme SECONDS (1 to 60) CHORD... (two to sixteen, each HZ or HZ+HZ...)";
            return false;
        }
        for (std::size_t i = 4; i < n; ++i) {
            std::vector<float> chord;
            std::size_t start = 0;
            // Cuts the word at each '+'. For "220+330" the first pass finds the '+' at 3, takes
            // "220" and moves start to 4; the second finds none, takes "330" and ends. A stray '+'
            // as in "220+" leaves an empty note, which number() refuses.
            for (;;) {
                const std::size_t plus = w[i].find('+', start);
                float hz = 0;
                const std::string note = w[i].substr(start, plus == std::string::npos ? plus : plus - start);
                // The size is tested before the note is added, so six notes pass and a seventh is
                // refused.
                if (!number(note, 20, 11000, hz) || chord.size() == 6) {
                    why = "bad chord '" + cli::shown(w[i]) + "' (one to six notes of 20 to 11000 Hz joined by '+')";
                    return false;
                }
                chord.push_back(hz);
                if (plus == std::string::npos)
                    break;
                start = plus + 1;
            }
            s.chords.push_back(chord);
        }
        s.generator = Sound::Theme;
    } else if (g == "silence") {
        if (n != 4 || !number(w[3], 0.01f, 60, s.seconds)) {
            why = "expected silence SECONDS (0.01 to 60)";
            return false;
        }
        s.generator = Sound::Silence;
    } else {
        why = "unknown generator '" + cli::shown(g) + "'";
        return false;
    }
    // Tested after the branches so that one rule covers all generators: voice, music and theme
    // need a .wav name.
    if (stream && s.generator != Sound::Noise && s.generator != Sound::Tone && s.generator != Sound::Silence) {
        why = "a stream file (.swav) holds noise, tones or silence";
        return false;
    }
    return true;
}

} // namespace

// Adds to out without clearing it, so ids and files already there count as duplicates too. Reading
// stops at the first bad line, and the sounds of the lines before it remain in out.
bool readSoundList(const std::string& text, const std::string& name, SoundList& out, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::vector<std::string> w;
        std::vector<bool> quoted;
        std::string why;
        if (!splitLine(line, w, quoted)) {
            why = "unclosed quote";
        } else if (w.empty()) {
            continue;
        } else if (w.size() < 3 || quoted[0] || quoted[1] || quoted[2]) {
            why = "expected ID|default FILE GENERATOR ...";
        } else {
            // -1 marks the default line; real ids start at 0.
            int id = -1;
            float v = 0;
            if (w[0] != "default") {
                // The digit test refuses what number() lets through, such as "1e2", "5.0" or "+5".
                // The range ends at 1023, and a float holds such integers exactly, so the cast
                // loses nothing.
                if (!number(w[0], 0, MAX_ID, v) || w[0].find_first_not_of("0123456789") != std::string::npos)
                    why = "bad id '" + cli::shown(w[0]) + "' (0 to 1023)";
                else
                    id = static_cast<int>(v);
            }
            // From here each test runs only while why is empty, so the first reason found is the
            // one reported.
            if (why.empty() && (id >= 0 ? out.ids.count(id) != 0 : !out.fallback.empty()))
                why = (id >= 0 ? "id " + w[0] : std::string("the default")) + " is given twice";
            if (why.empty())
                why = fileFault(w[1]);
            // A file belongs to one line only, because a second entry under the same name would
            // replace the first one's generator.
            if (why.empty() && out.files.count(w[1]))
                why = "'" + cli::shown(w[1]) + "' already belongs to another id";
            Sound s;
            s.file = w[1];
            // The sound is stored only after the whole line has parsed, so no id or default can
            // name a file that files lacks.
            if (why.empty() && parseSound(w, quoted, s, why)) {
                out.files[s.file] = s;
                if (id >= 0)
                    out.ids[id] = s.file;
                else
                    out.fallback = s.file;
            }
        }
        if (!why.empty()) {
            error = name + ":" + std::to_string(n) + ": " + why;
            return false;
        }
    }
    return true;
}

// Layout: the count, then for each id from 0 the path and the short name, each as a big-endian
// 32-bit length followed by its characters without a terminator. "sfx_a.wav" gives the length 9
// and its 9 bytes, then 9 again and "sfx_a_wav". After a false return bytes may hold a part of the
// table.
bool resArrayBytes(const SoundList& list, std::vector<uint8_t>& bytes, std::string& error)
{
    bytes.clear();
    if (list.ids.empty()) {
        error = "lists no sound with an id: the resource list would be empty";
        return false;
    }
    // The highest id sets the size, since the table has no gaps: ids 0 and 3 give a count of 4,
    // and 1 and 2 take the default. If there is no default, the first gap is an error.
    const int count = list.ids.rbegin()->first + 1;
    auto be32 = [&bytes](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(v >> shift));
    };
    be32(static_cast<uint32_t>(count));
    for (int id = 0; id < count; ++id) {
        const auto it = list.ids.find(id);
        if (it == list.ids.end() && list.fallback.empty()) {
            error = "id " + std::to_string(id) + " has no sound and the list has no default";
            return false;
        }
        const std::string& path = it == list.ids.end() ? list.fallback : it->second;
        // The short name is the file name with '.' as '_', as the game forms it.
        std::string shortName(path);
        // The const reference gives both pointers in the loop's braced list the same type; it
        // still sees the dots replaced below.
        const std::string& shortRef = shortName;
        for (char& c : shortName)
            if (c == '.')
                c = '_';
        for (const std::string* s : {&path, &shortRef}) {
            be32(static_cast<uint32_t>(s->size()));
            bytes.insert(bytes.end(), s->begin(), s->end());
        }
    }
    return true;
}

// 0 means that the length is not known in advance, and soundFault then asks only for at least one
// sample.
int64_t expectedFrames(const Sound& sound)
{
    return sound.generator == Sound::Voice ? 0 : std::llround(static_cast<double>(sound.seconds) * RATE);
}

namespace
{

bool run(const std::vector<std::string>& args, std::string& error)
{
    // A signal that stops the tool stops the program too, before the files
    // it writes are removed.
    int status = 0;
    if (!cli::runChild(args, status)) {
        error = args[0] + " cannot be started (install it: scripts/setup)";
        return false;
    }
    // A program ended by a signal has no exit code, so WIFEXITED has to be tested before
    // WEXITSTATUS is read.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = args[0] + " failed";
        return false;
    }
    return true;
}

// The bytes promote to int, and a top byte of 0x80 or more shifted by 24 would not fit there,
// hence the cast. The caller must ensure that at + 3 is inside b.
uint32_t le32(const std::vector<uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint32_t le16(const std::vector<uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8;
}

//! Why the bytes sox wrote are not the sound asked for, or empty: raw 16-bit
//! samples, or a RIFF WAVE whose chunks lie within the file, of mono 16-bit
//! PCM or 4-bit IMA ADPCM at RATE; either with at least the frames of the
//! sound's length (within one), or with some where espeak-ng decides it.
std::string soundFault(const std::vector<uint8_t>& b, bool raw, bool pcm, int64_t expected)
{
    // Each reason starts with a verb because makeSound puts it after "its output".
    if (b.empty())
        return "is empty";
    int64_t frames = 0;
    if (raw) {
        if (b.size() % 2)
            return "holds half a sample";
        frames = static_cast<int64_t>(b.size() / 2);
    } else {
        if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
            return "is no RIFF WAVE file";
        // The RIFF size leaves out the first 8 bytes. The 64-bit sum cannot wrap for a size near 4
        // GiB. Bytes after end are tolerated and not looked at.
        const uint64_t end = 8 + static_cast<uint64_t>(le32(b, 4));
        if (end > b.size())
            return "is cut short: its RIFF chunk gives " + std::to_string(end) + " bytes, the file has " +
                   std::to_string(b.size());
        bool format = false;
        uint32_t blockAlign = 0;
        uint64_t data = 0;
        bool haveData = false;
        // Requires a whole 8-byte chunk header before end, and end is within the file, so the
        // reads of the id and the size stay inside b.
        for (uint64_t at = 12; at + 8 <= end;) {
            const uint64_t size = le32(b, at + 4), body = at + 8;
            if (body + size > end)
                return "is cut short: a chunk runs past the file's end";
            // The fields read below reach up to byte 15 of the chunk's body, so a shorter one is
            // passed over and ends up reported as a missing format.
            if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
                const uint32_t tag = le16(b, body), channels = le16(b, body + 2), rate = le32(b, body + 4),
                               bits = le16(b, body + 14);
                blockAlign = le16(b, body + 12);
                if (tag != (pcm ? 1u : 17u) || channels != 1 || rate != RATE || bits != (pcm ? 16u : 4u))
                    return "is not " + std::string(pcm ? "16-bit PCM" : "IMA ADPCM") + ", mono, at " +
                           std::to_string(RATE) + " Hz";
                format = true;
            } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
                data = size;
                haveData = true;
            }
            // RIFF pads chunks to an even length: after a body of 5 bytes the next header starts 6
            // bytes on.
            at = body + size + (size & 1);
        }
        if (!format || !haveData)
            return std::string("has no ") + (format ? "data" : "format") + " chunk";
        if (pcm) {
            frames = static_cast<int64_t>(data / 2);
        } else {
            // A mono block: a 4-byte header with the first sample, then two
            // samples a byte.
            if (blockAlign <= 4)
                return "has IMA ADPCM blocks of no samples";
            // With blocks of 256 bytes a full one holds 252 * 2 + 1 = 505 frames. 600 bytes of
            // data are then 2 blocks and 88 bytes more, which hold 84 * 2 + 1 = 169, so 1179
            // frames in all. A rest of 4 bytes or fewer counts as none.
            const uint64_t blocks = data / blockAlign, rest = data % blockAlign;
            frames = static_cast<int64_t>(blocks * ((blockAlign - 4) * 2 + 1) + (rest > 4 ? (rest - 4) * 2 + 1 : 0));
        }
    }
    if (frames == 0)
        return "holds no sample";
    // Only a sound that is too short is refused; one frame less is allowed for rounding, and extra
    // frames pass.
    if (expected > 0 && frames < expected - 1)
        return "holds " + std::to_string(frames) + " sample frames of the " + std::to_string(expected) +
               " its length takes";
    return "";
}

// Default stream formatting gives up to six significant digits and no trailing zeros: 0.5 becomes
// "0.5" and 440 becomes "440". It serves for frequencies as well as seconds.
std::string secondsText(float s)
{
    std::ostringstream o;
    o << s;
    return o.str();
}

// A file that cannot be opened gives an empty vector, which soundFault reports as empty.
std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

// Builds up one sox command in the order sox reads it: inputs, output options, output path,
// effects. Then it runs the command, checks the result, encodes it if the name is a .swav, and
// commits. The generator decides the input and the effects, the file name decides the encoding.
// Each return before the commit leaves the finished name without a new file.
bool makeSound(const Sound& sound, const std::string& folder, const Tools& tools, std::string& error)
{
    const std::string out = folder + "/" + sound.file;
    const bool stream = endsWith(sound.file, ".swav");
    // The output's temporary file, renamed over it (a link's file, the link
    // kept) when whole; sox writes into it, or, for a stream, the raw
    // samples go to a scratch file first. Every file of the run's own goes
    // when it fails or is stopped.
    cli::OutputFile output(out);
    if (!output.open()) {
        error = output.error();
        return false;
    }
    // Declared at function level because sox reads or writes these files long after the branches
    // that create them.
    cli::ScratchFile samples, spoken;
    if (stream && !samples.make(out, "", error))
        return false;
    const std::string& written = stream ? samples.path() : output.writtenPath();
    // sox writes 16-bit mono at the game's rate: raw samples for the stream
    // encoder, PCM for the sounds kept in memory ("mem_", decoded once when
    // first played), IMA ADPCM for every WAV played as a stream: the game has
    // a single PCM stream decoder, and one looping PCM effect would leave
    // every other effect silent.
    std::vector<std::string> sox = {tools.sox};
    if (sound.generator == Sound::Voice) {
        // The speech goes to a scratch WAV first, since sox has to convert it to the game's rate
        // and encoding.
        if (!spoken.make(out, ".wav", error) ||
            !run({tools.espeak, "-v", "en", "-s", "165", "-w", spoken.path(), sound.text}, error))
            return false;
        sox.push_back(spoken.path());
    } else {
        // "-n" is sox's null input: the samples come from the synth effects added below.
        sox.insert(sox.end(), {"-n"});
    }
    const bool pcm = stream || sound.file.compare(0, 4, "mem_") == 0;
    // sox applies format options to the file name that follows them, so these must stand after the
    // inputs and directly before the output path.
    sox.insert(sox.end(), {"-r", std::to_string(RATE), "-c", "1", "-b", pcm ? "16" : "4", "-e",
                           pcm ? "signed-integer" : "ima-adpcm", "-t", stream ? "raw" : "wav"});
    sox.push_back(written);
    const std::string length = secondsText(sound.seconds);
    // Each chord of a theme into a file of its own, removed with the run.
    std::vector<std::unique_ptr<cli::ScratchFile>> parts;
    switch (sound.generator) {
    case Sound::Tone:
        // The short fades, 5 ms in and 20 ms out, keep the tone from starting and stopping with a
        // click.
        sox.insert(sox.end(), {"synth", length, "sine", secondsText(sound.frequency[0]), "fade", "q", "0.005", length,
                               "0.02", "vol", "0.5"});
        break;
    case Sound::Noise:
        // The parser admits only white, pink and brown, which makes sox's names whitenoise,
        // pinknoise and brownnoise.
        sox.insert(sox.end(), {"synth", length, sound.colour + "noise", "vol", "0.35"});
        break;
    case Sound::Silence:
        // A sine of 0 Hz at volume 0 still produces the full number of frames, so the length check
        // holds for silence too.
        sox.insert(sox.end(), {"synth", length, "sine", "0", "vol", "0"});
        break;
    case Sound::Music:
        // A held chord that swells twice a second.
        sox.insert(sox.end(), {"synth", length, "sine", secondsText(sound.frequency[0])});
        // The first synth makes the lowest layer, and each further one with "mix" is blended into
        // what is already there. The parser guarantees at least one frequency.
        for (std::size_t i = 1; i < sound.frequency.size(); ++i)
            sox.insert(sox.end(), {"synth", length, "sine", "mix", secondsText(sound.frequency[i])});
        sox.insert(sox.end(), {"tremolo", "2", "60", "vol", "0.3"});
        break;
    case Sound::Theme: {
        // Each chord into a file of its own (16-bit, an exact share of the
        // frames, eased in and out so that the joins do not click); sox then
        // joins them, in turn, into the output in place of the null input.
        const int64_t total = expectedFrames(sound), count = static_cast<int64_t>(sound.chords.size());
        std::vector<std::string> names;
        for (int64_t i = 0; i < count; ++i) {
            // Held in parts and not in the loop, so that the files still exist when sox joins them
            // after the switch. The unique_ptr keeps each object in place while the vector grows.
            parts.push_back(std::make_unique<cli::ScratchFile>());
            if (!parts.back()->make(out + ".part" + std::to_string(i), ".wav", error))
                return false;
            const std::string& part = parts.back()->path();
            // Taking the difference of two running shares spreads the rounding, and the parts add
            // up to exactly total: 100 frames over 3 chords give 33, 33 and 34. The "s" makes sox
            // count samples instead of seconds.
            const std::string frames = std::to_string(total * (i + 1) / count - total * i / count) + "s";
            const std::vector<float>& chord = sound.chords[static_cast<std::size_t>(i)];
            // The null input takes the game's rate too, so that a length in
            // samples counts the output's samples.
            std::vector<std::string> args = {tools.sox,
                                             "-r",
                                             std::to_string(RATE),
                                             "-n",
                                             "-r",
                                             std::to_string(RATE),
                                             "-c",
                                             "1",
                                             "-b",
                                             "16",
                                             "-e",
                                             "signed-integer",
                                             part,
                                             "synth",
                                             frames,
                                             "sine",
                                             secondsText(chord[0])};
            for (std::size_t k = 1; k < chord.size(); ++k)
                args.insert(args.end(), {"synth", frames, "sine", "mix", secondsText(chord[k])});
            args.insert(args.end(), {"fade", "h", "0.02", frames, "0.06", "vol", "0.3"});
            if (!run(args, error))
                return false;
            names.push_back(part);
        }
        // The part files take the place of "-n" right after the program name, so they stay ahead
        // of the output options. sox plays several inputs one after another, in the order given.
        sox.erase(std::find(sox.begin(), sox.end(), "-n"));
        sox.insert(sox.begin() + 1, names.begin(), names.end());
        break;
    }
    // The spoken file is already the input, and speech gets no effects.
    case Sound::Voice:
        break;
    }
    if (!run(sox, error))
        return false;
    // What sox wrote must be the sound before it is renamed into place (a
    // device written straight is read back by no one).
    const bool device = !stream && output.writtenPath() == output.path();
    const std::vector<uint8_t> made = device ? std::vector<uint8_t>() : readBytes(written);
    const std::string fault = device ? "" : soundFault(made, stream, pcm, expectedFrames(sound));
    if (!fault.empty()) {
        error = tools.sox + " made no readable sound: its output " + fault;
        return false;
    }
    if (stream) {
        // sox wrote a stream's samples to the scratch file, so the output's temporary file is
        // filled only here, with samples that have passed the check.
        const std::vector<uint8_t> file = swav::encodeRaw(made);
        if (!output.write(file.data(), file.size())) {
            error = output.error();
            return false;
        }
    }
    // Has to come last: this is the step that puts the finished file under its real name.
    if (!output.commit()) {
        error = output.error();
        return false;
    }
    return true;
}

} // namespace qbxsounds
