// The generated sounds: every file of the sound list decodes with the game's
// decoders to the length its generator gives, the announcer's tables name
// voice clips of the resource list, and the stream encoder's files decode
// close to what was encoded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app/program/AppPath.h"
#include "Audio/CSoundDecoderADPCM.h"
#include "Audio/CSoundDecoderMSWAV.h"
#include "app/FileManager.h"
#include "lib/soundsetwriter/SoundList.h"
#include "Audio/SoundManager.h"
#include "lib/swavencoder/SwavEncoder.h"
#include "TestAppFolder.h"
#include "BuiltDataSet.h"

namespace
{

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int64_t framesOf(ISoundDecoder& d)
{
    std::vector<int16_t> out(2 * 4096);
    int64_t frames = 0;
    for (int32_t n; (n = d.Decode(out.data(), 4096, false)) > 0;)
        frames += n;
    return frames;
}

//! The data folder as the application folder for one test.
struct DataFolder
{
    DataFolder()
    {
        std::memcpy(saved, g_appPath, sizeof saved);
        SetAppPath(DATA.c_str());
    }
    ~DataFolder() { std::memcpy(g_appPath, saved, sizeof saved); }
    char saved[APP_PATH_SIZE];
};
} // namespace

TEST(DataSetSounds, EveryFileDecodesToItsLength)
{
    qbxsounds::SoundList list;
    std::string error;
    ASSERT_TRUE(qbxsounds::readSoundList(readText(std::string(QBX_SOURCE_DIR) + "/data/sounds/sounds.txt"), "sounds",
                                         list, error))
        << error;
    DataFolder folder;
    for (const auto& f : list.files) {
        const qbxsounds::Sound& s = f.second;
        const bool stream = s.file.size() > 5 && s.file.compare(s.file.size() - 5, 5, ".swav") == 0;
        int64_t frames = -1;
        if (stream) {
            CSoundDecoderADPCM d(s.file.c_str());
            ASSERT_TRUE(d.IsOpen()) << s.file;
            frames = framesOf(d);
        } else {
            CSoundDecoderMSWAV d(s.file.c_str());
            ASSERT_TRUE(d.HasDecoder()) << s.file;
            EXPECT_EQ(d.GetSamplingRate(), qbxsounds::RATE) << s.file;
            // Only the sounds kept in memory are PCM: every streamed WAV has
            // a decoder of its own (the game holds a single PCM one).
            EXPECT_EQ(d.GetFormatTag(), s.file.compare(0, 4, "mem_") == 0 ? 1 : 17) << s.file;
            frames = framesOf(d);
        }
        const int64_t expected = qbxsounds::expectedFrames(s);
        const bool ima = !stream && s.file.compare(0, 4, "mem_") != 0;
        if (s.generator == qbxsounds::Sound::Voice)
            EXPECT_GT(frames, qbxsounds::RATE / 10) << s.file << " says something";
        else if (ima)
            // IMA ADPCM fills its last block: at most one block (505 frames) more.
            EXPECT_TRUE(frames >= expected && frames <= expected + 505) << s.file << " " << frames;
        else
            EXPECT_NEAR(static_cast<double>(frames), static_cast<double>(expected), 1.0) << s.file;
    }
}

// Every clip the announcer's team and number tables name, and each clip of the
// crowd, is a sound of the right category in the generated resource list.
TEST(DataSetSounds, AnnouncerAndCrowdFindTheirIds)
{
    DataFolder folder;
    FileManager files(false);
    ASSERT_GT(files._GetNumMappings(), 640);
    auto prefixOf = [&](int id) { return std::string(files._GetName(id) ? files._GetName(id) : "").substr(0, 4); };
    for (const auto& row : SoundManager::team)
        for (int c = 1; c < 7; ++c)
            EXPECT_EQ(prefixOf(row[c]), "vfx_") << "team " << row[0] << " clip " << row[c];
    for (const auto& row : SoundManager::score)
        for (int16_t id : row)
            EXPECT_EQ(prefixOf(id), "vfx_") << id;
    for (int id : {105, 285, 174, 483, 365, 275, 536, 626, 586, 561, 265, 402, 530, 620, 409, 635, 546})
        EXPECT_EQ(prefixOf(id), "vfx_") << id;
    for (int id : {37, 38, 39, 40, 41, 44, 45, 47, 48, 49, 50, 55, 56, 57, 58, 60})
        EXPECT_EQ(prefixOf(id), "cwd_") << id;
    for (int id : {62, 66, 67, 75, 77, 69, 70, 74})
        EXPECT_EQ(prefixOf(id), "mus_") << id;
    // The ids are the list's top level, consecutive from 0.
    std::vector<int32_t> top(1024);
    EXPECT_EQ(files._GetResIdsFromDvdFolder("", top.data(), 1024), files._GetNumMappings());
    EXPECT_EQ(top[0], 0);
}

// The stream encoder's file decodes, through the game's decoder, to the
// encoded wave within a small error, twice per byte and on both channels.
TEST(DataSetSounds, StreamEncoderRoundTrips)
{
    std::vector<int16_t> wave(2000);
    for (std::size_t i = 0; i < wave.size(); ++i)
        wave[i] = static_cast<int16_t>(12000 * std::sin(static_cast<double>(i) * 0.07) +
                                       3000 * std::sin(static_cast<double>(i) * 0.9));
    const std::vector<uint8_t> file = swav::encode(wave.data(), wave.size());
    ASSERT_EQ(file.size(), 44u + wave.size() / 2);
    TestAppFolder app;
    app.write("t.swav", std::vector<unsigned char>(file.begin(), file.end()));
    CSoundDecoderADPCM d("t.swav");
    ASSERT_TRUE(d.IsOpen());
    // The header gives the samples the data holds.
    EXPECT_EQ(d.GetHeaderFrames(), static_cast<int64_t>(wave.size()));
    EXPECT_TRUE(d.IsWhole());
    std::vector<int16_t> out(2 * wave.size());
    ASSERT_EQ(d.Decode(out.data(), static_cast<int32_t>(wave.size()), false), static_cast<int32_t>(wave.size()));
    double error = 0, power = 0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        ASSERT_EQ(out[2 * i], out[2 * i + 1]);
        error += std::pow(out[2 * i] - wave[i], 2.0);
        power += std::pow(wave[i], 2.0);
    }
    EXPECT_GT(10 * std::log10(power / error), 20.0) << "signal to noise in dB";
    // The encoder's own decoding is the game's, sample for sample.
    std::vector<int16_t> left;
    for (std::size_t i = 0; i < out.size(); i += 2)
        left.push_back(out[i]);
    EXPECT_EQ(swav::decode(file), left);
}

// A bad list is refused with its line; a resource list needs every id.
TEST(DataSetSounds, ListFaultsNameTheLine)
{
    struct Case
    {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"1 sfx_a.wav tone 440\n", "l:1: expected tone"},
        {"1 zzz_a.wav tone 440 1\n", "l:1: 'zzz_a.wav' does not begin"},
        {"1 sfx_a.mp3 tone 440 1\n", "l:1: 'sfx_a.mp3' ends neither"},
        {"1 sfx_a.wav tone 440 1\n1 sfx_b.wav tone 440 1\n", "l:2: id 1 is given twice"},
        {"1 sfx_a.wav tone 440 1\n2 sfx_a.wav tone 440 1\n", "l:2: 'sfx_a.wav' already belongs"},
        {"1 vfx_a.swav voice \"hello\"\n", "l:1: a stream file"},
        {"1 mem_a.swav tone 440 1\n", "l:1: 'mem_a.swav': a mem_ sound"},
        {"1 vfx_a.wav voice \"-w /etc/x\"\n", "l:1: expected voice"},
        {"1 vfx_a.wav voice \"open\n", "l:1: unclosed quote"},
        {"1024 sfx_a.wav tone 440 1\n", "l:1: bad id"},
        {"1 sfx_a.wav noise blue 1\n", "l:1: expected noise"},
        {"# c\n\n1 sfx_a.wav music 8\n", "l:3: expected music"},
        {"1 mus_a.wav theme 8 220+277\n", "l:1: expected theme"},
        {"1 mus_a.wav theme 8 220+277 330+\n", "l:1: bad chord '330+'"},
        {"1 mus_a.wav theme 8 220+221+222+223+224+225+226 330\n", "l:1: bad chord"},
        {"1 cwd_a.swav theme 8 220 330\n", "l:1: a stream file"},
    };
    for (const Case& c : cases) {
        qbxsounds::SoundList list;
        std::string error;
        EXPECT_FALSE(qbxsounds::readSoundList(c.text, "l", list, error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
    qbxsounds::SoundList list;
    std::string error;
    ASSERT_TRUE(qbxsounds::readSoundList("0 sfx_a.wav tone 440 1\n2 vfx_b.wav voice \"b\"\n", "l", list, error));
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(qbxsounds::resArrayBytes(list, bytes, error));
    EXPECT_NE(error.find("id 1"), std::string::npos) << error;
    ASSERT_TRUE(qbxsounds::readSoundList("default sfx_d.swav noise pink 1\n", "l", list, error));
    ASSERT_TRUE(qbxsounds::resArrayBytes(list, bytes, error)) << error;
    TestAppFolder app;
    app.write("Res.array", std::vector<unsigned char>(bytes.begin(), bytes.end()));
    FileManager files(false);
    ASSERT_EQ(files._GetNumMappings(), 3);
    EXPECT_STREQ(files._GetName(1), "sfx_d_swav");
    EXPECT_STREQ(files._GetDvdName(2), "vfx_b.wav");
    EXPECT_STREQ(files._GetName(2), "vfx_b_wav");
}
