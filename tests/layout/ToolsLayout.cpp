#include "ToolsLayout.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace qbxlayout
{
namespace
{
//! One folder's CMakeLists.txt, its comments left out.
struct Folder
{
    std::string rel;
    bool hasCMake = false;
    std::set<std::string> programs, libraries, targets, linked;
};

std::string withoutComments(const std::string& text)
{
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t hash = line.find('#');
        out += (hash == std::string::npos ? line : line.substr(0, hash)) + "\n";
    }
    return out;
}

std::vector<std::string> allMatches(const std::string& text, const std::regex& re, int group = 1)
{
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[group].str());
    return found;
}

Folder readFolder(const fs::path& dir, const std::string& rel)
{
    Folder f;
    f.rel = rel;
    std::ifstream in(dir / "CMakeLists.txt");
    if (!in)
        return f;
    f.hasCMake = true;
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string text = withoutComments(whole.str());
    for (const std::string& name : allMatches(text, std::regex(R"(add_executable\(\s*([A-Za-z0-9_]+))")))
        f.programs.insert(name);
    // A program target built under another name is that program.
    for (const std::string& name : allMatches(text, std::regex(R"(OUTPUT_NAME\s+([A-Za-z0-9_]+))")))
        f.programs.insert(name);
    for (const std::string& name : allMatches(text, std::regex(R"(add_library\(\s*([A-Za-z0-9_]+))")))
        f.libraries.insert(name);
    f.targets = f.libraries;
    for (const std::string& name : allMatches(text, std::regex(R"(add_custom_target\(\s*([A-Za-z0-9_]+))")))
        f.targets.insert(name);
    for (const std::string& args : allMatches(text, std::regex(R"(target_link_libraries\(([^)]*)\))"))) {
        std::istringstream words(args);
        std::string word;
        words >> word; // the target linking
        while (words >> word)
            f.linked.insert(word);
    }
    return f;
}

std::vector<fs::path> foldersOf(const fs::path& dir)
{
    std::vector<fs::path> dirs;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_directory() && e.path().filename().string()[0] != '.')
            dirs.push_back(e.path());
    std::sort(dirs.begin(), dirs.end());
    return dirs;
}

std::string joined(const std::set<std::string>& names)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}
} // namespace

std::vector<std::string> checkToolsLayout(const fs::path& root)
{
    std::vector<std::string> faults;
    const fs::path tools = root / "tools";
    std::vector<Folder> programs, libraries;
    for (const fs::path& dir : foldersOf(tools))
        if (dir.filename() != "lib")
            programs.push_back(readFolder(dir, "tools/" + dir.filename().string()));
    for (const fs::path& dir : foldersOf(tools / "lib"))
        libraries.push_back(readFolder(dir, "tools/lib/" + dir.filename().string()));

    for (const Folder& f : programs) {
        const std::string name = fs::path(f.rel).filename().string();
        if (!f.hasCMake)
            faults.push_back(f.rel + " has no CMakeLists.txt: a folder of tools/ builds one program; what builds "
                                     "none lives in tools/lib/");
        else if (!f.programs.count(name))
            faults.push_back(f.rel + " builds no program named " + name +
                             ": a folder of tools/ is one program; a library the programs or tests share lives in "
                             "tools/lib/");
    }
    for (const Folder& f : libraries) {
        const std::string name = fs::path(f.rel).filename().string();
        if (!f.hasCMake)
            faults.push_back(f.rel + " has no CMakeLists.txt, so nothing builds it");
        else if (!f.programs.empty())
            faults.push_back(f.rel + " builds the program " + joined(f.programs) +
                             ": tools/lib/ builds no program; a program has its own folder of tools/");
        else if (!f.targets.count(name))
            faults.push_back(f.rel + " makes no target named " + name +
                             ": a folder of tools/lib/ is named after "
                             "its library");
    }
    // A library of a program's folder is that program's own.
    std::vector<const Folder*> all;
    for (const Folder& f : programs)
        all.push_back(&f);
    for (const Folder& f : libraries)
        all.push_back(&f);
    for (const Folder& owner : programs)
        for (const std::string& library : owner.libraries)
            for (const Folder* user : all)
                if (user != &owner && user->linked.count(library))
                    faults.push_back(owner.rel + " makes the library " + library + ", which " + user->rel +
                                     " links: what two folders of tools/ share lives in tools/lib/");
    return faults;
}

} // namespace qbxlayout
