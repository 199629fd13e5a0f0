/*
 * Collects the namespaces that the .h and .cpp files under each folder of tools/lib open, reading
 * them as text line by line, and reports a name found under two folders or more, sorted by
 * namespace.
 */
#include "LibraryNamespaces.h"

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <system_error>

namespace qbxlayout
{

std::vector<std::string> findSharedLibraryNamespaces(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    static const std::set<std::string> bodies = {"vdr", "core", "video",   "scene", "io",
                                                 "gui", "os",   "collada", "res",   "kxswf"};
    // Anchored at the line's start, so `using namespace x` is passed over; an unnamed namespace
    // has no name to match, and of `namespace a::b` only `a` is taken.
    static const std::regex opened(R"(^\s*namespace\s+([A-Za-z_][A-Za-z0-9_]*))");
    std::map<std::string, std::set<std::string>> librariesOf;
    const fs::path libs = root / "tools" / "lib";
    std::error_code ec;
    for (fs::directory_iterator lib(libs, ec), end; !ec && lib != end; lib.increment(ec)) {
        if (!lib->is_directory(ec))
            continue;
        const std::string library = lib->path().filename().string();
        // An error in here ends the walk of this library alone, as the outer increment sets ec
        // anew before the outer loop tests it.
        for (fs::recursive_directory_iterator it(lib->path(), ec), last; !ec && it != last; it.increment(ec)) {
            const std::string ext = it->path().extension().string();
            if (ext != ".h" && ext != ".cpp")
                continue;
            std::ifstream in(it->path());
            std::smatch m;
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, m, opened) && !bodies.count(m[1]))
                    librariesOf[m[1]].insert(library);
        }
    }
    std::vector<std::string> faults;
    for (const auto& [name, libraries] : librariesOf) {
        // The set holds a folder once, however many of its files open the name.
        if (libraries.size() < 2)
            continue;
        std::string list;
        for (const std::string& l : libraries)
            list += (list.empty() ? "" : ", ") + l;
        faults.push_back("namespace " + name + " is declared by the libraries " + list +
                         " of tools/lib: give each a namespace of its own, named as its folder");
    }
    return faults;
}

} // namespace qbxlayout
