/*
 * Checks a folder of game data by feeding its files to the same readers the game uses and
 * gathering what they refuse. checkFolder points g_appPath at the folder, runs the table check
 * once, loads the rosters, then expands the entries of the file list into names and hands them to
 * checkFile, which picks a check by kind. The checks return a string: empty means the file passed,
 * anything else is the fault put in the report. A resource list that passes leads on to the sounds
 * it names. Several readers open files by bare name, so these checks work only while g_appPath is
 * set.
 */
#include "DataCheck.h"

#include "ASprite.h"
#include "Arrays.h"
#include "AppPath.h"
#include "CMemoryReadFile.h"
#include "CResFile.h"
#include "CResFileManager.h"
#include "SCollada.h"
#include "kxswf_bitmapfont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include "FileSystemSDL.h"
#include "CImageLoaderPNG.h"
#include "CImageLoaderTGA.h"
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

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

namespace datacheck
{
namespace
{
using DataFiles::Kind;

// An empty file reads successfully and leaves bytes empty, so callers can tell "missing" from
// "empty".
bool readAll(const std::string& path, std::vector<uint8_t>& bytes)
{
    // Opening at the end lets tellg give the size; seekg must then go back to the start before
    // reading.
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

// Loads a picture with the loader the engine's video driver uses for its
// extension (the driver itself needs a display, which the checker does not).
std::string checkPicture(const std::string& name, const std::vector<uint8_t>& bytes)
{
    // The length test keeps size() - 4 from wrapping below zero, which would make compare throw.
    // Any other ending goes to the TGA loader.
    const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    vdr::video::IImageLoader* loader = png ? vdr::video::createImageLoaderPNG() : vdr::video::createImageLoaderTGA();
    std::string why;
    // The upper limit keeps the cast to s32 from turning a large size negative.
    vdr::io::IReadFile* file =
        bytes.empty() || bytes.size() > 0x7fffffff
            ? nullptr
            : vdr::io::createMemoryReadFile(bytes.data(), static_cast<vdr::s32>(bytes.size()), name.c_str(), false);
    if (!file) {
        why = "empty";
    } else {
        vdr::video::IImage* image = loader->loadImage(file);
        file->drop();
        if (image)
            image->drop();
        else
            why = "does not decode as a picture";
    }
    loader->drop();
    return why;
}

// True when animation `anim` exists and its first frame places a module.
bool paintsSomething(const ASpriteData& sprite, int32_t anim)
{
    if (anim < 0 || anim >= sprite.count(ASpriteData::ANIMS))
        return false;
    const ASpriteData::Anim a = sprite.anim(anim);
    // With no frames of its own, firstAFrame would lead to a frame that does not belong to this
    // animation.
    if (a.count <= 0)
        return false;
    const ASpriteData::AFrame af = sprite.aframe(a.firstAFrame);
    return af.frame < sprite.count(ASpriteData::FRAMES) && sprite.frame(af.frame).count > 0;
}

// The keys the play-call menus turn into cards: the kind menu's two and every
// group, variant and picture of both play-call tables (-1 lists nothing).
std::set<int32_t> playCallKeys()
{
    // A set, since many rows share a group or variant and a key should be reported once.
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

// Checks the structure first, then the animations and frames that spriteContent lists for the
// pattern. Without such content a sheet passes on its structure alone.
std::string checkSprite(const std::vector<uint8_t>& bytes, const char* pattern)
{
    const ASpriteData sprite(bytes.data(), bytes.size());
    const char* why = nullptr;
    // Must come before the lookups below, which follow indices stored in the sheet itself.
    if (!sprite.validate(&why))
        return std::string("is no sprite sheet") + (why ? std::string(": ") + why : std::string());
    const DataFiles::SpriteContent* content = DataFiles::spriteContent(pattern);
    std::string lacking;
    std::istringstream ranges(content ? content->anims : "");
    for (std::string range; ranges >> range;) {
        // Ranges are separated by blanks. For "12-15" the first atoi stops at the dash and gives
        // 12, the second starts after it and gives 15; a plain "12" has no dash and stands for
        // itself alone.
        const std::size_t dash = range.find('-');
        const int32_t first = std::atoi(range.c_str());
        const int32_t last = dash == std::string::npos ? first : std::atoi(range.c_str() + dash + 1);
        for (int32_t anim = first; anim <= last; ++anim)
            if (!paintsSomething(sprite, anim))
                lacking += (lacking.empty() ? "" : " ") + std::to_string(anim);
    }
    std::string cards;
    // Here the play-call key is used directly as a frame index, so it must lie in the sheet and
    // its frame must place at least one module.
    if (content && content->playCallKeys)
        for (int32_t key : playCallKeys())
            if (key < 0 || key >= sprite.count(ASpriteData::FRAMES) || sprite.frame(key).count <= 0)
                cards += (cards.empty() ? "" : " ") + std::to_string(key);
    std::string faults = lacking.empty() ? "" : "lacks the animations " + lacking;
    if (!cards.empty())
        faults += (faults.empty() ? "" : "; ") + std::string("lacks the frames ") + cards + " of the play-call keys";
    return faults;
}

// Reads a constant file with the game's reader, which must end at the file's end.
std::string checkConstants(const std::string& name)
{
    FileSystemSDL files;
    // Opened by bare name, so it is found through the g_appPath that checkFolder has set.
    IFileStream* stream = files.openResource(name.c_str());
    if (!stream)
        return "cannot be opened";
    PyDataConstants::Groups groups;
    std::string why;
    unsigned char extra = 0;
    // The order matters: the one-byte read tests for the end only after readConstants has consumed
    // the constants. Getting a byte there means the file and the reader disagree on its length.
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
    // The name splits at its first dot into sheet and language. Without a dot, dot + 1 wraps from
    // npos to 0, so the compare stays in range and the whole name is tried as the language.
    const std::size_t dot = name.find('.');
    int sheet = -1, language = -1;
    for (int s = 0; s < StringManager::NUM_SHEETS; ++s)
        if (name.compare(0, dot, StringManager::SHEETS[s]) == 0)
            sheet = s;
    for (int l = 0; l < StringManager::NUM_LANGUAGES; ++l)
        if (name.compare(dot + 1, std::string::npos, StringManager::LANGUAGES[l]) == 0)
            language = l;
    StringManager strings;
    // The index tests come first so that -1 never reaches the loader.
    if (sheet < 0 || language < 0 || !strings.loadPackSheet(language, sheet))
        return "is no readable string sheet";
    return "";
}

// Collects names depth first. The set drops repeats, as the caller asks only whether a name
// occurs.
void nodeNames(const vdr::res::vector<vdr::collada::SNode>& nodes, std::set<std::string>& names, int depth)
{
    // Bounds the recursion on a very deep tree. The roots are depth 0, so levels 0 to 64 are read,
    // and a wanted node below them would count as lacking.
    if (depth > 64)
        return;
    for (const vdr::collada::SNode& n : nodes) {
        // A node may have no name; building a std::string from null would be undefined.
        if (const char* name = n.Name.c_str())
            names.insert(name);
        nodeNames(n.Children, names, depth + 1);
    }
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
    // The tree under root is used until the end of the scan, so cache and file are dropped only
    // after it.
    vdr::collada::CResFile* res = cache->load(file, false, nullptr, false);
    std::string why;
    vdr::collada::SCollada* root = res ? res->getRoot() : nullptr;
    if (!root) {
        why = "does not load as a scene file";
    } else {
        std::set<std::string> names;
        for (const vdr::collada::SVisualScene& v : root->VisualScenes)
            nodeNames(v.Nodes, names, 0);
        const DataFiles::SceneContent* content = DataFiles::sceneContent(pattern);
        // Node names are separated by blanks. With no content for the pattern the list is empty,
        // and just the loading and the pictures are checked.
        std::istringstream wanted(content ? content->nodes : "");
        for (std::string node; wanted >> node;)
            if (!names.count(node))
                why += (why.empty() ? "lacks the node " : ", ") + node;
        const int clips = static_cast<int>(root->Clips.size());
        // A minimum, not an exact count: 3 clips where 5 are expected gives "holds 3 clips of 5",
        // while 6 pass.
        if (content && clips < content->clips)
            why += (why.empty() ? "" : "; ") + std::string("holds ") + std::to_string(clips) + " clips of " +
                   std::to_string(content->clips);
        // Pictures are only opened here to see that they exist; decoding them is checkPicture's
        // work.
        for (const vdr::collada::SImage& image : root->Images) {
            const char* picture = image.FileName.c_str();
            // A null name must not be appended to the folder; the test below reports it whatever
            // the stream does.
            std::ifstream in(folder + (picture ? picture : ""));
            if (!picture || !in)
                why += (why.empty() ? "" : "; ") + std::string("names the missing picture ") + (picture ? picture : "");
        }
    }
    cache->drop();
    file->drop();
    return why;
}

// A TrueType face opens through FreeType, as the player's text renderer opens
// it, and renders a letter; a bitmap font goes through the player's reader.
std::string checkFont(const std::string& name, const std::vector<uint8_t>& bytes)
{
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".fnt") == 0) {
        // The player opens it by name in the application folder.
        kxswf::default_bitmap_font_entity font(name.c_str());
        kxswf::bitmap_glyph_data image;
        kxswf::bitmap_glyph_metrics metrics;
        if (!font.has_header())
            return "is no bitmap font";
        return font.get_char_image(&image, 'A', 24, &metrics) ? "" : "has no readable 'A'";
    }
    // FreeType calls return 0 on success, so a nonzero result is the failure branch in the tests
    // below.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        return "cannot be checked: FreeType does not start";
    FT_Face face = nullptr;
    std::string why;
    // FreeType reads from bytes without copying them, so the vector has to outlive the face. The
    // size and glyph calls sit in the else branch because they need an opened face.
    if (bytes.empty() || FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face))
        why = "is no font FreeType opens";
    else if (FT_Set_Pixel_Sizes(face, 0, 24) || FT_Load_Char(face, 'A', FT_LOAD_RENDER))
        why = "has no renderable 'A'";
    // The face is null when opening failed, and it has to go before the library that made it.
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return why;
}

// Decodes a sound to its end with the game's decoder for its kind; the number
// of sample frames, or -1 when the decoder refuses the file.
int64_t decodedFrames(const char* path, bool stream)
{
    // Room for 4096 sample frames of two channels, the most asked for in one Decode call.
    std::vector<int16_t> out(2 * 4096);
    int64_t frames = 0;
    auto drain = [&](ISoundDecoder& d) {
        // The cap ends the loop for a decoder that never reports its end. At 4096 frames a call,
        // 2^32 frames are reached after 1,048,576 calls.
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

// Every entry of the resource list is a sound the sound table plays, and its
// file decodes with the game's decoder to some sound. A file that several ids
// share is reported once.
void checkSounds(const std::string& folder, const DataFiles::Entry& entry, Report& report)
{
    FileManager list(false);
    const std::string where = std::string(" (") + entry.pattern + ", " + entry.site + ")";
    // checkFile lets an empty resource list through, so this is where it is reported.
    if (list._GetNumMappings() == 0) {
        report.faults.push_back(std::string(entry.pattern) + ": lists no sound" + where);
        return;
    }
    std::map<std::string, bool> seen;
    for (int32_t id = 0; id < list._GetNumMappings(); ++id) {
        const char* path = list._GetDvdName(id);
        const char* name = list._GetName(id);
        // The first id with a given path decides: its name supplies the flags, and its number
        // appears in the fault.
        if (!path || !name || seen.count(path))
            continue;
        seen[path] = true;
        const uint32_t flags = SoundFlagsOfName(name);
        std::string why;
        std::vector<uint8_t> bytes;
        // The name must yield one flag of each pair: how the sound is held (static or streamed)
        // and its format (SWAV or WAV). The format flag also picks the decoder below.
        if (!(flags & (SOUND_FLAG_STATIC | SOUND_FLAG_STREAMED)) || !(flags & (SOUND_FLAG_SWAV | SOUND_FLAG_WAV)))
            why = std::string("is no sound the sound table plays (") + name + ")";
        else if (!readAll(folder + path, bytes))
            why = "missing";
        else if (decodedFrames(path, (flags & SOUND_FLAG_SWAV) != 0) <= 0)
            why = "does not decode as a sound";
        // Sounds add to the count on top of the list that names them.
        ++report.checked;
        if (!why.empty())
            report.faults.push_back(std::string(path) + ": " + why + " (id " + std::to_string(id) + " of " +
                                    entry.pattern + ", SoundManager)");
    }
}

// Pictures by their bytes: the many files that are copies of one picture
// (portraits, play-book pictures) are decoded once.
typedef std::map<std::pair<bool, std::vector<uint8_t>>, std::string> PictureVerdicts;

// Returns the file's fault, or an empty string when it passes. Reading the bytes first makes
// "missing" the answer for every kind, before a reader that opens by name is tried.
std::string checkFile(const std::string& folder, const std::string& name, const DataFiles::Entry& entry,
                      const std::vector<std::string>& tableFaults, PictureVerdicts& pictures)
{
    const Kind kind = entry.kind;
    std::vector<uint8_t> bytes;
    if (!readAll(folder + name, bytes))
        return "missing";
    switch (kind) {
    case Kind::Table:
        // The tables were checked together, so a file's fault is found by its name in the text.
        // The first match is returned, giving at most one fault for a table.
        for (const std::string& f : tableFaults)
            if (f.find(name) != std::string::npos)
                return f;
        return "";
    case Kind::Sprite:
        return checkSprite(bytes, entry.pattern);
    case Kind::Picture: {
        // The extension is part of the key because it chooses the loader: equal bytes can decode
        // as one format and fail as the other.
        const auto key = std::make_pair(name.compare(name.size() - 4, 4, ".png") == 0, bytes);
        const auto known = pictures.find(key);
        if (known != pictures.end())
            return known->second;
        return pictures[key] = checkPicture(name, bytes);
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
    case Kind::Sound:
    case Kind::Movie:
    case Kind::ResourceList:
        // An empty resource list passes here so that checkSounds can report it as listing no
        // sound.
        return bytes.empty() && kind != Kind::ResourceList ? "empty" : "";
    }
    return "";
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
        // Both limits hold for a single line, so they start again here; the newline itself is not
        // counted.
        if (c == '\n') {
            length = 0;
            directives = 0;
            ++line;
            continue;
        }
        // The 127th byte passes and the 128th is reported. A carriage return counts like any other
        // byte.
        if (++length > 127)
            return "line " + std::to_string(line) + " is longer than 127 bytes";
        if (c == '%') {
            // A percent sign at the very end gets 0 as its next byte and so is refused.
            const uint8_t next = i + 1 < bytes.size() ? bytes[i + 1] : 0;
            // "%s" passes, "%d" and "%%" fail on the next byte, and "%s %s" fails when the second
            // raises directives to 2.
            if (next != 's' || ++directives > 1)
                return "line " + std::to_string(line) + " holds a directive other than one \"%s\"";
        }
    }
    return "";
}

// File names are appended to folder as it stands, so it must end with its separator. Names of
// entries in openPatterns are listed as open and not checked.
Report checkFolder(const std::string& folder, const std::set<std::string>& openPatterns)
{
    Report report;
    // The game's readers open their files under g_appPath.
    char saved[APP_PATH_SIZE];
    // The path is global state, so the whole buffer is kept and put back before returning.
    std::memcpy(saved, g_appPath, sizeof saved);
    SetAppPath(folder.c_str());
    const std::vector<std::string> tableFaults = qbxdata::checkTables(folder);
    PictureVerdicts pictures;
    // The rosters, for the names formed from the players.
    PyDataArrays tables(nullptr, nullptr);
    // Loading goes in steps, with 0 meaning that more follow. It has to finish before expand,
    // which forms names from the players.
    while (tables.load() == 0) {
    }
    std::size_t count = 0;
    const DataFiles::Entry* entries = DataFiles::entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        const DataFiles::Entry& e = entries[i];
        const bool open = openPatterns.count(e.pattern) != 0;
        // One entry can stand for many files, so opening a pattern opens every name it expands to.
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
        }
    }
    std::memcpy(g_appPath, saved, sizeof saved);
    return report;
}

// Reads one pattern a line, with # starting a comment and blank lines skipped. It stops at the
// first unknown pattern, and those read before it stay in the set.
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
        // The carriage return is stripped too, so a file with Windows line ends reads the same.
        const std::size_t b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos)
            continue;
        // For two blanks, "a.png" and a blank, b is 2 and the last character is at 6, so 6 + 1 - 2
        // = 5 characters are kept.
        line = line.substr(b, line.find_last_not_of(" \t\r") + 1 - b);
        // An unknown name is an error, since a misspelt one would otherwise leave its files
        // checked without notice.
        if (!DataFiles::find(line.c_str())) {
            error = file + ":" + std::to_string(n) + ": \"" + line + "\" is no name of the game's list";
            return false;
        }
        patterns.insert(line);
    }
    return true;
}
} // namespace datacheck
