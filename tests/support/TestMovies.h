#ifndef QBX_TESTS_TEST_MOVIES_H_INCLUDED
#define QBX_TESTS_TEST_MOVIES_H_INCLUDED

#include <fstream>
#include <iterator>
#include <string>

#include "../swf/geometry/shell_command.h"
#include "BuiltDataSet.h"

//! The data set's intro movie.
inline const std::string INTRO_MOVIE = DATA + "intro.m4v";

inline std::string introMovieBytes()
{
    std::ifstream in(INTRO_MOVIE, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool haveFfmpeg()
{
    return have_program("ffmpeg") && have_program("ffprobe");
}

//! Writes a movie of one colour made by ffmpeg's own encoder: frames frames
//! at rate a second, 64 x 48, MPEG-4 video in the given container.
inline bool makeMovie(const std::string& path, int frames, int rate, const std::string& container = "mp4")
{
    const std::string command = "ffmpeg -v error -y -f lavfi -i color=c=red:s=64x48:r=" + std::to_string(rate) +
                                " -frames:v " + std::to_string(frames) + " -c:v mpeg4 -f " + container + " '" + path +
                                "'";
    std::string out;
    return run_command(command, &out);
}

#endif
