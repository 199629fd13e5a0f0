// swfmake DESCRIPTION OUT.swf: builds a movie from its text description.
// swfmake --check-names DESCRIPTION NAMES: lists the names of the NAMES file
// (one a line) that the movie built from the description lacks.
// Exit 0 on success, 1 on a description error, missing names, a NAMES file
// that names none, or a file that cannot be read or written, 2 on a usage
// error. The movie is written beside
// OUT.swf and renamed, so that a failed run leaves no half-written movie for
// the build to pick up.
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/toolcli/CommandLine.h"
#include "lib/moviedescription/SwfMake.h"

namespace
{
const char* const REFERENCE = "Builds an uncompressed movie from a text description: fonts, rectangles,\n"
                              "text fields, sprites with frame labels and named instances, exports, and\n"
                              "ActionScript from a small assembler. The statements are listed at the top\n"
                              "of tools/lib/moviedescription/SwfMake.h. OUT.swf is renamed into place\n"
                              "when whole.\n"
                              "\n"
                              "--check-names prints \"DESCRIPTION: missing NAME\" for each name of the NAMES\n"
                              "file (one a line, '#' starts a comment; case counts) that the movie lacks\n"
                              "among its instance names, frame labels, exports, script function names and\n"
                              "FSCommand commands. The game's menu movies are descriptions in data/menus/,\n"
                              "each checked against its .names file by the build.\n"
                              "\n"
                              "Exit status: 0 done; 1 a description error (its line named), a missing\n"
                              "name, a NAMES file that names none, or a file that cannot be read or\n"
                              "written; 2 a wrong command line.\n";

int run(int argc, char** argv)
{
    std::string error;
    const bool check = argc == 4 && std::strcmp(argv[1], "--check-names") == 0;
    if (!check && argc >= 2 && std::strcmp(argv[1], "--check-names") == 0)
        return cli::wrongArguments(argc, argv, 2, "2 after --check-names: DESCRIPTION NAMES");
    if (!check && (argc != 3 || argv[1][0] == '-'))
        return cli::wrongArguments(argc, argv, 1, "2: DESCRIPTION OUT.swf");
    const char* description_path = argv[check ? 2 : 1];
    std::string description;
    if (!cli::readInput(description_path, description, error))
        return cli::fail("%s", error.c_str());
    swfwriter::Bytes movie;
    swfmake::Names names;
    if (!swfmake::Build(description, &movie, &names, &error)) {
        std::fprintf(stderr, "%s: %s\n", description_path, error.c_str());
        return 1;
    }
    if (check) {
        std::string wanted;
        if (!cli::readInput(argv[3], wanted, error))
            return cli::fail("%s", error.c_str());
        std::size_t checked = 0;
        const std::set<std::string> missing = swfmake::MissingNames(names, wanted, &checked);
        // A list of no name would pass having checked nothing.
        if (checked == 0)
            return cli::fail("%s names no name to check", argv[3]);
        for (const std::string& n : missing)
            std::printf("%s: missing %s\n", description_path, cli::shown(n, n.size()).c_str());
        return missing.empty() ? 0 : 1;
    }
    if (!cli::writeFile(argv[2], movie.data(), movie.size(), error))
        return cli::fail("%s", error.c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "swfmake",
                           "usage: swfmake DESCRIPTION OUT.swf\n       swfmake --check-names DESCRIPTION NAMES\n",
                           REFERENCE, run);
}
