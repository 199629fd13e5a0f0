#ifndef QBX_TESTS_XML_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_XML_TEST_SUPPORT_H_INCLUDED

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "IReadFile.h"
#include "vdrArray.h"
#include "vdrString.h"
#include "IWriteFile.h"
#include "IXMLReader.h"

namespace xmltest
{

using namespace vdr;

//! A write file that keeps every byte written, in order; with a limit it
//! stands for a full disk, taking no more than that many bytes.
class MemoryWriteFile : public io::IWriteFile
{
public:
    explicit MemoryWriteFile(size_t limit = SIZE_MAX) : Limit(limit) {}
    s32 write(const void* buffer, u32 sizeToWrite) override
    {
        const u8* p = static_cast<const u8*>(buffer);
        const size_t room = Limit > Bytes.size() ? Limit - Bytes.size() : 0;
        const size_t n = sizeToWrite < room ? sizeToWrite : room;
        Bytes.insert(Bytes.end(), p, p + n);
        ++Writes;
        return static_cast<s32>(n);
    }
    bool seek(s32, bool) override { return false; }
    s32 getPos() const override { return static_cast<s32>(Bytes.size()); }
    const c8* getFileName() const override { return "memory"; }

    //! The bytes after the first skip, read as 32-bit little-endian units.
    std::wstring units(size_t skip = 0) const
    {
        std::wstring out;
        for (size_t i = skip; i + 4 <= Bytes.size(); i += 4)
            out += static_cast<wchar_t>(Bytes[i] | (Bytes[i + 1] << 8) | (Bytes[i + 2] << 16) |
                                        (static_cast<u32>(Bytes[i + 3]) << 24));
        return out;
    }

    std::string bytes() const { return std::string(Bytes.begin(), Bytes.end()); }

    std::vector<u8> Bytes;
    int Writes = 0;
    size_t Limit;
};

//! A reader of the given kind over a copy of the bytes.
template <class char_type>
io::IVdrXMLReader<char_type, IReferenceCounted>* makeReader(const std::string& bytes)
{
    // The reader takes the whole file in at creation, so the block only has
    // to live that long.
    std::vector<char> copy(bytes.begin(), bytes.end());
    io::IReadFile* file = io::createMemoryReadFile(copy.data(), static_cast<s32>(copy.size()), "mem.xml", false);
    io::IVdrXMLReader<char_type, IReferenceCounted>* reader;
    if constexpr (sizeof(char_type) == 1)
        reader = io::createIXMLReaderUTF8(file);
    else
        reader = io::createIXMLReader(file);
    file->drop();
    return reader;
}

//! Printable form of a reader text: ASCII as is, every other unit as \x{..}.
template <class char_type>
std::string show(const char_type* s)
{
    if (!s)
        return "(null)";
    std::string out;
    char buf[16];
    for (; *s; ++s) {
        const u32 v = sizeof(char_type) == 1 ? static_cast<u8>(*s) : static_cast<u32>(*s);
        if (v >= 0x20 && v < 0x7F) {
            out += static_cast<char>(v);
        } else if (v == '\n' || v == '\r' || v == '\t') {
            out += v == '\n' ? "\\n" : v == '\r' ? "\\r" : "\\t";
        } else {
            std::snprintf(buf, sizeof(buf), "\\x{%x}", v);
            out += buf;
        }
    }
    return out;
}

//! The node sequence, one token a node:
//! <name a=v> (empty elements end in "/>"), </name>, T[text], C[comment],
//! D[cdata], P[node name].
template <class char_type>
std::vector<std::string> nodes(io::IVdrXMLReader<char_type, IReferenceCounted>* r, int limit = 100000)
{
    std::vector<std::string> out;
    while (limit-- > 0 && r->read()) {
        switch (r->getNodeType()) {
        case io::EXN_ELEMENT: {
            std::string e = "<" + show(r->getNodeName());
            for (s32 i = 0; i < r->getAttributeCount(); ++i)
                e += " " + show(r->getAttributeName(i)) + "=" + show(r->getAttributeValue(i));
            e += r->isEmptyElement() ? "/>" : ">";
            out.push_back(e);
            break;
        }
        case io::EXN_ELEMENT_END:
            out.push_back("</" + show(r->getNodeName()) + ">");
            break;
        case io::EXN_TEXT:
            out.push_back("T[" + show(r->getNodeData()) + "]");
            break;
        case io::EXN_COMMENT:
            out.push_back("C[" + show(r->getNodeData()) + "]");
            break;
        case io::EXN_CDATA:
            out.push_back("D[" + show(r->getNodeData()) + "]");
            break;
        case io::EXN_PROCESSING_INSTRUCTION:
            out.push_back("P[" + show(r->getNodeName()) + "]");
            break;
        default:
            out.push_back("?");
            break;
        }
    }
    return out;
}

template <class char_type>
std::vector<std::string> nodesOf(const std::string& bytes)
{
    auto* r = makeReader<char_type>(bytes);
    std::vector<std::string> out = nodes(r);
    r->drop();
    return out;
}

inline std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool writeWholeFile(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

//! The text converted by the system's iconv; false when iconv failed.
inline bool iconvText(const std::string& text, const char* from, const char* to, std::string& out)
{
    char in[] = "/tmp/qbx_xml_iconv_in_XXXXXX";
    const int fd = mkstemp(in);
    if (fd < 0)
        return false;
    close(fd);
    const std::string outPath = std::string(in) + ".out";
    bool ok = writeWholeFile(in, text);
    if (ok) {
        const std::string cmd = std::string("iconv -f ") + from + " -t " + to + " '" + in + "' > '" + outPath + "'";
        ok = std::system(cmd.c_str()) == 0;
    }
    if (ok)
        out = readWholeFile(outPath);
    std::remove(in);
    std::remove(outPath.c_str());
    return ok;
}

//! An engine array of wide strings.
inline vdr::core::array<vdr::core::stringw> wideArray(std::initializer_list<const wchar_t*> items)
{
    vdr::core::array<vdr::core::stringw> a;
    for (const wchar_t* s : items)
        a.push_back(vdr::core::stringw(s));
    return a;
}

} // namespace xmltest

#endif
