#ifndef QBX_FILE_STREAM_H_INCLUDED
#define QBX_FILE_STREAM_H_INCLUDED

#include <cstdint>
#include <cstdio>

#include "Stream.h"

//! A stdio file under g_appPath, with whole-file operations. Failures show in
//! the results; nothing is printed.
class FileStream : public Stream
{
public:
    //! Size of the buffer in which the path is built.
    static constexpr std::size_t PATH_SIZE = 512;

    FileStream();
    //! Opens at once, see Open.
    FileStream(const char* name, int32_t flags);
    ~FileStream() override;

    //! g_appPath followed by the name. Flags 0 or 1 read ("rb"), 2 or 3 read and
    //! write ("r+b"), 8 or 10 append ("ab"); any other flags with bit 16 or 32
    //! create or empty the file ("wb+"); all else fails. False, with the
    //! stream closed, when the file does not open or the path does not fit.
    bool Open(const char* name, int32_t flags);
    void Close() override;
    using Stream::Read;
    using Stream::Write;
    int32_t Read(void* dst, int32_t count) override;
    int32_t Write(const void* src, int32_t count) override;
    void Seek(int32_t offset, int32_t whence) override;
    int32_t Tell() const override;
    int32_t Size();
    bool IsValid() const;

    static bool Exist(const char* name);
    //! The whole file in a new block (GameAlloc; free with Unload), its length
    //! through size when not null. Null and length 0 when the file cannot be
    //! read whole or is empty.
    static void* Load(const char* name, int32_t* size);
    static void Unload(void* block);
    //! Creates or empties the file; true when that worked.
    static bool Create(const char* name);
    //! Removes "./<name>", relative to the working directory; true when removed.
    static bool Delete(const char* name);

private:
    std::FILE* m_file = nullptr;
};

#endif
