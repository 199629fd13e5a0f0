/*
 * Runs the sound demo program as a separate process for twenty seconds and judges it by two
 * traces: the event lines it prints and the raw samples SDL's disk driver writes. The test first
 * makes the sounds with sox and espeak-ng and lists them under the resource ids the game uses. It
 * then parses the printed lines into events to check the order of music, crowd and speech. Last it
 * measures the loudness of the written output, second by second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "../app/ResArrayBytes.h"
#include "../audio/AudioTestSupport.h"
#include "app/FileManager.h"
#include "Audio/SoundIds.h"
#include "TestAppFolder.h"

using namespace audiotest;

namespace
{

//! Makes an IMA ADPCM RIFF file from what a reference command wrote.
bool ToIma(const std::string& in, const std::string& out)
{
    return RunTool("sox " + in + " -r 22050 -e ima-adpcm " + out);
}

// One printed line: the time in ms, what changed, the clip id for a voice (-1 otherwise) and
// whether it went on.
struct Event
{
    int ms;
    std::string what;
    int id;
    bool on;
};

} // namespace

// Twenty seconds of the sound manager in real time under SDL's disk driver:
// music, the crowd getting busy, and a five-clip score call spoken by the
// speech synthesizer.
TEST(SoundDemo, MusicCrowdAndAPhraseUnderTheDiskDriver)
{
    if (!HaveTool("sox") || !HaveTool("espeak-ng"))
        GTEST_SKIP() << "sox or espeak-ng is not installed";
    TestAppFolder app;
    const std::string d = app.dir();
    std::map<int, std::string> files;
    // Seven seconds of music in a run of twenty, so it has to loop to stay on throughout.
    ASSERT_TRUE(RunTool("sox -n -r 22050 -c 2 -b 16 " + d + "m.wav synth 7 sine 220 sine 330 gain -8"));
    ASSERT_TRUE(ToIma(d + "m.wav", d + "mus_theme.wav"));
    files[1] = "mus_theme.wav";
    // The loops last 3 s and the two transitions 2 s; the later check on when the busy loop starts
    // relies on that length.
    const std::pair<int, std::string> crowd[] = {{SoundId::CROWD_QUIET_LOOP, "synth 3 pinknoise gain -30"},
                                                 {SoundId::CROWD_BUSY_LOOP, "synth 3 pinknoise gain -20"},
                                                 {SoundId::CROWD_TO_BUSY, "synth 2 pinknoise fade 0 2 2 gain -15"},
                                                 {SoundId::CROWD_TO_QUIET, "synth 2 pinknoise fade 0 2 2 gain -15"}};
    for (const auto& c : crowd) {
        const std::string name = "cwd_" + std::to_string(c.first) + ".wav";
        ASSERT_TRUE(RunTool("sox -n -r 22050 -c 1 -b 16 " + d + "c.wav " + c.second));
        ASSERT_TRUE(ToIma(d + "c.wav", d + name));
        files[c.first] = name;
    }
    // Six clips for a call of five, because the call may open with either 530 or 635.
    const std::pair<int, std::string> words[] = {{530, "at the half"}, {635, "the score"}, {113, "Boston"},
                                                 {354, "twenty one"},  {593, "Denver"},    {135, "fourteen"}};
    for (const auto& w : words) {
        const std::string name = "vfx_" + std::to_string(w.first) + ".wav";
        ASSERT_TRUE(RunTool("espeak-ng -w " + d + "v.wav '" + w.second + "'"));
        ASSERT_TRUE(ToIma(d + "v.wav", d + name));
        files[w.first] = name;
    }
    std::vector<std::pair<std::string, std::string>> entries;
    // The position in the list is the resource id, so it is filled without gaps up to 639, past
    // the highest id used, 635. Ids without a sound get names of files that are not written.
    for (int id = 0; id < 640; ++id) {
        std::string name = files.count(id) ? files[id] : "x_" + std::to_string(id) + ".bin";
        std::string shortName = name;
        FileManager::StringToShortName(&shortName[0], static_cast<int32_t>(shortName.size() + 1));
        entries.push_back({name, shortName});
    }
    app.write("Res.array", resArrayBytes(entries));

    const std::string out = d + "out.raw";
    // The variables stand in front of the command, so they reach the demo alone and leave this
    // process as it was. A delay of 46 ms is about the length of one 512-frame block at 11025 Hz.
    const std::string cmd =
        "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + out + " SDL_DISKAUDIODELAY=46 " + SOUND_DEMO_TOOL + " " + d + " 20";
    std::FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::string printed;
    char line[256];
    // Reads until the demo closes its output, so the run is over before pclose collects the exit
    // status.
    while (std::fgets(line, sizeof(line), pipe))
        printed += line;
    ASSERT_EQ(0, pclose(pipe)) << printed;

    std::vector<Event> events;
    std::istringstream in(printed);
    for (std::string l; std::getline(in, l);) {
        std::istringstream fields(l);
        Event e{0, "", -1, false};
        std::string state;
        fields >> e.ms >> e.what;
        // A voice line has the clip id between the name and the state; the other lines go straight
        // to the state.
        if (e.what == "voice")
            fields >> e.id;
        fields >> state;
        e.on = state == "on" || state == "busy";
        // Joins the state to the name, as in "crowd getting-busy", because the crowd has more
        // states than on and off.
        if (e.what == "crowd")
            e.what += " " + state;
        events.push_back(e);
    }
    // Music from the start and never off; the crowd gets busy after 4 s.
    int musicOn = -1, musicOff = 0, busyFrom = -1, gettingBusy = -1;
    std::vector<int> spoken;
    int voicesOn = 0;
    for (const Event& e : events) {
        if (e.what == "music")
            (e.on ? musicOn : musicOff) = e.ms;
        if (e.what == "crowd getting-busy")
            gettingBusy = e.ms;
        if (e.what == "crowd busy")
            busyFrom = e.ms;
        if (e.what == "voice") {
            // Counts the voices sounding now, so a clip that starts before the previous one has
            // ended makes it 2.
            voicesOn += e.on ? 1 : -1;
            EXPECT_LE(voicesOn, 1) << "two clips at once at " << e.ms;
            if (e.on)
                spoken.push_back(e.id);
        }
    }
    EXPECT_GE(musicOn, 0);
    EXPECT_LT(musicOn, 200);
    EXPECT_EQ(0, musicOff) << printed;
    EXPECT_GE(gettingBusy, 4000);
    // The transition clip lasts 2000 ms; 1500 leaves room for the times at which the demo notices
    // the changes.
    EXPECT_GT(busyFrom, gettingBusy + 1500) << "the busy loop after its two-second clip";
    ASSERT_EQ(5u, spoken.size()) << printed;
    EXPECT_TRUE(spoken[0] == 530 || spoken[0] == 635);
    EXPECT_EQ((std::vector<int>{113, 354, 593, 135}), std::vector<int>(spoken.begin() + 1, spoken.end()));

    // The output: blocks of 1024 bytes (512 frames a callback), sound in every second.
    // The disk driver's thread paces itself by sleeping, so on a busy machine it
    // writes less than the 20 s of real time; most of it must be there.
    const std::vector<unsigned char> bytes = ReadBytes(out);
    // 512 mono frames of 2 bytes are 1024 bytes, so a remainder would mean a block of another
    // size.
    EXPECT_EQ(0u, bytes.size() % 1024);
    const std::vector<int16_t> samples = ReadS16(out);
    EXPECT_GE(samples.size(), 14u * 11025);
    // Leaves out the last whole second and stops after 19: with 16.5 s written, seconds 0 to 14
    // are measured.
    for (std::size_t s = 0; s + 1 < samples.size() / 11025 && s < 19; ++s) {
        double sum = 0;
        for (std::size_t i = s * 11025; i < (s + 1) * 11025; ++i)
            sum += double(samples[i]) * samples[i];
        // The root mean square of one second; silence would give 0.
        EXPECT_GT(std::sqrt(sum / 11025), 300.0) << "second " << s;
    }
}
