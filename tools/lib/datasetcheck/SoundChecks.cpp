// The data set's sounds, as the resource list names them: each one the sound
// table plays, decoding with the game's decoder, and whole.
#include "FileChecks.h"

#include "Audio/CSoundDecoderADPCM.h"
#include "Audio/CSoundDecoderMSWAV.h"
#include "app/FileManager.h"
#include "Audio/SoundFlags.h"
#include "vdrByteOrder.h"

namespace datacheck
{
namespace
{
// Decodes a sound to its end with the game's decoder for its kind; the number
// of sample frames, or -1 when the decoder refuses the file.
int64_t decodedFrames(const char* path, bool stream)
{
    std::vector<int16_t> out(2 * 4096);
    int64_t frames = 0;
    auto drain = [&](ISoundDecoder& d) {
        for (int32_t n; (n = d.Decode(out.data(), 4096, false)) > 0 && frames < (int64_t(1) << 32);)
            frames += n;
    };
    if (stream) {
        CSoundDecoderADPCM d(path);
        if (!d.IsOpen())
            return -1;
        drain(d);
    } else {
        CSoundDecoderMSWAV d(path);
        if (!d.HasDecoder())
            return -1;
        drain(d);
    }
    return frames;
}

// A stream file holds the samples its header gives, as the decoder checks
// (SwavHeader.h): a stream has no blocks or end of its own, so a file cut
// short plays as a shorter sound. Empty when it does.
std::string streamCut(const char* path)
{
    CSoundDecoderADPCM d(path);
    if (d.GetHeaderFrames() < 0)
        return "gives no length in its header: a cut cannot be told from a shorter sound";
    if (d.IsWhole())
        return "";
    const std::string given = std::to_string(d.GetHeaderFrames()), held = std::to_string(d.GetStreamFrames());
    return d.GetHeaderFrames() > d.GetStreamFrames()
               ? "is cut short: its header gives " + given + " samples, it holds " + held
               : "holds " + held + " samples, more than the " + given + " its header gives";
}

// A RIFF file holds every chunk it gives: the decoders play a file cut short
// as a shorter sound. Empty when it does.
std::string chunksOutside(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 12)
        return "is cut inside its RIFF header";
    const uint64_t riff = 8 + static_cast<uint64_t>(vdr::core::le32(bytes.data() + 4));
    if (riff > bytes.size())
        return "is cut short: its RIFF header gives " + std::to_string(riff) + " bytes, it holds " +
               std::to_string(bytes.size());
    for (uint64_t at = 12; at + 8 <= riff;) {
        const uint64_t end = at + 8 + vdr::core::le32(bytes.data() + at + 4);
        if (end > riff)
            return "is cut short: its chunk '" + std::string(reinterpret_cast<const char*>(bytes.data() + at), 4) +
                   "' ends at " + std::to_string(end) + " of its " + std::to_string(riff) + " bytes";
        at = end + (end & 1);
    }
    return "";
}
} // namespace

// Every entry of the resource list is a sound the sound table plays, and its
// file decodes with the game's decoder to some sound; a RIFF sound holds all
// it gives, a stream the samples its header gives. A file that several ids
// share is reported once.
void checkSounds(const std::string& folder, const DataFiles::Entry& entry, Report& report)
{
    FileManager list(false);
    const std::string where = std::string(" (") + entry.pattern + ", " + entry.site + ")";
    if (list._GetNumMappings() == 0) {
        report.faults.push_back(std::string(entry.pattern) + ": lists no sound" + where);
        return;
    }
    std::map<std::string, bool> seen;
    for (int32_t id = 0; id < list._GetNumMappings(); ++id) {
        const char* path = list._GetDvdName(id);
        const char* name = list._GetName(id);
        if (!path || !name || seen.count(path))
            continue;
        seen[path] = true;
        const uint32_t flags = SoundFlagsOfName(name);
        std::string why;
        std::vector<uint8_t> bytes;
        if (!(flags & (SOUND_FLAG_STATIC | SOUND_FLAG_STREAMED)) || !(flags & (SOUND_FLAG_SWAV | SOUND_FLAG_WAV)))
            why = std::string("is no sound the sound table plays (") + name + ")";
        else if (!readAll(folder + path, bytes))
            why = notRead(folder + path);
        else if (decodedFrames(path, (flags & SOUND_FLAG_SWAV) != 0) <= 0)
            why = "does not decode as a sound";
        else
            why = (flags & SOUND_FLAG_SWAV) ? streamCut(path) : chunksOutside(bytes);
        ++report.checked;
        if (!why.empty())
            report.faults.push_back(std::string(path) + ": " + why + " (id " + std::to_string(id) + " of " +
                                    entry.pattern + ", SoundManager)");
    }
}
} // namespace datacheck
