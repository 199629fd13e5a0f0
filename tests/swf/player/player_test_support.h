// Movies in memory for the player tests: a file opener over named byte
// blocks that counts what it opens, and a stream over bytes.
#ifndef QBX_PLAYER_TEST_SUPPORT_H_INCLUDED
#define QBX_PLAYER_TEST_SUPPORT_H_INCLUDED

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kx_file.h"
#include "kxswf_log.h"
#include "movie_library.h"
#include "stream.h"
#include "lib/swfwriter/SwfWriter.h"

namespace player_test
{
typedef std::vector<uint8_t> Bytes;

//! Files by exact name; the opener reports every name it is asked for.
struct MemoryFiles
{
    std::map<std::string, Bytes> files;
    std::vector<std::string> opened;

    static MemoryFiles& instance()
    {
        static MemoryFiles f;
        return f;
    }

    static kxswf::kx_file* open(const char* name)
    {
        MemoryFiles& self = instance();
        self.opened.push_back(name);
        auto found = self.files.find(name);
        if (found == self.files.end())
            return nullptr;
        return new kxswf::kx_file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(found->second.size()),
                                  found->second.data());
    }

    //! Installs the opener with an empty set of files.
    static MemoryFiles& reset()
    {
        instance().files.clear();
        instance().opened.clear();
        kxswf::register_file_opener_callback(&MemoryFiles::open);
        return instance();
    }
};

//! Collects the player's log lines while it lives.
struct LogCapture
{
    LogCapture()
    {
        lines().clear();
        kxswf::register_log_callback(
            [](bool error, const char* text) { lines().push_back(std::string(error ? "E " : "M ") + text); });
        kxswf::set_log_forwarding(true);
    }
    ~LogCapture()
    {
        kxswf::set_log_forwarding(false);
        kxswf::register_log_callback(kxswf::standard_logger);
    }
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> l;
        return l;
    }
    int count(const std::string& part) const
    {
        int n = 0;
        for (const std::string& line : lines())
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};

//! The movie with one more tag in long form, as a file whose header and
//! last tag both claim extra bytes more than the file holds.
inline Bytes over_claiming_movie(swfwriter::Movie m, int code, const Bytes& body, uint32_t extra)
{
    const std::size_t tag_start = m.fws().size();
    m.add(code, body, true);
    Bytes file = m.fws();
    const auto add_to_le32 = [&file](std::size_t at, uint32_t n) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | file[at + static_cast<std::size_t>(i)];
        v += n;
        for (int i = 0; i < 4; ++i)
            file[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    add_to_le32(4, extra);
    add_to_le32(tag_start + 2, extra);
    return file;
}

//! A stream over a copy of the bytes.
struct ByteStream
{
    explicit ByteStream(const Bytes& b)
        : data(b), file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(data.size()), data.data()), in(&file)
    {}
    Bytes data;
    kxswf::kx_file file;
    kxswf::stream in;
};
} // namespace player_test

#endif
