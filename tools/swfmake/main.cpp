// swfmake DESCRIPTION OUT.swf: builds a movie from its text description.
// swfmake --check-names DESCRIPTION NAMES: lists the names of the NAMES file
// (one a line) that the movie built from the description lacks.
// Exit 0 on success, 1 on a description error or missing names, 2 on a
// usage error or an unreadable or unwritable file.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "SwfMake.h"

namespace
{
bool read_file(const char* path, std::string* out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    *out = s.str();
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: swfmake DESCRIPTION OUT.swf\n       swfmake --check-names DESCRIPTION NAMES\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    const bool check = argc == 4 && std::strcmp(argv[1], "--check-names") == 0;
    if (!check && argc != 3)
        return usage();
    const char* description_path = argv[check ? 2 : 1];
    std::string description;
    if (!read_file(description_path, &description)) {
        std::fprintf(stderr, "swfmake: cannot read %s\n", description_path);
        return 2;
    }
    swfwriter::Bytes movie;
    swfmake::Names names;
    std::string error;
    if (!swfmake::Build(description, &movie, &names, &error)) {
        std::fprintf(stderr, "%s: %s\n", description_path, error.c_str());
        return 1;
    }
    if (check) {
        std::string wanted;
        if (!read_file(argv[3], &wanted)) {
            std::fprintf(stderr, "swfmake: cannot read %s\n", argv[3]);
            return 2;
        }
        const std::set<std::string> missing = swfmake::MissingNames(names, wanted);
        for (const std::string& n : missing)
            std::printf("%s: missing %s\n", description_path, n.c_str());
        return missing.empty() ? 0 : 1;
    }
    // Written beside the target and renamed, so that a failed run leaves no
    // half-written movie for the build to pick up.
    const std::string tmp = std::string(argv[2]) + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "swfmake: cannot write %s\n", argv[2]);
        return 2;
    }
    const bool ok = std::fwrite(movie.data(), 1, movie.size(), f) == movie.size();
    if (std::fclose(f) != 0 || !ok || std::rename(tmp.c_str(), argv[2]) != 0) {
        std::remove(tmp.c_str());
        std::fprintf(stderr, "swfmake: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
