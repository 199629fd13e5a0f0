/*
 * Picks source files from a CMake compile database and runs a clang tool over them in batches.
 * compiledFiles reads the database with a small JSON reader and keeps the entries whose file, or
 * whose unity includes, lie in the wanted folder. runClangTool takes such a list, writes a reduced
 * database into a scratch folder, lets two threads share the batches, and joins their output once
 * both have ended. Both steps spell paths through entryFile, so a list made elsewhere needs the
 * same normalised spelling. Failures come back as false with a reason in error.
 */
#include "ClangTools.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "ScratchTree.h"
#include "ToolRun.h"

namespace fs = std::filesystem;

namespace qbxlayout
{
namespace
{
//! Reads the JSON string that starts at text[at] (its opening quote); false
//! for one that does not end. Escapes past ASCII are kept as they stand: no
//! path of the build holds one.
bool jsonString(const std::string& text, std::size_t& at, std::string& out)
{
    out.clear();
    for (++at; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            ++at;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the very last character leaves the string open, so it counts as one that
        // does not end.
        if (++at >= text.size())
            return false;
        switch (text[at]) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'u':
            if (at + 4 < text.size() && text.compare(at + 1, 2, "00") == 0 &&
                std::isxdigit(static_cast<unsigned char>(text[at + 3])) &&
                std::isxdigit(static_cast<unsigned char>(text[at + 4]))) {
                out += static_cast<char>(std::stoi(text.substr(at + 3, 2), nullptr, 16));
                at += 4;
            } else {
                // `at` stays on the 'u', so the next rounds copy the digits after it as ordinary
                // characters.
                out += "\\u";
            }
            break;
        default:
            out += text[at];
        }
    }
    return false;
}

//! An entry of a compile database.
struct Entry
{
    std::string directory, command, file;
};

//! The entries of a compile database, as CMake writes them (a "command"
//! each, no "arguments").
bool databaseEntries(const std::string& text, std::vector<Entry>& entries)
{
    Entry entry;
    std::string key, value;
    bool inObject = false;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '{') {
            inObject = true;
            // Starting blank keeps a field this object lacks from inheriting the value of the
            // object before.
            entry = {};
            ++at;
        } else if (c == '}') {
            if (!inObject)
                return false;
            entries.push_back(entry);
            inObject = false;
            ++at;
        } else if (c == '"') {
            if (!jsonString(text, at, key))
                return false;
            while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\t' || text[at] == '\r'))
                ++at;
            // A string without a colon after it was no key, such as an element of an array; `at`
            // is already past it, so the scan just goes on.
            if (at >= text.size() || text[at] != ':')
                continue;
            ++at;
            while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\t' || text[at] == '\r'))
                ++at;
            // A value that is not a string is left to the main loop, which steps over it.
            if (at >= text.size() || text[at] != '"')
                continue;
            if (!jsonString(text, at, value))
                return false;
            if (key == "directory")
                entry.directory = value;
            else if (key == "command")
                entry.command = value;
            else if (key == "file")
                entry.file = value;
        } else {
            ++at;
        }
    }
    // Text that ends inside an object is refused, while text with no object at all gives true and
    // no entries.
    return !inObject;
}

std::string jsonText(const std::string& s)
{
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

//! The file of an entry, absolute.
std::string entryFile(const Entry& e)
{
    // A relative name counts from the entry's own directory: "../a.cpp" in "/b/out" becomes
    // "/b/a.cpp". This works on the text alone, so links on the disk are not resolved.
    const fs::path path = fs::path(e.file).is_absolute() ? fs::path(e.file) : fs::path(e.directory) / e.file;
    return path.lexically_normal().string();
}

bool readDatabase(const fs::path& build, std::vector<Entry>& entries, std::string& error)
{
    const fs::path database = build / "compile_commands.json";
    std::error_code ec;
    if (!fs::is_regular_file(database, ec)) {
        error = database.string() + " is missing: the build tree exports its compile commands when configured";
        return false;
    }
    if (!databaseEntries(wholeFile(database), entries)) {
        error = database.string() + " cannot be read as a list of compile commands";
        return false;
    }
    return true;
}

//! Writes into `into` the compile commands of the files, each as the build's
//! but for a header forced in with "-include" that g++ precompiled (a ".gch"
//! beside it, which clang would take for its own precompiled header and
//! refuse): clang reads a copy of the header, in `into`, instead.
bool writeClangDatabase(const fs::path& build, const std::vector<std::string>& files, const fs::path& into,
                        std::string& error)
{
    std::vector<Entry> entries;
    if (!readDatabase(build, entries, error))
        return false;
    std::string json = "[\n";
    int copies = 0;
    for (Entry& e : entries) {
        // The binary search needs `files` in ascending order; runClangTool passes a sorted copy
        // for this.
        if (!std::binary_search(files.begin(), files.end(), entryFile(e)))
            continue;
        // "-include " is nine characters long, so at + 9 is where the header's path starts. After
        // a replacement the search resumes in the copy's path, which lets it find a second forced
        // header of the same command.
        for (std::size_t at = e.command.find("-include "); at != std::string::npos;
             at = e.command.find("-include ", at + 9)) {
            const std::size_t start = at + 9;
            const std::size_t end = std::min(e.command.find(' ', start), e.command.size());
            const std::string header = e.command.substr(start, end - start);
            std::error_code ec;
            if (!fs::exists(header + ".gch", ec))
                continue;
            // The numbered folder keeps two headers of the same name apart, while each copy keeps
            // its own file name.
            const fs::path copy = into / ("forced" + std::to_string(copies++)) / fs::path(header).filename();
            fs::create_directories(copy.parent_path(), ec);
            // A folder that could not be made shows up here too, since the copy into it then fails
            // and sets ec.
            fs::copy_file(header, copy, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                error = "the forced header " + header + " cannot be copied for clang: " + ec.message();
                return false;
            }
            e.command.replace(start, end - start, copy.string());
        }
        // The text starts as "[\n", two characters, so the first entry gets no comma before it and
        // the later ones do.
        json += std::string(json.size() > 2 ? ",\n" : "") + "{\"directory\": " + jsonText(e.directory) +
                ", \"command\": " + jsonText(e.command) + ", \"file\": " + jsonText(e.file) + "}";
    }
    std::ofstream out(into / "compile_commands.json");
    out << json << "\n]\n";
    // A stream that never opened fails here as well, so one check covers opening and writing.
    if (!out.flush()) {
        error = "the compile commands for clang cannot be written in " + into.string();
        return false;
    }
    return true;
}

bool within(const fs::path& file, const fs::path& folder)
{
    // "/r/source/a.cpp" in "/r/source" gives "a.cpp" and is inside; "/r/sourcex/a.cpp" gives
    // "../sourcex/a.cpp" and is not, which a plain prefix test would get wrong. The folder itself,
    // ".", does not count.
    const fs::path rel = file.lexically_normal().lexically_relative(folder.lexically_normal());
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

//! A unity source of the build (CMake's "unity_N_cxx.cxx") including a file
//! of the folder.
bool unityOf(const fs::path& file, const fs::path& folder)
{
    if (file.filename().string().rfind("unity_", 0) != 0)
        return false;
    std::istringstream lines(wholeFile(file));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t open = line.find("#include \"");
        const std::size_t close = line.rfind('"');
        // The text up to the opening quote is ten characters, so the path starts at open + 10. The
        // test on `close` drops an empty name and a line whose only quote is the opening one.
        if (open != std::string::npos && close > open + 10 && within(line.substr(open + 10, close - open - 10), folder))
            return true;
    }
    return false;
}

//! The first line the compiler marked as an error, or "".
std::string firstError(const std::string& text)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(": error: ") != std::string::npos || line.find("fatal error: ") != std::string::npos ||
            line.rfind("Error ", 0) == 0)
            return line;
    return "";
}
} // namespace

bool compiledFiles(const fs::path& build, const fs::path& root, const std::string& folder,
                   std::vector<std::string>& files, std::string& error)
{
    files.clear();
    std::vector<Entry> entries;
    if (!readDatabase(build, entries, error))
        return false;
    // The set both sorts and removes repeats: a source compiled for two targets has two entries
    // but is listed once.
    std::set<std::string> found;
    const fs::path wanted = root / folder;
    for (const Entry& e : entries) {
        const std::string path = entryFile(e);
        if (within(path, wanted) || unityOf(path, wanted))
            found.insert(path);
    }
    files.assign(found.begin(), found.end());
    if (files.empty()) {
        error = (build / "compile_commands.json").string() + " compiles no file of " + folder;
        return false;
    }
    return true;
}

namespace
{
// One run's files and its result. A single worker fills `run`, and it is read after both workers
// have ended.
struct Batch
{
    std::vector<std::string> files;
    toolrun::result run;
};
} // namespace

bool runClangTool(const std::string& tool, const fs::path& build, const std::vector<std::string>& args,
                  const std::vector<std::string>& files, std::string& out, std::string& error, std::size_t batchSize)
{
    out.clear();
    std::error_code ec;
    if (tool.empty() || !fs::exists(tool, ec)) {
        error = "the clang tool '" + tool + "' is not installed (scripts/setup installs it)";
        return false;
    }
    const ScratchTree scratch("qbx_clang_tool");
    if (!scratch.ok()) {
        error = "no temporary folder for " + tool + "'s output";
        return false;
    }
    // Sorted just for the lookup in writeClangDatabase; the batches are cut from `files`, so the
    // output follows the caller's order.
    std::vector<std::string> sorted = files;
    std::sort(sorted.begin(), sorted.end());
    if (!writeClangDatabase(build, sorted, scratch.root, error))
        return false;
    std::vector<Batch> batches;
    // With 40 files and a batch size of 16 the batches hold files 0-15, 16-31 and 32-39. The size
    // must be at least 1, as i advances by it. An empty list makes no batch and ends as true with
    // an empty `out`.
    for (std::size_t i = 0; i < files.size(); i += batchSize)
        batches.push_back({std::vector<std::string>(
                               files.begin() + static_cast<std::ptrdiff_t>(i),
                               files.begin() + static_cast<std::ptrdiff_t>(std::min(files.size(), i + batchSize))),
                           {}});
    // Two at once: the test command runs its tests on every job already.
    std::atomic<std::size_t> next{0};
    // The atomic counter gives each index to one worker, and the vector no longer grows, so both
    // can write their own batch's result without a lock.
    const auto work = [&](int worker) {
        for (std::size_t b; (b = next++) < batches.size();) {
            std::vector<std::string> words = {"-p", scratch.root.string()};
            words.insert(words.end(), args.begin(), args.end());
            words.insert(words.end(), batches[b].files.begin(), batches[b].files.end());
            batches[b].run =
                toolrun::run(tool.c_str(), words, (scratch.root / ("run" + std::to_string(worker))).string(), 1800);
        }
    };
    std::thread second(work, 1);
    work(0);
    // The results may be read only after this join, as the second worker can still be writing one.
    second.join();

    const std::string name = fs::path(tool).filename().string();
    for (const Batch& b : batches) {
        // Looked at before the status, so a compile error fails the batch even when the tool
        // returned 0. The line break keeps the last line of one stream from running into the first
        // of the other.
        const std::string compiler = firstError(b.run.out + "\n" + b.run.err);
        if (!compiler.empty()) {
            error = name + " could not read the code: " + compiler;
            return false;
        }
        if (b.run.status != 0) {
            error = name + " failed (status " + std::to_string(b.run.status) + (b.run.timed_out ? ", timed out" : "") +
                    "): " + b.run.err.substr(0, 2000);
            return false;
        }
        // When a later batch fails, `out` still holds the output of the batches before it.
        out += b.run.out;
    }
    return true;
}

std::string wholeFile(const fs::path& file)
{
    // Binary mode keeps the bytes as they are, without line end conversion.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    return whole.str();
}

std::string relativeName(const fs::path& root, const std::string& path)
{
    const fs::path rel = fs::path(path).lexically_normal().lexically_relative(root.lexically_normal());
    // A path outside root is returned as it came, not as a chain of "..".
    return rel.empty() || *rel.begin() == ".." ? path : rel.generic_string();
}

} // namespace qbxlayout
