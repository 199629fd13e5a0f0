/*
 * Writes and reads the three save files of the match manager and remembers which of them failed to
 * write. Saving goes from the live game objects into a byte vector and through WriteFile, where
 * any failure ends in Unsaved. Loading goes through ReadFile and a SaveFormat parser into a local
 * image, which is applied only once the parser has accepted it; a rejected file goes to Refuse.
 * The first instance built registers itself in s_service, and Service hands that one out or builds
 * a fallback. RemoveLeftovers resolves names the way WriteFile does, so that both mean the same
 * temporary file.
 */
#include "SaveGame.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/FileSystemSDL.h"
#include "match/GameplayManager.h"
#include "app/Logs.h"
#include "SaveFormat.h"
#include "SaveTarget.h"
#include "Season.h"
#include "vdrByteOrder.h"

// SaveGame.h declares these extern, which gives the constants external linkage; without that
// declaration ahead of them, a const at namespace scope would be private to this file.
const char* const GameSettingsFilename = "GameSettings.save";
const char* const SeasonFilename = "SeasonGame.save";
const char* const PlayoffFilename = "PlayoffGame.save";

namespace
{
SaveGame* s_service = nullptr;

std::string Suffixed(const char* name, const char* suffix)
{
    return std::string(name) + suffix;
}
} // namespace

SaveGame::SaveGame() : m_ownFiles(new FileSystemSDL()), m_registered(s_service == nullptr)
{
    // m_files is declared before m_ownFiles in the class and so is initialised first; set from
    // m_ownFiles in the initialiser list, it would read a pointer that has no value yet.
    m_files = m_ownFiles;
    if (m_registered)
        s_service = this;
}

SaveGame::SaveGame(FileSystemBase* files) : m_files(files), m_registered(s_service == nullptr)
{
    if (!m_files)
        m_files = m_ownFiles = new FileSystemSDL();
    if (m_registered)
        s_service = this;
}

SaveGame::~SaveGame()
{
    // An instance that did not register leaves s_service alone. Once the registered one is gone,
    // the next instance constructed takes the slot, not one that already exists.
    if (m_registered && s_service == this)
        s_service = nullptr;
    delete m_ownFiles;
}

SaveGame* SaveGame::Service()
{
    if (s_service)
        return s_service;
    // The constructor of the fallback finds s_service empty and registers itself, so from then on
    // the fallback is the service and an instance built later does not replace it.
    static SaveGame fallback;
    return s_service ? s_service : &fallback;
}

void SaveGame::_trace(const char* text)
{
    Logs::trace("SaveGame", text);
}

bool SaveGame::ReadAndValidateVersion(IFileStream* stream)
{
    unsigned char word[4];
    return stream && stream->read(word, 4) == 4 && vdr::core::le32(word) == VERSION;
}

// Checks the version word alone, so a file that passes here can still be refused by its load when
// a later field is bad.
bool SaveGame::IsValidFile(const char* name)
{
    IFileStream* f = m_files->openSavefile(name, false);
    if (!f)
        return false;
    const bool valid = ReadAndValidateVersion(f);
    m_files->closeFile(f);
    return valid;
}

bool SaveGame::DeleteGameSettings()
{
    return m_files->deleteSavefile(GameSettingsFilename);
}

bool SaveGame::DeleteSeason()
{
    return m_files->deleteSavefile(SeasonFilename);
}

bool SaveGame::DeletePlayoff()
{
    return m_files->deleteSavefile(PlayoffFilename);
}

int SaveGame::RemoveLeftovers()
{
    int removed = 0;
    for (const char* name : {GameSettingsFilename, SeasonFilename, PlayoffFilename}) {
        // A save that is a link is written beside the file it leads to.
        std::string target;
        std::string shown;
        std::string why;
        if (!SaveTarget::Resolve(name, target, shown, why))
            continue;
        const std::string tmp = target + ".tmp";
        if (!m_files->doesSavefileExists(tmp.c_str()))
            continue;
        if (m_files->deleteSavefile(tmp.c_str())) {
            Logs::warning(("SaveGame: removed " + shown + ".tmp left by an unfinished save").c_str());
            ++removed;
        } else {
            Logs::warning(("SaveGame: could not remove " + shown + ".tmp").c_str());
        }
    }
    return removed;
}

int SaveGame::Unsaved(const char* name, const std::string& why)
{
    // Said once for each file until it is written again: every save of it
    // until then would fail the same way.
    if (m_unsaved.insert(name).second)
        Logs::warning(("SaveGame: could not write " + std::string(name) + ": " + why).c_str());
    return 0;
}

int SaveGame::WriteFile(const char* name, const std::vector<uint8_t>& bytes)
{
    std::string target;
    std::string shown;
    std::string why;
    if (!SaveTarget::Resolve(name, target, shown, why))
        return Unsaved(name, why);
    // Renamed over a folder, the save would fail at the last step.
    why = SaveTarget::NotAFile(target);
    if (!why.empty())
        return Unsaved(name, why);
    const std::string tmp = target + ".tmp";
    IFileStream* f = m_files->openSavefile(tmp.c_str(), true);
    if (!f)
        return Unsaved(name, shown + ".tmp cannot be made in the save folder");
    bool ok = true;
    // Library calls set errno on failure but do not clear it on success, so it is zeroed first; a
    // value still 0 makes the message below go without a system reason.
    errno = 0;
    // A save of 2500 bytes goes out as 1024, 1024 and 452 bytes, and the first short write ends
    // the loop. An empty vector skips the loop and still yields an empty file.
    for (std::size_t at = 0; ok && at < bytes.size(); at += WRITE_CHUNK) {
        const std::size_t n = std::min(WRITE_CHUNK, bytes.size() - at);
        ok = f->write(bytes.data() + at, n) == n;
    }
    // The data has to reach the disk before the rename: otherwise a power cut could leave the
    // save's name on a file whose contents never arrived, with the previous save gone.
    ok = ok && f->sync();
    // Taken before closeFile, which may change errno itself.
    int error = errno;
    m_files->closeFile(f);
    if (ok) {
        errno = 0;
        ok = m_files->renameSavefile(tmp.c_str(), target.c_str());
        error = errno;
        why = shown + ".tmp could not be renamed over it";
    } else {
        why = "writing " + shown + ".tmp failed";
    }
    if (!ok) {
        m_files->deleteSavefile(tmp.c_str());
        return Unsaved(name, error ? why + " (" + std::strerror(error) + ")" : why);
    }
    m_unsaved.erase(name);
    return 1;
}

bool SaveGame::WriteFailed(const char* name) const
{
    return name && m_unsaved.count(name) != 0;
}

bool SaveGame::ReadFile(const char* name, std::vector<uint8_t>& bytes)
{
    IFileStream* f = m_files->openSavefile(name, false);
    if (!f) {
        // Nothing to read is no failure; anything else in the file's place
        // (a folder, a pipe, a loop of links) is.
        const std::string why = SaveTarget::CannotRead(name);
        if (!why.empty())
            Logs::warning(("SaveGame: cannot read " + std::string(name) + ": " + why).c_str());
        return false;
    }
    // Longer than any save: read one byte past the limit so that the size
    // check refuses it.
    const uint64_t size = std::min<uint64_t>(f->size(), SaveFormat::MAX_FILE_SIZE + 1);
    bytes.resize(static_cast<std::size_t>(size));
    // An empty file counts as read and is left to the parser. A short read returns false, and the
    // load then stops without calling Refuse, so the file stays under its name.
    const bool ok = size == 0 || f->read(bytes.data(), size) == size;
    m_files->closeFile(f);
    return ok;
}

void SaveGame::Trace(const char* text)
{
    _trace(text);
}

void SaveGame::Refuse(const char* name, const std::string& field)
{
    // A file refused earlier is kept: this one takes the first name free.
    std::string bad = Suffixed(name, ".bad");
    // With .bad and .bad2 present the loop ends on .bad3. When all 99 names are taken it ends on
    // .bad99, which exists, so existence is tested again below: the rename could otherwise replace
    // that older file.
    for (int n = 2; n <= MAX_SET_ASIDE && m_files->doesSavefileExists(bad.c_str()); ++n)
        bad = Suffixed(name, (".bad" + std::to_string(n)).c_str());
    const std::string what = "SaveGame: " + std::string(name) + ": bad " + field;
    const bool moved = !m_files->doesSavefileExists(bad.c_str()) && m_files->renameSavefile(name, bad.c_str());
    if (moved)
        Logs::warning((what + ", moved aside to " + bad).c_str());
    else
        Logs::warning((what + ", left where it is: it could not be moved aside").c_str());
    if (field != "version word")
        return;
    // The file is set aside, not deleted: the trace says where it went.
    const char* kind = std::strcmp(name, SeasonFilename) == 0    ? "Season"
                       : std::strcmp(name, PlayoffFilename) == 0 ? "Playoff"
                                                                 : "GameSettings";
    Trace(("Invalid " + std::string(kind) + " version (" + (moved ? "moved aside to " + bad : "left in place") + ")")
              .c_str());
}

int SaveGame::SaveGameSettings()
{
    return WriteFile(GameSettingsFilename, SaveFormat::SettingsFile(GameplayManager::GetInstance()->m_settings));
}

int SaveGame::LoadGameSettings()
{
    std::vector<uint8_t> bytes;
    if (!ReadFile(GameSettingsFilename, bytes))
        return 0;
    // Parsed into a local so that a refused file leaves the current settings as they were. Values
    // named in defaulted do not refuse the file: the load goes on and returns 1.
    GameSettings settings;
    std::string bad;
    std::string defaulted;
    if (!SaveFormat::ParseSettings(bytes.data(), bytes.size(), settings, bad, defaulted)) {
        Refuse(GameSettingsFilename, bad);
        return 0;
    }
    if (!defaulted.empty())
        Logs::warning(("SaveGame: " + std::string(GameSettingsFilename) + ": default for bad " + defaulted).c_str());
    GameplayManager::GetInstance()->m_settings = settings;
    return 1;
}

int SaveGame::SaveSeason()
{
    GameplayManager* gm = GameplayManager::GetInstance();
    SaveFormat::SeasonImage image;
    image.Capture(*gm->m_pSeason);
    image.game.Capture(*gm, gm->m_pSeason->m_userTeam);
    return WriteFile(SeasonFilename, SaveFormat::SeasonFile(image));
}

int SaveGame::LoadSeason()
{
    std::vector<uint8_t> bytes;
    if (!ReadFile(SeasonFilename, bytes))
        return 0;
    SaveFormat::SeasonImage image;
    std::string bad;
    if (!SaveFormat::ParseSeason(bytes.data(), bytes.size(), image, bad)) {
        Refuse(SeasonFilename, bad);
        return 0;
    }
    GameplayManager* gm = GameplayManager::GetInstance();
    // Season::LoadSeason sorts the standings again after this, since its order tables and ranks
    // have to follow the standings applied here.
    image.Apply(*gm->m_pSeason);
    image.game.Apply(*gm, image.userTeam);
    return 1;
}

int SaveGame::SavePlayoff()
{
    GameplayManager* gm = GameplayManager::GetInstance();
    SaveFormat::PlayoffImage image;
    image.playoff = *gm->m_pPlayoff;
    image.game.Capture(*gm, gm->m_pPlayoff->m_userTeam);
    return WriteFile(PlayoffFilename, SaveFormat::PlayoffFile(image));
}

int SaveGame::LoadPlayoff()
{
    std::vector<uint8_t> bytes;
    if (!ReadFile(PlayoffFilename, bytes))
        return 0;
    SaveFormat::PlayoffImage image;
    std::string bad;
    if (!SaveFormat::ParsePlayoff(bytes.data(), bytes.size(), image, bad)) {
        Refuse(PlayoffFilename, bad);
        return 0;
    }
    GameplayManager* gm = GameplayManager::GetInstance();
    *gm->m_pPlayoff = image.playoff;
    image.game.Apply(*gm, image.playoff.m_userTeam);
    return 1;
}
