#ifndef QBX_TEST_INCLUDE_DIRECTION_H_INCLUDED
#define QBX_TEST_INCLUDE_DIRECTION_H_INCLUDED

#include <filesystem>
#include <string>
#include <vector>

namespace qbxlayout
{

//! One #include that runs against the direction of the bodies.
struct IncludeViolation
{
    std::string File;   //!< the including file, relative to the tree
    int Line = 0;       //!< 1-based
    std::string Target; //!< the file the include resolves to, relative to the tree
    std::string Rule;   //!< the rule it breaks
};

//! Reads every #include of the source files below the tree's folders (engine,
//! swf, source, platform, tools, tests, fuzz, bench) and returns those that
//! break a rule: the engine includes nothing of swf/, source/ or tools/; the
//! player nothing of source/ or tools/; neither they nor the game include a
//! stand-in's private header (platform/<name>/private/), which only the
//! stand-ins and their white-box users (suites, fuzz targets, benchmarks and
//! tools that link qbxplatform_internals) see; the game includes
//! nothing of tools/, and of the player only swf/include outside its menu
//! layer; each layer of the game (app/program, app, data, Audio, match + ai +
//! career, menulayer, presentation, states + menus, shell, from the floor up)
//! includes nothing of the layers above it. An include is
//! resolved beside its file first, then against every file of the tree that
//! ends with its name; it is a fault only when no candidate is allowed, so a
//! name the includer's own body also has never counts against it.
std::vector<IncludeViolation> checkIncludeDirections(const std::filesystem::path& root);

//! The #includes of the game and the tools (and those of the tests, fuzz
//! targets and benchmarks that reach a header of the game or the tools), in
//! quotes or in angle brackets, that name a header of another folder without
//! its folder: a header beside its includer is named alone in quotes (in angle
//! brackets, found on the include path alone, from its root like any other);
//! any other is named from the root of its body,
//! "match/Player.h" for source/match/Player.h, "lib/toolcli/CommandLine.h"
//! for tools/lib/toolcli/CommandLine.h, and, for the white-box users of the
//! engine, the player and the stand-ins, "video/CImage.h",
//! "player/sprite_instance.h", "cinema/private/CinemaClip.h". The public
//! headers (engine/include, swf/include, the stand-ins' C interfaces) are
//! named alone, as the build exports them.
std::vector<IncludeViolation> checkIncludeFolders(const std::filesystem::path& root);

//! The headers of the stand-ins' public folders (platform/<name>/, outside
//! private/) that are no C interface, one line each: a stand-in exports its
//! C interface alone (the handheld library's calls, the query interface of
//! what it recorded), every one opened for C++ with extern "C"; its own
//! headers live in its private/ folder.
std::vector<std::string> checkStandInHeaders(const std::filesystem::path& root);

//! One line for each folder that tests/CMakeLists.txt puts on a suite's
//! include path besides the suites' shared support (tests/support and its
//! recording GL): a suite reaches the bodies through the roots and folders
//! the libraries it links export, and a header of another test folder by its
//! path ("../player/player_test_support.h").
std::vector<std::string> checkSuiteIncludePaths(const std::filesystem::path& root);

//! "file:line: includes target (rule)".
std::string describe(const IncludeViolation& v);

} // namespace qbxlayout

#endif
