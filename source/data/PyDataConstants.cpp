/*
 * Reads named integer constants from a fixed list of files into a two-level lookup, group then
 * name. All reading happens in the constructor, which passes each file that opens to reloadData
 * and on to readConstants; a missing file is logged and skipped. The files share m_groups, so
 * groups of the same name merge across them. getConstant then only looks values up.
 */
#include "PyDataConstants.h"

#include <cstdio>

#include "app/FileSystemSDL.h"
#include "app/Logs.h"
#include "app/StreamReader.h"
#include "TableReader.h"

namespace
{
struct ConstantFile
{
    const char* name;
    const char* missing;
};

// The message is built by joining adjacent string literals, so name must itself be a literal.
#define QBX_CONSTANT_FILE(name)                                                                                        \
    {                                                                                                                  \
        name, "[PyData Arrays] : ERROR LOADING \"" name "\""                                                           \
    }

const ConstantFile CONSTANT_FILES[] = {
    QBX_CONSTANT_FILE("Res_pycst.bin"),
    QBX_CONSTANT_FILE("Gameplay_pycst.bin"),
    QBX_CONSTANT_FILE("Animation_pycst.bin"),
    QBX_CONSTANT_FILE("Menu_pycst.bin"),
    QBX_CONSTANT_FILE("System_pycst.bin"),
    QBX_CONSTANT_FILE("Schedule_pycst.bin"),
    QBX_CONSTANT_FILE("spr_font_med_pycst.bin"),
    QBX_CONSTANT_FILE("spr_loading_tip_pycst.bin"),
    QBX_CONSTANT_FILE("spr_mini_logos_pycst.bin"),
    QBX_CONSTANT_FILE("Localization_pycst.bin"),
    QBX_CONSTANT_FILE("spr_splash_pycst.bin"),
    QBX_CONSTANT_FILE("spr_exhibition_logos_pycst.bin"),
    QBX_CONSTANT_FILE("spr_playbook_module_pycst.bin"),
    QBX_CONSTANT_FILE("spr_maneuver_icons_pycst.bin"),
    QBX_CONSTANT_FILE("Playbook_pycst.bin"),
};

#undef QBX_CONSTANT_FILE

// Room for a name and its terminator.
constexpr unsigned NAME_SIZE = 256;
} // namespace

PyDataConstants::PyDataConstants(DataReloaderManager* manager, void (*onFileLoaded)(), FileSystemBase* files)
    : m_manager(manager), m_onFileLoaded(onFileLoaded)
{
    // This file system lasts only for the constructor, which is enough because every stream is
    // closed before the loop moves on.
    FileSystemSDL own;
    FileSystemBase* fs = files ? files : &own;
    for (const ConstantFile& f : CONSTANT_FILES) {
        IFileStream* stream = fs->openResource(f.name);
        if (!stream) {
            Logs::info(f.missing);
            continue;
        }
        reloadData(stream, f.name);
        fs->closeFile(stream);
    }
}

PyDataConstants::~PyDataConstants() {}

void PyDataConstants::reloadData(IStreamBase* stream, const char* name)
{
    Logs::infof("[PyData Constants] : Loading \"%s\"", name);
    // The callback runs before the constants are parsed, so it cannot count on finding this file's
    // values.
    if (m_onFileLoaded)
        m_onFileLoaded();

    readConstants(stream, m_groups);
}

bool PyDataConstants::readConstants(IStreamBase* stream, Groups& groups)
{
    // Every pass of the loops below takes bytes from the file or ends it, so
    // a count larger than the file only ends the reading early.
    uint32_t groupCount = 0;
    // The layout is a group count, then for each group its name, a constant count and that many
    // name and value pairs. Returning false partway keeps the pairs already stored.
    if (!TableReader::readWord(stream, groupCount))
        return false;
    char group[NAME_SIZE];
    char constant[NAME_SIZE];
    for (uint32_t g = 0; g < groupCount; ++g) {
        uint32_t count = 0;
        if (!StreamReader::readString(stream, group, NAME_SIZE) || !TableReader::readWord(stream, count))
            return false;
        for (uint32_t c = 0; c < count; ++c) {
            uint32_t value = 0;
            if (!StreamReader::readString(stream, constant, NAME_SIZE) || !TableReader::readWord(stream, value))
                return false;
            // A name repeated in the same group takes the later value, which makes the order of
            // CONSTANT_FILES matter. The word is stored as signed: 0xFFFFFFFF becomes -1.
            groups[group][constant] = static_cast<int32_t>(value);
        }
    }
    return true;
}

int32_t PyDataConstants::getConstant(const char* group, const char* name) const
{
    const auto g = m_groups.find(group);
    // An unknown group or name gives 0, which a caller cannot tell from a stored 0. Using find
    // keeps a failed lookup from adding an entry.
    if (g == m_groups.end())
        return 0;
    const auto c = g->second.find(name);
    return c == g->second.end() ? 0 : c->second;
}
