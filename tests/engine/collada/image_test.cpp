// The scene-file image: relocation in place and streamed, the checks made on
// files from outside, and the listing of the fixture tool.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "CLogger.h"
#include "CResFileCheck.h"
#include "ColladaTestSupport.h"
#include "os.h"

namespace collada_test
{
namespace
{

using bdae::Fault;
using bdae::ImageBuilder;

//! A cache without a device and a logger that keeps the lines.
class ImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        logger = new (EMH_DEFAULT) CLogger(&log);
        os::Printer::Logger = logger;
        cache = new (EMH_DEFAULT) collada::CResFileManager(nullptr);
    }
    // The cache goes first, while the logger can still take lines from it. The global pointer is
    // cleared before the logger is dropped, so it does not point at a destroyed object.
    void TearDown() override
    {
        cache->drop();
        os::Printer::Logger = nullptr;
        logger->drop();
    }

    //! Loads the bytes through the cache from a memory file of that name.
    collada::CResFile* load(const std::vector<uint8_t>& bytes, bool inPlace, const char* name = "scene.bdae")
    {
        // The reference made here is given up as soon as the load returns. A result loaded in
        // place stays usable after that, as the listing test does by dumping it later.
        io::IReadFile* f = memoryFile(bytes, name);
        collada::CResFile* r = cache->load(f, false, nullptr, inPlace);
        f->drop();
        return r;
    }

    // Reads a little-endian word byte by byte, so the offset need not be aligned: the bytes 1, 2,
    // 0, 0 give 513. The last byte is made unsigned first, because shifting a promoted int by 24
    // could reach the sign bit.
    static uint32_t word(const std::vector<uint8_t>& b, uint32_t at)
    {
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    }
    // The inverse of word(), lowest byte first. The vector is not grown, so the four bytes at that
    // offset have to exist.
    static void setWord(std::vector<uint8_t>& b, uint32_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }

    LogLines log;
    CLogger* logger = nullptr;
    collada::CResFileManager* cache = nullptr;
};

// Binary mode keeps line ends as they are stored, which the exact comparison needs. A file that
// cannot be opened gives an empty string, so the comparison fails with a readable difference.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ImageTest, ListingIsTheSameStreamedAndInPlaceAndWritesBackToTheSameFile)
{
    const bdae::BuiltImage image = buildImage(SmallScene);
    collada::CResFile* streamed = load(image.bytes, false, "a.bdae");
    collada::CResFile* inPlace = load(image.bytes, true, "b.bdae");
    ASSERT_NE(streamed, nullptr);
    ASSERT_NE(inPlace, nullptr);

    // One listing serves three checks: against the other form of loading, against the stored text,
    // and as the source of a new image. A change to SmallScene or to the listing's format
    // therefore needs the stored text changed with it.
    const std::string listing = bdae::dump(*streamed);
    EXPECT_EQ(bdae::dump(*inPlace), listing);
    EXPECT_EQ(listing, readText(QBX_TEST_DATA_DIR "/bdae/small_scene.dump"));

    // Equal bytes after writing the listing back show that the listing leaves out nothing the
    // image is built from.
    bdae::BuiltImage again;
    std::string error;
    ASSERT_TRUE(bdae::write(listing, again, error)) << error;
    EXPECT_EQ(again.bytes, image.bytes);
}

TEST_F(ImageTest, InPlaceRelocationMakesSelfRelativeLinksOnce)
{
    std::vector<uint8_t> bytes = buildImage(SmallScene).bytes;
    // The header keeps the entry count at 16, the table's offset at 20 and the root's at 28. The
    // root's offset has to be read before Init(), which turns that field into a distance from
    // itself.
    const uint32_t count = word(bytes, 16);
    const uint32_t rootOffset = word(bytes, 28);

    res::File file;
    file.Image = bytes.data();
    file.Size = static_cast<u32>(bytes.size());
    ASSERT_EQ(file.Init(), 0);
    EXPECT_EQ(bytes[7] & 0x80, 0x80) << "relocated mark";
    EXPECT_EQ(word(bytes, 16), count);
    // The header's table field links to the table, the root field to the root.
    EXPECT_EQ(reinterpret_cast<const res::Rel32<u8>*>(bytes.data() + 20)->get(), bytes.data() + 32);
    EXPECT_EQ(collada::rootField(file).get(), reinterpret_cast<collada::SCollada*>(bytes.data() + rootOffset));
    EXPECT_STREQ(collada::rootField(file)->Version.c_str(), "0,0,0,257");

    // The second Init() finds the mark and returns success without relocating. Going through the
    // table again would read the stored distances as offsets and spoil the links.
    const std::vector<uint8_t> relocated = bytes;
    EXPECT_EQ(file.Init(), 0);
    EXPECT_EQ(bytes, relocated) << "a second initialisation changes nothing";
}

TEST_F(ImageTest, StreamedImageLeavesTheTableOut)
{
    const std::vector<uint8_t> bytes = buildImage(SmallScene).bytes;
    // A table entry takes four bytes. The streamed image drops the table, so whatever lay behind
    // it moves down by this amount: a root at 32 + tableBytes in the file ends up at 32 in memory.
    const uint32_t tableBytes = 4 * word(bytes, 16);
    io::IReadFile* f = memoryFile(bytes, "s.bdae");
    collada::CResFileReader reader(f);
    res::File file;
    ASSERT_EQ(file.Init(&reader), 0);
    EXPECT_EQ(file.Valid, 1);
    EXPECT_EQ(file.Table, nullptr);
    EXPECT_EQ(file.Size, bytes.size() - tableBytes);
    EXPECT_EQ(word(std::vector<uint8_t>(file.Image, file.Image + 32), 20), 0u) << "no link to the released table";
    EXPECT_EQ(reinterpret_cast<u8*>(collada::rootField(file).get()), file.Image + word(bytes, 28) - tableBytes);
    EXPECT_STREQ(collada::rootField(file)->Version.c_str(), "0,0,0,257");
    // The streamed Init() allocates the image, and with no cache entry to own it the test has to
    // free it.
    delete[] file.Image;
    f->drop();
}

TEST_F(ImageTest, APointerIntoTheHeaderKeepsItsPlaceInBothForms)
{
    // The version field made to point at offset 0: the magic, ended by the
    // zero word at 4, reads as the text "BRES".
    std::vector<uint8_t> bytes = buildImage(SmallScene).bytes;
    const uint32_t root = word(bytes, 28);
    // Offset 0 lies before the table, so the streamed form must not take the table's size off it
    // as it does for offsets behind the table. A blanket subtraction would send this pointer to
    // somewhere before the image.
    setWord(bytes, root, 0);
    for (bool inPlace : {false, true}) {
        collada::CResFile* f = load(bytes, inPlace, inPlace ? "p.bdae" : "s.bdae");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(reinterpret_cast<const u8*>(f->getRoot()->Version.c_str()), f->getImage().Image);
        EXPECT_STREQ(f->getRoot()->Version.c_str(), "BRES") << "the mismatch only warns";
    }
}

// More pointer fields than the streamed load reads in one piece of its table:
// both forms give the same records, the streamed image lacking only the table.
TEST_F(ImageTest, LargeTablesRelocateAlikeStreamedAndInPlace)
{
    ImageBuilder b;
    const ImageBuilder::Ref root = b.addBlock(124, 4);
    b.setRoot(root);
    const uint32_t fields = 40000;
    const ImageBuilder::Ref block = b.addBlock(4 * fields, 4);
    for (uint32_t i = 0; i < fields; ++i)
        b.putPointer(block.at(4 * i), b.addText("t" + std::to_string(i)));
    std::vector<uint8_t> inPlace = b.build().bytes;
    const std::vector<uint8_t> original = inPlace;
    const uint32_t tableBytes = 4 * word(original, 16);
    // 40000 pointers need at least 160000 bytes of table, more than the 131072 bytes that two
    // pieces of 16384 entries make.
    ASSERT_GT(tableBytes, 4u * 2 * 16384) << "the table spans several pieces";
    // The comparison below skips 32 + tableBytes of the in-place image, which is right only if the
    // table starts directly behind the header.
    ASSERT_EQ(word(original, 20), 32u) << "the table follows the header";

    res::File placed;
    placed.Image = inPlace.data();
    placed.Size = static_cast<u32>(inPlace.size());
    ASSERT_EQ(placed.Init(), 0);

    io::IReadFile* f = memoryFile(original, "large.bdae");
    collada::CResFileReader reader(f);
    res::File streamed;
    ASSERT_EQ(streamed.Init(&reader), 0) << streamed.Error;
    f->drop();
    ASSERT_EQ(streamed.Size + tableBytes, inPlace.size());
    // Links are distances from the field to its target. Here both lie behind the table and move
    // down together, so the distance is the same in both forms and the bytes can be compared
    // directly.
    EXPECT_TRUE(std::equal(streamed.Image + 32, streamed.Image + streamed.Size, inPlace.begin() + 32 + tableBytes));
    // The words at 20 and 28 are left out because they do differ: the table link is zero in the
    // streamed image, and the distance from the header to the root is shorter by the table's size.
    for (uint32_t at : {0u, 4u, 8u, 12u, 16u, 24u})
        EXPECT_EQ(std::memcmp(streamed.Image + at, inPlace.data() + at, 4), 0) << "header word at " << at;
    delete[] streamed.Image;
}

// Two entries naming one field: the second reads the distance the first
// stored as an offset, which lies outside the image. The refusal takes the
// fields already relocated back, so the file is left as it was.
TEST_F(ImageTest, ATwiceListedFieldIsRefusedAndLeavesTheFileAsItWas)
{
    // Texts laid out before the fields that point at them: the distances
    // stored are negative.
    ImageBuilder b;
    const ImageBuilder::Ref first = b.addText("first");
    const ImageBuilder::Ref second = b.addText("second");
    const ImageBuilder::Ref root = b.addBlock(124, 4);
    b.setRoot(root);
    b.putPointer(root, first);
    b.putPointer(root.at(4), second);
    b.putPointer(root.at(8), second);
    std::vector<uint8_t> bytes = b.build().bytes;
    const uint32_t count = word(bytes, 16);
    const uint32_t table = word(bytes, 20);
    uint32_t field = 0;
    // Looks for a listed field behind the header whose target lies before it. The last entry is
    // not considered, as it is the one overwritten next. A field at 200 pointing at 40 stores
    // -160, which read again as an unsigned offset is 4294967136, far outside the image.
    for (uint32_t i = 1; i + 1 < count && !field; ++i) {
        const uint32_t f = word(bytes, table + 4 * i);
        if (f >= 32 && word(bytes, f) < f)
            field = f;
    }
    ASSERT_NE(field, 0u);
    setWord(bytes, table + 4 * (count - 1), field);
    for (bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "streamed");
        log.clear();
        io::IReadFile* f = memoryFile(bytes, "twice.bdae");
        EXPECT_EQ(cache->load(f, false, nullptr, inPlace), nullptr);
        // Comparing the whole list, not just searching it, also shows that the refusal logs
        // exactly one line.
        EXPECT_EQ(log.lines, std::vector<std::string>{"pointer outside the image: twice.bdae"});
        const u8* buffer = static_cast<const u8*>(f->getBuffer());
        EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + f->getSize()), bytes) << "the file is left as it was";
        f->drop();
    }
}

TEST_F(ImageTest, EmptyTableAndWrongMagic)
{
    std::vector<uint8_t> header(32, 0);
    std::memcpy(header.data(), "BRES", 4);
    // With a count of zero the table may start right at the end of the 32-byte file. The root word
    // is changed when an entry lists it and not otherwise, so the 7 set next has to survive.
    setWord(header, 20, 32);
    setWord(header, 28, 7);
    {
        res::File file;
        file.Image = header.data();
        file.Size = 32;
        EXPECT_EQ(file.Init(), 0);
        EXPECT_EQ(header[7] & 0x80, 0x80);
        EXPECT_EQ(word(header, 28), 7u) << "nothing relocated";
    }
    header[0] = 'X';
    // The successful Init() above left its mark in this same header. It is cleared so that the
    // check further down can tell whether the failing Init() sets it.
    header[7] = 0;
    res::File inPlace;
    inPlace.Image = header.data();
    inPlace.Size = 32;
    EXPECT_EQ(inPlace.Init(), -1);
    EXPECT_EQ(header[7], 0) << "left unmarked";

    io::IReadFile* f = memoryFile(header, "x.bdae");
    collada::CResFileReader reader(f);
    res::File streamed;
    // The two forms report failure differently: -1 in place, 1 when streamed. Callers can rely on
    // non-zero, not on the sign.
    EXPECT_EQ(streamed.Init(&reader), 1);
    EXPECT_EQ(streamed.Valid, 0);
    delete[] streamed.Image;
    f->drop();
}

struct FaultCase
{
    Fault fault;
    const char* reason;
};

TEST_F(ImageTest, DamagedImagesGiveNullWithALogLineAndStayUntouched)
{
    // A truncated file gives the same reason as a target outside the image, since its header and
    // table are still good and it is the pointers that now lead past the end.
    const FaultCase cases[] = {
        {Fault::BadMagic, "not a scene file"},
        {Fault::CountTooLarge, "relocation table does not fit the file"},
        {Fault::EntryOutside, "relocation entry outside the image"},
        {Fault::TargetOutside, "pointer outside the image"},
        {Fault::SelfPointer, "pointer to its own field"},
        {Fault::Truncated, "pointer outside the image"},
        {Fault::BadIndex, "scene file index out of range"},
    };
    for (const FaultCase& c : cases) {
        const std::vector<uint8_t> bytes = buildImage(SmallScene, c.fault).bytes;
        for (bool inPlace : {false, true}) {
            SCOPED_TRACE(std::string(bdae::faultName(c.fault)) + (inPlace ? " in place" : " streamed"));
            log.clear();
            io::IReadFile* f = memoryFile(bytes, "bad.bdae");
            EXPECT_EQ(cache->load(f, false, nullptr, inPlace), nullptr);
            EXPECT_EQ(log.lines, std::vector<std::string>{std::string(c.reason) + ": bad.bdae"});
            // The file is asked for without loading it, so this looks at the cache alone.
            EXPECT_EQ(cache->get(f, false, inPlace), nullptr) << "nothing stays cached";
            // A bad index is found after the pointers have been relocated, so in that case the
            // buffer of an in-place load has already been rewritten and is not compared.
            if (inPlace && c.fault != Fault::BadIndex) {
                const u8* buffer = static_cast<const u8*>(f->getBuffer());
                EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + f->getSize()), bytes) << "the file is left as it was";
            }
            f->drop();
        }
    }
}

//! A file whose size says more than it holds.
struct ShortFile : public io::CMemoryReadFile
{
    ShortFile(const void* memory, s32 len) : CMemoryReadFile(memory, len, "short.bdae", false) {}
    // The loader goes by this size, 16 bytes more than the memory holds, so reading up to it comes
    // back short.
    s32 getSize() const override { return CMemoryReadFile::getSize() + 16; }
};

TEST_F(ImageTest, AShortReadFailsTheStreamedLoad)
{
    const std::vector<uint8_t> bytes = buildImage(SmallScene).bytes;
    ShortFile* f = new (EMH_DEFAULT) ShortFile(bytes.data(), static_cast<s32>(bytes.size()));
    EXPECT_EQ(cache->load(f, false, nullptr, false), nullptr);
    EXPECT_TRUE(log.has("scene file ends early: short.bdae"));
    f->drop();
}

TEST_F(ImageTest, AnImageAtAnOddAddressLoadsInPlace)
{
    const std::vector<uint8_t> bytes = buildImage(SmallScene).bytes;
    // The vector's memory starts at an even address, so an image placed one byte into it starts at
    // an odd one.
    std::vector<uint8_t> buffer(bytes.size() + 1);
    std::memcpy(buffer.data() + 1, bytes.data(), bytes.size());
    io::IReadFile* odd =
        new (EMH_DEFAULT) io::CMemoryReadFile(buffer.data() + 1, static_cast<s32>(bytes.size()), "odd.bdae", false);
    collada::CResFile* inPlace = cache->load(odd, false, nullptr, true);
    collada::CResFile* streamed = load(bytes, false, "even.bdae");
    ASSERT_NE(inPlace, nullptr);
    ASSERT_NE(streamed, nullptr);
    // An odd root address shows that the records are used where they lie and were not moved to
    // aligned memory first.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(inPlace->getRoot()) % 2, 1u);
    EXPECT_EQ(bdae::dump(*inPlace), bdae::dump(*streamed));
    // The in-place entry points into the local buffer, which dies at the end of this function,
    // before TearDown drops the cache. It has to be unloaded while the buffer still exists.
    cache->unloadAll();
    odd->drop();
}

//! A root, "1" as version and one visual scene over the given node list.
ImageBuilder::Ref sceneWithNodes(ImageBuilder& b, uint32_t nodes)
{
    const ImageBuilder::Ref root = b.addBlock(124, 4);
    b.setRoot(root);
    b.putPointer(root, b.addText("0,0,0,257"));
    const ImageBuilder::Ref vs = b.addBlock(16, 4);
    // A list is a count followed by a pointer: the visual scenes at 108 and 112 of the root, the
    // nodes at 8 and 12 of the scene. A node takes 76 bytes and keeps its own child list at 56 and
    // 60.
    b.put32(root.at(108), 1);
    b.putPointer(root.at(112), vs);
    const ImageBuilder::Ref list = b.addBlock(76 * nodes, 4);
    b.put32(vs.at(8), nodes);
    b.putPointer(vs.at(12), list);
    return list;
}

TEST_F(ImageTest, NodeListsThatLoopBackAreRefusedAndDeepTreesLoad)
{
    ImageBuilder loop;
    const ImageBuilder::Ref nodes = sceneWithNodes(loop, 1);
    // The node's child list has one entry and leads back to the list the node itself is in, so a
    // walk without a check would not end.
    loop.put32(nodes.at(56), 1);
    loop.putPointer(nodes.at(60), nodes);
    EXPECT_EQ(load(loop.build().bytes, false), nullptr);
    EXPECT_TRUE(log.has("node lists loop back: scene.bdae"));

    // A chain far deeper than a recursive walk could take.
    const int depth = 50000;
    ImageBuilder deep;
    ImageBuilder::Ref node = sceneWithNodes(deep, 1);
    for (int i = 1; i < depth; ++i) {
        const ImageBuilder::Ref child = deep.addBlock(76, 4);
        deep.put32(node.at(56), 1);
        deep.putPointer(node.at(60), child);
        node = child;
    }
    // The last node alone gets a uid, so finding "bottom" means that the lookup, too, went down
    // all 50000 levels.
    deep.putPointer(node, deep.addText("bottom"));
    io::IReadFile* f = memoryFile(deep.build().bytes, "deep.bdae");
    collada::CColladaDatabase db(f, true, nullptr);
    ASSERT_NE(db.getResFile(), nullptr);
    ASSERT_NE(db.getNode("bottom"), nullptr);
    EXPECT_EQ(db.getNode("bottom")->Children.size(), 0u);
    f->drop();
}

TEST_F(ImageTest, RecordsOutsideTheImageAreRefused)
{
    // An identifier without its terminator at the very end of the file.
    ImageBuilder unterminated;
    const ImageBuilder::Ref root = unterminated.addBlock(124, 4);
    unterminated.setRoot(root);
    const ImageBuilder::Ref image = unterminated.addBlock(20, 4);
    unterminated.put32(root.at(52), 1);
    unterminated.putPointer(root.at(56), image);
    // This block is added last, so no later data can supply the zero that would end the text
    // "abc".
    const ImageBuilder::Ref id = unterminated.addBlock(3, 1);
    unterminated.putBytes(id, "abc", 3);
    unterminated.putPointer(image, id);
    EXPECT_EQ(load(unterminated.build().bytes, true), nullptr);
    EXPECT_TRUE(log.has("text outside the image: scene.bdae"));

    // A library count that runs past the end.
    std::vector<uint8_t> bytes = buildImage(SmallScene).bytes;
    // The list's pointer stays valid and relocates as usual; it is the count of 1000 records that
    // reaches past the end. The offset at 28 can be used directly because these bytes have not
    // been loaded.
    setWord(bytes, word(bytes, 28) + 68, 1000);
    log.clear();
    EXPECT_EQ(load(bytes, false), nullptr);
    EXPECT_TRUE(log.has("list outside the image: scene.bdae"));
}

} // namespace
} // namespace collada_test
