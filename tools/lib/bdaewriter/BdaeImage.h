#ifndef QBX_BDAE_IMAGE_H_INCLUDED
#define QBX_BDAE_IMAGE_H_INCLUDED

#include <cstdint>
#include <string>
#include <vector>

namespace bdae
{

//! A ".bdae" file as bytes, with what fault injection needs to know of it.
struct BuiltImage
{
    std::vector<uint8_t> bytes;
    //! File offsets of the listed pointer fields, ascending (header 28 first).
    std::vector<uint32_t> pointerFields;
    //! File offsets of the index fields the post-load pass turns into links.
    std::vector<uint32_t> indexFields;
};

//! Lays out a record graph as a scene-file image: the 32-byte header, the
//! relocation table at offset 32 (entry 0 names the header's table field,
//! then every pointer field in file order) and the blocks in the order they
//! were made, each at its alignment. Pointer fields hold file offsets, null
//! pointers are 0 and unlisted, everything else is zero unless put.
class ImageBuilder
{
public:
    //! A place in a block.
    struct Ref
    {
        uint32_t block;
        uint32_t offset;
        Ref at(uint32_t delta) const { return Ref{block, offset + delta}; }
    };

    //! A zeroed block of size bytes at the given alignment.
    Ref addBlock(uint32_t size, uint32_t alignment);
    //! A block holding the text and its terminator, unaligned.
    Ref addText(const std::string& text);

    void put8(Ref at, uint8_t v);
    void put16(Ref at, uint16_t v);
    void put32(Ref at, uint32_t v);
    void putFloat(Ref at, float v);
    void putBytes(Ref at, const void* bytes, uint32_t count);

    //! The field at 'field' points at 'target'.
    void putPointer(Ref field, Ref target);
    //! The root record (header offset 28).
    void setRoot(Ref target) { Root = target; }
    //! Notes an index field for fault injection.
    void markIndex(Ref field) { Indices.push_back(field); }

    BuiltImage build() const;

private:
    struct Block
    {
        std::vector<uint8_t> bytes;
        uint32_t alignment;
    };
    struct Pointer
    {
        Ref field;
        Ref target;
    };

    uint8_t* at(Ref r, uint32_t bytes);

    std::vector<Block> Blocks;
    std::vector<Pointer> Pointers;
    std::vector<Ref> Indices;
    Ref Root{0, 0};
};

//! The ways a built image can be broken for the loader's error paths.
enum class Fault
{
    None,
    BadMagic,      //!< the first byte is not 'B'
    CountTooLarge, //!< the relocation table would run past the file
    EntryOutside,  //!< the last table entry names an offset past the file
    TargetOutside, //!< the last pointer field points past the file
    SelfPointer,   //!< the last pointer field points at itself
    Truncated,     //!< the file loses the second half of its records
    BadIndex       //!< the first index field holds a record number past its list
};

//! Names as the command line takes them ("bad-magic", ...).
const char* faultName(Fault fault);
bool parseFault(const std::string& name, Fault& fault);
//! Every fault but None.
std::vector<Fault> allFaults();

//! Breaks the image; false when it has nothing the fault can break (no index
//! field, no pointer field).
bool applyFault(BuiltImage& image, Fault fault);

} // namespace bdae

#endif
