// Every tool of tools/ with each kind of wrong input: a word, a trailing
// character, a negative or out-of-range number, an unknown option, a missing,
// empty or wrong file, a folder where a file goes, an output in a missing
// folder, standard output on a full disk, an output that is a full device,
// an output that is the input, two outputs naming one file, a file cut short
// or hostile, a program without its data.
// Each must exit 2 for a wrong command line and 1 for work it cannot do, say
// why, never abort, and leave no file behind when it fails, nor when it is
// stopped by a signal. And every one answers --help with its usage text and
// its reference on standard output.
#include <gtest/gtest.h>

#include <dirent.h>
#include <csignal>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ToolRun.h"

namespace
{
const std::string TOOLS = std::string(QBX_BINARY_DIR) + "/tools/";

enum Kind
{
    WORD,
    TRAILING,
    NEGATIVE,
    RANGE,
    UNKNOWN_OPTION,
    MISSING_FILE,
    EMPTY_FILE,
    WRONG_KIND,
    FOLDER,
    MISSING_FOLDER,
    FULL_STDOUT,
    FULL_DEVICE,
    OUTPUT_IS_INPUT,
    SAME_OUTPUT,
    TRUNCATED,
    HOSTILE,
    NO_DATA,
    NO_DISPLAY,
    TWICE,
    PIPE,
    COUNT,
    HELP
};

const char* kindName(Kind k)
{
    static const char* const names[] = {"a word",
                                        "a trailing character",
                                        "a negative",
                                        "out of range",
                                        "an unknown option",
                                        "a missing file",
                                        "an empty file",
                                        "a file of the wrong kind",
                                        "a folder for a file",
                                        "an output in a missing folder",
                                        "stdout on a full disk",
                                        "an output on a full device",
                                        "an output that is the input",
                                        "two outputs naming one file",
                                        "a file cut short or damaged",
                                        "a hostile file",
                                        "no data beside the program",
                                        "a display that cannot be opened",
                                        "an option given twice",
                                        "a pipe where a file goes",
                                        "a wrong number of arguments",
                                        "help asked for"};
    return names[k];
}

//! One run: the tool (its path under tools/), its arguments, where "@name"
//! is a file or folder of the run's own folder (stock files, folders and
//! links are copied in, see SetUpTestSuite, and so is the stock first part of
//! "@name/more"; "@folder" is an empty folder; "@full" is a node of the
//! full device, made in the folder so that a tool that replaced it would
//! replace only that copy; "@pipe" a named pipe no program writes into; any
//! other name does not exist), its environment
//! (where a value "@name" is the same), the status it must end with and a
//! text its output must hold. A run that fails leaves its folder as it was;
//! in an output-is-input case the input (the first stock file named) must
//! still be whole.
struct Case
{
    const char* tool;
    Kind kind;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> env = {};
    std::string says = {};
};

// clang-format off
const std::vector<Case> WRONG_INPUTS = {
    {"matchfigures/matchfigures", WORD, {"--from", "abc"}, 2},
    {"matchfigures/matchfigures", TRAILING, {"--quarter", "1x"}, 2},
    {"matchfigures/matchfigures", NEGATIVE, {"--to", "-3"}, 2},
    {"matchfigures/matchfigures", RANGE, {"--quarter", "3"}, 2},
    {"matchfigures/matchfigures", RANGE, {"--from", "5", "--to", "4"}, 2, {}, "comes before"},
    {"matchfigures/matchfigures", UNKNOWN_OPTION, {"--nope"}, 2},
    {"matchfigures/matchfigures", TWICE, {"--from", "1", "--from", "2"}, 2, {}, "given twice"},
    {"matchfigures/matchfigures", FULL_STDOUT, {"--to", "1", "--quarter", "0"}, 1},
    {"matchsim/matchsim", WORD, {"--out", "@out", "--seed", "abc"}, 2},
    {"matchsim/matchsim", WORD, {"--out", "@out", "--max-frames", "abc"}, 2},
    {"matchsim/matchsim", TRAILING, {"--out", "@out", "--quarter", "1x"}, 2},
    {"matchsim/matchsim", NEGATIVE, {"--out", "@out", "--seed", "-3"}, 2},
    {"matchsim/matchsim", RANGE, {"--out", "@out", "--quarter", "3"}, 2},
    {"matchsim/matchsim", RANGE, {"--out", "@out", "--seed", "4294967296"}, 2},
    {"matchsim/matchsim", RANGE, {"--out", "@out", "--dt", "0"}, 2},
    {"matchsim/matchsim", UNKNOWN_OPTION, {"--out", "@out", "--nope"}, 2},
    {"matchsim/matchsim", MISSING_FOLDER, {"--out", "@nodir/m.txt"}, 1},
    {"matchsim/matchsim", FOLDER, {"--out", "@folder"}, 1},
    {"matchsim/matchsim", OUTPUT_IS_INPUT, {"--out", "@text", "--hashes", "@text"}, 2},
    {"matchsim/matchsim", SAME_OUTPUT, {"--out", "@out", "--hashes", "./out"}, 2},
    // A link to no file yet, that leads to --out: written, the hashes would replace the plays.
    {"matchsim/matchsim", SAME_OUTPUT, {"--out", "h.out", "--hashes", "@toh.out"}, 2, {}, "name the same file"},
    {"matchsim/matchsim", TWICE, {"--out", "a.out", "--out", "b.out"}, 2, {}, "--out given twice"},
    {"matchsim/matchsim", TWICE, {"--out", "a.out", "--hashes", "b", "--hashes", "c"}, 2, {}, "--hashes given twice"},

    {"meshfix/meshfix", WORD, {"oct", "@out", "--variant", "abc"}, 2},
    {"meshfix/meshfix", WORD, {"csm", "@out", "--truncate", "abc"}, 2},
    {"meshfix/meshfix", TRAILING, {"oct", "@out", "--variant", "1x"}, 2},
    {"meshfix/meshfix", NEGATIVE, {"csm", "@out", "--truncate", "-1"}, 2},
    {"meshfix/meshfix", RANGE, {"oct", "@out", "--variant", "2"}, 2},
    {"meshfix/meshfix", UNKNOWN_OPTION, {"oct", "@out", "--nope"}, 2},
    {"meshfix/meshfix", UNKNOWN_OPTION, {"--bogus"}, 2, {}, "unknown option '--bogus'"},
    {"meshfix/meshfix", RANGE, {"csm", "@out", "--truncate", "100000"}, 2, {}, "cuts nothing"},
    {"meshfix/meshfix", UNKNOWN_OPTION, {"zip", "@out"}, 2},
    {"meshfix/meshfix", UNKNOWN_OPTION, {"oct", "--bad-count"}, 2},
    {"meshfix/meshfix", MISSING_FOLDER, {"oct", "@nodir/box.oct"}, 1},
    {"meshfix/meshfix", MISSING_FOLDER, {"--textures", "@nodir"}, 1},
    {"meshfix/meshfix", FOLDER, {"oct", "@folder"}, 1},
    {"meshfix/meshfix", COUNT, {"oct"}, 2, {}, "1 argument, where the usage takes a format and OUT"},
    {"meshfix/meshfix", COUNT, {"--textures"}, 2, {}, "no argument, where the usage takes 1 after --textures"},

    {"fnt/fnt", WORD, {"@face.ttf", "abc", "@out"}, 2},
    {"fnt/fnt", TRAILING, {"@face.ttf", "12x", "@out"}, 2},
    {"fnt/fnt", NEGATIVE, {"@face.ttf", "12", "@out", "-1", "40"}, 2},
    {"fnt/fnt", RANGE, {"@face.ttf", "9999", "@out"}, 2},
    {"fnt/fnt", RANGE, {"@face.ttf", "12", "@out", "40", "39"}, 2},
    {"fnt/fnt", UNKNOWN_OPTION, {"--nope", "12", "@out"}, 2, {}, "unknown option '--nope'"},
    {"fnt/fnt", MISSING_FILE, {"@nosuch.ttf", "12", "@out"}, 1},
    {"fnt/fnt", EMPTY_FILE, {"@empty", "12", "@out"}, 1},
    {"fnt/fnt", WRONG_KIND, {"@text", "12", "@out"}, 1},
    {"fnt/fnt", FOLDER, {"@folder", "12", "@out"}, 1},
    {"fnt/fnt", MISSING_FOLDER, {"@face.ttf", "12", "@nodir/f.fnt"}, 1},
    {"fnt/fnt", OUTPUT_IS_INPUT, {"@face.ttf", "12", "@face.ttf"}, 1, {}, "which the run reads (nothing written)"},
    {"fnt/fnt", FULL_DEVICE, {"@face.ttf", "12", "@full"}, 1},
    {"fnt/fnt", COUNT, {"@face.ttf", "16"}, 2, {}, "2 arguments, where the usage takes 3 or 5"},

    {"swfinfo/swfinfo", WORD, {"--play", "abc", "@movie.swf"}, 2},
    {"swfinfo/swfinfo", TWICE, {"--play", "1", "--play", "2", "@movie.swf"}, 2, {}, "--play given twice ('1' and '2')"},
    {"swfinfo/swfinfo", TRAILING, {"--play", "3x", "@movie.swf"}, 2},
    {"swfinfo/swfinfo", NEGATIVE, {"--play", "-3", "@movie.swf"}, 2},
    {"swfinfo/swfinfo", RANGE, {"--play", "100001", "@movie.swf"}, 2},
    {"swfinfo/swfinfo", UNKNOWN_OPTION, {"--nope", "@movie.swf"}, 2},
    {"swfinfo/swfinfo", MISSING_FILE, {"@nosuch.swf"}, 1},
    {"swfinfo/swfinfo", EMPTY_FILE, {"@empty"}, 1},
    {"swfinfo/swfinfo", WRONG_KIND, {"@text"}, 1},
    {"swfinfo/swfinfo", FOLDER, {"@folder"}, 1},
    {"swfinfo/swfinfo", FULL_STDOUT, {"@movie.swf"}, 1},
    {"swfinfo/swfinfo", TRUNCATED, {"@cut.swf"}, 1, {}, "cut short"},
    {"swfinfo/swfinfo", TRUNCATED, {"@early.swf"}, 1},
    {"swfinfo/swfinfo", TRUNCATED, {"@len0.swf"}, 1, {}, "length of 0 bytes"},
    {"swfinfo/swfinfo", TRUNCATED, {"@tagpast.swf"}, 1, {}, "gives 1000 bytes, 3 of which are there"},
    {"swfinfo/swfinfo", TRUNCATED, {"--play", "2", "@tagpast.swf"}, 1, {}, "cut short or damaged"},
    {"swfinfo/swfinfo", HOSTILE, {"@garbage.swf"}, 1, {}, "the movie is"},
    {"swfinfo/swfinfo", HOSTILE, {"--play", "1", "@doubling.swf"}, 0, {}, "string limit reached"},
    // A timeline that fans out into a million clips, and a script that makes
    // clips without end, stop at the movie's bounds, and the movie plays on.
    {"swfinfo/swfinfo", HOSTILE, {"--play", "1", "@tree.swf"}, 0, {}, "stage limit reached"},
    {"swfinfo/swfinfo", HOSTILE, {"--play", "1", "@cliploop.swf"}, 0, {}, "action limit reached"},
    {"swfinfo/swfinfo", COUNT, {"@movie.swf", "b.swf"}, 2, {}, "a second movie 'b.swf'"},
    {"swfinfo/swfinfo", COUNT, {"--play", "3"}, 2, {}, "no MOVIE.swf named"},

    {"swfrun/swfrun", WORD, {"--frames", "abc", "@movie.swf"}, 2},
    {"swfrun/swfrun", TRAILING, {"--frames", "3x", "@movie.swf"}, 2},
    {"swfrun/swfrun", NEGATIVE, {"--frames", "-3", "@movie.swf"}, 2},
    {"swfrun/swfrun", RANGE, {"--frames", "1000001", "@movie.swf"}, 2},
    {"swfrun/swfrun", UNKNOWN_OPTION, {"--nope", "@movie.swf"}, 2},
    {"swfrun/swfrun", MISSING_FILE, {"@nosuch.swf"}, 1},
    {"swfrun/swfrun", EMPTY_FILE, {"@empty"}, 1},
    {"swfrun/swfrun", WRONG_KIND, {"@text"}, 1},
    {"swfrun/swfrun", FOLDER, {"@folder"}, 1},
    {"swfrun/swfrun", MISSING_FOLDER, {"--png", "@nodir/f.png", "@movie.swf"}, 1},
    {"swfrun/swfrun", OUTPUT_IS_INPUT, {"--png", "@movie.swf", "@movie.swf"}, 1},
    {"swfrun/swfrun", TRUNCATED, {"@cut.swf"}, 1},
    {"swfrun/swfrun", TRUNCATED, {"--png", "@out", "@cut.swf"}, 1},
    {"swfrun/swfrun", TRUNCATED, {"@three.swf"}, 1, {}, "3 bytes end inside the 8-byte movie header"},
    {"swfrun/swfrun", TRUNCATED, {"@four.swf"}, 1, {}, "4 bytes end inside"},
    {"swfrun/swfrun", TRUNCATED, {"@len0.swf"}, 1, {}, "length of 0 bytes"},
    {"swfrun/swfrun", TRUNCATED, {"@tagpast.swf"}, 1, {}, "gives 1000 bytes, 3 of which are there"},
    {"swfrun/swfrun", TRUNCATED, {"--png", "@out", "@tagpast.swf"}, 1, {}, "cut short or damaged"},
    {"swfrun/swfrun", HOSTILE, {"@garbage.swf"}, 1, {}, "the movie is"},
    // A script doubling a string without end is stopped, and the movie plays on.
    {"swfrun/swfrun", HOSTILE, {"@doubling.swf"}, 0, {}, "string limit reached"},
    {"swfrun/swfrun", HOSTILE, {"@tree.swf"}, 0, {}, "stage limit reached"},
    {"swfrun/swfrun", HOSTILE, {"@cliploop.swf"}, 0, {}, "action limit reached"},
    {"swfrun/swfrun", RANGE, {"--png", "@out", "@big.swf"}, 1, {}, "stage of 5000 x 5000 pixels is larger than the 4096"},
    {"swfrun/swfrun", TWICE, {"--png", "@a.png", "--png", "@b.png", "@movie.swf"}, 2, {}, "--png given twice"},
    {"swfrun/swfrun", TWICE, {"--frames", "3", "--frames", "4", "@movie.swf"}, 2, {}, "--frames given twice ('3' and '4')"},
    {"swfrun/swfrun", COUNT, {"@movie.swf", "b.swf"}, 2, {}, "a second movie 'b.swf'"},
    // A display that cannot be opened fails as one, not on SDL's text-terminal
    // driver (which writes escape codes to standard output).
    {"swfrun/swfrun", NO_DISPLAY, {"--png", "@out", "@movie.swf"}, 1, {"DISPLAY=:999"}, "the X display ':999'"},

    {"swfdump/swfdump", UNKNOWN_OPTION, {"--nope"}, 2, {}, "unknown option '--nope'"},
    {"swfdump/swfdump", MISSING_FILE, {"@nosuch.swf"}, 1},
    {"swfdump/swfdump", EMPTY_FILE, {"@empty"}, 1},
    {"swfdump/swfdump", WRONG_KIND, {"@text"}, 1},
    {"swfdump/swfdump", FOLDER, {"@folder"}, 1},
    {"swfdump/swfdump", FULL_STDOUT, {"@movie.swf"}, 1},
    {"swfdump/swfdump", TRUNCATED, {"@cut.swf"}, 1, {}, "cut short"},
    {"swfdump/swfdump", TRUNCATED, {"@early.swf"}, 1},
    {"swfdump/swfdump", TRUNCATED, {"@huge.swf"}, 1, {}, "file length = 4294967280 bytes"},
    {"swfdump/swfdump", TRUNCATED, {"@three.swf"}, 1, {}, "3 bytes end inside the 8-byte movie header"},
    {"swfdump/swfdump", TRUNCATED, {"@four.swf"}, 1, {}, "4 bytes end inside"},
    {"swfdump/swfdump", TRUNCATED, {"@len0.swf"}, 1, {}, "length of 0 bytes"},
    {"swfdump/swfdump", TRUNCATED, {"@tagpast.swf"}, 1, {}, "gives 1000 bytes, 3 of which are there"},
    {"swfdump/swfdump", HOSTILE, {"@garbage.swf"}, 1, {}, "the movie is"},
    {"swfdump/swfdump", COUNT, {"@movie.swf", "b.swf"}, 2, {}, "2 arguments, where the usage takes 1: MOVIE.swf"},

    {"kxswf_processor/kxswf_processor", UNKNOWN_OPTION, {"-x", "@movie.swf"}, 2},
    {"kxswf_processor/kxswf_processor", UNKNOWN_OPTION, {"-w"}, 2},
    {"kxswf_processor/kxswf_processor", MISSING_FILE, {"@nosuch.swf"}, 1},
    {"kxswf_processor/kxswf_processor", EMPTY_FILE, {"@empty"}, 1},
    {"kxswf_processor/kxswf_processor", WRONG_KIND, {"@text"}, 1},
    {"kxswf_processor/kxswf_processor", FOLDER, {"@folder"}, 1},
    {"kxswf_processor/kxswf_processor", EMPTY_FILE, {"--copy", "@empty", "@out"}, 1},
    {"kxswf_processor/kxswf_processor", WRONG_KIND, {"--strip", "@text", "@out"}, 1},
    {"kxswf_processor/kxswf_processor", FOLDER, {"--copy", "@movie.swf", "@folder"}, 1},
    {"kxswf_processor/kxswf_processor", MISSING_FOLDER, {"--copy", "@movie.swf", "@nodir/m.swf"}, 1},
    {"kxswf_processor/kxswf_processor", OUTPUT_IS_INPUT, {"--copy", "@movie.swf", "@movie.swf"}, 1, {},
     "which the run reads (nothing written)"},
    {"kxswf_processor/kxswf_processor", FULL_DEVICE, {"--copy", "@movie.swf", "@full"}, 1},
    {"kxswf_processor/kxswf_processor", FULL_STDOUT, {"-h"}, 1},
    {"kxswf_processor/kxswf_processor", TRUNCATED, {"@cut.swf"}, 1},
    {"kxswf_processor/kxswf_processor", TRUNCATED, {"--copy", "@cut.swf", "@out"}, 1},
    {"kxswf_processor/kxswf_processor", TRUNCATED, {"@three.swf"}, 1, {}, "3 bytes end inside the 8-byte movie header"},
    {"kxswf_processor/kxswf_processor", TRUNCATED, {"@four.swf"}, 1, {}, "4 bytes end inside"},
    {"kxswf_processor/kxswf_processor", TRUNCATED, {"-w", "@len0.swf"}, 1, {}, "length of 0 bytes"},
    {"kxswf_processor/kxswf_processor", TRUNCATED, {"-w", "@tagpast.swf"}, 1, {}, "gives 1000 bytes, 3 of which"},
    {"kxswf_processor/kxswf_processor", TRUNCATED, {"--copy", "@tagpast.swf", "@out"}, 1, {}, "cut short or damaged"},
    {"kxswf_processor/kxswf_processor", HOSTILE, {"-w", "@garbage.swf"}, 1, {}, "the movie is"},
    {"kxswf_processor/kxswf_processor", HOSTILE, {"@doubling.swf"}, 0, {}, "string limit reached"},
    {"kxswf_processor/kxswf_processor", HOSTILE, {"@tree.swf"}, 0, {}, "stage limit reached"},
    {"kxswf_processor/kxswf_processor", HOSTILE, {"@cliploop.swf"}, 0, {}, "action limit reached"},
    {"kxswf_processor/kxswf_processor", HOSTILE, {"--copy", "@garbage.swf", "@out"}, 1, {}, "the movie is"},
    {"kxswf_processor/kxswf_processor", COUNT, {"--copy", "@movie.swf"}, 2, {}, "1 argument, where the usage takes 2"},

    {"bdae/bdae", UNKNOWN_OPTION, {"frob", "@scene.txt"}, 2},
    {"bdae/bdae", UNKNOWN_OPTION, {"write", "--fault", "nope", "@scene.txt", "@out"}, 2},
    {"bdae/bdae", MISSING_FILE, {"dump", "@nosuch.bdae"}, 1},
    {"bdae/bdae", EMPTY_FILE, {"dump", "@empty"}, 1},
    {"bdae/bdae", WRONG_KIND, {"dump", "@text"}, 1},
    {"bdae/bdae", FOLDER, {"dump", "@folder"}, 1},
    {"bdae/bdae", MISSING_FOLDER, {"write", "@scene.txt", "@nodir/s.bdae"}, 1},
    {"bdae/bdae", OUTPUT_IS_INPUT, {"write", "@scene.txt", "@scene.txt"}, 1, {}, "which the run reads"},
    {"bdae/bdae", HOSTILE, {"write", "@deep.txt", "@out"}, 1, {}, "nested deeper"},
    // Cut inside the last text, whose pointer still lies within the file.
    {"bdae/bdae", TRUNCATED, {"dump", "@cut1.bdae"}, 1, {}, "1 field leads outside the file"},
    {"bdae/bdae", TRUNCATED, {"dump", "--in-place", "@cut6.bdae"}, 1, {}, "1 field leads outside the file"},
    {"bdae/bdae", COUNT, {"write", "@scene.txt"}, 2, {}, "1 argument, where the usage takes 2 after write"},
    {"bdae/bdae", COUNT, {}, 2, {}, "no command"},

    {"meshinfo/meshinfo", UNKNOWN_OPTION, {"--nope"}, 2, {}, "unknown option '--nope'"},
    {"meshinfo/meshinfo", MISSING_FILE, {"@nosuch.obj"}, 1, {}, "cannot read nosuch.obj: No such file or directory"},
    {"meshinfo/meshinfo", TRUNCATED, {"@cut.csm"}, 1, {}, "not loaded: CSM file cut short"},
    {"meshinfo/meshinfo", TRUNCATED, {"@cut.dmf"}, 1, {}, "not loaded: DMF file cut short"},
    {"meshinfo/meshinfo", TRUNCATED, {"@half.stl"}, 1, {}, "not loaded: STL file cut short"},
    {"meshinfo/meshinfo", WRONG_KIND, {"@six.stl"}, 1},
    {"meshinfo/meshinfo", EMPTY_FILE, {"@empty"}, 1},
    {"meshinfo/meshinfo", WRONG_KIND, {"@text"}, 1},
    {"meshinfo/meshinfo", FOLDER, {"@folder"}, 1},
    {"meshinfo/meshinfo", FULL_STDOUT, {"@box.oct"}, 1},
    {"meshinfo/meshinfo", COUNT, {"@box.oct", "@box.csm"}, 2, {}, "2 arguments, where the usage takes 1: FILE"},

    {"savedump/savedump", UNKNOWN_OPTION, {"--nope"}, 2, {}, "unknown option '--nope'"},
    {"savedump/savedump", MISSING_FILE, {""}, 2, {}, "FILE is empty: it names no file"},
    {"savedump/savedump", MISSING_FILE, {"@loop"}, 1, {}, "cannot read loop: Too many levels of symbolic links"},
    {"savedump/savedump", UNKNOWN_OPTION, {"@text", "bogus"}, 2},
    {"savedump/savedump", MISSING_FILE, {"@nosuch.save"}, 1},
    {"savedump/savedump", EMPTY_FILE, {"@empty"}, 1},
    {"savedump/savedump", WRONG_KIND, {"@text", "settings"}, 1},
    {"savedump/savedump", FOLDER, {"@folder"}, 1},
    {"savedump/savedump", FULL_STDOUT, {"@raw", "season"}, 1},
    {"savedump/savedump", COUNT, {"@raw", "season", "c"}, 2, {}, "3 arguments, where the usage takes 1 or 2: FILE"},

    {"swfmake/swfmake", UNKNOWN_OPTION, {"--nope", "@out"}, 2, {}, "unknown option '--nope'"},
    {"swfmake/swfmake", MISSING_FILE, {"@nosuch.swfd", "@out"}, 1},
    {"swfmake/swfmake", WRONG_KIND, {"@raw", "@out"}, 1},
    {"swfmake/swfmake", EMPTY_FILE, {"--check-names", "@text", "@empty"}, 1},
    {"swfmake/swfmake", FOLDER, {"@folder", "@out"}, 1},
    {"swfmake/swfmake", MISSING_FOLDER, {"@movie.swfd", "@nodir/m.swf"}, 1},
    {"swfmake/swfmake", EMPTY_FILE, {"@empty", "@out"}, 1},
    {"swfmake/swfmake", OUTPUT_IS_INPUT, {"@text", "@text"}, 1},
    {"swfmake/swfmake", WRONG_KIND, {"@twoplaces.swfd", "@out"}, 1, {}, "line 3: depth 1 is taken in this frame"},
    {"swfmake/swfmake", COUNT, {"@movie.swfd"}, 2, {}, "1 argument, where the usage takes 2"},
    {"swfmake/swfmake", COUNT, {"--check-names", "@movie.swfd"}, 2, {}, "1 argument, where the usage takes 2 after"},
    // The bytes of a bad line are shown, not sent to the terminal (a title change among them).
    {"swfmake/swfmake", HOSTILE, {"@escape.swfd", "@out"}, 1, {}, "unknown statement '\\x1b]0;title\\x07'"},

    {"swavenc/swavenc", UNKNOWN_OPTION, {"--nope", "@out"}, 2, {}, "unknown option '--nope'"},
    {"swavenc/swavenc", MISSING_FILE, {"@nosuch.raw", "@out"}, 1},
    {"swavenc/swavenc", FOLDER, {"@folder", "@out"}, 1},
    {"swavenc/swavenc", MISSING_FOLDER, {"@raw", "@nodir/s.swav"}, 1},
    {"swavenc/swavenc", OUTPUT_IS_INPUT, {"@raw", "@raw"}, 1, {}, "which the run reads"},
    {"swavenc/swavenc", FULL_DEVICE, {"@raw", "@full"}, 1},
    {"swavenc/swavenc", EMPTY_FILE, {"@empty", "@out"}, 1},
    {"swavenc/swavenc", TRUNCATED, {"@three", "@out"}, 1},
    {"swavenc/swavenc", HOSTILE, {"@huge.raw", "@out"}, 1, {}, "holds more samples than a stream file counts"},
    {"swavenc/swavenc", COUNT, {"@raw", "@out", "c"}, 2, {}, "3 arguments, where the usage takes 2"},

    {"qbxdata/qbxdata", UNKNOWN_OPTION, {"--nope", "@text"}, 2},
    {"qbxdata/qbxdata", MISSING_FILE, {"@nosuch.txt", "@folder"}, 1},
    {"qbxdata/qbxdata", MISSING_FILE, {"--check", "@nosuch"}, 1},
    {"qbxdata/qbxdata", WRONG_KIND, {"--sprite", "@raw", "@out"}, 1},
    {"qbxdata/qbxdata", FOLDER, {"@folder", "@folder"}, 1},
    {"qbxdata/qbxdata", FOLDER, {"--portraits", "@folder", "@folder"}, 1},
    // A folder where the last table goes: no table is written.
    {"qbxdata/qbxdata", FOLDER, {"@pathcolor.txt", "@resfolder"}, 1, {}, "Res_pyarray.bin is a folder"},
    {"qbxdata/qbxdata", MISSING_FOLDER, {"--strings", "@text", "@nodir"}, 1},
    {"qbxdata/qbxdata", OUTPUT_IS_INPUT, {"--sprite", "@text", "@text"}, 1},
    {"qbxdata/qbxdata", OUTPUT_IS_INPUT, {"@Menu_pyarray.bin", "."}, 1},
    {"qbxdata/qbxdata", OUTPUT_IS_INPUT, {"--strings", "@menu.english", "."}, 1},
    {"qbxdata/qbxdata", EMPTY_FILE, {"@empty", "@folder"}, 1},
    // A sheet of nothing, as a description of nothing is for the other modes.
    {"qbxdata/qbxdata", EMPTY_FILE, {"--sprite", "@empty", "@out"}, 1, {}, "describes no sprite sheet"},
    {"qbxdata/qbxdata", EMPTY_FILE, {"--sprite", "@comments.txt", "@out"}, 1, {}, "describes no sprite sheet"},
    // A picture that is none would replace every portrait of the rosters.
    {"qbxdata/qbxdata", WRONG_KIND, {"--portraits", "@roster", "@text"}, 1, {}, "text is no PNG picture"},
    {"qbxdata/qbxdata", TRUNCATED, {"--portraits", "@roster", "@half.png"}, 1, {}, "is no whole PNG picture"},
    {"qbxdata/qbxdata", COUNT, {"@text", "@folder", "c"}, 2, {}, "3 arguments, where the usage takes 2"},
    // The bytes of a bad line are shown, not sent to the terminal (a table
    // line's words end at ';').
    {"qbxdata/qbxdata", HOSTILE, {"@escape.txt", "@folder"}, 1, {}, "unknown line \"\\x1b]0\""},
    {"qbxdata/qbxdata", HOSTILE, {"--sprite", "@escape.txt", "@out"}, 1, {}, "\"\\x1b]0;title\\x07\" is not a statement"},
    {"qbxdata/qbxdata", COUNT, {"--portraits", "@folder"}, 2, {}, "1 argument, where the usage takes 2 or 3"},

    {"qbxscenes/qbxscenes", UNKNOWN_OPTION, {"--nope", "@text", "@scene.txt", "@folder"}, 2},
    {"qbxscenes/qbxscenes", UNKNOWN_OPTION, {"--bogus"}, 2, {}, "unknown option '--bogus'"},
    // The bytes of a damaged description are shown, not sent to the terminal.
    {"qbxscenes/qbxscenes", HOSTILE, {"@garbage.txt", "@folder"}, 1, {}, "bad file name '\\x01\\x02\\xff\\x1b[31m'"},
    {"qbxscenes/qbxscenes", MISSING_FILE, {"@nosuch.txt", "@folder"}, 1},
    {"qbxscenes/qbxscenes", MISSING_FILE, {"--tables", "@nosuch.txt", "@text", "@folder"}, 1},
    {"qbxscenes/qbxscenes", WRONG_KIND, {"@raw", "@folder"}, 1},
    {"qbxscenes/qbxscenes", FOLDER, {"@folder", "@folder"}, 1},
    // A folder where the second scene goes: no scene is written.
    {"qbxscenes/qbxscenes", FOLDER, {"@twoballs.txt", "@ballfolder"}, 1, {}, "b.bdae is a folder"},
    {"qbxscenes/qbxscenes", MISSING_FOLDER, {"@text", "@nodir"}, 1},
    {"qbxscenes/qbxscenes", OUTPUT_IS_INPUT, {"@ball.bdae", "."}, 1},
    {"qbxscenes/qbxscenes", COUNT, {"@text"}, 2, {}, "1 argument, where the usage takes 2 after the options"},

    {"qbxsounds/qbxsounds", UNKNOWN_OPTION, {"--nope", "x", "res-array", "@sounds.txt", "@out"}, 2},
    {"qbxsounds/qbxsounds", UNKNOWN_OPTION, {"frob", "@sounds.txt", "@out"}, 2},
    {"qbxsounds/qbxsounds", UNKNOWN_OPTION, {"--bogus"}, 2, {}, "unknown option '--bogus'"},
    // A program that makes nothing: no empty file is renamed into place.
    {"qbxsounds/qbxsounds", WRONG_KIND, {"--sox", "/bin/true", "make", "@tone.txt", "sfx_a.wav", "."}, 1, {},
     "made no readable sound: its output is empty"},
    {"qbxsounds/qbxsounds", WRONG_KIND, {"--sox", "/bin/true", "make", "@tone.txt", "mem_a.wav", "."}, 1, {},
     "made no readable sound"},
    {"qbxsounds/qbxsounds", WRONG_KIND, {"--sox", "/bin/true", "make", "@tone.txt", "sfx_b.swav", "."}, 1, {},
     "made no readable sound"},
    {"qbxsounds/qbxsounds", MISSING_FILE, {"res-array", "@nosuch.txt", "@out"}, 1},
    {"qbxsounds/qbxsounds", WRONG_KIND, {"res-array", "@raw", "@out"}, 1},
    {"qbxsounds/qbxsounds", FOLDER, {"res-array", "@folder", "@out"}, 1},
    {"qbxsounds/qbxsounds", MISSING_FOLDER, {"res-array", "@sounds.txt", "@nodir/Res.array"}, 1},
    {"qbxsounds/qbxsounds", MISSING_FOLDER, {"make", "@sounds.txt", "x.wav", "@nodir"}, 1},
    {"qbxsounds/qbxsounds", OUTPUT_IS_INPUT, {"res-array", "@sounds.txt", "@sounds.txt"}, 1, {}, "which the run reads"},
    {"qbxsounds/qbxsounds", EMPTY_FILE, {"res-array", "@empty", "@out"}, 1},
    {"qbxsounds/qbxsounds", HOSTILE, {"res-array", "@escsounds.txt", "@out"}, 1, {}, "bad id '\\x1b]0;title\\x07'"},
    {"qbxsounds/qbxsounds", HOSTILE, {"make", "@escnames.txt", "sfx_a.wav", "."}, 1, {}, "'sfx_\\x1b]0;title\\x07.wav'"},
    {"qbxsounds/qbxsounds", COUNT, {"make", "@sounds.txt"}, 2, {}, "1 argument, where the usage takes 3 after make"},

    {"datacheck/datacheck", UNKNOWN_OPTION, {"@folder", "--nope"}, 2},
    {"datacheck/datacheck", UNKNOWN_OPTION, {"--nope", "@folder"}, 2},
    {"datacheck/datacheck", MISSING_FILE, {"@folder", "--open", "@nosuch.txt"}, 1},
    {"datacheck/datacheck", MISSING_FOLDER, {"@nodir"}, 1},
    {"datacheck/datacheck", WRONG_KIND, {"@folder", "--open", "@raw"}, 1},
    {"datacheck/datacheck", FOLDER, {"@folder", "--open", "@folder"}, 1},
    {"datacheck/datacheck", FULL_STDOUT, {"@folder"}, 1},
    {"datacheck/datacheck", COUNT, {"@folder", "b"}, 2, {}, "2 arguments, where the usage takes 1 or 3"},
    {"datacheck/datacheck", HOSTILE, {"@folder", "--open", "@escape.txt"}, 1, {}, "\"\\x1b]0;title\\x07\" is no name"},
    // A file of the list that is a folder is a fault of its own, not an abort.
    {"datacheck/datacheck", FOLDER, {"@folders"}, 1, {}, "ball.bdae: is a folder, not a file"},

    {"btexwrite/btexwrite", UNKNOWN_OPTION, {"--nope"}, 2, {}, "unknown option '--nope'"},
    {"btexwrite/btexwrite", MISSING_FOLDER, {"@nodir"}, 1},
    {"btexwrite/btexwrite", COUNT, {"@folder", "b"}, 2, {}, "2 arguments, where the usage takes 1: FOLDER"},

    {"sound_demo/sound_demo", WORD, {"@folder", "abc"}, 2},
    {"sound_demo/sound_demo", TRAILING, {"@folder", "5x"}, 2},
    {"sound_demo/sound_demo", NEGATIVE, {"@folder", "-1"}, 2},
    {"sound_demo/sound_demo", RANGE, {"@folder", "86401"}, 2},
    {"sound_demo/sound_demo", UNKNOWN_OPTION, {"--nope"}, 2, {}, "unknown option '--nope'"},
    {"sound_demo/sound_demo", MISSING_FOLDER, {"@nodir", "1"}, 1},
    {"sound_demo/sound_demo", WRONG_KIND, {"@text", "1"}, 1},
    {"sound_demo/sound_demo", EMPTY_FILE, {"@folder", "1"}, 1},
    {"sound_demo/sound_demo", FOLDER, {"@listfolder", "1"}, 1, {}, "Res.array: it is a folder"},
    {"sound_demo/sound_demo", FULL_STDOUT, {"@onesound", "1"}, 1, {"SDL_AUDIODRIVER=dummy"}, "No space left on device"},
    {"sound_demo/sound_demo", EMPTY_FILE, {"@emptylist", "1"}, 1, {}, "lists nothing: it is empty or damaged"},
    {"sound_demo/sound_demo", TRUNCATED, {"@damagedlist", "1"}, 1, {}, "lists nothing: it is empty or damaged"},
    {"sound_demo/sound_demo", WRONG_KIND, {"@nosound", "1"}, 1, {}, "lists no sound"},
    // Every sound it lists missing: nothing would play, and the crowd would pass for quiet.
    {"sound_demo/sound_demo", MISSING_FILE, {"@nosoundfile", "1"}, 1, {"SDL_AUDIODRIVER=dummy"},
     "none of the 1 sounds"},
    {"sound_demo/sound_demo", COUNT, {"@folder", "1", "2"}, 2, {}, "3 arguments, where the usage takes 1 or 2: FOLDER"},

    {"qbxdrive/qbxdrive", WORD, {}, 2, {"QBXDRIVE_FRAMES=abc"}},
    {"qbxdrive/qbxdrive", TRAILING, {}, 2, {"QBXDRIVE_PLAYS=3x"}},
    {"qbxdrive/qbxdrive", NEGATIVE, {}, 2, {"QBXDRIVE_STEP=-5"}},
    {"qbxdrive/qbxdrive", RANGE, {}, 2, {"QBXDRIVE_ROUNDS=101"}},
    {"qbxdrive/qbxdrive", UNKNOWN_OPTION, {}, 2, {"QBXDRIVE_SCENARIO=nope"}},
    {"qbxdrive/qbxdrive", MISSING_FOLDER, {}, 2, {"QBXDRIVE_SHOTS=nodir"}},
    {"qbxdrive/qbxdrive", MISSING_FOLDER, {}, 2, {"QBXDRIVE_AUDIO=nodir/a.wav"}},
    {"qbxdrive/qbxdrive", FOLDER, {}, 2, {"QBXDRIVE_AUDIO=@folder"}},
    {"qbxdrive/qbxdrive", WRONG_KIND, {}, 2, {"QBXDRIVE_SAVE_DIR=@text"}},
    {"qbxdrive/qbxdrive", WRONG_KIND, {}, 2, {"QBXDRIVE_SAVE_DIR=@text/sub"}, "QBXDRIVE_SAVE_DIR cannot be made"},
    {"qbxdrive/qbxdrive", UNKNOWN_OPTION, {}, 2, {"QBXDRIVE_FRAME=10"}, "unknown setting QBXDRIVE_FRAME "},
    {"qbxdrive/qbxdrive", UNKNOWN_OPTION, {"--frob"}, 2},
    // Both are renamed into place at the end: the second would replace the first.
    {"qbxdrive/qbxdrive", SAME_OUTPUT, {}, 2, {"QBXDRIVE_AUDIO=a.wav", "QBXDRIVE_FINDINGS=./a.wav"}, "name one file"},
    {"qbxdrive/qbxdrive", SAME_OUTPUT, {}, 2, {"QBXDRIVE_AUDIO=a.wav", "QBXDRIVE_FINDINGS=@toa.wav"}, "name one file"},
    // Run outside its data folder: the game and the scripted game alike.
    {"qbxdrive/qbxdrive", NO_DATA, {}, 1, {}, "scripts/run"},
    {"../source/qbx", NO_DATA, {}, 1, {}, "scripts/run"},
};
// clang-format on

// Every refusal of an input says why, in the system's words or the loader's;
// an input is a plain file (or standard input, "-", where a tool takes it),
// and a pipe in its place is refused at once, never waited on; an option
// given twice is refused, whatever the program.
// clang-format off
const std::vector<Case> REASONS_PIPES_AND_REPEATS = {
    {"swfinfo/swfinfo", MISSING_FILE, {"@nosuch.swf"}, 1, {}, "cannot read nosuch.swf: No such file or directory"},
    {"swfinfo/swfinfo", MISSING_FILE, {"@loop"}, 1, {}, "cannot read loop: Too many levels of symbolic links"},
    {"swfinfo/swfinfo", FOLDER, {"@folder"}, 1, {}, "cannot read folder: it is a folder"},
    {"swfinfo/swfinfo", PIPE, {"@pipe"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"swfinfo/swfinfo", PIPE, {"--play", "1", "@pipe"}, 1, {}, "it is a pipe, not a file"},
    {"swfdump/swfdump", MISSING_FILE, {"@loop"}, 1, {}, "cannot read loop: Too many levels of symbolic links"},
    {"swfdump/swfdump", PIPE, {"@pipe"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"swfdump/swfdump", WRONG_KIND, {"@text"}, 1, {}, "text: is no movie: it has no SWF header"},
    {"swfrun/swfrun", MISSING_FILE, {"@loop"}, 1, {}, "cannot read loop: Too many levels of symbolic links"},
    {"swfrun/swfrun", PIPE, {"@pipe"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"swfrun/swfrun", PIPE, {"--png", "@out", "@pipe"}, 1, {}, "it is a pipe, not a file"},
    {"swfrun/swfrun", TWICE, {"--trace", "--trace", "@movie.swf"}, 2, {}, "--trace given twice"},
    {"kxswf_processor/kxswf_processor", MISSING_FILE, {"@nosuch.swf"}, 1, {}, "cannot read nosuch.swf: No such file or directory"},
    {"kxswf_processor/kxswf_processor", PIPE, {"@pipe"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"kxswf_processor/kxswf_processor", PIPE, {"--copy", "@pipe", "@out"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"kxswf_processor/kxswf_processor", TWICE, {"-w", "-w", "@movie.swf"}, 2, {}, "-w given twice"},
    {"meshinfo/meshinfo", PIPE, {"@pipe"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"meshinfo/meshinfo", MISSING_FILE, {"@loop"}, 1, {}, "cannot read loop: Too many levels of symbolic links"},
    // The loader's own reason: a face of corners past the vertices, and the game's scene files.
    {"meshinfo/meshinfo", WRONG_KIND, {"@corners.obj"}, 1, {}, "not loaded: OBJ file holds no face to draw: 1 face names"},
    {"meshinfo/meshinfo", WRONG_KIND, {"@empty.obj"}, 1, {}, "not loaded: OBJ file is empty"},
    {"meshinfo/meshinfo", WRONG_KIND, {"@scene.bdae"}, 1, {}, "not loaded: A scene file is loaded as a scene, not as a mesh"},
    {"meshinfo/meshinfo", WRONG_KIND, {"@box.xyz"}, 1, {}, "not loaded: No mesh loader takes a file of that name's extension"},
    {"savedump/savedump", PIPE, {"@pipe"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"savedump/savedump", FOLDER, {"@folder"}, 1, {}, "cannot read folder: it is a folder"},
    // Standard input where a tool takes "-" (here an empty one).
    {"savedump/savedump", EMPTY_FILE, {"-", "settings"}, 1, {}, "verdict: refused"},
    {"swavenc/swavenc", PIPE, {"@pipe", "@out"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"swavenc/swavenc", MISSING_FILE, {"@nosuch.raw", "@out"}, 1, {}, "cannot read nosuch.raw: No such file or directory"},
    {"swavenc/swavenc", FOLDER, {"@folder", "@out"}, 1, {}, "cannot read folder: it is a folder"},
    {"swavenc/swavenc", EMPTY_FILE, {"-", "@out"}, 1, {}, "holds fewer than two samples"},
    {"bdae/bdae", MISSING_FILE, {"write", "@nosuch.txt", "@out"}, 1, {}, "cannot read nosuch.txt: No such file or directory"},
    {"bdae/bdae", FOLDER, {"dump", "@folder"}, 1, {}, "cannot read folder: it is a folder"},
    {"bdae/bdae", PIPE, {"dump", "@pipe"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"bdae/bdae", TWICE, {"write", "--fault", "none", "--fault", "none", "@scene.txt", "@out"}, 2, {}, "--fault given twice"},
    {"bdae/bdae", TWICE, {"dump", "--in-place", "--in-place", "@cut1.bdae"}, 2, {}, "--in-place given twice"},
    {"swfmake/swfmake", MISSING_FILE, {"@nosuch.swfd", "@out"}, 1, {}, "cannot read nosuch.swfd: No such file or directory"},
    {"swfmake/swfmake", FOLDER, {"@folder", "@out"}, 1, {}, "cannot read folder: it is a folder"},
    {"swfmake/swfmake", PIPE, {"@pipe", "@out"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"fnt/fnt", MISSING_FILE, {"@nosuch.ttf", "12", "@out"}, 1, {}, "cannot read nosuch.ttf: No such file or directory"},
    {"fnt/fnt", WRONG_KIND, {"@text", "12", "@out"}, 1, {}, "cannot read face text: it is no font face FreeType reads"},
    {"fnt/fnt", PIPE, {"@pipe", "12", "@out"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"qbxdata/qbxdata", PIPE, {"@pipe", "@folder"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"qbxdata/qbxdata", PIPE, {"--portraits", "@roster", "@pipe"}, 1, {}, "it is a pipe, not a file"},
    {"qbxscenes/qbxscenes", PIPE, {"@pipe", "@folder"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"qbxsounds/qbxsounds", PIPE, {"res-array", "@pipe", "@out"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"qbxsounds/qbxsounds", TWICE, {"--sox", "sox", "--sox", "sox", "make", "@sounds.txt", "x.wav", "@folder"}, 2, {},
     "--sox given twice ('sox' and 'sox')"},
    {"datacheck/datacheck", PIPE, {"@folder", "--open", "@pipe"}, 1, {}, "cannot read pipe: it is a pipe, not a file"},
    {"sound_demo/sound_demo", PIPE, {"@pipefolder", "1"}, 1, {}, "Res.array: it is a pipe, not a file"},
    {"meshfix/meshfix", TWICE, {"dmf", "@out", "--variant", "1", "--variant", "2"}, 2, {}, "--variant given twice ('1' and '2')"},
    {"matchsim/matchsim", TWICE, {"--out", "@out", "--seed", "1", "--seed", "2"}, 2, {}, "--seed given twice ('1' and '2')"},
    {"matchsim/matchsim", TWICE, {"--out", "@out", "--scripted", "--scripted"}, 2, {}, "--scripted given twice"},
    {"qbxdrive/qbxdrive", TWICE, {"--test-state", "A", "--test-state", "B"}, 2, {}, "--test-state given twice ('A' and 'B')"},
};
// clang-format on

//! Every program of tools/, and whether its -h asks for help as --help
//! does (kxswf_processor's -h prints the processor's own usage text).
struct Program
{
    const char* tool;
    bool shortHelp;
};

const std::vector<Program> PROGRAMS = {
    {"bdae/bdae", true},
    {"btexwrite/btexwrite", true},
    {"datacheck/datacheck", true},
    {"fnt/fnt", true},
    {"kxswf_processor/kxswf_processor", false},
    {"matchfigures/matchfigures", true},
    {"matchsim/matchsim", true},
    {"meshfix/meshfix", true},
    {"meshinfo/meshinfo", true},
    {"qbxdata/qbxdata", true},
    {"qbxdrive/qbxdrive", true},
    {"qbxscenes/qbxscenes", true},
    {"qbxsounds/qbxsounds", true},
    {"savedump/savedump", true},
    {"sound_demo/sound_demo", true},
    {"swavenc/swavenc", true},
    {"swfdump/swfdump", true},
    {"swfinfo/swfinfo", true},
    {"swfmake/swfmake", true},
    {"swfrun/swfrun", true},
};

//! The wrong inputs and those made with the stock files (extra), then each
//! program's help: --help (and -h where it is help), and --help onto a full
//! disk.
std::vector<Case> allCases(const std::vector<Case>& extra)
{
    std::vector<Case> cases = WRONG_INPUTS;
    cases.insert(cases.end(), extra.begin(), extra.end());
    for (const Program& p : PROGRAMS) {
        cases.push_back({p.tool, HELP, {"--help"}, 0});
        if (p.shortHelp)
            cases.push_back({p.tool, HELP, {"-h"}, 0});
        cases.push_back({p.tool, FULL_STDOUT, {"--help"}, 1});
    }
    return cases;
}

using toolrun::read_file;

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

bool exists(const std::string& path)
{
    struct stat s;
    return lstat(path.c_str(), &s) == 0;
}

std::vector<std::string> listFolder(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

//! Where the link at path leads, as written in it; empty for no link.
std::string linkText(const std::string& path)
{
    char to[4096];
    const ssize_t n = readlink(path.c_str(), to, sizeof to - 1);
    return n > 0 ? std::string(to, static_cast<std::size_t>(n)) : std::string();
}

//! Copies the file, link, pipe or folder of files from into to; true for a
//! file.
bool copyEntry(const std::string& from, const std::string& to)
{
    struct stat s;
    if (lstat(from.c_str(), &s) != 0)
        return false;
    if (S_ISLNK(s.st_mode)) {
        EXPECT_EQ(symlink(linkText(from).c_str(), to.c_str()), 0) << to;
    } else if (S_ISFIFO(s.st_mode)) {
        EXPECT_EQ(mkfifo(to.c_str(), 0600), 0) << to;
    } else if (S_ISDIR(s.st_mode)) {
        mkdir(to.c_str(), 0755);
        for (const std::string& name : listFolder(from))
            copyEntry(from + "/" + name, to + "/" + name);
    } else {
        writeFile(to, read_file(from));
        return true;
    }
    return false;
}

//! A movie of one empty frame: header, a rectangle of no size, rate 12,
//! one frame, a show-frame and the end tag.
std::string smallMovie()
{
    std::string m = {'F', 'W', 'S', 6, 17, 0, 0, 0, 0, 0, 12, 1, 0, 0x40, 0, 0, 0};
    return m;
}

std::string repeated(const std::string& piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

//! A 16-bit mono PCM WAV file at 22050 Hz holding the bytes as samples.
std::string monoWav(const std::string& samples)
{
    const auto le = [](uint32_t v, int bytes) {
        std::string b;
        for (int i = 0; i < bytes; ++i)
            b += static_cast<char>((v >> (8 * i)) & 0xff);
        return b;
    };
    const std::string format = le(1, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2);
    const std::string body = "WAVEfmt " + le(16, 4) + format + "data" + le(samples.size(), 4) + samples;
    return "RIFF" + le(body.size(), 4) + body;
}

//! A binary STL whose count gives counted facets of which only held are there.
std::string binaryStl(uint32_t counted, uint32_t held)
{
    std::string s(80, 'x');
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>(counted >> (8 * i));
    s += std::string(50 * held, '\0');
    return s;
}

//! Every name under the folder, the names of its folders' files as
//! "folder/name", sorted.
std::vector<std::string> listTree(const std::string& folder, const std::string& prefix = "")
{
    std::vector<std::string> names;
    for (const std::string& name : listFolder(folder)) {
        names.push_back(prefix + name);
        struct stat s;
        if (lstat((folder + "/" + name).c_str(), &s) == 0 && S_ISDIR(s.st_mode)) {
            const std::vector<std::string> inner = listTree(folder + "/" + name, prefix + name + "/");
            names.insert(names.end(), inner.begin(), inner.end());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

//! Runs the tool in the folder with the extra environment, its standard
//! input empty, its standard output into a file or onto /dev/full.
toolrun::result runTool(const std::string& tool, const std::vector<std::string>& args,
                        const std::vector<std::string>& env, const std::string& folder, bool fullStdout)
{
    toolrun::options how;
    how.env = env;
    how.folder = folder;
    how.full_stdout = fullStdout;
    how.stdin_path = "/dev/null";
    return toolrun::run(tool.c_str(), args, folder, 120, how);
}

class ToolCommandLines : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/qbx-tool-lines-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_root = pattern;
        s_stock = s_root + "/stock";
        mkdir(s_stock.c_str(), 0755);
        writeFile(s_stock + "/empty", "");
        writeFile(s_stock + "/text", "this is no file of any kind a tool reads\n");
        writeFile(s_stock + "/raw", std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
        writeFile(s_stock + "/three", std::string("\x01\x02\x03", 3));
        // 8 GiB of samples, sparse: more than a stream's 32-bit count holds.
        writeFile(s_stock + "/huge.raw", "");
        ASSERT_EQ(truncate((s_stock + "/huge.raw").c_str(), 8LL << 30), 0);
        writeFile(s_stock + "/movie.swf", smallMovie());
        writeFile(s_stock + "/movie.swfd", "movie 10 10\nframe\n");
        // Movies whose header gives more than there is, one that ends before
        // its end, one whose header gives a length past 2 GB.
        std::string cut = smallMovie();
        cut[4] = 100;
        writeFile(s_stock + "/cut.swf", cut);
        std::string early = smallMovie();
        std::swap(early[13], early[15]);
        writeFile(s_stock + "/early.swf", early);
        std::string huge = smallMovie();
        huge.replace(4, 4, "\xf0\xff\xff\xff");
        writeFile(s_stock + "/huge.swf", huge);
        // A movie whose last tag gives 1000 bytes, 3 of which are there (its
        // header's length that of the file), and a movie header over
        // kilobytes of random bytes.
        std::string tagpast = smallMovie().substr(0, 15) + std::string("\x7f\x02\xe8\x03\0\0\x01\x02\x03", 9);
        tagpast[4] = static_cast<char>(tagpast.size());
        writeFile(s_stock + "/tagpast.swf", tagpast);
        std::string garbage = smallMovie().substr(0, 8);
        uint32_t seed = 106;
        for (int i = 0; i < 6000; ++i) {
            seed = seed * 1103515245u + 12345u;
            garbage += static_cast<char>(seed >> 16);
        }
        for (int i = 0; i < 4; ++i)
            garbage[4 + i] = static_cast<char>(garbage.size() >> (8 * i));
        writeFile(s_stock + "/garbage.swf", garbage);
        // Movies cut inside their header, and one whose header gives no length.
        writeFile(s_stock + "/three.swf", smallMovie().substr(0, 3));
        writeFile(s_stock + "/four.swf", smallMovie().substr(0, 4));
        std::string len0 = smallMovie();
        len0.replace(4, 4, std::string(4, '\0'));
        writeFile(s_stock + "/len0.swf", len0);
        // A description whose file name is bytes of no text (a colour change
        // of the terminal among them), a link that leads to itself.
        writeFile(s_stock + "/garbage.txt", "ball \x01\x02\xff\x1b[31m\n");
        writeFile(s_stock + "/escape.swfd", "movie 10 10\n\x1b]0;title\x07\n");
        writeFile(s_stock + "/escape.txt", "\x1b]0;title\x07\n");
        ASSERT_EQ(symlink("loop", (s_stock + "/loop").c_str()), 0);
        // Links to files not there yet.
        ASSERT_EQ(symlink("h.out", (s_stock + "/toh.out").c_str()), 0);
        ASSERT_EQ(symlink("a.wav", (s_stock + "/toa.wav").c_str()), 0);
        // Meshes whose loader says why it refuses them: a face past the
        // vertices, an empty OBJ file, a name no loader takes; a data folder
        // whose resource list is a pipe.
        writeFile(s_stock + "/corners.obj", "v 1 2 3\nf 1 2 3\n");
        writeFile(s_stock + "/empty.obj", "");
        writeFile(s_stock + "/box.xyz", "v 1 2 3\n");
        // Whole inputs of the tools that write files: a scene, a string
        // sheet and a sprite sheet described, a data folder's menu movie.
        writeFile(s_stock + "/oneball.txt", "palette scene_palette.png\nball b.bdae\n");
        writeFile(s_stock + "/strings.txt", "sheet menu english\n\"OK\"\n");
        writeFile(s_stock + "/sprite.txt", "module 0 0 0 10 10\nframe \"a\" 0 10 0 10\nfm 0 0 0\n");
        writeFile(s_stock + "/menu.swf", smallMovie());
        mkdir((s_stock + "/pipefolder").c_str(), 0755);
        ASSERT_EQ(mkfifo((s_stock + "/pipefolder/Res.array").c_str(), 0600), 0);
        // A description of comments alone; the start of a PNG file without its end.
        writeFile(s_stock + "/comments.txt", "# nothing here\n\n");
        writeFile(s_stock + "/half.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0"
                                                     "\x1f\x15\xc4\x89\0\0\0\x0dIDAT\x78\x9c\x63\x60\x60\x60",
                                                     47));
        // Outputs where a folder stands in place of a file the run writes.
        writeFile(s_stock + "/pathcolor.txt", "pathcolor 0xFF00FF00\n");
        mkdir((s_stock + "/resfolder").c_str(), 0755);
        mkdir((s_stock + "/resfolder/Res_pyarray.bin").c_str(), 0755);
        writeFile(s_stock + "/twoballs.txt", "palette scene_palette.png\nball a.bdae\nball b.bdae\n");
        mkdir((s_stock + "/ballfolder").c_str(), 0755);
        mkdir((s_stock + "/ballfolder/b.bdae").c_str(), 0755);
        // Sound lists whose second line's id, or file name, holds a title
        // change of the terminal.
        writeFile(s_stock + "/escsounds.txt", "1 sfx_a.wav tone 440 0.05\n\x1b]0;title\x07 sfx_c.wav tone 440 0.05\n");
        writeFile(s_stock + "/escnames.txt", "1 sfx_a.wav tone 440 0.05\n2 sfx_\x1b]0;title\x07.wav tone 440 0.05\n");
        // A data folder whose files are folders.
        mkdir((s_stock + "/folders").c_str(), 0755);
        for (const char* name : {"ball.bdae", "menu.swf", "Gameplay_pyarray.bin", "Res.array", "font_med.bsprite"})
            mkdir((s_stock + "/folders/" + name).c_str(), 0755);
        // A list of one sound of each kind of output: IMA ADPCM, PCM, a stream.
        writeFile(s_stock + "/tone.txt",
                  "1 sfx_a.wav tone 440 0.05\n2 mem_a.wav tone 440 0.05\n3 sfx_b.swav tone 440 0.05\n");
        // Resource lists that are empty, damaged (a count past the data) and
        // of no sound in the top folder.
        for (const char* f : {"emptylist", "damagedlist", "nosound"})
            mkdir((s_stock + "/" + f).c_str(), 0755);
        writeFile(s_stock + "/emptylist/Res.array", "");
        writeFile(s_stock + "/damagedlist/Res.array", std::string("\0\0\0\x09"
                                                                  "abc",
                                                                  7));
        writeFile(s_stock + "/nosound/Res.array", std::string("\0\0\0\x01\0\0\0\x09"
                                                              "sub/a.wav\0\0\0\x05"
                                                              "a_wav",
                                                              26));
        // A resource list that is a folder; one of a sound that is there.
        mkdir((s_stock + "/listfolder").c_str(), 0755);
        mkdir((s_stock + "/listfolder/Res.array").c_str(), 0755);
        mkdir((s_stock + "/onesound").c_str(), 0755);
        writeFile(s_stock + "/onesound/Res.array", std::string("\0\0\0\x01\0\0\0\x0c"
                                                               "sfx_kick.wav\0\0\0\x0c"
                                                               "sfx_kick_wav",
                                                               36));
        writeFile(s_stock + "/onesound/sfx_kick.wav", monoWav(std::string(2000, '\0')));
        // A list of one sound in the top folder, which is not there.
        mkdir((s_stock + "/nosoundfile").c_str(), 0755);
        writeFile(s_stock + "/nosoundfile/Res.array", std::string("\0\0\0\x01\0\0\0\x0c"
                                                                  "sfx_kick.wav\0\0\0\x0c"
                                                                  "sfx_kick_wav",
                                                                  36));
        // A scene description nested far too deep for a reader that recurses.
        writeFile(s_stock + "/deep.txt", repeated("{ a ", 50000) + "{}" + repeated("}", 50000));
        // Descriptions named as one of the files they make.
        writeFile(s_stock + "/Menu_pyarray.bin", "pathcolor 0xFF00FF00\n");
        writeFile(s_stock + "/menu.english", "sheet menu english\n\"OK\"\n");
        writeFile(s_stock + "/ball.bdae", "palette scene_palette.png\nball ball.bdae\n");
        // Meshes cut short, and a text named as one.
        writeFile(s_stock + "/six.stl", "hello\n");
        writeFile(s_stock + "/half.stl", binaryStl(4, 2));
        writeFile(s_stock + "/face.ttf", read_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        writeFile(s_stock + "/scene.txt", read_file(std::string(QBX_TEST_DATA_DIR) + "/bdae/small_scene.dump"));
        writeFile(s_stock + "/sounds.txt", read_file(std::string(QBX_SOURCE_DIR) + "/data/sounds/sounds.txt"));
        for (const std::vector<std::string>& args :
             std::vector<std::vector<std::string>>{{"oct", "box.oct"},
                                                   {"csm", "box.csm"},
                                                   {"csm", "cut.csm", "--truncate", "12"},
                                                   {"dmf", "cut.dmf", "--truncate", "10"}}) {
            const toolrun::result made = runTool(TOOLS + "meshfix/meshfix", args, {}, s_stock, false);
            ASSERT_EQ(made.status, 0) << made.err;
        }
        // A scene file cut by its last byte and by six: both inside its last
        // text, a reference whose pointer still lies within the file.
        const toolrun::result scene =
            runTool(TOOLS + "bdae/bdae", {"write", "scene.txt", "scene.bdae"}, {}, s_stock, false);
        ASSERT_EQ(scene.status, 0) << scene.err;
        const std::string whole = read_file(s_stock + "/scene.bdae");
        ASSERT_EQ(whole.substr(whole.size() - 7), std::string("#other\0", 7));
        writeFile(s_stock + "/cut1.bdae", whole.substr(0, whole.size() - 1));
        writeFile(s_stock + "/cut6.bdae", whole.substr(0, whole.size() - 6));
        // A movie whose two frames each count to 2000 in a script: a million
        // frames of it take minutes in any build, so a run of it is still
        // going when the signal comes.
        const std::string count = "actions\npush 0\nstoreregister 1\npop\nmark top\npush r:1\nincrement\n"
                                  "storeregister 1\npush 2000\nless2\nif top\nend\nframe\n";
        writeFile(s_stock + "/busy.swfd", "movie 10 10\n" + count + count);
        writeFile(s_stock + "/big.swfd", "movie 5000 5000\nframe\n");
        writeFile(s_stock + "/twoplaces.swfd", "rect 1 10 10 FF0000FF\nplace 1 1\nplace 1 1\nframe\n");
        writeFile(s_stock + "/doubling.swfd", "movie 100 100\nactions\npush \"s\"\npush \"x\"\nsetvariable\nmark top\n"
                                              "push \"s\"\npush \"s\"\ngetvariable\npush \"s\"\ngetvariable\nadd2\n"
                                              "setvariable\njump top\nend\nframe\n");
        const toolrun::result doubling =
            runTool(TOOLS + "swfmake/swfmake", {"doubling.swfd", "doubling.swf"}, {}, s_stock, false);
        ASSERT_EQ(doubling.status, 0) << doubling.err;
        // Sprite k places sprite k - 1 twice: 2^20 clips from 21 sprites.
        std::string tree = "movie 100 100\nsprite 1\nframe\nend\n";
        for (int k = 2; k <= 21; ++k)
            tree += "sprite " + std::to_string(k) + "\nplace " + std::to_string(k - 1) + " 1\nplace " +
                    std::to_string(k - 1) + " 2\nframe\nend\n";
        writeFile(s_stock + "/tree.swfd", tree + "place 21 1\nframe\n");
        // i = 0; while (true) _root.createEmptyMovieClip("c" + i, i++).
        writeFile(s_stock + "/cliploop.swfd",
                  "movie 100 100\nactions\npush \"i\"\npush 0\nsetvariable\nmark top\npush \"i\"\n"
                  "getvariable\npush \"c\"\npush \"i\"\ngetvariable\nadd2\npush 2\npush \"_root\"\n"
                  "getvariable\npush \"createEmptyMovieClip\"\ncallmethod\npop\npush \"i\"\npush \"i\"\n"
                  "getvariable\nincrement\nsetvariable\njump top\nend\nframe\n");
        for (const char* movie : {"tree", "cliploop"}) {
            const std::string name(movie);
            const toolrun::result made =
                runTool(TOOLS + "swfmake/swfmake", {name + ".swfd", name + ".swf"}, {}, s_stock, false);
            ASSERT_EQ(made.status, 0) << made.err;
        }
        const toolrun::result big = runTool(TOOLS + "swfmake/swfmake", {"big.swfd", "big.swf"}, {}, s_stock, false);
        ASSERT_EQ(big.status, 0) << big.err;
        const toolrun::result made = runTool(TOOLS + "swfmake/swfmake", {"busy.swfd", "busy.swf"}, {}, s_stock, false);
        ASSERT_EQ(made.status, 0) << made.err;
        // The game's tables, with their rosters.
        mkdir((s_stock + "/roster").c_str(), 0755);
        const toolrun::result tables =
            runTool(TOOLS + "qbxdata/qbxdata", {std::string(QBX_SOURCE_DIR) + "/data/tables/tables.txt", "roster"}, {},
                    s_stock, false);
        ASSERT_EQ(tables.status, 0) << tables.err;
    }
    static void TearDownTestSuite()
    {
        if (!s_root.empty())
            std::system(("rm -rf '" + s_root + "'").c_str());
    }

    static std::string s_root;
    static std::string s_stock;
};

std::string ToolCommandLines::s_root;
std::string ToolCommandLines::s_stock;

//! Runs the cases, four at a time, each in a folder of its own, and checks
//! each outcome.
void runCases(const std::string& root, const std::string& stock, const std::string& prefix,
              const std::vector<Case>& cases)
{
    struct Outcome
    {
        toolrun::result run;
        std::string folder;
        std::vector<std::string> args, env;
        std::string input; //!< the first stock file named, and its bytes before the run
        std::string inputBefore;
        std::vector<std::string> before; //!< the folder's names before the run
        bool noDevice = false;           //!< "@full" could not be made (no right to make devices)
    };
    std::vector<Outcome> outcomes(cases.size());
    std::atomic<std::size_t> next(0);
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < cases.size(); i = next++) {
                const Case& c = cases[i];
                Outcome& o = outcomes[i];
                o.folder = root + "/" + prefix + std::to_string(i);
                mkdir(o.folder.c_str(), 0755);
                // "@name" becomes the name, its file or folder made in the run's folder.
                const auto place = [&](const std::string& a) {
                    if (a.empty() || a[0] != '@')
                        return a;
                    const std::string name = a.substr(1);
                    const std::string first = name.substr(0, name.find('/'));
                    if (name == "folder") {
                        mkdir((o.folder + "/folder").c_str(), 0755);
                    } else if (name == "pipe") {
                        EXPECT_EQ(mkfifo((o.folder + "/pipe").c_str(), 0600), 0);
                    } else if (name == "full") {
                        o.noDevice = mknod((o.folder + "/full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0;
                    } else if (!first.empty() && exists(stock + "/" + first) && !exists(o.folder + "/" + first) &&
                               copyEntry(stock + "/" + first, o.folder + "/" + first) && o.input.empty()) {
                        o.input = first;
                    }
                    return name;
                };
                for (const std::string& a : c.args)
                    o.args.push_back(place(a));
                for (const std::string& e : c.env) {
                    const std::size_t equals = e.find('=');
                    o.env.push_back(e.substr(0, equals + 1) + place(e.substr(equals + 1)));
                }
                if (c.kind == OUTPUT_IS_INPUT)
                    o.inputBefore = read_file(o.folder + "/" + o.input);
                o.before = listTree(o.folder);
                if (!o.noDevice)
                    o.run = runTool(TOOLS + c.tool, o.args, o.env, o.folder, c.kind == FULL_STDOUT);
            }
        });
    }
    for (std::thread& t : workers)
        t.join();

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Outcome& o = outcomes[i];
        std::string line = c.tool;
        for (const std::string& a : o.args)
            line += " " + a;
        for (const std::string& e : o.env)
            line = e + " " + line;
        if (o.noDevice) {
            std::printf("not run (no right to make a device node here): %s\n", line.c_str());
            continue;
        }
        SCOPED_TRACE(line + "   (" + kindName(c.kind) + ")");
        // Each case is told, a run that hung among them.
        EXPECT_FALSE(o.run.timed_out) << "hung";
        if (o.run.timed_out)
            continue;
        EXPECT_EQ(o.run.signal, 0) << "killed by signal " << o.run.signal << "\n" << o.run.err.substr(0, 2000);
        EXPECT_EQ(o.run.status, c.status) << "stdout:\n"
                                          << o.run.out.substr(0, 1000) << "stderr:\n"
                                          << o.run.err.substr(0, 2000);
        if (c.status != 0) {
            EXPECT_FALSE(o.run.err.empty() && o.run.out.empty()) << "no message";
        }
        if (!c.says.empty()) {
            EXPECT_NE((o.run.out + o.run.err).find(c.says), std::string::npos)
                << "does not say \"" << c.says << "\":\n"
                << o.run.out.substr(0, 1000) << o.run.err.substr(0, 2000);
        }
        for (const char* crash : {"terminate called", "Traceback", "Sanitizer", "runtime error:", "Aborted"})
            EXPECT_EQ(o.run.err.find(crash), std::string::npos) << o.run.err.substr(0, 2000);
        EXPECT_EQ(o.run.out.find('\x1b'), std::string::npos) << "terminal escape codes on standard output";
        if (c.kind == HOSTILE) {
            EXPECT_EQ(o.run.err.find('\x1b'), std::string::npos) << "an input's escape codes on standard error";
        }
        // Nothing half-written: no temporary file left, no file added or
        // removed where the run failed, and an input named as an output
        // still whole.
        for (const std::string& name : listFolder(o.folder))
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " left behind";
        if (c.status != 0) {
            EXPECT_EQ(listTree(o.folder), o.before) << "the failed run changed its folder";
        }
        if (c.kind == OUTPUT_IS_INPUT) {
            const std::string now = read_file(o.folder + "/" + o.input);
            if (c.status != 0) {
                EXPECT_EQ(now, o.inputBefore) << "the input changed";
            } else {
                EXPECT_EQ(now.substr(0, 3), o.inputBefore.substr(0, 3)) << "the input lost its content";
            }
        }
        if (c.kind == FULL_DEVICE) {
            struct stat s;
            EXPECT_TRUE(stat((o.folder + "/" + o.args.back()).c_str(), &s) == 0 && S_ISCHR(s.st_mode))
                << "the device was replaced";
        }
        if (c.kind == HELP) {
            EXPECT_EQ(o.run.err, "");
            // The usage text a wrong command line ends with, a blank line,
            // then the reference, each line within 78 columns.
            const std::string& out = o.run.out;
            const std::size_t blank = out.find("\n\n");
            const std::string usage = out.substr(0, blank == std::string::npos ? 0 : blank + 1);
            EXPECT_EQ(usage.rfind("usage: ", 0), 0u) << out;
            EXPECT_GT(out.size(), usage.size() + 1) << "no reference:\n" << out;
            const std::string* wrong = nullptr;
            for (std::size_t j = 0; j < cases.size() && !wrong; ++j)
                if (cases[j].status == 2 && std::strcmp(cases[j].tool, c.tool) == 0)
                    wrong = &outcomes[j].run.err;
            ASSERT_NE(wrong, nullptr) << "no wrong command line of the tool in the table";
            EXPECT_TRUE(!usage.empty() && wrong->size() >= usage.size() &&
                        wrong->compare(wrong->size() - usage.size(), usage.size(), usage) == 0)
                << "help's usage text:\n"
                << usage << "a wrong command line's:\n"
                << *wrong;
            std::size_t start = 0;
            for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
                EXPECT_LE(end - start, 78u) << out.substr(start, end - start);
        }
    }
}

TEST_F(ToolCommandLines, RefuseWhatTheyCannotDoLeaveNoHalfWrittenFileAndAnswerHelp)
{
    // The cut of a whole file at its very end, which cuts nothing.
    runCases(s_root, s_stock, "case",
             allCases({{"meshfix/meshfix",
                        RANGE,
                        {"csm", "@out", "--truncate", std::to_string(read_file(s_stock + "/box.csm").size())},
                        2,
                        {},
                        "cuts nothing"}}));
}

TEST_F(ToolCommandLines, RefuseAnInputWithItsReasonAPipeAtOnceAndAnOptionGivenTwice)
{
    runCases(s_root, s_stock, "reason", REASONS_PIPES_AND_REPEATS);
}

// Every output of every program against what its run reads: its inputs, the
// files it is built to read and the program itself, each named through a
// link, a second name of the file (a hard link) or another spelling of its
// path. Each run must end with 1 (qbxdrive, which refuses its settings with
// 2, with 2) before it writes a byte: every file of its folder as it was,
// every link one still, no file added.
TEST_F(ToolCommandLines, NoOutputOfAnyProgramIsWhatTheRunReadsByAnyName)
{
    //! Where an output goes: the arguments and environment, OUT standing
    //! for the output's path where they name it; the stock files copied
    //! into the run's folder, the first of which is the input the targets
    //! name; the output's name in the folder (one the program may give
    //! itself); whether the program must run from the folder (qbxdrive
    //! reads the data folder beside itself).
    struct Form
    {
        const char* tool;
        std::vector<std::string> args, env, inputs;
        std::string output;
        bool fromFolder = false;
    };
    const std::vector<Form> forms = {
        {"bdae/bdae", {"write", "scene.txt", "OUT"}, {}, {"scene.txt"}, "out.bdae"},
        {"btexwrite/btexwrite", {"."}, {}, {}, "short.btex"},
        {"fnt/fnt", {"face.ttf", "12", "OUT"}, {}, {"face.ttf"}, "out.fnt"},
        {"kxswf_processor/kxswf_processor", {"--copy", "movie.swf", "OUT"}, {}, {"movie.swf"}, "out.swf"},
        {"kxswf_processor/kxswf_processor", {"--strip", "movie.swf", "OUT"}, {}, {"movie.swf"}, "out.swf"},
        {"kxswf_processor/kxswf_processor", {"-w", "movie.swf"}, {}, {"movie.swf"}, "movie.swf.gsc"},
        {"matchsim/matchsim", {"--out", "OUT", "--max-frames", "1"}, {}, {}, "plays.txt"},
        {"matchsim/matchsim", {"--out", "plays.txt", "--hashes", "OUT", "--max-frames", "1"}, {}, {}, "hashes.txt"},
        {"meshfix/meshfix", {"oct", "OUT"}, {}, {}, "box.oct"},
        {"meshfix/meshfix", {"--textures", "."}, {}, {}, "boxlm.tga"},
        {"qbxdata/qbxdata", {"pathcolor.txt", "."}, {}, {"pathcolor.txt"}, "Res_pyarray.bin"},
        {"qbxdata/qbxdata", {"--strings", "strings.txt", "."}, {}, {"strings.txt"}, "menu.english"},
        {"qbxdata/qbxdata", {"--sprite", "sprite.txt", "OUT"}, {}, {"sprite.txt"}, "sheet.bsprite"},
        {"qbxdrive/qbxdrive", {}, {"QBXDRIVE_AUDIO=OUT"}, {"menu.swf"}, "audio.wav", true},
        {"qbxdrive/qbxdrive", {}, {"QBXDRIVE_FINDINGS=OUT"}, {"menu.swf"}, "findings.txt", true},
        {"qbxscenes/qbxscenes", {"oneball.txt", "."}, {}, {"oneball.txt"}, "b.bdae"},
        {"qbxsounds/qbxsounds", {"res-array", "sounds.txt", "OUT"}, {}, {"sounds.txt"}, "Res.array"},
        {"qbxsounds/qbxsounds",
         {"--sox", "/bin/false", "make", "tone.txt", "sfx_a.wav", "."},
         {},
         {"tone.txt"},
         "sfx_a.wav"},
        {"swavenc/swavenc", {"raw", "OUT"}, {}, {"raw"}, "out.swav"},
        {"swfmake/swfmake", {"movie.swfd", "OUT"}, {}, {"movie.swfd"}, "out.swf"},
        {"swfrun/swfrun", {"--png", "OUT", "movie.swf"}, {}, {"movie.swf"}, "frame.png"},
    };
    // What a program is built to read, beside its command line.
    const std::vector<std::pair<std::string, std::string>> builtIn = {
        {"matchsim/matchsim", std::string(QBX_SOURCE_DIR) + "/data/tables/tables.txt"},
        {"matchsim/matchsim", std::string(QBX_SOURCE_DIR) + "/tests/data/match/clips.txt"},
    };
    // The programs that write nothing but their standard output.
    const std::vector<std::string> printOnly = {"datacheck/datacheck", "matchfigures/matchfigures", "meshinfo/meshinfo",
                                                "savedump/savedump",   "sound_demo/sound_demo",     "swfdump/swfdump",
                                                "swfinfo/swfinfo"};
    for (const Program& p : PROGRAMS) {
        const bool written =
            std::any_of(forms.begin(), forms.end(), [&](const Form& f) { return p.tool == std::string(f.tool); });
        const bool printed = std::find(printOnly.begin(), printOnly.end(), p.tool) != printOnly.end();
        EXPECT_TRUE(written != printed) << p.tool << ": name its outputs here, or none";
    }

    enum Target
    {
        INPUT_LINK,
        INPUT_SECOND_NAME,
        INPUT_SPELLED,
        PROGRAM,
        PROGRAM_LINK,
        BUILT_IN
    };
    struct Run
    {
        const Form* form = nullptr;
        Target target = INPUT_LINK;
        std::string builtIn;
        std::string folder, line;
        std::vector<std::string> before;
        std::vector<std::pair<std::string, std::string>> files; //!< each file's name and bytes before
        std::vector<std::pair<std::string, std::string>> links; //!< each link's name and where it leads
        toolrun::result result;
    };
    std::vector<Run> runs;
    for (const Form& f : forms) {
        const bool named = std::any_of(f.args.begin(), f.args.end(), [](const std::string& a) { return a == "OUT"; }) ||
                           std::any_of(f.env.begin(), f.env.end(), [](const std::string& e) {
                               return e.size() > 4 && e.compare(e.size() - 4, 4, "=OUT") == 0;
                           });
        for (const Target t : {INPUT_LINK, INPUT_SECOND_NAME, INPUT_SPELLED, PROGRAM, PROGRAM_LINK}) {
            if ((t <= INPUT_SPELLED && f.inputs.empty()) || (t == INPUT_SPELLED && !named))
                continue;
            runs.emplace_back();
            runs.back().form = &f;
            runs.back().target = t;
        }
        for (const auto& b : builtIn)
            if (b.first == f.tool) {
                runs.emplace_back();
                runs.back().form = &f;
                runs.back().target = BUILT_IN;
                runs.back().builtIn = b.second;
            }
    }
    // The files of the source tree as they are before any run: a run that
    // wrote over one of them is put right with these.
    std::map<std::string, std::string> pristine;
    for (const auto& b : builtIn)
        pristine[b.second] = read_file(b.second);
    // A second name of a program of the build, or a copy where none can be
    // made (another file system); either way the build's own stays as it is.
    const auto placeProgram = [](const std::string& tool, const std::string& at) {
        if (link((TOOLS + tool).c_str(), at.c_str()) != 0) {
            writeFile(at, read_file(TOOLS + tool));
            chmod(at.c_str(), 0755);
        }
    };
    std::atomic<std::size_t> next(0);
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < runs.size(); i = next++) {
                Run& r = runs[i];
                const Form& f = *r.form;
                r.folder = s_root + "/walk" + std::to_string(i);
                mkdir(r.folder.c_str(), 0755);
                mkdir((r.folder + "/sub").c_str(), 0755);
                for (const std::string& input : f.inputs)
                    copyEntry(s_stock + "/" + input, r.folder + "/" + input);
                const std::string out = r.folder + "/" + f.output;
                std::string program = TOOLS + f.tool, outPath = f.output;
                const std::string name = std::string(f.tool).substr(std::string(f.tool).find('/') + 1);
                if (f.fromFolder && r.target != PROGRAM) {
                    program = r.folder + "/" + name;
                    placeProgram(f.tool, program);
                }
                switch (r.target) {
                case INPUT_LINK:
                    symlink(f.inputs[0].c_str(), out.c_str());
                    break;
                case INPUT_SECOND_NAME:
                    link((r.folder + "/" + f.inputs[0]).c_str(), out.c_str());
                    break;
                case INPUT_SPELLED:
                    outPath = "sub/../" + f.inputs[0];
                    break;
                case PROGRAM:
                    program = out;
                    placeProgram(f.tool, program);
                    break;
                case PROGRAM_LINK:
                    program = r.folder + "/" + name + "-copy";
                    placeProgram(f.tool, program);
                    symlink((name + "-copy").c_str(), out.c_str());
                    break;
                case BUILT_IN:
                    symlink(r.builtIn.c_str(), out.c_str());
                    break;
                }
                std::vector<std::string> args = f.args, env = f.env;
                for (std::string& a : args)
                    if (a == "OUT")
                        a = outPath;
                for (std::string& e : env)
                    if (e.size() > 4 && e.compare(e.size() - 4, 4, "=OUT") == 0)
                        e = e.substr(0, e.size() - 3) + outPath;
                r.line = program.substr(program.rfind('/') + 1);
                for (const std::string& a : args)
                    r.line += " " + a;
                for (const std::string& e : env)
                    r.line = e + " " + r.line;
                r.before = listTree(r.folder);
                for (const std::string& entry : r.before) {
                    struct stat s;
                    if (lstat((r.folder + "/" + entry).c_str(), &s) != 0)
                        continue;
                    if (S_ISREG(s.st_mode))
                        r.files.emplace_back(entry, read_file(r.folder + "/" + entry));
                    if (S_ISLNK(s.st_mode))
                        r.links.emplace_back(entry, linkText(r.folder + "/" + entry));
                }
                r.result = runTool(program, args, env, r.folder, false);
            }
        });
    }
    for (std::thread& t : workers)
        t.join();
    for (const auto& p : pristine)
        if (read_file(p.first) != p.second) {
            ADD_FAILURE() << p.first << " was written over (put back as it was)";
            writeFile(p.first, p.second);
        }
    const char* const targetName[] = {"an input through a link",           "a second name of an input",
                                      "an input's path spelled otherwise", "the program itself",
                                      "the program through a link",        "a file it is built to read"};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.line + "   (the output is " + targetName[r.target] + ", in " + r.folder + ")");
        EXPECT_FALSE(r.result.timed_out) << "hung";
        if (r.result.timed_out)
            continue;
        const int refused = std::string(r.form->tool) == "qbxdrive/qbxdrive" ? 2 : 1;
        EXPECT_EQ(r.result.status, refused) << r.result.out.substr(0, 1000) << r.result.err.substr(0, 2000);
        EXPECT_NE(r.result.err.find("which the run reads"), std::string::npos) << r.result.err.substr(0, 2000);
        EXPECT_EQ(listTree(r.folder), r.before) << "a file left, lost or replaced by another kind";
        for (const auto& file : r.files)
            EXPECT_TRUE(read_file(r.folder + "/" + file.first) == file.second) << file.first << " changed";
        for (const auto& l : r.links)
            EXPECT_EQ(linkText(r.folder + "/" + l.first), l.second) << l.first << " is no longer the link";
    }
}

TEST_F(ToolCommandLines, AnOutputThroughALinkReplacesTheFileItNames)
{
    // Each tool writes its output once into "plain", once into "linked",
    // where the output's name is a link to "real" beside the folder; "DIR"
    // in the arguments is the folder.
    struct LinkCase
    {
        const char* tool;
        std::vector<std::string> args;
        const char* output;
    };
    const LinkCase cases[] = {
        {"swavenc/swavenc", {"raw", "DIR/out.swav"}, "out.swav"},
        {"qbxsounds/qbxsounds", {"make", "list.txt", "sfx_a.wav", "DIR"}, "sfx_a.wav"},
    };
    int n = 0;
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.tool);
        const std::string folder = s_root + "/link" + std::to_string(n++);
        mkdir(folder.c_str(), 0755);
        mkdir((folder + "/plain").c_str(), 0755);
        mkdir((folder + "/linked").c_str(), 0755);
        writeFile(folder + "/raw", read_file(s_stock + "/raw"));
        writeFile(folder + "/list.txt", "1 sfx_a.wav tone 440 0.05\n");
        writeFile(folder + "/real", "old");
        ASSERT_EQ(symlink("../real", (folder + "/linked/" + c.output).c_str()), 0);
        for (const char* dir : {"plain", "linked"}) {
            std::vector<std::string> args = c.args;
            for (std::string& a : args)
                if (a.compare(0, 3, "DIR") == 0)
                    a = dir + a.substr(3);
            const toolrun::result r = runTool(TOOLS + c.tool, args, {}, folder, false);
            ASSERT_EQ(r.status, 0) << dir << "\n" << r.err;
        }
        struct stat s;
        ASSERT_EQ(lstat((folder + "/linked/" + c.output).c_str(), &s), 0);
        EXPECT_TRUE(S_ISLNK(s.st_mode)) << "the link was replaced by a file";
        // sox dithers its samples: the two files match in their header and size.
        const std::string real = read_file(folder + "/real"), plain = read_file(folder + "/plain/" + c.output);
        EXPECT_EQ(real.size(), plain.size());
        EXPECT_EQ(real.substr(0, 48), plain.substr(0, 48));
        EXPECT_EQ(listTree(folder),
                  (std::vector<std::string>{"linked", std::string("linked/") + c.output, "list.txt", "plain",
                                            std::string("plain/") + c.output, "raw", "real"}))
            << "a temporary file left";
    }
}

TEST_F(ToolCommandLines, NoRunReplacesAFileItReadsAndALinkItWritesThroughStaysALink)
{
    // Each case's folder holds the entries given: "->X" a link to X, "@NAME"
    // a stock file's bytes, "=TOOL" the program of tools/ linked in (the game
    // opens its files beside its own executable), else the text itself. A
    // tool named "./NAME" runs from the folder. After the run every file
    // holds what it held (but the one written), and every link is one still.
    struct Entry
    {
        std::string name, is;
    };
    struct FileCase
    {
        std::string tool;
        std::vector<std::string> args, env;
        std::vector<Entry> entries;
        int status;
        std::string says;
        std::string written = {}; //!< the file the run makes through a link
    };
    const std::string movie = "@movie.swf";
    const FileCase cases[] = {
        // A cache file that is the movie through a link, or is another movie of the run.
        {"kxswf_processor/kxswf_processor",
         {"-w", "b.swf"},
         {},
         {{"b.swf", movie}, {"b.swf.gsc", "->b.swf"}},
         1,
         "b.swf, which the run reads"},
        {"kxswf_processor/kxswf_processor",
         {"-w", "x.swf", "x.swf.gsc"},
         {},
         {{"x.swf", movie}, {"x.swf.gsc", movie}},
         1,
         "x.swf.gsc, which the run reads"},
        // An output named by a link to no file yet: the file is made where it leads.
        {"swavenc/swavenc",
         {"raw", "out.swav"},
         {},
         {{"raw", "@raw"}, {"out.swav", "->made.swav"}},
         0,
         "",
         "made.swav"},
        // A recording named as a file of a data folder of links, or as the program.
        {"./qbxdrive",
         {},
         {"QBXDRIVE_AUDIO=tutorial.swf"},
         {{"qbxdrive", "=qbxdrive/qbxdrive"}, {"data-tutorial.swf", movie}, {"tutorial.swf", "->data-tutorial.swf"}},
         2,
         "which the run reads"},
        {"./qbxdrive",
         {},
         {"QBXDRIVE_AUDIO=qbxdrive"},
         {{"qbxdrive", "=qbxdrive/qbxdrive"}},
         2,
         "the program itself, which the run reads"},
    };
    int n = 0;
    for (const FileCase& c : cases) {
        const std::string folder = s_root + "/keep" + std::to_string(n++);
        SCOPED_TRACE(c.tool + " in " + folder);
        mkdir(folder.c_str(), 0755);
        for (const Entry& e : c.entries) {
            const std::string path = folder + "/" + e.name;
            if (e.is.compare(0, 2, "->") == 0) {
                ASSERT_EQ(symlink(e.is.substr(2).c_str(), path.c_str()), 0) << path;
            } else if (e.is[0] == '=') {
                // A hard link where one can be made (the same file system), else a copy.
                if (link((TOOLS + e.is.substr(1)).c_str(), path.c_str()) != 0) {
                    writeFile(path, read_file(TOOLS + e.is.substr(1)));
                    chmod(path.c_str(), 0755);
                }
            } else {
                writeFile(path, e.is[0] == '@' ? read_file(s_stock + "/" + e.is.substr(1)) : e.is);
            }
        }
        const std::vector<std::string> before = listTree(folder);
        std::vector<std::pair<std::string, std::string>> files;
        for (const Entry& e : c.entries)
            if (e.is[0] != '=' && e.is.compare(0, 2, "->") != 0)
                files.emplace_back(e.name, read_file(folder + "/" + e.name));
        const std::string tool = c.tool.compare(0, 2, "./") == 0 ? folder + c.tool.substr(1) : TOOLS + c.tool;
        const toolrun::result r = runTool(tool, c.args, c.env, folder, false);
        ASSERT_FALSE(r.timed_out) << "hung";
        EXPECT_EQ(r.status, c.status) << r.out.substr(0, 1000) << r.err.substr(0, 2000);
        if (!c.says.empty()) {
            EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << "does not say \"" << c.says << "\":\n"
                                                                       << r.err.substr(0, 2000);
        }
        for (const Entry& e : c.entries)
            if (e.is.compare(0, 2, "->") == 0) {
                EXPECT_EQ(linkText(folder + "/" + e.name), e.is.substr(2)) << e.name << " is no longer the link";
            }
        for (const auto& f : files)
            EXPECT_TRUE(read_file(folder + "/" + f.first) == f.second) << f.first << " changed";
        std::vector<std::string> expected = before;
        if (!c.written.empty()) {
            EXPECT_EQ(read_file(folder + "/" + c.written).substr(0, 8), "QBX swav") << c.written << " not written";
            expected.push_back(c.written);
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(listTree(folder), expected) << "a file left or lost";
    }
}

TEST_F(ToolCommandLines, ARunStoppedByASignalLeavesNoTemporaryFileAndNoOutput)
{
    // Each run is stopped once its first temporary file is there (qbxsounds
    // once the stand-in for sox it runs has made its output and waits; swfrun
    // once its window is open too); it must end by the signal, as it would
    // without the tools' handler, and leave nothing in its folder but what
    // was there before. A second signal may come while the tool cleans up
    // (a second Ctrl-C, or timeout's signal to the tool and then to its
    // group): here while it waits for a sox that takes a second to end.
    struct StopCase
    {
        const char* tool;
        std::vector<std::string> args;
        int signal;
        const char* under_way; //!< a part of a name that is there once the run is under way
        int later_ms;          //!< and the time after that the signal waits
        bool display;          //!< draws through OpenGL: an X display is needed
        int again_ms = 0;      //!< the signal once more, this long after the first
        const char* input = "";
    };
    const StopCase cases[] = {
        {"matchsim/matchsim", {"--out", "plays", "--hashes", "hashes", "--quarter", "2"}, SIGTERM, ".tmp-", 0, false},
        {"matchsim/matchsim", {"--out", "plays", "--quarter", "2"}, SIGINT, ".tmp-", 0, false},
        {"swfrun/swfrun", {"--frames", "1000000", "--png", "frame.png", "busy.swf"}, SIGINT, ".tmp-", 2000, true},
        {"qbxsounds/qbxsounds",
         {"--sox", "./waiting-sox", "make", "list.txt", "mus_a.wav", "."},
         SIGTERM,
         "sox-started",
         0,
         false},
        {"qbxsounds/qbxsounds",
         {"--sox", "./slow-sox", "make", "list.txt", "mus_a.wav", "."},
         SIGTERM,
         "sox-started",
         0,
         false,
         300},
        {"swavenc/swavenc", {"-", "stream.swav"}, SIGTERM, ".tmp-", 200, false, 1, "/dev/zero"},
    };
    int n = 0;
    for (const StopCase& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + strsignal(c.signal));
        if (c.display && !std::getenv("DISPLAY")) {
            std::printf("not run (no X display): %s\n", c.tool);
            continue;
        }
        const std::string folder = s_root + "/stop" + std::to_string(n++);
        mkdir(folder.c_str(), 0755);
        writeFile(folder + "/movie.swf", smallMovie());
        writeFile(folder + "/busy.swf", read_file(s_stock + "/busy.swf"));
        writeFile(folder + "/list.txt", "1 mus_a.wav theme 2 440 550+660\n");
        // Makes its output (the word before "synth") at once, as sox does.
        writeFile(folder + "/waiting-sox", "#!/bin/sh\nprevious=\nfor a in \"$@\"; do\n"
                                           "  [ \"$a\" = synth ] && : > \"$previous\"\n  previous=$a\ndone\n"
                                           ": > sox-started\nexec sleep 100\n");
        chmod((folder + "/waiting-sox").c_str(), 0755);
        // The same, but it takes a second to end once it is stopped.
        writeFile(folder + "/slow-sox", "#!/bin/sh\nprevious=\nfor a in \"$@\"; do\n"
                                        "  [ \"$a\" = synth ] && : > \"$previous\"\n  previous=$a\ndone\n"
                                        "trap 'sleep 1; exit 1' TERM\n: > sox-started\nwhile :; do sleep 0.1; done\n");
        chmod((folder + "/slow-sox").c_str(), 0755);
        const std::vector<std::string> before = listTree(folder);
        toolrun::options how;
        how.folder = folder;
        how.stop_signal = c.signal;
        how.again_after_ms = c.again_ms;
        how.stdin_path = *c.input ? c.input : "/dev/null";
        std::chrono::steady_clock::time_point seen{};
        how.stop_when = [&] {
            const auto now = std::chrono::steady_clock::now();
            for (const std::string& name : listFolder(folder))
                if (seen == std::chrono::steady_clock::time_point{} && name.find(c.under_way) != std::string::npos)
                    seen = now;
            return seen != std::chrono::steady_clock::time_point{} &&
                   now - seen >= std::chrono::milliseconds(c.later_ms);
        };
        const toolrun::result r = toolrun::run((TOOLS + c.tool).c_str(), c.args, folder, 120, how);
        ASSERT_FALSE(r.timed_out) << "hung";
        EXPECT_TRUE(r.stopped) << "ended before it was stopped: " << r.status << "\n" << r.err.substr(0, 2000);
        EXPECT_EQ(r.signal, c.signal) << "status " << r.status << "\n" << r.err.substr(0, 2000);
        std::vector<std::string> after = listTree(folder);
        after.erase(std::remove(after.begin(), after.end(), "sox-started"), after.end());
        EXPECT_EQ(after, before) << "left behind in its folder";
    }
}

TEST_F(ToolCommandLines, AStopSignalAsTheProgramStartsReachesTheProgramToo)
{
    // The stand-in for sox stops the tool the moment it starts, then, unless
    // it is stopped with it, writes its output half a second later: a tool
    // that had not yet noted it as its child would remove its temporary
    // files and end, and leave it writing them again.
    const std::string folder = s_root + "/early-stop";
    mkdir(folder.c_str(), 0755);
    writeFile(folder + "/list.txt", "1 sfx_a.wav tone 440 0.05\n");
    writeFile(folder + "/stopping-sox", "#!/bin/sh\nprevious=\nfor a in \"$@\"; do\n"
                                        "  [ \"$a\" = synth ] && out=$previous\n  previous=$a\ndone\n"
                                        "kill -TERM $PPID\nsleep 0.5\n: > \"$out\"\necho $$ > survived\n");
    chmod((folder + "/stopping-sox").c_str(), 0755);
    const std::vector<std::string> before = listTree(folder);
    const toolrun::result r =
        runTool(TOOLS + "qbxsounds/qbxsounds", {"--sox", "./stopping-sox", "make", "list.txt", "sfx_a.wav", "."}, {},
                folder, false);
    ASSERT_FALSE(r.timed_out) << "hung";
    EXPECT_EQ(r.signal, SIGTERM) << "status " << r.status << "\n" << r.err.substr(0, 2000);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(listTree(folder), before) << "the program outlived the tool, or a file was left";
}

TEST_F(ToolCommandLines, DatacheckReadsEveryMovieAsTheGameDoes)
{
    // The menu movies of a folder that holds nothing else: every other file
    // is missing, and the two movies are faults of their own, one cut short,
    // one no movie at all.
    const std::string folder = s_root + "/movies";
    mkdir(folder.c_str(), 0755);
    writeFile(folder + "/menu.swf", read_file(s_stock + "/cut.swf"));
    writeFile(folder + "/roster.swf", "this is no movie\n");
    writeFile(folder + "/ig_menu.swf", smallMovie());
    const toolrun::result r = runTool(TOOLS + "datacheck/datacheck", {"."}, {}, folder, false);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("\nmenu.swf: the player's reader took 7 of the 92 body bytes"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nroster.swf: is no movie"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\nig_menu.swf:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\ntutorial.swf: missing"), std::string::npos) << r.out;
}

TEST(ToolHelp, EveryProgramOfToolsAnswersHelp)
{
    for (const std::string& name : listFolder(std::string(QBX_SOURCE_DIR) + "/tools")) {
        const std::string tool = name + "/" + name;
        if (access((TOOLS + tool).c_str(), X_OK) != 0)
            continue;
        bool listed = false;
        for (const Program& p : PROGRAMS)
            listed = listed || tool == p.tool;
        EXPECT_TRUE(listed) << tool << " is no program of the help cases";
    }
}
} // namespace
