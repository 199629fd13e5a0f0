#ifndef QBX_DATA_FILES_H_INCLUDED
#define QBX_DATA_FILES_H_INCLUDED

#include <cstddef>
#include <string>
#include <vector>

//! Every file name the game reads from its data folder, in one place: the
//! literal names, and the patterns with the values the game expands them with.
//! The data checker expands the whole list; the game forms its patterned names
//! through `format`.
namespace DataFiles
{
//! What a pattern's one placeholder runs over.
enum class Values
{
    None,      //!< a literal name
    Teams,     //!< `%s`: the short names of the 32 teams
    Languages, //!< `%s`: the languages of the string sheets
    Tips,      //!< `%02d`: the loading tips 0 to TIP_COUNT - 1
    Stadiums,  //!< `%s`: the names of the six stadiums
};

constexpr int TIP_COUNT = 32;

//! The kind of file, which decides the reader the checker loads it with.
enum class Kind
{
    Table,     //!< "*_pyarray.bin"
    Constants, //!< "*_pycst.bin"
    Strings,   //!< a string sheet
    Sprite,    //!< ".bsprite"
    Picture,   //!< ".png", ".tga"
    Scene,     //!< ".bdae"
    Sound,     //!< an entry of "Res.array"
    Movie,     //!< the intro movie
    ResourceList,
};

struct Entry
{
    const char* pattern;
    Values values;
    Kind kind;
    //! Where the game forms the name, for the checker's report.
    const char* site;
};

//! The whole list.
const Entry* entries(std::size_t& count);

//! Names the game writes into its folder (never read, so not checked).
extern const char* const WRITTEN[];

//! The endings of the sound names of "Res.array": a whole sound, a stream.
extern const char* const SOUND_SUFFIXES[];

//! The entry whose pattern is `pattern`, or null.
const Entry* find(const char* pattern);

//! The name of `pattern` for one value (an integer for `%d` patterns, a text
//! for `%s` patterns); empty when the pattern is not one of the list.
std::string format(const char* pattern, int value);
std::string format(const char* pattern, const char* value);

//! Every name of one entry.
std::vector<std::string> expand(const Entry& entry);
} // namespace DataFiles

#endif
