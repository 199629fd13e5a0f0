#ifndef QBX_FILE_SYSTEM_SDL_H_INCLUDED
#define QBX_FILE_SYSTEM_SDL_H_INCLUDED

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

//! A byte stream. Sizes and offsets are unsigned 64-bit.
class IStreamBase
{
public:
    virtual ~IStreamBase() {}
    virtual uint64_t size() const = 0;
    virtual bool canRead() const = 0;
    virtual bool canWrite() const = 0;
    //! Reads without moving; returns the count read.
    virtual uint64_t peek(unsigned char* dst, uint64_t count) const = 0;
    //! Returns the count read; the destination keeps its old contents beyond it.
    virtual uint64_t read(unsigned char* dst, uint64_t count) = 0;
    //! Returns the count written.
    virtual uint64_t write(const unsigned char* src, uint64_t count) = 0;
    //! Moves forward.
    virtual void skip(uint64_t count) = 0;
    //! Absolute position; 0 on success.
    virtual int seek(uint64_t position) = 0;
    virtual uint64_t tell() const = 0;
};

//! A stream over a file; skipping is a seek from the current position.
class IFileStream : public IStreamBase
{
public:
    void skip(uint64_t count) override;
    //! Pushes what was written down to the storage; false when that fails.
    virtual bool sync() { return true; }
};

//! The platform file system's interface.
class FileSystemBase
{
public:
    virtual ~FileSystemBase() {}

    virtual const char* getRootPath() const = 0;
    virtual const char* getResourcesPath() const = 0;
    //! Deletes the stream and clears the caller's pointer; nothing for null.
    virtual void closeFile(IFileStream*& stream) = 0;
    virtual IFileStream* openFile(const char* name) = 0;
    virtual IFileStream* openResource(const char* name) = 0;
    virtual IFileStream* openSavefile(const char* name, bool write) = 0;
    virtual IFileStream* openFile(const wchar_t* name) = 0;
    virtual IFileStream* openResource(const wchar_t* name) = 0;
    virtual IFileStream* openSavefile(const wchar_t* name, bool write) = 0;
    virtual bool deleteSavefile(const char* name) const = 0;
    virtual bool deleteSavefile(const wchar_t* name) const = 0;
    //! Renames a save file over another one in one step; false when it fails.
    virtual bool renameSavefile(const char* from, const char* to) const;
    virtual std::vector<std::string> getFiles(const char* folder) const = 0;
    virtual std::vector<std::string> getFiles(const wchar_t* folder) const = 0;
    //! Whether the name opens; the stream is closed at once.
    virtual bool doesFileExists(const char* name);
    virtual bool doesResourceExists(const char* name);
    virtual bool doesSavefileExists(const char* name);
    virtual bool isFileNewerThan(const char* name, const char* other) const = 0;
};

//! Files, resources and save files over stdio, always relative to g_appPath.
//! No operation changes the object, so two threads may open files through it.
class FileSystemSDL : public FileSystemBase
{
public:
    //! Size of each folder text.
    static constexpr std::size_t FOLDER_SIZE = 4096;
    //! Size of the buffer in which a file's path is built.
    static constexpr std::size_t PATH_SIZE = 4100;

    //! A stream over an open C file, which it closes when deleted.
    class _FileHandle : public IFileStream
    {
    public:
        _FileHandle(std::FILE* file, bool readable, bool writable);
        ~_FileHandle() override;

        _FileHandle(const _FileHandle&) = delete;
        _FileHandle& operator=(const _FileHandle&) = delete;

        uint64_t size() const override;
        bool canRead() const override { return m_readable; }
        bool canWrite() const override { return m_writable; }
        uint64_t peek(unsigned char* dst, uint64_t count) const override;
        uint64_t read(unsigned char* dst, uint64_t count) override;
        uint64_t write(const unsigned char* src, uint64_t count) override;
        //! The C library's result.
        int seek(uint64_t position) override;
        uint64_t tell() const override;
        //! Flushes the C stream and the file to the disk.
        bool sync() override;

    private:
        std::FILE* m_file;
        bool m_readable;
        bool m_writable;
    };

    FileSystemSDL();
    ~FileSystemSDL() override;

    const char* getRootPath() const override;
    const char* getResourcesPath() const override;
    void closeFile(IFileStream*& stream) override;
    //! g_appPath followed by the name, for reading; null when it cannot be opened.
    IFileStream* openFile(const char* name) override;
    IFileStream* openResource(const char* name) override;
    //! A file of the save folder (see getSaveFolder); for writing ("wb",
    //! which empties the file, making the folder first) when write is true.
    IFileStream* openSavefile(const char* name, bool write) override;
    //! Wide names are not supported on this platform: null.
    IFileStream* openFile(const wchar_t* name) override;
    IFileStream* openResource(const wchar_t* name) override;
    IFileStream* openSavefile(const wchar_t* name, bool write) override;
    //! Removes the file that openSavefile opens for the name; true when removed.
    bool deleteSavefile(const char* name) const override;
    bool deleteSavefile(const wchar_t* name) const override;
    bool renameSavefile(const char* from, const char* to) const override;
    std::vector<std::string> getFiles(const char* folder) const override;
    std::vector<std::string> getFiles(const wchar_t* folder) const override;
    bool isFileNewerThan(const char* name, const char* other) const override;

    //! out = folder followed by name, or the name without its '#' when it
    //! begins with '#'. False, with an empty result, when it does not fit.
    static bool makeFullPath(const char* folder, const char* name, char* out, std::size_t outSize);
    static void makeFullPath(const wchar_t* folder, const wchar_t* name, wchar_t* out, std::size_t outSize);

    //! The per-user save folder, ending with '/': $QBX_SAVE_DIR, else
    //! $XDG_DATA_HOME/qbx, else $HOME/.local/share/qbx, else the application
    //! folder. False when it does not fit.
    static bool getSaveFolder(char* out, std::size_t outSize);

    //! Sets the four folders to their starting value.
    void _getPaths();
    bool _getFileInfo(const char* name) const;
    //! A handle over folder followed by name, or null when it cannot be opened
    //! or the path does not fit its buffer.
    static IFileStream* _createHandle(const char* folder, const char* name, bool write);
    static IFileStream* _createHandle(const wchar_t* folder, const wchar_t* name, bool write);

private:
    char m_rootPath[FOLDER_SIZE];
    char m_secondPath[FOLDER_SIZE];
    char m_resourcesPath[FOLDER_SIZE];
    char m_savePath[FOLDER_SIZE];
};

#endif
