#ifndef QBX_TESTS_ARCHIVE_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_ARCHIVE_TEST_SUPPORT_H_INCLUDED

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AppFolder.h"
#include "ILogger.h"
#include "IReadFile.h"
#include "os.h"

namespace archtest
{

using namespace vdr;

//! Runs a shell command; its standard output, and its exit status in *status.
inline std::string sh(const std::string& cmd, int* status = nullptr)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        if (status)
            *status = -1;
        return out;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), p)) > 0)
        out.append(buf, n);
    const int rc = pclose(p);
    if (status)
        *status = rc;
    return out;
}

//! Everything a file yields from its current position, read in odd-sized
//! pieces; stops after twice the file's stated size, so that a file reading
//! past its end shows up as too long rather than hanging the test.
inline std::string readAll(io::IReadFile* f)
{
    std::string out;
    char buf[4093];
    const size_t limit = 2 * static_cast<size_t>(f->getSize() > 0 ? f->getSize() : 0) + sizeof(buf);
    for (;;) {
        const s32 n = f->read(buf, sizeof(buf));
        if (n <= 0)
            break;
        out.append(buf, static_cast<size_t>(n));
        if (out.size() > limit)
            break;
    }
    return out;
}

//! A memory read file that owns a copy of the bytes.
inline io::IReadFile* ownedCopy(const std::string& bytes, const char* name)
{
    c8* block = new (EMH_DEFAULT) c8[bytes.size() + 1];
    if (!bytes.empty())
        std::memcpy(block, bytes.data(), bytes.size());
    return io::createMemoryReadFile(block, static_cast<s32>(bytes.size()), name, true);
}

//! An archive reader over a copy of the bytes in memory.
template <class Reader>
Reader* archiveOver(const std::string& bytes, bool ignoreCase, bool ignorePaths)
{
    io::IReadFile* f = ownedCopy(bytes, "archive");
    Reader* reader = new (EMH_DEFAULT) Reader(f, ignoreCase, ignorePaths);
    f->drop();
    return reader;
}

//! What opening the entry gives: its content, or "<null>".
template <class Reader>
std::string openAndRead(Reader* reader, const char* name)
{
    io::IReadFile* f = reader->openFile(name);
    if (!f)
        return "<null>";
    std::string s = readAll(f);
    f->drop();
    return s;
}

//! Little-endian field writers for archives built in code.
inline void put16(std::string& s, uint32_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

inline void put32(std::string& s, uint32_t v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

inline void patch32(std::string& s, size_t at, uint32_t v)
{
    std::string b;
    put32(b, v);
    s.replace(at, 4, b);
}

//! A zip local header with its name, extra field and data.
inline std::string zipEntry(const std::string& name, uint16_t method, uint16_t flags, uint32_t compressed,
                            uint32_t uncompressed, const std::string& data, const std::string& extra = "")
{
    std::string s("PK\x03\x04", 4);
    put16(s, 20);
    put16(s, flags);
    put16(s, method);
    put16(s, 0);
    put16(s, 0);
    put32(s, 0);
    put32(s, compressed);
    put32(s, uncompressed);
    put16(s, static_cast<uint32_t>(name.size()));
    put16(s, static_cast<uint32_t>(extra.size()));
    return s + name + extra + data;
}

//! A stored entry whose sizes match its data.
inline std::string storedEntry(const std::string& name, const std::string& data)
{
    return zipEntry(name, 0, 0, static_cast<uint32_t>(data.size()), static_cast<uint32_t>(data.size()), data);
}

//! Records every engine log line while it lives.
class LogRecorder : public ILogger
{
public:
    struct Line
    {
        std::string text;
        std::string hint;
        ELOG_LEVEL level;
    };

    LogRecorder() : Previous(os::Printer::Logger) { os::Printer::Logger = this; }
    ~LogRecorder() override { os::Printer::Logger = Previous; }

    ELOG_LEVEL getLogLevel() const override { return ELL_INFORMATION; }
    void setLogLevel(ELOG_LEVEL) override {}
    void log(const c8* text, ELOG_LEVEL ll) override { Lines.push_back({text, "", ll}); }
    void log(const c8* text, const c8* hint, ELOG_LEVEL ll) override { Lines.push_back({text, hint, ll}); }
    void log(const wchar_t*, const wchar_t*, ELOG_LEVEL ll) override { Lines.push_back({"<wide>", "", ll}); }
    void log(const wchar_t*, ELOG_LEVEL ll) override { Lines.push_back({"<wide>", "", ll}); }

    //! Whether exactly one line was logged, with that text and hint, as an error.
    bool onlyError(const std::string& text, const std::string& hint) const
    {
        return Lines.size() == 1 && Lines[0].text == text && Lines[0].hint == hint && Lines[0].level == ELL_ERROR;
    }

    std::vector<Line> Lines;

private:
    ILogger* Previous;
};

} // namespace archtest

#endif
