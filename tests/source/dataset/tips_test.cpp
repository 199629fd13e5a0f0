// The 32 tips of the data set (the loading pictures and the help pages,
// drawn by data/pictures.sh from its own lines): every control a tip tells
// the player to tap is one the match lets him tap, and every control a tip
// names by its label is drawn with that label by the match's sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
            const bool thing = std::any_of(std::begin(things), std::end(things),
                                           [&](const char* t) { return target == t; });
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
