/*
 * Holds the tests that run the game to reading a run's output through the listed readers, and the
 * page to naming those readers. The compiled test sources are narrowed by a text search, then
 * clang-query matches set-up calls and output reads in them. Its notes are sorted into two
 * collections, which are joined by file at the end.
 */
#include "OutputJudges.h"

#include <regex>
#include <set>
#include <sstream>

#include "ClangTools.h"

namespace fs = std::filesystem;

namespace qbxlayout
{

const std::vector<std::string> OUTPUT_READERS = {"gameprocess::finish", "gameprocess::dump", "gameprocess::told",
                                                 "gameprocess::toldTimes", "gameprocess::sanitizerReports"};

namespace
{
//! The file, or one a unity source of the build includes, includes the
//! game-process helpers.
bool runsTheGame(const std::string& file)
{
    const std::string text = wholeFile(file);
    if (text.find("GameProcess.h\"") != std::string::npos)
        return true;
    // A unity source holds only includes, so its members are searched too, one level deep, each
    // opened by the path as written.
    static const std::regex member(R"re(#include "([^"]+)")re");
    if (fs::path(file).filename().string().rfind("unity_", 0) == 0)
        for (std::sregex_iterator it(text.begin(), text.end(), member), end; it != end; ++it)
            if (wholeFile((*it)[1].str()).find("GameProcess.h\"") != std::string::npos)
                return true;
    return false;
}

bool isHeader(const std::string& file)
{
    const std::string ext = fs::path(file).extension().string();
    return ext == ".h" || ext == ".hpp";
}
} // namespace

std::vector<std::string> findOutputJudges(const std::string& clangQuery, const fs::path& build, const fs::path& root,
                                          const std::string& page)
{
    std::vector<std::string> faults;
    const std::string told = wholeFile(root / page);
    // The backticks keep names apart: `gameprocess::toldTimes` on the page does not count as
    // `gameprocess::told`.
    for (const std::string& reader : OUTPUT_READERS)
        if (told.find("`" + reader + "`") == std::string::npos)
            faults.push_back(page + " does not name `" + reader + "`, which reads a scripted run's output");

    std::vector<std::string> all, files;
    std::string error;
    if (!compiledFiles(build, root, "tests", all, error))
        return {error};
    for (const std::string& f : all)
        if (runsTheGame(f))
            files.push_back(f);
    if (files.empty())
        return faults;
    std::string readers;
    for (const std::string& r : OUTPUT_READERS)
        readers += std::string(readers.empty() ? "" : ", ") + "\"::" + r + "\"";
    // With bind-root off, only the two bound names give notes. Implicit functions are left out
    // because a generated copy of an Outcome also touches out and err; hasAncestor also exempts a
    // lambda inside a reader.
    const std::vector<std::string> commands = {
        "-c",
        "set bind-root false",
        "-c",
        "set output diag",
        "-c",
        "match callExpr(callee(functionDecl(hasName(\"::gameprocess::setUpDriveFolder\")))).bind(\"drive\")",
        "-c",
        "match memberExpr(member(fieldDecl(hasAnyName(\"out\", \"err\"), "
        "hasParent(cxxRecordDecl(hasName(\"::gameprocess::Outcome\"))))), "
        "unless(hasAncestor(functionDecl(anyOf(isImplicit(), hasAnyName(" +
            readers + ")))))).bind(\"output\")"};
    std::string out;
    if (!runClangTool(clangQuery, build, commands, files, out, error, 4))
        return {error};

    // "FILE:L:C: note: "NAME" binds here"
    static const std::regex note(R"re(^(.*):(\d+):\d+: note: "(drive|output)" binds here)re");
    std::set<std::string> drives;
    std::vector<std::pair<std::string, std::string>> reads;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, note))
            continue;
        // Normalized so that one file spelled two ways, as a/../b.h and b.h, is the same key in
        // both collections.
        const std::string file = fs::path(m[1].str()).lexically_normal().string();
        if (m[3] == "drive")
            drives.insert(file);
        else
            reads.emplace_back(file, m[2].str());
    }
    // Joined only now, since a file's set-up call may be reported after its reads. A header counts
    // without such a call, and as several sources may include it, seen reports each file and line
    // once.
    std::set<std::string> seen;
    for (const auto& [file, line] : reads)
        if ((drives.count(file) || isHeader(file)) && seen.insert(file + ":" + line).second)
            faults.push_back(relativeName(root, file) + ":" + line +
                             ": a judge of a scripted run reads its output; judge its findings, or read it through " +
                             "an exception " + page + " names");
    return faults;
}

} // namespace qbxlayout
