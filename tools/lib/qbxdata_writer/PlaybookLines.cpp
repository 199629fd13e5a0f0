// The playbook's lines of the table description (DescriptionParser.h): the
// play-call menus, the formations, their posts and plays, and each post's
// commands in a play.
#include "DescriptionParser.h"

#include <sstream>

namespace qbxdata
{
// Reads the words from index from to the end of the line as commands separated by ";", and appends
// them to out in the order written; finish reverses them later. No words at all is a valid, empty
// list.
bool Parser::commands(std::size_t from, std::vector<Command>& out)
{
    std::size_t i = from;
    while (i < m_t.size()) {
        std::size_t end = i;
        while (end < m_t.size() && m_t[end].text != ";")
            ++end;
        // Catches a ";" at the start or two in a row. It also ensures that a name stands at i and
        // that argc below cannot wrap under zero.
        if (end == i)
            return fault("an empty command");
        const std::string& name = m_t[i].text;
        const std::size_t argc = end - i - 1;
        Command c;
        // Bit n of counts set: the command takes n arguments.
        struct Kind
        {
            const char* name;
            int16_t type;
            unsigned counts;
            bool firstIsRole;
        };
        // The counts are bit masks: block has 1u | 4u, bits 0 and 2, so it takes no argument or
        // two; zone has 8u, bit 3, so exactly three.
        static const Kind kinds[] = {
            {"blitz", 0, 1u, false},  {"block", 1, 1u | 4u, false}, {"zone", 2, 8u, false},
            {"handoff", 8, 4u, true}, {"kicker", 10, 1u, false},    {"man", 11, 1u, false},
            {"pass", 12, 1u, false},  {"run", 14, 4u, false},       {"snap", 15, 1u, false},
            {"wait", 16, 2u, false},  {"punter", 17, 1u, false},    {"target", 18, 2u, true},
        };
        std::size_t firstArg = i + 1;
        const Kind* kind = nullptr;
        for (const Kind& k : kinds)
            if (name == k.name)
                kind = &k;
        if (kind) {
            // Shifting a 32-bit value by 32 or more is undefined, so large counts are refused
            // before the shift. For "wait" with one argument, 2u >> 1 is 1 and passes; with none,
            // 2u >> 0 has bit 0 clear and fails.
            if (argc >= 32 || !(kind->counts >> argc & 1u))
                return fault("wrong number of arguments for \"" + cli::shown(name) + "\"");
            c.type = kind->type;
        } else if (name == "cmd") {
            // cmd gives the type as a number, for commands without a name in the table. Its
            // arguments are not counted against a mask and must be plain numbers, not role names.
            long type = 0;
            if (argc < 1)
                return fault("usage: cmd TYPE [ARG ...]");
            if (!integer(m_t[i + 1].text, INT16_MIN, INT16_MAX, type))
                return false;
            c.type = static_cast<int16_t>(type);
            // Steps past the type, which must not be stored as an argument too.
            ++firstArg;
        } else {
            return fault("unknown command \"" + cli::shown(name) + "\"");
        }
        for (std::size_t a = firstArg; a < end; ++a) {
            float v = 0;
            // A role argument may be a name and is stored as its code, so "target QB" gives the
            // single argument 5.
            if (kind && kind->firstIsRole && a == firstArg) {
                long r = 0;
                if (!role(m_t[a].text, r))
                    return false;
                v = static_cast<float>(r);
            } else if (!number(m_t[a].text, v)) {
                return false;
            }
            c.args.push_back(v);
        }
        out.push_back(c);
        i = end + 1;
        // True when the ";" just passed was the line's last word. Without this test i would equal
        // the size and the loop would end quietly, hiding a command left out.
        if (end + 1 == m_t.size() && end < m_t.size())
            return fault("a command list ends with ';'");
    }
    return true;
}

// Serves both menus, with the table given by the caller. The five numbers stand in another order
// on the line than in MenuEntry, so each is assigned by name.
bool Parser::menuEntry(std::vector<MenuEntry>& table)
{
    if (!need(6, "fullmenu|basicmenu FORMATION PLAY MENUFORMATION VARIANT PICTURE"))
        return false;
    long v[5];
    for (int k = 0; k < 5; ++k)
        if (!integer(m_t[k + 1].text, INT16_MIN, INT16_MAX, v[k]))
            return false;
    MenuEntry e;
    e.formation = static_cast<int16_t>(v[0]);
    e.play = static_cast<int16_t>(v[1]);
    e.menuFormation = static_cast<int16_t>(v[2]);
    e.menuVariant = static_cast<int16_t>(v[3]);
    e.playPicture = static_cast<int16_t>(v[4]);
    table.push_back(e);
    return true;
}

bool Parser::formation()
{
    if (!need(3, "formation N offence|defence [kind=K] [\"name\"]"))
        return false;
    // Plays and menus refer to formations by position, so the number must be the count so far. The
    // drafts are counted, since m_out.playbook stays empty until finish.
    if (!ordinal(m_t[1].text, m_formations.size(), "formation"))
        return false;
    FormationDraft d;
    if (m_t[2].text == "offence")
        d.formation.side = 0;
    else if (m_t[2].text == "defence")
        d.formation.side = 1;
    else
        return fault("a formation is \"offence\" or \"defence\"");
    for (std::size_t i = 3; i < m_t.size(); ++i) {
        std::string key, value;
        long kind = 0;
        if (m_t[i].quoted)
            continue; // the formation's name, for the reader only
        if (!keyValue(m_t[i], key, value) || key != "kind")
            return fault("unknown formation setting \"" + cli::shown(m_t[i].text) + "\"");
        if (!integer(value, INT16_MIN, INT16_MAX, kind))
            return false;
        d.formation.kind = static_cast<int16_t>(kind);
    }
    // Added only after every setting has been read, so the posts and plays that follow can take
    // the last element as their formation.
    m_formations.push_back(d);
    m_context = Context::Formation;
    return true;
}

bool Parser::post()
{
    // Posts may also follow plays of the same formation. The context is left as it is, so play
    // calls can go on for the latest play after such a post.
    if (m_context != Context::Formation && m_context != Context::Play)
        return fault("a post stands outside a formation");
    if (!need(2, "post ROLE [rank=R] [grid=X,Z] [: COMMANDS]"))
        return false;
    PostDraft d;
    long v = 0;
    if (!role(m_t[1].text, v))
        return false;
    d.post.role = static_cast<int16_t>(v);
    std::size_t i = 2;
    // Settings end at the ":"; the words after it are commands, which have no KEY=VALUE form.
    for (; i < m_t.size() && m_t[i].text != ":"; ++i) {
        std::string key, value;
        if (!keyValue(m_t[i], key, value))
            return fault("unknown post setting \"" + cli::shown(m_t[i].text) + "\"");
        if (key == "rank") {
            if (!integer(value, INT16_MIN, INT16_MAX, v))
                return false;
            d.post.rank = static_cast<int16_t>(v);
        } else if (key == "grid") {
            long x = 0, z = 0;
            if (!pair(value, ',', INT16_MIN, INT16_MAX, x, z, "grid=X,Z"))
                return false;
            d.post.gridX = static_cast<int16_t>(x);
            d.post.gridZ = static_cast<int16_t>(z);
        } else {
            return fault("unknown post setting \"" + cli::shown(key) + "\"");
        }
    }
    // Without a ":" the loop ran to the end and the defaults stay empty, so a play that gives this
    // post no call leaves it without commands.
    if (i < m_t.size() && !commands(i + 1, d.defaults))
        return false;
    // A post's number is its place in this list. Play calls and highlights use that number, so a
    // post put between others shifts those behind it.
    m_formations.back().posts.push_back(d);
    return true;
}

bool Parser::play()
{
    if (m_context != Context::Formation && m_context != Context::Play)
        return fault("a play stands outside a formation");
    if (!need(2, "play N [kind=K] [highlight=POST,...] [\"name\"]"))
        return false;
    // The context test above guarantees that a formation exists, and the reference stays good
    // because none is added here.
    FormationDraft& f = m_formations.back();
    if (!ordinal(m_t[1].text, f.plays.size(), "play"))
        return false;
    PlayDraft d;
    for (std::size_t i = 2; i < m_t.size(); ++i) {
        std::string key, value;
        long v = 0;
        if (m_t[i].quoted)
            continue; // the play's name, for the reader only
        if (!keyValue(m_t[i], key, value))
            return fault("unknown play setting \"" + cli::shown(m_t[i].text) + "\"");
        if (key == "kind") {
            if (!integer(value, INT8_MIN, INT8_MAX, v))
                return false;
            d.kind = static_cast<int8_t>(v);
        } else if (key == "highlight") {
            // The list is cut at commas, so "highlight=0,3" marks posts 0 and 3. finish looks each
            // post's number up in it to set routeHighlight.
            std::stringstream list(value);
            std::string item;
            while (std::getline(list, item, ',')) {
                if (!integer(item, 0, INT32_MAX, v))
                    return false;
                d.highlight.push_back(static_cast<int>(v));
            }
        } else {
            return fault("unknown play setting \"" + cli::shown(key) + "\"");
        }
    }
    f.plays.push_back(d);
    m_context = Context::Play;
    return true;
}

bool Parser::playCall()
{
    long n = 0;
    // The Play context is set only after a play has been added, so both back() calls below have an
    // element to return.
    if (m_context != Context::Play)
        return fault("a play call stands outside a play");
    if (!integer(m_t[0].text, 0, INT32_MAX, n))
        return false;
    // Looking up the number creates the entry even when no commands follow, and finish then uses
    // that empty list in place of the post's defaults. Whether the post exists is checked in run,
    // after the last line.
    std::vector<Command>& calls = m_formations.back().plays.back().calls[static_cast<int>(n)];
    // A second call for the same post in one play replaces the first, as commands would otherwise
    // append to it.
    calls.clear();
    return commands(2, calls);
}
} // namespace qbxdata
