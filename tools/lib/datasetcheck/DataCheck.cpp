#include "DataCheck.h"

#include "ASprite.h"
#include "ControlLabels.h"
#include "Arrays.h"
#include "AppPath.h"
#include "CMemoryReadFile.h"
#include "CResFile.h"
#include "CResFileManager.h"
#include "SCollada.h"
#include "MovieButtons.h"
#include "MovieCheck.h"
#include "kxswf_bitmapfont.h"
#include "Bdae.h"
#include "CinemaClip.h"
#include "CommandLine.h"
#include "vdrByteOrder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include "FileSystemSDL.h"
#include "CSoundDecoderADPCM.h"
#include "CSoundDecoderMSWAV.h"
#include "DataFiles.h"
#include "FileManager.h"
#include "IImage.h"
#include "IReadFile.h"
#include "PyDataArrays.h"
#include "PyDataConstants.h"
#include "SoundFlags.h"
#include "StringManager.h"
#include "TableCheck.h"
#include "TouchSizes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace datacheck
{
namespace
{
using DataFiles::Kind;

//! A file's bytes; false for none, and for a folder or a device (which the
//! stream opens, and whose size it gives as anything).
bool readAll(const std::string& path, std::vector<uint8_t>& bytes)
{
    struct stat s;
    if (stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode))
        return false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return size == 0 || static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

//! Why readAll took nothing of the path.
std::string notRead(const std::string& path)
{
    struct stat s;
    if (stat(path.c_str(), &s) != 0)
        return "missing";
    return S_ISDIR(s.st_mode) ? "is a folder, not a file" : S_ISREG(s.st_mode) ? "cannot be read" : "is no file";
}

// What the game draws of its sprite sheets and pictures, from the code that
// draws them. A sheet: the animations it asks for by number, as ranges
// ("188-190 207"), each of which must exist and show something of the
// sheet's picture with its first frame (buttons are found by that extent);
// those the game means to draw blank need only exist. The play-call sheet
// draws frames by the keys of the play-call tables instead. Every module must
// lie inside the sheet's picture. The controls of the match (what a player
// taps, as the game declares them: MatchControls.h) must show, in every
// frame, what they do: a label or a pictogram on each control they draw,
// never a plain shape (ControlLabels.h).
struct SheetUse
{
    const char* sheet;
    const char* picture;
    const char* anims;
    const char* blank;
    bool playCallKeys;
};

const SheetUse SHEETS[] = {
    // The HUD's sheet: the large, medium and small fonts 0-93, 94-187 and
    // 259-352 (the pop-up text, the game clock and TV roles, the player
    // names; Hud::GetFontInfo), the pop-up 188-190, the pad's base and knob
    // 191-192 (DPadController), the kick gauges 193-200 (GSKick), the score
    // board by quarter 201-205, the pause button 207-208, the play call's
    // titles and buttons 211-217 and sides 410-411 (GSMenuPlayBook), the
    // digits 218-237, downs, goal and inches 253-258, the team marks 374-405,
    // the replay's exit 406-407 (GSActionReplay), the field-half arrows
    // 412-413, the selector arrows 414-421 (GSGameplayHud), the coin call and
    // the kick-off choice 423-426, 428-429, 431-440 (GSPresentation). Its
    // controls: MatchControls.h.
    {controllabels::HUD_SHEET, "font_med.png", "0-205 207-208 211-237 253-352 374-407 410-421 423-426 428-429 431-440",
     "", false},
    // Play and receiver icons, quick-time panels, tutorial icons, results,
    // the TV strip and the cards of the 32 teams. Its controls: MatchControls.h.
    {controllabels::ICONS_SHEET, "maneuver_icons.png", "4-12 14-24 28-58 60 62 64 66 68-107", "", false},
    // The cards of the cover-flow menus.
    {"playbook_module.bsprite", "playbook_module.png", "", "", true},
    // The loading animation, the call to tap, the roster editor's loading (Hud::SetSplashAnim).
    {"splash.bsprite", "splash.png", "1-3", "", false},
    // The team selection's and match-up's logo of each team (TeamSelectionMenu, VsMenu).
    {"exhibition_logos.bsprite", "exhibition_logos.png", "0-31", "", false},
    // The mini logos: each team's and the undecided place's (33), and the
    // blank logo of a week without a game (32) (schedule, standings, bracket,
    // game settings).
    {"mini_logos.bsprite", "mini_logos.png", "0-31 33", "32", false},
    // The loading tip, over each tip picture (Hud::LoadTips).
    {"loading_tip.bsprite", "loading_tip00.png", "1", "", false},
    {"gamepad.bsprite", "gamepad.png", "", "", false},
};

// The pictures the game draws whole or by a fixed rectangle, at that size.
struct PictureUse
{
    const char* pattern;
    int width, height;
};

const PictureUse PICTURES[] = {
    {"tavrolin_logo.png", 480, 320},   // Application: the whole screen
    {"loading_tip%02d.png", 480, 320}, // the loading tip, the help pages
    {"bg_logo_%s.png", 480, 320},      // the hubs' background logo: (0, 0)-(480, 320)
    {"stadium_bg_%s%s.png", 480, 320}, // the play call's background
    {"tl_%s.png", 256, 256},           // GSSummary: (0, 0)-(256, 256)
    {"ts_%s.png", 128, 128},           // the statistics pages: (0, 0)-(128, 128)
    {"roster_%s_%s_%s.png", 100, 160}, // the player page: (0, 0)-(100, 160)
    {"roster_unkwon.png", 100, 160},
    {"tvp_%s_%s_%s.png", 50, 70}, // the TV presentation's head-shots: (0, 0)-(50, 70)
    {"tvp_unkwon.png", 50, 70},
};

struct Picture
{
    std::string why;
    int width = 0, height = 0;
};

// Loads a picture with the loader the engine's video driver uses for its
// extension (the driver itself needs a display, which the checker does not);
// null when it does not decode.
vdr::video::IImage* loadImage(const std::string& name, const std::vector<uint8_t>& bytes)
{
    return controllabels::decodeImage(name, bytes);
}

Picture checkPicture(const std::string& name, const std::vector<uint8_t>& bytes)
{
    Picture p;
    vdr::video::IImage* image = loadImage(name, bytes);
    if (image) {
        p.width = image->getDimension().Width;
        p.height = image->getDimension().Height;
        image->drop();
    } else {
        p.why = bytes.empty() ? "empty" : "does not decode as a picture";
    }
    return p;
}

// True when frame `f` places a module; with a picture, one that shows a
// pixel of it that is not transparent.
bool framePaints(const ASpriteData& sprite, int32_t frame, const vdr::video::IImage* picture)
{
    if (frame < 0 || frame >= sprite.count(ASpriteData::FRAMES))
        return false;
    const ASpriteData::Frame f = sprite.frame(frame);
    if (f.count <= 0)
        return false;
    if (!picture)
        return true;
    for (int32_t i = 0; i < f.count; ++i) {
        const ASpriteData::FModule fm = sprite.fmodule(f.firstFModule + i);
        // A frame placed inside the frame is taken as shown.
        if ((fm.flags & ASpriteData::FM_SUBFRAME) || fm.id >= sprite.count(ASpriteData::MODULES))
            return true;
        const ASpriteData::Module m = sprite.module(fm.id);
        for (int32_t y = m.y; y < m.y + m.height; ++y)
            for (int32_t x = m.x; x < m.x + m.width; ++x)
                if (x >= 0 && y >= 0 && picture->getPixel(x, y).getAlpha() != 0)
                    return true;
    }
    return false;
}

// True when animation `anim` exists and its first frame places a module;
// with a picture, when one of its frames shows a pixel of it that is not
// transparent (an opening may begin with an empty frame).
bool paintsSomething(const ASpriteData& sprite, int32_t anim, const vdr::video::IImage* picture)
{
    if (anim < 0 || anim >= sprite.count(ASpriteData::ANIMS))
        return false;
    const ASpriteData::Anim a = sprite.anim(anim);
    if (a.count <= 0)
        return false;
    if (!picture)
        return framePaints(sprite, sprite.aframe(a.firstAFrame).frame, nullptr);
    for (int32_t i = 0; i < a.count; ++i)
        if (framePaints(sprite, sprite.aframe(a.firstAFrame + i).frame, picture))
            return true;
    return false;
}

// The keys the play-call menus turn into cards: the kind menu's two and every
// group, variant and picture of both play-call tables (-1 lists nothing).
std::set<int32_t> playCallKeys()
{
    std::set<int32_t> keys = {0, 1};
    auto add = [&keys](const Structs::FormationInfo* table, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            for (int32_t key : {table[i].menuFormation, table[i].menuVariant, table[i].playPicture})
                if (key != -1)
                    keys.insert(key);
    };
    add(Arrays::FormationInfoArray::members, Arrays::FormationInfoArray::COUNT);
    add(Arrays::BasicFormationInfoArray::members, Arrays::BasicFormationInfoArray::COUNT);
    return keys;
}

// The modules of a sheet that reach outside its picture, as "module N".
std::string modulesOutside(const ASpriteData& sprite, const Picture& picture)
{
    std::string outside;
    for (int32_t m = 0; m < sprite.count(ASpriteData::MODULES); ++m) {
        const ASpriteData::Module mod = sprite.module(m);
        if (mod.x < 0 || mod.y < 0 || mod.x + mod.width > picture.width || mod.y + mod.height > picture.height)
            outside += (outside.empty() ? "" : " ") + std::to_string(m);
    }
    return outside;
}

// The animations that fail `shows`, as "N N".
template <class Shows>
std::string failingAnims(const std::vector<int32_t>& anims, Shows shows)
{
    std::string failing;
    for (int32_t anim : anims)
        if (!shows(anim))
            failing += (failing.empty() ? "" : " ") + std::to_string(anim);
    return failing;
}

// The same of the ranges ("188-190 207").
template <class Shows>
std::string failingAnims(const char* ranges, Shows shows)
{
    return failingAnims(controllabels::animsOf(ranges), shows);
}

std::string checkSprite(const std::string& folder, const std::vector<uint8_t>& bytes, const char* pattern)
{
    const ASpriteData sprite(bytes.data(), bytes.size());
    const char* why = nullptr;
    if (!sprite.validate(&why))
        return std::string("is no sprite sheet") + (why ? std::string(": ") + why : std::string());
    const SheetUse* use = nullptr;
    for (const SheetUse& s : SHEETS)
        if (std::strcmp(s.sheet, pattern) == 0)
            use = &s;
    if (!use)
        return "";
    std::vector<uint8_t> pictureBytes;
    vdr::video::IImage* picture =
        readAll(folder + use->picture, pictureBytes) ? loadImage(use->picture, pictureBytes) : nullptr;
    std::vector<std::string> faults;
    const std::string lacking =
        failingAnims(use->anims, [&](int32_t a) { return paintsSomething(sprite, a, nullptr); });
    if (!lacking.empty())
        faults.push_back("lacks the animations " + lacking);
    const std::string empty = failingAnims(use->anims, [&](int32_t a) {
        return !paintsSomething(sprite, a, nullptr) || paintsSomething(sprite, a, picture);
    });
    if (picture && !empty.empty())
        faults.push_back("shows nothing of " + std::string(use->picture) + " for the animations " + empty);
    const std::string blank = failingAnims(use->blank, [&](int32_t a) { return paintsSomething(sprite, a, nullptr); });
    if (!blank.empty())
        faults.push_back("lacks the blank animations " + blank);
    std::string cards;
    if (use->playCallKeys)
        for (int32_t key : playCallKeys())
            if (key < 0 || key >= sprite.count(ASpriteData::FRAMES) || sprite.frame(key).count <= 0)
                cards += (cards.empty() ? "" : " ") + std::to_string(key);
    if (!cards.empty())
        faults.push_back("lacks the frames " + cards + " of the play-call keys");
    if (picture) {
        const Picture size{"", picture->getDimension().Width, picture->getDimension().Height};
        const std::string outside = modulesOutside(sprite, size);
        if (!outside.empty())
            faults.push_back("places the modules " + outside + " outside " + use->picture);
        controllabels::Picture pixels;
        const std::vector<int32_t> controls = controllabels::labelledAnims(use->sheet);
        const std::string plain =
            controllabels::pictureOf(picture, pixels)
                ? failingAnims(controls, [&](int32_t a) { return controllabels::animLabelled(sprite, pixels, a); })
                : failingAnims(controls, [](int32_t) { return false; });
        if (!plain.empty())
            faults.push_back("shows no label or pictogram on its controls " + plain + " (a plain shape or none)");
        const std::string away =
            std::strcmp(use->sheet, controllabels::HUD_SHEET) == 0 ? controllabels::buttonsAway(sprite, pixels) : "";
        if (!away.empty())
            faults.push_back("draws the buttons of the button table away from where their touch acts: " + away);
        picture->drop();
    }
    std::string all;
    for (const std::string& f : faults)
        all += (all.empty() ? "" : "; ") + f;
    return all;
}

// Reads a constant file with the game's reader, which must end at the file's end.
std::string checkConstants(const std::string& name)
{
    FileSystemSDL files;
    IFileStream* stream = files.openResource(name.c_str());
    if (!stream)
        return "cannot be opened";
    PyDataConstants::Groups groups;
    std::string why;
    unsigned char extra = 0;
    if (!PyDataConstants::readConstants(stream, groups))
        why = "ends inside a constant";
    else if (stream->read(&extra, 1) != 0)
        why = "holds bytes after its constants";
    files.closeFile(stream);
    return why;
}

// Loads a string sheet through the game's string manager.
std::string checkSheet(const std::string& name)
{
    const std::size_t dot = name.find('.');
    int sheet = -1, language = -1;
    for (int s = 0; s < StringManager::NUM_SHEETS; ++s)
        if (name.compare(0, dot, StringManager::SHEETS[s]) == 0)
            sheet = s;
    for (int l = 0; l < StringManager::NUM_LANGUAGES; ++l)
        if (name.compare(dot + 1, std::string::npos, StringManager::LANGUAGES[l]) == 0)
            language = l;
    StringManager strings;
    if (sheet < 0 || language < 0 || !strings.loadPackSheet(language, sheet))
        return "is no readable string sheet";
    return "";
}

void nodeNames(const vdr::res::vector<vdr::collada::SNode>& nodes, std::set<std::string>& names, int depth)
{
    if (depth > 64)
        return;
    for (const vdr::collada::SNode& n : nodes) {
        if (const char* name = n.Name.c_str())
            names.insert(name);
        nodeNames(n.Children, names, depth + 1);
    }
}

// The first field of a loaded scene's records, walked as the file format
// gives them, that leads outside the file, by its name ("reference"); empty
// when every one lies inside.
std::string fieldOutside(const vdr::collada::CResFile& scene)
{
    std::istringstream listing(bdae::dump(scene));
    const std::string mark = " <outside>";
    for (std::string line; std::getline(listing, line);)
        if (line.size() > mark.size() && line.compare(line.size() - mark.size(), mark.size(), mark) == 0) {
            const std::size_t name = line.find_first_not_of(' ');
            return line.substr(name, line.size() - mark.size() - name);
        }
    return "";
}

// Loads a scene through the engine's scene-file cache, as the game's scene
// building and animation sets do, and looks for what the game finds in it:
// its named nodes, its clips, and the pictures it names in the folder.
std::string checkScene(const std::string& folder, const std::string& name, const char* pattern,
                       const std::vector<uint8_t>& bytes)
{
    if (bytes.empty() || bytes.size() > 0x7fffffff)
        return "empty";
    vdr::collada::CResFileManager* cache = new (vdr::EMH_DEFAULT) vdr::collada::CResFileManager(nullptr);
    vdr::io::CMemoryReadFile* file = new (vdr::EMH_DEFAULT)
        vdr::io::CMemoryReadFile(bytes.data(), static_cast<vdr::s32>(bytes.size()), name.c_str(), false);
    vdr::collada::CResFile* res = cache->load(file, false, nullptr, false);
    std::string why;
    vdr::collada::SCollada* root = res ? res->getRoot() : nullptr;
    const std::string outside = root ? fieldOutside(*res) : std::string();
    if (!root) {
        why = "does not load as a scene file";
    } else if (!outside.empty()) {
        // The loader leaves some records to the code that uses them, which
        // then takes the scene as it would one without them.
        why = "names in its field " + outside + " a record or text outside the file: it is cut short or damaged";
    } else {
        std::set<std::string> names;
        for (const vdr::collada::SVisualScene& v : root->VisualScenes)
            nodeNames(v.Nodes, names, 0);
        const DataFiles::SceneContent* content = DataFiles::sceneContent(pattern);
        std::istringstream wanted(content ? content->nodes : "");
        for (std::string node; wanted >> node;)
            if (!names.count(node))
                why += (why.empty() ? "lacks the node " : ", ") + node;
        const int clips = static_cast<int>(root->Clips.size());
        if (content && clips < content->clips)
            why += (why.empty() ? "" : "; ") + std::string("holds ") + std::to_string(clips) + " clips of " +
                   std::to_string(content->clips);
        for (const vdr::collada::SImage& image : root->Images) {
            const char* picture = image.FileName.c_str();
            std::ifstream in(folder + (picture ? picture : ""));
            if (!picture || !in)
                why += (why.empty() ? "" : "; ") + std::string("names the missing picture ") + (picture ? picture : "");
        }
    }
    cache->drop();
    file->drop();
    return why;
}

// A TrueType or OpenType file's tables all lie inside it: FreeType opens a
// face whose later tables are cut off, and reads them only when a glyph
// needs them. Empty when they do, or for a file of another kind.
std::string tablesOutside(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 12)
        return "";
    const uint32_t version = vdr::core::be32(bytes.data());
    if (version != 0x00010000u && version != 0x4F54544Fu /* OTTO */ && version != 0x74727565u /* true */)
        return "";
    const uint32_t tables = vdr::core::be16(bytes.data() + 4);
    if (12 + 16 * static_cast<uint64_t>(tables) > bytes.size())
        return "is cut inside its table directory";
    for (uint32_t t = 0; t < tables; ++t) {
        const uint8_t* record = bytes.data() + 12 + 16 * t;
        const uint64_t end = static_cast<uint64_t>(vdr::core::be32(record + 8)) + vdr::core::be32(record + 12);
        if (end > bytes.size())
            return "is cut short: its table '" + std::string(reinterpret_cast<const char*>(record), 4) + "' ends at " +
                   std::to_string(end) + " of its " + std::to_string(bytes.size()) + " bytes";
    }
    return "";
}

// A bitmap font through the player's reader: every glyph of its offset table
// decodes, which a file cut short does not give.
std::string checkBitmapFont(const std::string& name, const std::vector<uint8_t>& bytes)
{
    // The player opens it by name in the application folder.
    kxswf::default_bitmap_font_entity font(name.c_str());
    kxswf::bitmap_glyph_data image;
    kxswf::bitmap_glyph_metrics metrics;
    if (!font.has_header())
        return "is no bitmap font";
    if (!font.get_char_image(&image, 'A', 24, &metrics))
        return "has no readable 'A'";
    // The header the reader took: ten big-endian words (the glyph count at
    // 3, the first code at 9), then the glyphs' offsets, one more than glyphs.
    const uint32_t count = vdr::core::be32(bytes.data() + 12), first = vdr::core::be32(bytes.data() + 36);
    if (40 + 4 * (static_cast<uint64_t>(count) + 1) > bytes.size())
        return "is no bitmap font";
    int32_t unreadable = 0;
    int64_t firstUnreadable = -1;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* offsets = bytes.data() + 40 + 4 * static_cast<std::size_t>(i);
        const int64_t code = static_cast<int64_t>(first) + i;
        // An empty record is a character the font leaves out.
        if (vdr::core::be32(offsets) == vdr::core::be32(offsets + 4) || code > 0xFFFF)
            continue;
        if (!font.get_char_image(&image, static_cast<uint16_t>(code), 24, &metrics)) {
            ++unreadable;
            if (firstUnreadable < 0)
                firstUnreadable = code;
        }
    }
    if (unreadable == 0)
        return "";
    return "has " + std::to_string(unreadable) + " unreadable glyphs of " + std::to_string(count) +
           ", the first of code " + std::to_string(firstUnreadable) + ": it is cut short or damaged";
}

// A TrueType face opens through FreeType, as the player's text renderer opens
// it, and renders a letter; a bitmap font goes through the player's reader.
std::string checkFont(const std::string& name, const std::vector<uint8_t>& bytes)
{
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".fnt") == 0)
        return checkBitmapFont(name, bytes);
    const std::string cut = tablesOutside(bytes);
    if (!cut.empty())
        return cut;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        return "cannot be checked: FreeType does not start";
    FT_Face face = nullptr;
    std::string why;
    if (bytes.empty() || FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face))
        why = "is no font FreeType opens";
    else if (FT_Set_Pixel_Sizes(face, 0, 24) || FT_Load_Char(face, 'A', FT_LOAD_RENDER))
        why = "has no renderable 'A'";
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return why;
}

// Decodes a sound to its end with the game's decoder for its kind; the number
// of sample frames, or -1 when the decoder refuses the file.
int64_t decodedFrames(const char* path, bool stream)
{
    std::vector<int16_t> out(2 * 4096);
    int64_t frames = 0;
    auto drain = [&](ISoundDecoder& d) {
        for (int32_t n; (n = d.Decode(out.data(), 4096, false)) > 0 && frames < (int64_t(1) << 32);)
            frames += n;
    };
    if (stream) {
        CSoundDecoderADPCM d(path);
        if (!d.IsOpen())
            return -1;
        drain(d);
    } else {
        CSoundDecoderMSWAV d(path);
        if (!d.HasDecoder())
            return -1;
        drain(d);
    }
    return frames;
}

// A stream file holds the samples its header gives, as the decoder checks
// (SwavHeader.h): a stream has no blocks or end of its own, so a file cut
// short plays as a shorter sound. Empty when it does.
std::string streamCut(const char* path)
{
    CSoundDecoderADPCM d(path);
    if (d.GetHeaderFrames() < 0)
        return "gives no length in its header: a cut cannot be told from a shorter sound";
    if (d.IsWhole())
        return "";
    const std::string given = std::to_string(d.GetHeaderFrames()), held = std::to_string(d.GetStreamFrames());
    return d.GetHeaderFrames() > d.GetStreamFrames()
               ? "is cut short: its header gives " + given + " samples, it holds " + held
               : "holds " + held + " samples, more than the " + given + " its header gives";
}

// A RIFF file holds every chunk it gives: the decoders play a file cut short
// as a shorter sound. Empty when it does.
std::string chunksOutside(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 12)
        return "is cut inside its RIFF header";
    const uint64_t riff = 8 + static_cast<uint64_t>(vdr::core::le32(bytes.data() + 4));
    if (riff > bytes.size())
        return "is cut short: its RIFF header gives " + std::to_string(riff) + " bytes, it holds " +
               std::to_string(bytes.size());
    for (uint64_t at = 12; at + 8 <= riff;) {
        const uint64_t end = at + 8 + vdr::core::le32(bytes.data() + at + 4);
        if (end > riff)
            return "is cut short: its chunk '" + std::string(reinterpret_cast<const char*>(bytes.data() + at), 4) +
                   "' ends at " + std::to_string(end) + " of its " + std::to_string(riff) + " bytes";
        at = end + (end & 1);
    }
    return "";
}

// Every entry of the resource list is a sound the sound table plays, and its
// file decodes with the game's decoder to some sound; a RIFF sound holds all
// it gives, a stream the samples its header gives. A file that several ids
// share is reported once.
void checkSounds(const std::string& folder, const DataFiles::Entry& entry, Report& report)
{
    FileManager list(false);
    const std::string where = std::string(" (") + entry.pattern + ", " + entry.site + ")";
    if (list._GetNumMappings() == 0) {
        report.faults.push_back(std::string(entry.pattern) + ": lists no sound" + where);
        return;
    }
    std::map<std::string, bool> seen;
    for (int32_t id = 0; id < list._GetNumMappings(); ++id) {
        const char* path = list._GetDvdName(id);
        const char* name = list._GetName(id);
        if (!path || !name || seen.count(path))
            continue;
        seen[path] = true;
        const uint32_t flags = SoundFlagsOfName(name);
        std::string why;
        std::vector<uint8_t> bytes;
        if (!(flags & (SOUND_FLAG_STATIC | SOUND_FLAG_STREAMED)) || !(flags & (SOUND_FLAG_SWAV | SOUND_FLAG_WAV)))
            why = std::string("is no sound the sound table plays (") + name + ")";
        else if (!readAll(folder + path, bytes))
            why = notRead(folder + path);
        else if (decodedFrames(path, (flags & SOUND_FLAG_SWAV) != 0) <= 0)
            why = "does not decode as a sound";
        else
            why = (flags & SOUND_FLAG_SWAV) ? streamCut(path) : chunksOutside(bytes);
        ++report.checked;
        if (!why.empty())
            report.faults.push_back(std::string(path) + ": " + why + " (id " + std::to_string(id) + " of " +
                                    entry.pattern + ", SoundManager)");
    }
}

// Pictures by their bytes: the many files that are copies of one picture
// (portraits, play-book pictures) are decoded once.
typedef std::map<std::pair<bool, std::vector<uint8_t>>, Picture> PictureVerdicts;

// A picture the game draws at a fixed size that has another one.
std::string checkPictureSize(const Picture& p, const char* pattern)
{
    for (const PictureUse& use : PICTURES)
        if (std::strcmp(use.pattern, pattern) == 0 && (p.width != use.width || p.height != use.height))
            return "is " + std::to_string(p.width) + " x " + std::to_string(p.height) + ", drawn at " +
                   std::to_string(use.width) + " x " + std::to_string(use.height);
    return "";
}

// The intro as the movie stand-in reads it: a clip it opens, holding the
// data of every frame its index lists, each of which decodes. The stand-in
// plays a clip cut short to its cut, the frame cut in two as far as it
// decodes: a shorter or damaged movie.
std::string checkClip(const std::string& path, uint64_t size)
{
    CinemaClip::quietLibrary(true);
    CinemaClip clip;
    if (!clip.open(path.c_str()))
        return "is no movie the movie player opens";
    if (clip.indexedFrames() < 0)
        return "lists no frames in its index: a cut cannot be told from a shorter movie";
    if (static_cast<uint64_t>(clip.indexedEnd()) > size)
        return "is cut short: its index lists " + std::to_string(clip.indexedFrames()) + " frames whose data ends at " +
               std::to_string(clip.indexedEnd()) + " bytes, it holds " + std::to_string(size);
    int frames = 0;
    for (long at = 0; clip.next(&at);)
        ++frames;
    if (frames < clip.indexedFrames())
        return "is damaged: " + std::to_string(frames) + " of the " + std::to_string(clip.indexedFrames()) +
               " frames its index lists decode";
    return "";
}

// The smallest length a movie's header can give: the 8 bytes of the file
// header, the smallest frame rectangle, the frame rate and count, and an end
// tag.
constexpr uint32_t SMALLEST_MOVIE = 8 + 1 + 4 + 2;

// A menu movie as the game's player reads it: one it cannot take whole would
// show a short movie, or one empty frame. Its header is whole, and gives the
// length the file has (an uncompressed one) or at least holds a movie.
std::string checkMovie(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return "empty";
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".swf") != 0)
        return checkClip(folder + name, bytes.size());
    // What the reader could not take first, then what it took for a whole
    // movie although its header says otherwise.
    const std::string unread = moviecheck::unreadFile(folder + name);
    if (!unread.empty())
        return unread;
    if (bytes.size() < 8)
        return "is cut inside its 8-byte header";
    const uint32_t length = vdr::core::le32(bytes.data() + 4);
    if (length < SMALLEST_MOVIE)
        return "gives the length " + std::to_string(length) + " in its header, too short for a movie";
    if (bytes[0] == 'F' && length != bytes.size())
        return "gives the length " + std::to_string(length) + " in its header, and holds " +
               std::to_string(bytes.size()) + " bytes";
    return "";
}

std::string checkFile(const std::string& folder, const std::string& name, const DataFiles::Entry& entry,
                      const std::vector<std::string>& tableFaults, PictureVerdicts& pictures)
{
    const Kind kind = entry.kind;
    std::vector<uint8_t> bytes;
    if (!readAll(folder + name, bytes))
        return notRead(folder + name);
    switch (kind) {
    case Kind::Table:
        for (const std::string& f : tableFaults)
            if (f.find(name) != std::string::npos)
                return f;
        return "";
    case Kind::Sprite:
        return checkSprite(folder, bytes, entry.pattern);
    case Kind::Picture: {
        const auto key = std::make_pair(name.compare(name.size() - 4, 4, ".png") == 0, bytes);
        auto known = pictures.find(key);
        if (known == pictures.end())
            known = pictures.emplace(key, checkPicture(name, bytes)).first;
        return known->second.why.empty() ? checkPictureSize(known->second, entry.pattern) : known->second.why;
    }
    case Kind::Strings:
        return checkSheet(name);
    case Kind::Constants:
        return checkConstants(name);
    case Kind::Scene:
        return checkScene(folder, name, entry.pattern, bytes);
    case Kind::Font:
        return checkFont(name, bytes);
    case Kind::Text:
        return bytes.empty() ? "empty" : datacheck::checkTemplate(bytes);
    case Kind::Movie:
        return checkMovie(folder, name, bytes);
    case Kind::Sound:
    case Kind::ResourceList:
        return bytes.empty() && kind != Kind::ResourceList ? "empty" : "";
    }
    return "";
}
// The match's sprite controls, each as large as a fingertip (TouchSizes.h),
// from the two sheets that draw them and the button table as loaded. A sheet
// that is missing or unsound is reported with its file.
void checkMatchTouchSizes(const std::string& folder, Report& report)
{
    std::vector<uint8_t> hudBytes, iconBytes;
    if (!readAll(folder + "font_med.bsprite", hudBytes) || !readAll(folder + "maneuver_icons.bsprite", iconBytes))
        return;
    const ASpriteData hud(hudBytes.data(), hudBytes.size()), icons(iconBytes.data(), iconBytes.size());
    if (!hud.validate(nullptr) || !icons.validate(nullptr))
        return;
    for (const std::string& f : touchsizes::smallControls(hud, icons))
        report.faults.push_back(f);
}
} // namespace

// A text template of the menus: lines of at most 127 bytes (the reader's line
// buffer), each with at most one "%s" and no other directive, since each line
// is formatted with the one version text.
std::string checkTemplate(const std::vector<uint8_t>& bytes)
{
    std::size_t length = 0;
    int directives = 0, line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t c = bytes[i];
        if (c == '\n') {
            length = 0;
            directives = 0;
            ++line;
            continue;
        }
        if (++length > 127)
            return "line " + std::to_string(line) + " is longer than 127 bytes";
        if (c == '%') {
            const uint8_t next = i + 1 < bytes.size() ? bytes[i + 1] : 0;
            if (next != 's' || ++directives > 1)
                return "line " + std::to_string(line) + " holds a directive other than one \"%s\"";
        }
    }
    return "";
}

Report checkFolder(const std::string& folder, const std::set<std::string>& openPatterns)
{
    Report report;
    // The game's readers open their files under g_appPath.
    char saved[APP_PATH_SIZE];
    std::memcpy(saved, g_appPath, sizeof saved);
    SetAppPath(folder.c_str());
    const std::vector<std::string> tableFaults = qbxdata::checkTables(folder);
    PictureVerdicts pictures;
    // The rosters, for the names formed from the players.
    PyDataArrays tables(nullptr, nullptr);
    while (tables.load() == 0) {
    }
    std::size_t count = 0;
    const DataFiles::Entry* entries = DataFiles::entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        const DataFiles::Entry& e = entries[i];
        const bool open = openPatterns.count(e.pattern) != 0;
        for (const std::string& name : DataFiles::expand(e)) {
            if (open) {
                report.open.push_back(name + " (" + e.pattern + ", " + e.site + ")");
                continue;
            }
            ++report.checked;
            const std::string why = checkFile(folder, name, e, tableFaults, pictures);
            if (!why.empty())
                report.faults.push_back(name + ": " + why + " (" + e.pattern + ", " + e.site + ")");
            else if (e.kind == Kind::ResourceList)
                checkSounds(folder, e, report);
            else if (e.kind == Kind::Movie && name.size() > 4 && name.compare(name.size() - 4, 4, ".swf") == 0)
                for (const std::string& f : CheckMovieButtons(folder, name))
                    report.faults.push_back(name + ": " + f + " (" + e.pattern + ", " + e.site + ")");
        }
    }
    checkMatchTouchSizes(folder, report);
    std::memcpy(g_appPath, saved, sizeof saved);
    return report;
}

bool readOpenList(const std::string& file, std::set<std::string>& patterns, std::string& error)
{
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        const std::size_t b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos)
            continue;
        line = line.substr(b, line.find_last_not_of(" \t\r") + 1 - b);
        if (!DataFiles::find(line.c_str())) {
            error = file + ":" + std::to_string(n) + ": \"" + cli::shown(line) + "\" is no name of the game's list";
            return false;
        }
        patterns.insert(line);
    }
    return true;
}
} // namespace datacheck
