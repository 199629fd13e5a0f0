#ifndef QBX_SCENES_SCENE_SET_H_INCLUDED
#define QBX_SCENES_SCENE_SET_H_INCLUDED

// The game's scene files from a short line description: the skinned player
// models, the animation libraries, the stadiums, the ball, the helmet clash,
// the coin and the play-call cover flow. Each scene is laid out as a scene
// description and written through the bdae writer.

#include <map>
#include <string>
#include <vector>

namespace qbxscenes
{

//! One clip of an animation library: its length in ms and the travel of the
//! root dummy "Dummy01" along z over the clip, in cm (0: the dummy stays).
struct Clip
{
    int length = 1000;
    float travel = 0;
};

struct Player
{
    std::string file;
    bool fat = false;
    //! 0 the far model (fewest parts) to 2 the near one.
    int detail = 0;
};

struct Library
{
    std::string file;
    int index = 0;
    int clipCount = 1;
};

//! A scene of one of the fixed kinds.
struct Prop
{
    enum Kind
    {
        Stadium,
        Ball,
        Helmet,
        Coin,
        Coverflow
    };
    Kind kind;
    std::string file;
    //! Stadiums: 0 day, 1 evening, 2 night; cover flows: the layout 0 to 2
    //! (the menu picks one by its count of entries; all three hold one row).
    int variant = 0;
};

struct Description
{
    //! The four number quads (u, v of the first and the third corner), in
    //! the rows of the game's number table.
    float numbers[4][4] = {};
    bool haveNumbers = false;
    //! The picture every scene but the players draws from: a grid of 4 x 4
    //! coloured cells.
    std::string palette;
    //! The picture the player scenes name (the game replaces it by the kit).
    std::string kit;
    std::vector<Player> players;
    std::vector<Library> libraries;
    //! By animation id (library * 256 + clip).
    std::map<int, Clip> clips;
    std::vector<Prop> props;
};

//! Reads a scene description:
//!   palette FILE | kit FILE
//!   numbers U,V U,V U,V U,V          (four rows, the number table's)
//!   player FILE mid|fat DETAIL
//!   library FILE INDEX CLIPS
//!   clip ID LENGTH LOOP TRAVEL [EVENT]
//!   stadium FILE day|evening|night | ball FILE | helmet FILE | coin FILE
//!   coverflow FILE LAYOUT
//! '#' starts a comment. Other files' lines add to the same description: the
//! clip table of the headless match (lines "ID LENGTH LOOP TRAVEL EVENT") and
//! the "numbers" lines of the table description (other lines ignored).
//! False with "name:line: reason" on the first bad line.
bool readDescription(const std::string& text, const std::string& name, Description& out, std::string& error);
bool readClipTable(const std::string& text, const std::string& name, Description& out, std::string& error);
bool readNumberRows(const std::string& text, const std::string& name, Description& out, std::string& error);
//! Whole-description checks (numbers present, clip ids inside their library).
bool checkDescription(const Description& d, std::string& error);

//! The scene descriptions (bdae text) of the set, by file name.
std::map<std::string, std::string> sceneTexts(const Description& d);

//! Builds every scene; only when all of them build are they written into
//! folder, all or none (each under a temporary name, renamed once all are
//! written). A description that names no scene is refused.
bool writeScenes(const Description& d, const std::string& folder, std::string& error);

//! The clip of an animation id: listed, or the default one-second still clip.
Clip clipOf(const Description& d, int animId);

} // namespace qbxscenes

#endif
