// The 32 tips of the data set (the loading pictures and the help pages,
// drawn by data/pictures.sh from its own lines): every control a tip tells
// the player to tap is one the match lets him tap, every control a tip
// names by its label is drawn with that label by the match's sheets, and
// the kick's texts name the buttons the kick screen shows at each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/MatchControls.h"

namespace
{
std::string sourceText(const std::string& name)
{
    std::ifstream in(std::string(QBX_SOURCE_DIR) + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

//! The lines of the tips' here-document in data/pictures.sh.
std::vector<std::string> tips()
{
    std::istringstream in(sourceText("data/pictures.sh"));
    std::vector<std::string> out;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!inside) {
            inside = line.find("<<'TIPS'") != std::string::npos;
            continue;
        }
        if (line == "TIPS")
            break;
        if (!line.empty())
            out.push_back(line);
    }
    return out;
}

//! Every word in capitals of the quoted texts of the match's sprite sheets'
//! scripts: the labels their controls are drawn with ("SNAP", "KICK", "OK").
std::set<std::string> drawnLabels()
{
    std::set<std::string> labels;
    static const std::regex quoted("\"([^\"\\n]*)\"");
    static const std::regex word("\\b[A-Z]{2,}\\b");
    for (const char* script : {"data/sprites/maneuver_icons.sh", "data/sprites/font_med.sh"}) {
        const std::string text = sourceText(script);
        for (std::sregex_iterator q(text.begin(), text.end(), quoted), end; q != end; ++q) {
            const std::string inside = (*q)[1];
            for (std::sregex_iterator w(inside.begin(), inside.end(), word); w != end; ++w)
                labels.insert(w->str());
        }
    }
    return labels;
}

//! The label the HUD's sheet draws for its animation `anim`: the built
//! description gives the animation's first frame, and the sheet's script
//! the label of the button drawn in a frame of that name; "" for none.
std::string hudLabel(int32_t anim)
{
    std::ifstream in(std::string(QBX_BINARY_DIR) + "/data-descriptions/font_med.txt");
    std::vector<std::string> frames;
    std::vector<int> firstFrame;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("frame \"", 0) == 0)
            frames.push_back(line.substr(7, line.find('"', 7) - 7));
        else if (line.rfind("anim ", 0) == 0)
            firstFrame.push_back(-1);
        else if (line.rfind("af ", 0) == 0 && !firstFrame.empty() && firstFrame.back() < 0)
            firstFrame.back() = std::atoi(line.c_str() + 3);
    }
    if (anim < 0 || static_cast<std::size_t>(anim) >= firstFrame.size() || firstFrame[anim] < 0 ||
        static_cast<std::size_t>(firstFrame[anim]) >= frames.size())
        return "";
    const std::string& frame = frames[firstFrame[anim]];
    const std::string script = sourceText("data/sprites/font_med.sh");
    const std::regex button("button\\(\"" + frame + "\"(, *-?[0-9]+){4}, *\"([^\"]*)\"\\)");
    std::smatch m;
    return std::regex_search(script, m, button) ? m[2].str() : "";
}

//! The texts of the strings sheet (the tutorial pages among them).
std::vector<std::string> sheetStrings()
{
    std::istringstream in(sourceText("data/strings/strings.txt"));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (line.size() > 2 && line.front() == '"')
            out.push_back(line.substr(1, line.rfind('"') - 1));
    return out;
}

//! What a tip tells the player to tap or touch, up to the next punctuation
//! or "to"/"as"/"quickly"/"then"; "" when the tip has no such word at `at`.
std::string tapTarget(const std::string& tip, std::size_t at)
{
    std::string rest = tip.substr(at);
    static const std::regex end("[,.;:?!]| to | as | quickly| then | or ");
    std::smatch m;
    if (std::regex_search(rest, m, end))
        rest = rest.substr(0, static_cast<std::size_t>(m.position(0)));
    return rest;
}
} // namespace

// What a tip says to tap is a control: a label the sheets draw (SNAP,
// AIM...), or one of the match's own things to tap, the receivers' and the
// quick-time icons and the user's players. "Tap the ball" or "touch the
// field" sends the player to a place that takes no tap.
TEST(DataSetTips, EveryTipTapsOnlyWhatTheMatchLetsThePlayerTap)
{
    const std::vector<std::string> all = tips();
    ASSERT_EQ(all.size(), 32u);
    const std::set<std::string> labels = drawnLabels();
    ASSERT_TRUE(labels.count("SNAP") && labels.count("KICK")) << "no label found in the sheets' scripts";
    static const char* const things[] = {"a receiver's icon", "the icons", "the icon", "one of your players"};
    static const std::regex verb("\\b([Tt]ap|[Tt]ouch)\\b ");
    for (const std::string& tip : all) {
        for (std::sregex_iterator v(tip.begin(), tip.end(), verb), end; v != end; ++v) {
            const std::string target = tapTarget(tip, static_cast<std::size_t>(v->position(0) + v->length(0)));
            const std::string first = target.substr(0, target.find(' '));
            const bool label = labels.count(first) != 0;
            const bool thing =
                std::any_of(std::begin(things), std::end(things), [&](const char* t) { return target == t; });
            EXPECT_TRUE(label || thing) << "\"" << tip << "\": " << v->str() << "\"" << target
                                        << "\" is no control of the match";
        }
    }
}

// A control a tip names in capitals is drawn with that label.
TEST(DataSetTips, EveryLabelATipNamesIsDrawnByTheMatchsSheets)
{
    const std::set<std::string> labels = drawnLabels();
    static const std::regex word("\\b[A-Z]{2,}\\b");
    for (const std::string& tip : tips())
        for (std::sregex_iterator w(tip.begin(), tip.end(), word), end; w != end; ++w)
            EXPECT_EQ(labels.count(w->str()), 1u) << "\"" << tip << "\" names " << w->str();
}

// The kick's tip and tutorial page send the player to the button the kick
// screen shows at each step: the AIM button's face while the arrow swings
// stops it, and KICK takes the power. A text that names another label (the
// AIM drawn before the aim starts, say) sends him to a button that is not
// there when he needs it.
TEST(DataSetTips, TheKickTextsNameTheButtonsTheKickScreenShows)
{
    using namespace MatchControls;
    struct Step
    {
        const char* what; // the words that tell of the step
        int32_t anim;     // the animation of the button shown at that step
    };
    const Step steps[] = {
        {"to stop the arrow", AIM_BUTTON.anim(anims::AIM_SWINGING)},
        {"when the power gauge", KICK_BUTTON.anim(0)},
    };
    std::vector<std::string> texts = tips();
    const std::vector<std::string> sheet = sheetStrings();
    texts.insert(texts.end(), sheet.begin(), sheet.end());
    for (const Step& step : steps) {
        const std::string label = hudLabel(step.anim);
        ASSERT_FALSE(label.empty()) << "no label found for animation " << step.anim;
        const std::regex naming("\\b([A-Z]{2,})\\b " + std::string(step.what));
        int told = 0;
        for (const std::string& text : texts) {
            if (text.find(step.what) == std::string::npos)
                continue;
            ++told;
            std::smatch m;
            ASSERT_TRUE(std::regex_search(text, m, naming)) << "\"" << text << "\" names no button";
            EXPECT_EQ(m[1].str(), label) << "\"" << text << "\"";
        }
        EXPECT_EQ(told, 2) << "\"" << step.what << "\" in the kick's tip and its tutorial page";
    }
}

// A contact's choice waits for the player: a tackle's until he taps, a
// blocked defender's while the block lasts (on easy, for about two seconds).
// A tip, a tutorial page (in either language) or the player's guide that
// hurries him tells of a limit the game does not have.
TEST(DataSetTips, NoTextHurriesTheChoiceOfAContact)
{
    std::vector<std::string> texts = tips();
    const std::vector<std::string> sheet = sheetStrings();
    texts.insert(texts.end(), sheet.begin(), sheet.end());
    for (const char* guide : {"docs/playing.md", "README.md"}) {
        std::string text = sourceText(guide);
        ASSERT_FALSE(text.empty()) << guide;
        std::replace(text.begin(), text.end(), '\n', ' ');
        texts.push_back(text);
    }
    static const std::regex hurry("\\b(quickly|as they appear|in time|hurry|be fast|vite|apparaissent)\\b",
                                  std::regex::icase);
    for (const std::string& text : texts) {
        std::smatch m;
        if (!std::regex_search(text, m, hurry))
            continue;
        const std::size_t at = static_cast<std::size_t>(m.position(0));
        ADD_FAILURE() << "\"..." << text.substr(at < 80 ? 0 : at - 80, 160) << "...\" says \"" << m.str() << "\"";
    }
}
