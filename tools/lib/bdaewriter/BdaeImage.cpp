/*
 * Collects blocks of bytes and the links between them, lays them out as one file image, and can
 * break that image on purpose. A caller gets Refs from addBlock or addText, fills the blocks with
 * the put methods and notes links with putPointer. File offsets exist only once build has placed
 * the blocks, so links stay pairs of Refs until then. applyFault works on the finished BuiltImage
 * and finds what to damage through the table in its bytes and the index fields noted by markIndex.
 */
#include "BdaeImage.h"

#include <algorithm>
#include <cstring>

#include "vdrByteOrder.h"

namespace bdae
{

namespace
{
const uint32_t HEADER_SIZE = 32;
const uint32_t TABLE_FIELD = 20;
const uint32_t ROOT_FIELD = 28;

uint32_t alignUp(uint32_t v, uint32_t a)
{
    // Dividing instead of masking lets the alignment be other than a power of two: 44 at 16 gives
    // 59 / 16 * 16 = 48.
    return a > 1 ? (v + a - 1) / a * a : v;
}
} // namespace

ImageBuilder::Ref ImageBuilder::addBlock(uint32_t size, uint32_t alignment)
{
    Blocks.push_back(Block{std::vector<uint8_t>(size), alignment ? alignment : 1});
    return Ref{static_cast<uint32_t>(Blocks.size() - 1), 0};
}

ImageBuilder::Ref ImageBuilder::addText(const std::string& text)
{
    // One byte more than the text: the block starts zeroed, so the last byte is the terminator.
    const Ref r = addBlock(static_cast<uint32_t>(text.size() + 1), 1);
    putBytes(r, text.data(), static_cast<uint32_t>(text.size()));
    return r;
}

// Grows the block with zero bytes when a write ends past it, so a block may start smaller than
// what is put in it. The returned pointer holds only until the block grows again.
uint8_t* ImageBuilder::at(Ref r, uint32_t bytes)
{
    std::vector<uint8_t>& b = Blocks.at(r.block).bytes;
    if (r.offset + bytes > b.size())
        b.resize(r.offset + bytes);
    return b.data() + r.offset;
}

void ImageBuilder::put8(Ref r, uint8_t v)
{
    *at(r, 1) = v;
}

void ImageBuilder::put16(Ref r, uint16_t v)
{
    uint8_t* p = at(r, 2);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void ImageBuilder::put32(Ref r, uint32_t v)
{
    uint8_t* p = at(r, 4);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void ImageBuilder::putFloat(Ref r, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    put32(r, bits);
}

void ImageBuilder::putBytes(Ref r, const void* bytes, uint32_t count)
{
    if (count)
        std::memcpy(at(r, count), bytes, count);
}

void ImageBuilder::putPointer(Ref field, Ref target)
{
    // Makes sure the field's 4 bytes exist, since build writes the offset there without growing
    // the block.
    at(field, 4);
    Pointers.push_back(Pointer{field, target});
}

BuiltImage ImageBuilder::build() const
{
    // Entry 0 and the root's field come first, then one entry per pointer.
    const uint32_t count = static_cast<uint32_t>(Pointers.size()) + 2;
    std::vector<uint32_t> start(Blocks.size());
    // The table's size must be known before a block can be placed. One pointer makes 3 entries, so
    // the table fills bytes 32 to 43 and the first block starts at 44 or the next aligned offset.
    uint32_t offset = HEADER_SIZE + 4 * count;
    for (size_t i = 0; i < Blocks.size(); ++i) {
        offset = alignUp(offset, Blocks[i].alignment);
        start[i] = offset;
        offset += static_cast<uint32_t>(Blocks[i].bytes.size());
    }

    BuiltImage image;
    std::vector<uint8_t>& b = image.bytes;
    b.assign(offset, 0);
    std::memcpy(b.data(), "BRES", 4);
    vdr::core::putLE32(b.data() + 8, HEADER_SIZE);
    vdr::core::putLE32(b.data() + 16, count);
    vdr::core::putLE32(b.data() + TABLE_FIELD, HEADER_SIZE);
    vdr::core::putLE32(b.data() + ROOT_FIELD, Blocks.empty() ? 0 : start[Root.block] + Root.offset);
    for (size_t i = 0; i < Blocks.size(); ++i)
        if (!Blocks[i].bytes.empty())
            std::memcpy(b.data() + start[i], Blocks[i].bytes.data(), Blocks[i].bytes.size());

    image.pointerFields.push_back(ROOT_FIELD);
    for (const Pointer& p : Pointers) {
        const uint32_t field = start[p.field.block] + p.field.offset;
        vdr::core::putLE32(b.data() + field, start[p.target.block] + p.target.offset);
        image.pointerFields.push_back(field);
    }
    // The root's field at 28 lies before all blocks, so it stays first after sorting.
    std::sort(image.pointerFields.begin(), image.pointerFields.end());
    vdr::core::putLE32(b.data() + HEADER_SIZE, TABLE_FIELD);
    for (uint32_t i = 0; i < image.pointerFields.size(); ++i)
        vdr::core::putLE32(b.data() + HEADER_SIZE + 4 * (i + 1), image.pointerFields[i]);

    for (const Ref& r : Indices)
        image.indexFields.push_back(start[r.block] + r.offset);
    std::sort(image.indexFields.begin(), image.indexFields.end());
    return image;
}

namespace
{
struct FaultName
{
    Fault fault;
    const char* name;
};
// Both directions of the name lookup and allFaults read this table, so a new Fault needs a row
// here.
const FaultName faultNames[] = {
    {Fault::None, "none"},
    {Fault::BadMagic, "bad-magic"},
    {Fault::CountTooLarge, "count-too-large"},
    {Fault::EntryOutside, "entry-outside"},
    {Fault::TargetOutside, "target-outside"},
    {Fault::SelfPointer, "self-pointer"},
    {Fault::Truncated, "truncated"},
    {Fault::BadIndex, "bad-index"},
};
} // namespace

const char* faultName(Fault fault)
{
    for (const FaultName& f : faultNames)
        if (f.fault == fault)
            return f.name;
    return "?";
}

bool parseFault(const std::string& name, Fault& fault)
{
    for (const FaultName& f : faultNames)
        if (name == f.name) {
            fault = f.fault;
            return true;
        }
    return false;
}

std::vector<Fault> allFaults()
{
    std::vector<Fault> all;
    for (const FaultName& f : faultNames)
        if (f.fault != Fault::None)
            all.push_back(f.fault);
    return all;
}

bool applyFault(BuiltImage& image, Fault fault)
{
    std::vector<uint8_t>& b = image.bytes;
    if (b.size() < HEADER_SIZE)
        return false;
    const uint32_t size = static_cast<uint32_t>(b.size());
    const uint32_t count = vdr::core::le32(b.data() + 16);
    const uint32_t lastEntry = HEADER_SIZE + 4 * (count - 1);
    switch (fault) {
    case Fault::None:
        return true;
    case Fault::BadMagic:
        b[0] = 'X';
        return true;
    case Fault::CountTooLarge:
        // The table starts at 32, so size / 4 entries end past the file: a size of 200 gives 50
        // entries and an end at 232.
        vdr::core::putLE32(b.data() + 16, size / 4);
        return true;
    case Fault::EntryOutside:
        if (count < 2)
            return false;
        vdr::core::putLE32(b.data() + lastEntry, size + 64);
        return true;
    case Fault::TargetOutside:
    case Fault::SelfPointer: {
        if (count < 2)
            return false;
        // The last table entry tells where the field to break lies. When only the root is listed,
        // that is the header field at 28.
        const uint32_t field = vdr::core::le32(b.data() + lastEntry);
        vdr::core::putLE32(b.data() + field, fault == Fault::SelfPointer ? field : size + 64);
        return true;
    }
    case Fault::Truncated: {
        // Header and table stay whole and only the part after them is halved. With a size of 200
        // and a count of 3 the table ends at 44, and 44 + 78 = 122 bytes remain.
        const uint32_t records = HEADER_SIZE + 4 * count;
        b.resize(records + (size - records) / 2);
        return true;
    }
    case Fault::BadIndex:
        if (image.indexFields.empty())
            return false;
        vdr::core::putLE32(b.data() + image.indexFields.front(), 0x7fff);
        return true;
    }
    return false;
}

} // namespace bdae
