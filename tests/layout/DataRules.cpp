/*
 * Runs ninja and nm through the shell and turns their text output into findings about the build.
 * NinjaGraph caches ninja's steps by path; dependsOn and readDataRules walk them breadth first,
 * loading a whole level before looking at its paths. The result of readDataRules feeds
 * checkDataRuleInputs, which starts no process itself. An error set in the graph is never reset
 * here and stops both walks, so a false or short answer counts only while error() is empty.
 * checkProgramsHoldNone stands apart and compares the symbols nm lists for programs and archives.
 */
#include "DataRules.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace qbxlayout
{
namespace
{
// Quotes a word for the shell. Nothing is special between single quotes but the quote itself, so
// each one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellWord(const std::string& word)
{
    std::string out = "'";
    for (char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

//! What a command prints on standard output; false when it fails.
bool runCommand(const std::string& command, std::string& out)
{
    out.clear();
    std::FILE* p = popen(command.c_str(), "r");
    if (!p)
        return false;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
        out.append(buffer, n);
    // Zero means the command exited with status 0. On failure `out` keeps what was printed, which
    // the callers that add 2>&1 put in their error text.
    return pclose(p) == 0;
}

bool isCode(const std::string& path)
{
    static const char* const EXTENSIONS[] = {".c", ".cc", ".cpp", ".h", ".hpp", ".inl", ".o", ".a", ".so"};
    const std::string ext = fs::path(path).extension().string();
    return std::find(std::begin(EXTENSIONS), std::end(EXTENSIONS), ext) != std::end(EXTENSIONS);
}

// A prefix test: rfind from position 0 can match only at the start, so the path has to be relative
// to the build directory.
bool isStamp(const std::string& path)
{
    return path.rfind("data-tools/", 0) == 0;
}

//! The strong symbols an nm listing defines (text, data, read-only data,
//! zeroed data): the weak ones (inline functions, templates) are made in
//! every object that uses them. With `members`, the listing is an archive's
//! and each symbol is filed under its member.
std::map<std::string, std::vector<std::string>> strongSymbols(const std::string& listing, bool members)
{
    std::map<std::string, std::vector<std::string>> out;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::string member;
        if (members) {
            // "archive[member]: symbol T value size"
            const std::size_t open = line.find('[');
            const std::size_t close = line.find("]: ");
            if (open == std::string::npos || close == std::string::npos || close < open)
                continue;
            // For "libx.a[foo.o]: bar T 0 10" the member is "foo.o" and the line left to split is
            // "bar T 0 10"; the 3 skips "]: ".
            member = line.substr(open + 1, close - open - 1);
            line = line.substr(close + 3);
        }
        std::istringstream words(line);
        std::string symbol, type;
        // Capital letters are global symbols. Local ones (small letters) and weak ones (W, V) fall
        // out here, as does a line too short to hold a type.
        if (!(words >> symbol >> type) || type.size() != 1 || std::string("TDBR").find(type[0]) == std::string::npos)
            continue;
        // Without `members` the key is the empty string, under which checkProgramsHoldNone looks
        // up a program's own symbols.
        out[member].push_back(symbol);
    }
    return out;
}
} // namespace

NinjaGraph::NinjaGraph(std::string ninja, fs::path buildDir) : m_ninja(std::move(ninja)), m_dir(std::move(buildDir)) {}

std::string NinjaGraph::command(const std::string& path)
{
    std::string out;
    if (!runCommand(shellWord(m_ninja) + " -C " + shellWord(m_dir.string()) + " -t commands -s " + shellWord(path) +
                        " 2>&1",
                    out) ||
        out.empty()) {
        m_error = "ninja gives no command for " + path + ": " + out;
        return std::string();
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// Paths already known are not asked for again, so a walk may pass its whole level. When one batch
// fails the later ones are not run, but what earlier batches stored stays.
void NinjaGraph::load(const std::vector<std::string>& paths)
{
    std::vector<std::string> wanted;
    for (const std::string& p : paths)
        if (!m_known.count(p))
            wanted.push_back(p);
    // A few thousand paths a run keep the command line short.
    for (std::size_t first = 0; first < wanted.size(); first += 2000) {
        std::string command = shellWord(m_ninja) + " -C " + shellWord(m_dir.string()) + " -t query";
        // 4500 wanted paths make three runs, of 2000, 2000 and 500.
        const std::size_t last = std::min(wanted.size(), first + 2000);
        for (std::size_t i = first; i < last; ++i)
            command += " " + shellWord(wanted[i]);
        std::string out;
        if (!runCommand(command + " 2>&1", out)) {
            m_error = "ninja cannot tell the steps of " + wanted[first] + (last > first + 1 ? " and more" : "") + ": " +
                      out.substr(0, 300);
            return;
        }
        std::istringstream lines(out);
        std::string node;
        enum
        {
            NONE,
            INPUTS,
            OTHER
        } part = NONE;
        NinjaEdge edge;
        bool hasEdge = false;
        // Stores the node read so far. A node without an input section becomes known but gets no
        // edge, which keeps a source from being queried again.
        const auto finish = [&] {
            if (node.empty())
                return;
            m_known[node] = true;
            if (hasEdge)
                m_edges[node] = edge;
        };
        for (std::string line; std::getline(lines, line);) {
            // An unindented line names the next node, so the previous one is complete and the
            // state starts afresh.
            if (!line.empty() && line[0] != ' ') {
                finish();
                node = line.substr(0, line.size() - (line.back() == ':' ? 1 : 0));
                edge = NinjaEdge();
                hasEdge = false;
                part = NONE;
            } else if (line.rfind("  input: ", 0) == 0) {
                // The rule's name follows the nine characters of "  input: ", and the lines
                // indented by four spaces after it are the inputs.
                edge.rule = line.substr(9);
                hasEdge = true;
                part = INPUTS;
            } else if (line.rfind("    ", 0) != 0) {
                // Another heading, such as the outputs, is indented by less than four spaces. Its
                // entries look just like inputs, so `part` has to change for them to be passed
                // over.
                part = OTHER;
            } else if (part == INPUTS) {
                const std::string input = line.substr(4);
                // "|| " marks an order-only input, whose change does not rerun the step; "| "
                // marks an implicit one, which counts like an explicit one without its mark.
                if (input.rfind("|| ", 0) == 0)
                    continue;
                edge.inputs.push_back(input.rfind("| ", 0) == 0 ? input.substr(2) : input);
            }
        }
        // No further heading follows the last node, so it is stored here.
        finish();
    }
}

// The pointer leads into m_edges, a std::map, so later loads that insert other steps leave it
// valid.
const NinjaEdge* NinjaGraph::edge(const std::string& path)
{
    load({path});
    const auto e = m_edges.find(path);
    // A source is a phony step of no input.
    return e == m_edges.end() || (e->second.rule == "phony" && e->second.inputs.empty()) ? nullptr : &e->second;
}

bool NinjaGraph::dependsOn(const std::string& from, const std::string& to)
{
    std::set<std::string> seen{from};
    std::vector<std::string> level{from};
    while (!level.empty() && m_error.empty()) {
        // Loading the level at once costs one run of ninja for up to 2000 paths; the edge() calls
        // below then find their answers in the cache.
        load(level);
        std::vector<std::string> next;
        for (const std::string& p : level) {
            const NinjaEdge* e = edge(p);
            for (const std::string& input : e ? e->inputs : std::vector<std::string>()) {
                if (input == to)
                    return true;
                // A path goes on to the next level the first time it is met, so shared inputs are
                // walked once and the loop ends.
                if (seen.insert(input).second)
                    next.push_back(input);
            }
        }
        level.swap(next);
    }
    return false;
}

DataRules readDataRules(NinjaGraph& graph)
{
    DataRules rules;
    // qbx_data is a phony step over the files of its rules (custom commands)
    // and the tools that they run, which the walk passes over.
    std::set<std::string> seen;
    std::vector<std::string> level{"qbx_data"};
    while (!level.empty() && graph.error().empty()) {
        graph.load(level);
        std::vector<std::string> next;
        for (const std::string& p : level) {
            const NinjaEdge* e = graph.edge(p);
            if (!e)
                continue;
            if (e->rule != "phony") {
                // Compile and link steps are neither recorded nor followed.
                if (e->rule != "CUSTOM_COMMAND")
                    continue;
                if (isStamp(p)) {
                    // The program a stamp reads is the input that is no CMake script; with several
                    // such inputs the last one is kept.
                    for (const std::string& input : e->inputs)
                        if (fs::path(input).extension() != ".cmake")
                            rules.stamps[p] = input;
                } else {
                    rules.outputs[p] = e->inputs;
                }
                // The walk goes down through phony steps alone: a custom command's inputs are
                // recorded, not followed.
                continue;
            }
            for (const std::string& input : e->inputs)
                if (seen.insert(input).second)
                    next.push_back(input);
        }
        level.swap(next);
    }
    return rules;
}

std::vector<std::string> checkDataRuleInputs(const DataRules& rules, const fs::path& sourceDir)
{
    std::vector<std::string> out;
    // The closing slash keeps a sibling folder out: "/w/game/" is no prefix of "/w/game2/a.cpp".
    const std::string source = sourceDir.lexically_normal().generic_string() + "/";
    for (const auto& [output, inputs] : rules.outputs) {
        for (const std::string& input : inputs) {
            const bool absolute = !input.empty() && input[0] == '/';
            const bool inSource = input.rfind(source, 0) == 0;
            // Passes another data file, a stamp, and an absolute path without a code extension. So
            // "/w/game/a.py" is fine, while "/w/game/a.cpp" and the relative "bin/pack" are
            // reported.
            if (rules.outputs.count(input) || isStamp(input) || (absolute && !isCode(input)))
                continue;
            const std::string shown = inSource ? input.substr(source.size()) : input;
            out.push_back(output + " depends on " + shown +
                          (absolute || inSource ? " (code of the source tree)" : " (a file the build makes)") +
                          ": a data file depends on its descriptions, scripts and tools' stamps alone, so that a "
                          "rebuild or a relink for another change reruns none");
        }
    }
    return out;
}

std::vector<std::string> checkProgramsHoldNone(const std::string& nm, const std::vector<std::string>& programs,
                                               const std::vector<std::string>& archives)
{
    std::vector<std::string> out;
    std::map<std::string, std::map<std::string, std::vector<std::string>>> members;
    for (const std::string& a : archives) {
        std::string listing;
        // -A puts the archive and member before each symbol, the form strongSymbols splits. Error
        // output is dropped so that it cannot mix with the listing; failure still shows in the
        // exit status.
        if (!runCommand(shellWord(nm) + " --defined-only -A -P " + shellWord(a) + " 2>/dev/null", listing)) {
            // An archive that cannot be listed gets a line of its own and the others are still
            // compared.
            out.push_back(a + ": nm cannot list it");
            continue;
        }
        members[a] = strongSymbols(listing, true);
    }
    for (const std::string& program : programs) {
        std::string listing;
        if (!runCommand(shellWord(nm) + " --defined-only -P " + shellWord(program) + " 2>/dev/null", listing)) {
            out.push_back(program + ": nm cannot list it");
            continue;
        }
        const std::vector<std::string> own = strongSymbols(listing, false)[""];
        const std::set<std::string> defined(own.begin(), own.end());
        for (const auto& [archive, byMember] : members)
            for (const auto& [member, symbols] : byMember)
                for (const std::string& s : symbols)
                    if (defined.count(s)) {
                        out.push_back(fs::path(program).filename().string() + " holds " +
                                      fs::path(archive).filename().string() + "(" + member + "), which defines " + s);
                        // One shared symbol is enough to show that the member is held, so each
                        // member gives at most one line per program.
                        break;
                    }
    }
    return out;
}

} // namespace qbxlayout
