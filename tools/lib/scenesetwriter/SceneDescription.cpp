// The scene set's description read line by line (SceneSet.h): the scenes'
// own lines, the headless match's clip table and the tables' number rows,
// and the checks of the whole.
#include "SceneSet.h"

#include <cmath>
#include <sstream>

#include "lib/toolcli/CommandLine.h"

namespace qbxscenes
{
namespace
{
// Gives the prefix "name:line: ", so a fault on the third line of set.txt starts "set.txt:3: ".
std::string where(const std::string& name, int line)
{
    return name + ":" + std::to_string(line) + ": ";
}

//! Splits a line into words, dropping the comment.
std::vector<std::string> words(std::string line)
{
    // The first '#' ends the line even in the middle of a word: "ball a#b" reads as "ball a". A
    // line that is all comment gives no words.
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos)
        line.erase(hash);
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Takes the word only if it is a number from end to end and lies within lo to hi, both included;
// out is left as it was on failure.
bool toInt(const std::string& s, int lo, int hi, int& out)
{
    // Nine characters, a sign included, stay below 10^9, so the value fits an int and the cast
    // below cannot lose anything.
    if (s.empty() || s.size() > 9)
        return false;
    std::size_t used = 0;
    long v = 0;
    try {
        v = std::stol(s, &used);
    } catch (...) {
        return false;
    }
    // stol stops quietly at the first character it cannot use; comparing the count used turns
    // "12x" away.
    if (used != s.size() || v < lo || v > hi)
        return false;
    out = static_cast<int>(v);
    return true;
}

bool toFloat(const std::string& s, float lo, float hi, float& out)
{
    if (s.empty() || s.size() > 24)
        return false;
    std::size_t used = 0;
    float v = 0;
    try {
        v = std::stof(s, &used);
    } catch (...) {
        return false;
    }
    // stof also reads "nan" and "inf". A NaN would pass both range tests, since each comparison
    // with it is false, so finiteness is tested on its own.
    if (used != s.size() || !std::isfinite(v) || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

//! A file name as the game asks for it: no folder, no quote, no control byte.
bool plainName(const std::string& s)
{
    if (s.empty() || s.size() > 64 || s == "." || s == "..")
        return false;
    // Taken as unsigned so that bytes from 0x80 up compare as large values and are refused, not as
    // negative ones.
    for (unsigned char c : s)
        if (c <= ' ' || c == '/' || c == '\\' || c == '"' || c >= 0x7f)
            return false;
    return true;
}

constexpr int MAX_LIBRARIES = 21;
constexpr int MAX_CLIP_LENGTH = 60000;

//! "ID LENGTH LOOP TRAVEL [EVENT]" from word first on.
bool clipFields(const std::vector<std::string>& w, std::size_t first, Description& out, std::string& why)
{
    // first is 1 when a keyword leads the line and 0 in the bare clip table.
    if (w.size() < first + 4 || w.size() > first + 5) {
        why = "expected ID LENGTH LOOP TRAVEL [EVENT]";
        return false;
    }
    int id = 0, loop = 0, event = 0;
    Clip clip;
    // An id is library * 256 + clip, so 21 libraries end at 5375; id 515 is clip 3 of library 2.
    if (!toInt(w[first], 0, MAX_LIBRARIES * 256 - 1, id)) {
        why = "bad animation id '" + cli::shown(w[first]) + "'";
        return false;
    }
    if (!toInt(w[first + 1], 1, MAX_CLIP_LENGTH, clip.length)) {
        why = "bad clip length '" + cli::shown(w[first + 1]) + "' (1 to 60000 ms)";
        return false;
    }
    // The fifth word is looked at only when it is there. Loop flag and event are checked for their
    // range, but only length and travel go into the clip.
    if (!toInt(w[first + 2], 0, 1, loop) || !toFloat(w[first + 3], -10000, 10000, clip.travel) ||
        (w.size() == first + 5 && !toInt(w[first + 4], -1, MAX_CLIP_LENGTH, event))) {
        why = "bad loop flag, travel or event";
        return false;
    }
    // A later line for the same id replaces the earlier one without an error.
    out.clips[id] = clip;
    return true;
}

//! "U,V U,V U,V U,V": the first and third corners make the row.
bool numberRow(const std::vector<std::string>& w, Description& out, int& rows, std::string& why)
{
    // Five words are the keyword and four corners. The limit on rows also keeps the write below
    // within the four rows.
    if (w.size() != 5 || rows >= 4) {
        why = rows >= 4 ? "more than four number rows" : "expected four corners U,V";
        return false;
    }
    float uv[4][2];
    for (int c = 0; c < 4; ++c) {
        const std::string& s = w[1 + c];
        // Only the first comma splits the corner; in "0.1,0.2,0.3" the second part is "0.2,0.3",
        // which toFloat refuses.
        const std::size_t comma = s.find(',');
        if (comma == std::string::npos || !toFloat(s.substr(0, comma), 0, 1, uv[c][0]) ||
            !toFloat(s.substr(comma + 1), 0, 1, uv[c][1])) {
            why = "bad corner '" + cli::shown(s) + "' (U,V in 0 to 1)";
            return false;
        }
    }
    if (!(uv[0][0] < uv[2][0] && uv[0][1] < uv[2][1])) {
        why = "the first corner must be above and left of the third";
        return false;
    }
    // The row is kept as left, top, right, bottom: "0,0 0.5,0 0.5,0.25 0,0.25" becomes 0, 0, 0.5,
    // 0.25. The count moves on only once the whole line has passed.
    float* row = out.numbers[rows++];
    row[0] = uv[0][0];
    row[1] = uv[0][1];
    row[2] = uv[2][0];
    row[3] = uv[2][1];
    out.haveNumbers = rows == 4;
    return true;
}

// Hands fn the words of each line that has some, so fn may read w[0] unchecked. Blank lines still
// count towards the line number. The first failure ends the reading, and what earlier lines stored
// stays in out.
template <class Fn>
bool eachLine(const std::string& text, const std::string& name, std::string& error, Fn fn)
{
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::vector<std::string> w = words(line);
        if (w.empty())
            continue;
        std::string why;
        if (!fn(w, why)) {
            error = where(name, n) + why;
            return false;
        }
    }
    return true;
}
} // namespace

bool readDescription(const std::string& text, const std::string& name, Description& out, std::string& error)
{
    int rows = 0;
    return eachLine(text, name, error, [&](const std::vector<std::string>& w, std::string& why) {
        const std::string& k = w[0];
        // Clip and number lines go first because their second word is not a file name and would
        // fail or slip through the test below.
        if (k == "clip")
            return clipFields(w, 1, out, why);
        if (k == "numbers")
            return numberRow(w, out, rows, why);
        if (w.size() < 2 || !plainName(w[1])) {
            why =
                w.size() < 2 ? "'" + cli::shown(k) + "' needs a file name" : "bad file name '" + cli::shown(w[1]) + "'";
            return false;
        }
        const std::string& file = w[1];
        if ((k == "palette" || k == "kit" || k == "ball" || k == "helmet" || k == "coin") && w.size() != 2) {
            why = "'" + cli::shown(k) + "' takes only a file name";
            return false;
        }
        if (k == "palette") {
            out.palette = file;
        } else if (k == "kit") {
            out.kit = file;
        } else if (k == "player") {
            Player p;
            p.file = file;
            if (w.size() != 4 || (w[2] != "mid" && w[2] != "fat") || !toInt(w[3], 0, 2, p.detail)) {
                why = "expected player FILE mid|fat DETAIL (0 to 2)";
                return false;
            }
            p.fat = w[2] == "fat";
            out.players.push_back(p);
        } else if (k == "library") {
            Library l;
            l.file = file;
            if (w.size() != 4 || !toInt(w[2], 0, MAX_LIBRARIES - 1, l.index) || !toInt(w[3], 1, 256, l.clipCount)) {
                why = "expected library FILE INDEX (0 to 20) CLIPS (1 to 256)";
                return false;
            }
            // Clips are looked up by library index, so two libraries with one index would claim
            // the same ids.
            for (const Library& o : out.libraries)
                if (o.index == l.index) {
                    why = "library " + w[2] + " given twice";
                    return false;
                }
            out.libraries.push_back(l);
        } else if (k == "stadium") {
            static const char* const TIMES[] = {"day", "evening", "night"};
            Prop p{Prop::Stadium, file, -1};
            // Variants 0 to 2 are alpha's day, evening and night, 3 to 5 beta's: "beta night"
            // gives 5. An unknown time leaves -1, which the next test refuses, along with any
            // other third word.
            for (int t = 0; t < 3 && w.size() == 4; ++t)
                if (w[3] == TIMES[t])
                    p.variant = t + (w[2] == "beta" ? 3 : 0);
            if (w.size() != 4 || p.variant < 0 || (w[2] != "alpha" && w[2] != "beta")) {
                why = "expected stadium FILE alpha|beta day|evening|night";
                return false;
            }
            out.props.push_back(p);
        } else if (k == "coverflow") {
            Prop p{Prop::Coverflow, file, 0};
            if (w.size() != 3 || !toInt(w[2], 0, 2, p.variant)) {
                why = "expected coverflow FILE LAYOUT (0 to 2)";
                return false;
            }
            out.props.push_back(p);
        } else if (k == "ball" || k == "helmet" || k == "coin") {
            out.props.push_back(Prop{k == "ball" ? Prop::Ball : k == "helmet" ? Prop::Helmet : Prop::Coin, file, 0});
        } else {
            why = "unknown keyword '" + cli::shown(k) + "'";
            return false;
        }
        return true;
    });
}

bool readClipTable(const std::string& text, const std::string& name, Description& out, std::string& error)
{
    return eachLine(text, name, error,
                    [&](const std::vector<std::string>& w, std::string& why) { return clipFields(w, 0, out, why); });
}

bool readNumberRows(const std::string& text, const std::string& name, Description& out, std::string& error)
{
    int rows = 0;
    return eachLine(text, name, error, [&](const std::vector<std::string>& w, std::string& why) {
        // Lines with another keyword are passed over unchecked. Fewer than four rows is no error
        // here; checkDescription reports it if there are players.
        return w[0] != "numbers" || numberRow(w, out, rows, why);
    });
}

// These rules span several lines, so they are checked after all reading and the order of lines
// does not matter.
bool checkDescription(const Description& d, std::string& error)
{
    if (!d.players.empty() && !d.haveNumbers) {
        error = "the player scenes need the four number rows";
        return false;
    }
    if ((!d.players.empty() && d.kit.empty()) || (!d.props.empty() && d.palette.empty())) {
        error = "the scenes need their pictures: 'kit' for the players, 'palette' for the others";
        return false;
    }
    for (const auto& c : d.clips) {
        const int library = c.first >> 8, clip = c.first & 0xff;
        // A library of 3 clips takes clips 0 to 2. A clip whose library is not listed passes.
        for (const Library& l : d.libraries)
            if (l.index == library && clip >= l.clipCount) {
                error = "clip " + std::to_string(c.first) + " lies past the " + std::to_string(l.clipCount) +
                        " clips of " + l.file;
                return false;
            }
    }
    return true;
}

// An id without a line gets a default Clip, so a library may count more clips than are described.
Clip clipOf(const Description& d, int animId)
{
    const auto it = d.clips.find(animId);
    return it == d.clips.end() ? Clip() : it->second;
}
} // namespace qbxscenes
