#include "DataCheck.h"

#include "ASprite.h"
#include "AppPath.h"
#include "FileSystemSDL.h"
#include "CImageLoaderPNG.h"
#include "CImageLoaderTGA.h"
#include "DataFiles.h"
#include "IImage.h"
#include "IReadFile.h"
#include "PyDataConstants.h"
#include "StringManager.h"
#include "TableCheck.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace datacheck
{
namespace
{
using DataFiles::Kind;

bool readAll(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Loads a picture with the loader the engine's video driver uses for its
// extension (the driver itself needs a display, which the checker does not).
std::string checkPicture(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    vdr::video::IImageLoader* loader = png ? vdr::video::createImageLoaderPNG() : vdr::video::createImageLoaderTGA();
    std::string why;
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

std::string checkSprite(const std::vector<uint8_t>& bytes)
{
    const ASpriteData sprite(bytes.data(), bytes.size());
    const char* why = nullptr;
    if (!sprite.validate(&why))
        return std::string("is no sprite sheet") + (why ? std::string(": ") + why : std::string());
    return "";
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

std::string checkFile(const std::string& folder, const std::string& name, Kind kind,
                      const std::vector<std::string>& tableFaults)
{
    std::vector<uint8_t> bytes;
    if (!readAll(folder + name, bytes))
        return "missing";
    switch (kind) {
    case Kind::Table:
        for (const std::string& f : tableFaults)
            if (f.find(name) != std::string::npos)
                return f;
        return "";
    case Kind::Sprite:
        return checkSprite(bytes);
    case Kind::Picture:
        return checkPicture(name, bytes);
    case Kind::Strings:
        return checkSheet(name);
    case Kind::Constants:
        return checkConstants(name);
    case Kind::Scene:
    case Kind::Sound:
    case Kind::Movie:
    case Kind::ResourceList:
        return bytes.empty() && kind != Kind::ResourceList ? "empty" : "";
    }
    return "";
}
} // namespace

Report checkFolder(const std::string& folder, const std::set<std::string>& openPatterns)
{
    Report report;
    // The game's readers open their files under g_appPath.
    char saved[APP_PATH_SIZE];
    std::memcpy(saved, g_appPath, sizeof saved);
    SetAppPath(folder.c_str());
    const std::vector<std::string> tableFaults = qbxdata::checkTables(folder);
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
            const std::string why = checkFile(folder, name, e.kind, tableFaults);
            if (!why.empty())
                report.faults.push_back(name + ": " + why + " (" + e.pattern + ", " + e.site + ")");
        }
    }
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
            error = file + ":" + std::to_string(n) + ": \"" + line + "\" is no name of the game's list";
            return false;
        }
        patterns.insert(line);
    }
    return true;
}
} // namespace datacheck
