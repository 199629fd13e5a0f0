// The byte streams over untrusted bytes: the first byte gives the length of a
// script of operations (typed reads in both byte orders, length-prefixed texts,
// seeks, copies into a growing stream, texts through StreamReader) that
// follows it; the rest of the input is the data they read. Every read must stay inside the data and every
// position inside its stream.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/BufferStream.h"
#include "app/DataStream.h"
#include "app/FileSystemSDL.h"
#include "app/program/Memory.h"
#include "app/StreamReader.h"

namespace
{
void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Touches every byte so that ASan sees a read past the block.
unsigned sum(const unsigned char* p, int32_t n)
{
    unsigned s = 0;
    for (int32_t i = 0; i < n; ++i)
        s += p[i];
    return s;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    const size_t scriptLength = std::min<size_t>(data[0] % 32, size - 1);
    const unsigned char* script = data + 1;
    // An exact-size copy, so that ASan sees any read past the data.
    std::vector<unsigned char> bytes(data + 1 + scriptLength, data + size);
    size = bytes.size();
    if (size == 0)
        return 0;

    BufferStream in(0, static_cast<int32_t>(size), bytes.data());
    DataStream big(in, DataStream::ENDIAN_BIG);
    DataStream little(in, DataStream::ENDIAN_LITTLE);
    BufferStream out(BufferStream::MODE_WRITE, 0, nullptr);
    volatile unsigned sink = 0;

    for (size_t step = 0; step < scriptLength; ++step) {
        const unsigned char op = script[step];
        DataStream& d = (op & 0x80) ? big : little;
        switch (op & 15) {
        case 0:
            // Summed unsigned: the values are the file's, any size.
            sink = sink + static_cast<unsigned>(d.ReadInt()) + static_cast<unsigned>(d.ReadShort()) +
                   static_cast<unsigned>(d.ReadByte()) + static_cast<unsigned>(d.ReadUnsignedShort());
            sink = sink + static_cast<unsigned>(d.ReadFloat() == 0.0f);
            break;
        case 1: {
            char text[16];
            d.ReadUTF(text, (op >> 4) & 7 ? static_cast<int32_t>(sizeof(text)) : 0);
            break;
        }
        case 2: {
            char text[16];
            check(d.ReadString(text, sizeof(text)) == text);
            check(std::strlen(text) < sizeof(text));
            break;
        }
        case 3: {
            const int32_t before = d.Tell();
            char* text = d.ReadAndAllocateString();
            if (text) {
                check(static_cast<int32_t>(std::strlen(text)) <= d.Tell() - before - 4);
                delete[] text;
            }
            break;
        }
        case 4: {
            char* text = nullptr;
            const int32_t n = in.ReadString(&text);
            check((n == 0) == (text == nullptr));
            if (text)
                sink = sink + sum(reinterpret_cast<unsigned char*>(text), n);
            GameFree(text);
            break;
        }
        case 5: {
            const int32_t n = d.ReadUnsignedByte() - 16;
            if (const unsigned char* p = in.GetBytes(n))
                sink = sink + sum(p, n);
            break;
        }
        case 6:
            d.Seek(d.ReadInt(), d.ReadUnsignedByte() % 4);
            break;
        case 7:
            sink = sink + static_cast<unsigned>(d.Peek1()) + static_cast<unsigned>(d.Peek2()) +
                   static_cast<unsigned>(d.Peek4());
            break;
        case 8:
            d.Skip(d.ReadShort());
            break;
        case 9:
            out.Write(in, d.ReadUnsignedShort());
            break;
        case 10: {
            // A growing stream reserves twice the target, so keep targets modest.
            const int32_t target = d.ReadInt() % (1 << 20);
            out.Seek(target, d.ReadUnsignedByte() % 4);
            unsigned char chunk[64];
            out.Write(chunk, in.Read(chunk, (op >> 4) * 4));
            break;
        }
        case 11: {
            out.Seek(0, Stream::FROM_START);
            DataStream copy(out, (op & 0x40) ? DataStream::ENDIAN_BIG : DataStream::ENDIAN_LITTLE);
            char text[32];
            copy.ReadUTF(text, sizeof(text));
            copy.WriteUTF(text);
            copy.WriteInt(d.ReadInt());
            break;
        }
        case 12: {
            // The same bytes through the IStreamBase texts.
            FILE* f = fmemopen(bytes.data(), bytes.size(), "r");
            if (!f)
                break;
            FileSystemSDL::_FileHandle handle(f, true, false);
            handle.seek(static_cast<uint64_t>(in.Tell()));
            char text[12];
            if (StreamReader::readString(&handle, text, (op >> 4) % 13))
                check(std::strlen(text) < sizeof(text));
            StreamReader::readStringEx(&handle, text, (op >> 4) % 13);
            break;
        }
        default:
            sink = sink + static_cast<unsigned>(in.Read() + in.Peek(nullptr, 0));
            break;
        }
        check(in.Tell() >= 0 && in.Tell() <= in.GetLength() && in.GetLength() == static_cast<int32_t>(size));
        check(out.Tell() >= 0 && out.Tell() <= out.GetLength() && out.GetLength() <= out.GetCapacity());
    }
    if (out.GetLength() > 0) {
        out.Seek(0, Stream::FROM_START);
        sink = sink + sum(out.GetBytes(out.GetLength()), out.GetLength());
    }
    (void)sink;
    return 0;
}
