// The data set's named constants, string sheets and text templates, through
// the game's own readers.
#include "FileChecks.h"

#include "app/FileSystemSDL.h"
#include "data/PyDataConstants.h"
#include "data/StringManager.h"

namespace datacheck
{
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
} // namespace datacheck
