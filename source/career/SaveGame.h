#ifndef QBX_SAVE_GAME_H_INCLUDED
#define QBX_SAVE_GAME_H_INCLUDED

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class FileSystemBase;
class IFileStream;

extern const char* const GameSettingsFilename;
extern const char* const SeasonFilename;
extern const char* const PlayoffFilename;

//! The save-file service: the settings, the season and the stand-alone
//! playoff of the match manager, each with the state of a match interrupted
//! at a quarter end.
//!
//! A save is built in memory, written to "<name>.tmp", flushed to the disk
//! and renamed over the previous file, so that a failed save leaves the
//! previous one as it was; a save that is a link is written where the link
//! leads, and stays a link. A load reads the whole file, checks its size and
//! every field, and only then changes the records; a refused file is moved
//! aside to "<name>.bad", or "<name>.bad2" and on when that is taken.
class SaveGame
{
public:
    static constexpr uint32_t VERSION = 0x04C10009;
    //! Size of the pieces a save is written in.
    static constexpr std::size_t WRITE_CHUNK = 1024;
    //! Refused files of one name kept at most: "<name>.bad" to "<name>.bad99".
    static constexpr int MAX_SET_ASIDE = 99;

    //! Over a file system of its own.
    SaveGame();
    //! Over the given file system, which must outlive it (null: one of its own).
    explicit SaveGame(FileSystemBase* files);
    virtual ~SaveGame();

    SaveGame(const SaveGame&) = delete;
    SaveGame& operator=(const SaveGame&) = delete;

    //! The application's service (the first one alive), or one of its own.
    static SaveGame* Service();

    int SaveGameSettings();
    int LoadGameSettings();
    int SaveSeason();
    int LoadSeason();
    int SavePlayoff();
    int LoadPlayoff();

    bool IsValidFile(const char* name);
    bool IsGameSettingsExist() { return IsValidFile(GameSettingsFilename); }
    bool IsSeasonExist() { return IsValidFile(SeasonFilename); }
    bool IsPlayoffExist() { return IsValidFile(PlayoffFilename); }
    static bool ReadAndValidateVersion(IFileStream* stream);

    //! Whether the last save of the file (GameSettingsFilename, SeasonFilename
    //! or PlayoffFilename) failed, so that the file holds an older state or
    //! none; false once a save of it succeeds.
    bool WriteFailed(const char* name) const;

    bool DeleteGameSettings();
    bool DeleteSeason();
    bool DeletePlayoff();

    //! Removes the temporary files of saves that were cut short (the process
    //! died between opening one and renaming it over the save, which is then
    //! still the previous one, whole), with a log line for each. Called once
    //! at start-up; returns how many were removed.
    int RemoveLeftovers();

    static void _trace(const char* text);

protected:
    //! The trace entry of a refused file (_trace).
    virtual void Trace(const char* text);

private:
    //! 1 when the bytes are in place under the name (where its link leads,
    //! for a link), 0 otherwise.
    int WriteFile(const char* name, const std::vector<uint8_t>& bytes);
    //! Marks the file's last save failed and says why (once until a save
    //! of it succeeds); 0.
    int Unsaved(const char* name, const std::string& why);
    //! False when the file does not open or cannot be read whole.
    bool ReadFile(const char* name, std::vector<uint8_t>& bytes);
    //! Moves the file aside under the first free name, with one log line
    //! that says where it went.
    void Refuse(const char* name, const std::string& field);

    FileSystemBase* m_files;
    //! The files whose last save failed.
    std::set<std::string> m_unsaved;
    FileSystemBase* m_ownFiles = nullptr;
    bool m_registered = false;
};

#endif
