// Reading an action record list out of a tag, against the record-by-record
// reading through the stream that it does in one piece.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <zlib.h>

#include "action_buffer.h"
#include "kx_file.h"
#include "stream.h"
#include "zlib_adapter.h"

using namespace kxswf;

namespace
{

using Bytes = std::vector<unsigned char>;

//! The list read record by record through the stream.
Bytes readByRecords(stream* in)
{
    Bytes bytes;
    const int tag_end = in->get_tag_end_position();
    for (;;) {
        if (in->get_position() >= tag_end) {
            bytes.push_back(0);
            return bytes;
        }
        const int code = in->read_u8();
        bytes.push_back(static_cast<unsigned char>(code));
        if (code & 0x80) {
            if (in->get_position() + 2 > tag_end) {
                bytes.back() = 0;
                return bytes;
            }
            const int length = in->read_u16();
            bytes.push_back(static_cast<unsigned char>(length & 0xFF));
            bytes.push_back(static_cast<unsigned char>(length >> 8));
            if (length > 0) {
                // What runs past the tag (or the data) is zero.
                const size_t at = bytes.size();
                bytes.resize(at + length);
                const int room = tag_end - in->get_position();
                const int take = room <= 0 ? 0 : std::min(length, room);
                if (take > 0)
                    in->read_bytes(&bytes[at], take);
            }
        } else if (code == 0) {
            return bytes;
        }
    }
}

//! A stream over a memory file of the bytes, positioned at 3 inside a tag
//! of the given end.
struct TagStream
{
    TagStream(const Bytes& b, int tagEnd)
        : data(b), file(kx_file::memory_buffer, static_cast<int32_t>(data.size()), data.data()), in(&file)
    {
        in.set_position(3);
        in.push_limit(tagEnd);
    }
    Bytes data;
    kx_file file;
    stream in;
};

} // namespace

TEST(ActionRead, OnePieceReadEqualsTheRecordByRecordRead)
{
    // Lists of short and long records, cut by their tag or by the data,
    // with or without an end code and with bytes after it; read with no
    // expected size, the list's own, and a wrong one.
    srand(81);
    for (int c = 0; c < 600; ++c) {
        Bytes list;
        const int records = rand() % 12;
        const bool longBodies = c % 50 == 0;
        for (int r = 0; r < records; ++r) {
            if (rand() % 3 == 0) {
                list.push_back(static_cast<unsigned char>(1 + rand() % 0x7F));
                continue;
            }
            const int size = longBodies ? 20000 + rand() % 40000 : rand() % 40;
            list.push_back(static_cast<unsigned char>(0x80 | rand() % 0x80));
            list.push_back(static_cast<unsigned char>(size & 0xFF));
            list.push_back(static_cast<unsigned char>(size >> 8));
            for (int i = 0; i < size; ++i)
                list.push_back(static_cast<unsigned char>(rand()));
        }
        if (rand() % 4)
            list.push_back(0);
        const int listSize = static_cast<int>(list.size());
        for (int i = rand() % 3 == 0 ? rand() % 5000 : 0; i > 0; --i)
            list.push_back(static_cast<unsigned char>(rand()));

        Bytes file = {9, 9, 9};
        file.insert(file.end(), list.begin(), list.end());
        file.push_back(0x55);
        const int full = static_cast<int>(file.size());
        // The tag ends where the list does, past it, or inside it; the data
        // may end before the tag.
        int tagEnd = 3 + listSize;
        if (c % 3 == 1)
            tagEnd = 3 + rand() % (listSize + 1);
        else if (c % 3 == 2)
            tagEnd = full + rand() % 100;
        if (c % 5 == 0)
            file.resize(3 + rand() % (full - 2));
        const int expected = c % 4 == 0 ? -1 : c % 4 == 1 ? listSize : rand() % (listSize + 2);

        TagStream ours(file, tagEnd), theirs(file, tagEnd);
        action_buffer buffer;
        buffer.read(&ours.in, expected);
        const Bytes want = readByRecords(&theirs.in);
        const Bytes got(buffer.get_bytes(), buffer.get_bytes() + buffer.get_length());
        ASSERT_EQ(got, want) << "case " << c;
        ASSERT_EQ(ours.in.get_position(), theirs.in.get_position()) << "case " << c;
        ASSERT_EQ(ours.in.get_tag_end_position(), theirs.in.get_tag_end_position()) << "case " << c;
        ours.in.pop_limit();
        theirs.in.pop_limit();
        ASSERT_EQ(ours.in.get_file_end(), theirs.in.get_file_end()) << "case " << c;
        ASSERT_EQ(ours.in.read_u8(), theirs.in.read_u8()) << "case " << c;
    }
}

// Lists that end at once in long tags, or whose container claims far more,
// over a compressed file: stepping back over what was read past them never
// makes the file decode again from its start.
TEST(ActionRead, ListsThatEndEarlyOverACompressedFileDecodeItOnce)
{
    const int tags = 40, tagSize = 70000;
    Bytes body;
    for (int t = 0; t < tags; ++t) {
        const size_t at = body.size();
        body.resize(at + tagSize);
        body[at] = t % 2 ? 0x07 : 0x00;
    }
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    Bytes packed(packedSize);
    ASSERT_EQ(compress(packed.data(), &packedSize, body.data(), static_cast<uLong>(body.size())), Z_OK);
    packed.resize(packedSize);

    // The compressed bytes the inflater asks of its source.
    struct Counted
    {
        kx_file file;
        long long read = 0;
    } source{kx_file(kx_file::memory_buffer, static_cast<int32_t>(packed.size()), packed.data())};
    kx_file counted(
        &source,
        [](void* dst, int32_t n, void* c) {
            Counted* s = static_cast<Counted*>(c);
            const int32_t got = s->file.read_bytes(dst, n);
            s->read += got > 0 ? got : 0;
            return got;
        },
        nullptr, [](int32_t p, void* c) { return static_cast<Counted*>(c)->file.set_position(p); }, nullptr,
        [](void* c) { return static_cast<Counted*>(c)->file.tell(); },
        [](void* c) { return static_cast<Counted*>(c)->file.get_eof(); }, nullptr);
    std::unique_ptr<kx_file> inflater(zlib_adapter::make_inflater(&counted));
    stream in(inflater.get());
    for (int t = 0; t < tags; ++t) {
        const int start = t * tagSize;
        in.push_limit(start + tagSize);
        action_buffer buffer;
        buffer.read(&in, t % 4 < 2 ? -1 : 60000);
        EXPECT_EQ(buffer.get_length(), t % 2 ? 2 : 1) << t;
        EXPECT_EQ(in.get_position(), start + (t % 2 ? 2 : 1)) << t;
        in.pop_limit();
        in.set_position(start + tagSize);
    }
    EXPECT_LE(source.read, 2 * static_cast<long long>(packed.size()));
}
