#include "FunctionLength.h"

#include <regex>
#include <map>
#include <sstream>

#include "ClangTools.h"

namespace fs = std::filesystem;

namespace qbxlayout
{

std::vector<std::string> findLongFunctions(const std::string& clangTidy, const fs::path& build, const fs::path& root,
                                           const std::string& folder, std::size_t most)
{
    std::vector<std::string> files;
    std::string error;
    if (!compiledFiles(build, root, folder, files, error))
        return {error};
    const std::string limit = std::to_string(most);
    // Only the lines: the other thresholds are off (the largest count).
    const std::string config = "{Checks: '-*,readability-function-size', CheckOptions: ["
                               "{key: readability-function-size.LineThreshold, value: " +
                               limit +
                               "},"
                               "{key: readability-function-size.StatementThreshold, value: 4294967295}]}";
    const std::string headers = "^" + std::regex_replace((root / folder).lexically_normal().string() + "/",
                                                         std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    std::string out;
    if (!runClangTool(clangTidy, build, {"--quiet", "--config=" + config, "--header-filter=" + headers}, files, out,
                      error))
        return {error};

    // "FILE:L:C: warning: function 'NAME' exceeds recommended size/complexity
    // thresholds [readability-function-size]", then its notes, the first
    // "FILE:L:C: note: N lines including whitespace and comments (threshold M)".
    static const std::regex warning(R"(^(.*):(\d+):\d+: warning: function '(.*)' exceeds recommended size)");
    static const std::regex lines(R"(^.*:\d+:\d+: note: (\d+) lines including whitespace and comments)");
    // By file and line, each once: a header's function is found in every
    // file that includes it.
    std::map<std::pair<std::string, long>, std::string> found;
    std::istringstream text(out);
    std::string file, name;
    long at = 0;
    for (std::string line; std::getline(text, line);) {
        std::smatch m;
        if (std::regex_search(line, m, warning)) {
            file = relativeName(root, m[1].str());
            at = std::stol(m[2].str());
            name = m[3].str();
        } else if (!file.empty() && std::regex_search(line, m, lines)) {
            found.emplace(std::make_pair(file, at), file + ":" + std::to_string(at) + ": " + name + " is " +
                                                        m[1].str() + " lines (at most " + limit + ")");
            file.clear();
        }
    }
    std::vector<std::string> faults;
    for (const auto& [where, fault] : found)
        faults.push_back(fault);
    return faults;
}

} // namespace qbxlayout
