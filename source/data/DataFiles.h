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
    Fonts,     //!< `%s`: the lower-cased font names the menu movies use
    Mirrored,  //!< `%s%s`: the teams whose logo the second helmet mirrors, and "_mirror"
    Plays,     //!< `%03d`: the play-book pictures 0 to PLAY_PICTURES - 1
    Backdrops, //!< `%s%s`: the six stadiums, each plain and "_reverse"
    Players,   //!< `%s_%s_%s`: team short name, last and first name of every
               //!< roster player (the rosters must be loaded), '-' and ' ' as
               //!< '_', lower case
};

constexpr int TIP_COUNT = 32;

//! The font names of the menu movies that have a TrueType file, as the
//! game's font rule lower-cases them ("Batang" and "Arial" are the bitmap
//! font "batang.fnt").
extern const char* const FONT_NAMES[];
constexpr int FONT_COUNT = 4;

constexpr int PLAY_PICTURES = 316;

//! The six stadiums' names, as their scene and backdrop files spell them.
constexpr int STADIUM_COUNT = 6;
extern const char* const STADIUM_NAMES[STADIUM_COUNT];

//! A player's name as his picture's file name spells it: '-' and ' ' become
//! '_' in place; returns the text (null stays null).
char* FixPlayerFileName(char* text);
//! The rows of the team table whose logo is drawn mirrored on the second
//! helmet of the pre-match presentation.
constexpr int MIRRORED_TEAMS[] = {2, 5, 11, 12, 15, 20, 21, 22, 24, 26};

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
    Font,      //!< ".ttf" (FreeType), ".fnt" (the player's bitmap font)
    Text,      //!< a text template: lines of at most 127 bytes, "%s" its only directive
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
//! Names only the animation bench's procedures read ("--test-state
//! GSAnimTest:NAME"): the data set does not carry them and the checker does
//! not look for them; without them a procedure logs the missing file.
extern const char* const DEVELOPMENT_ONLY[];

//! The endings of the sound names of "Res.array": a whole sound, a stream.
extern const char* const SOUND_SUFFIXES[];

//! What the game looks up inside a scene file: nodes by name (separated by
//! spaces) and the clips it plays by number (at least `clips`).
struct SceneContent
{
    const char* pattern;
    const char* nodes;
    int clips;
};

//! The content of the scene entry `pattern`, or null when it needs none.
const SceneContent* sceneContent(const char* pattern);

//! The entry whose pattern is `pattern`, or null.
const Entry* find(const char* pattern);

//! Whether the name (from the data folder) is one of the list's: a literal
//! name, or a pattern's where its %s stands for some text within one folder
//! and its %0Nd for N digits, whatever the values the list runs over.
bool listed(const char* name);

//! The name of `pattern` for one value (an integer for `%d` patterns, a text
//! for `%s` patterns); empty when the pattern is not one of the list.
std::string format(const char* pattern, int value);
std::string format(const char* pattern, const char* value);
//! The same for the two-text patterns (`%s%s`) and the three-text ones.
std::string format(const char* pattern, const char* first, const char* second);
std::string format(const char* pattern, const char* first, const char* second, const char* third);

//! Every name of one entry.
std::vector<std::string> expand(const Entry& entry);
} // namespace DataFiles

#endif
