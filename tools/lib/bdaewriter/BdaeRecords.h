#ifndef QBX_BDAE_RECORDS_H_INCLUDED
#define QBX_BDAE_RECORDS_H_INCLUDED

#include <cstdint>
#include <functional>

namespace bdae
{

//! Kinds of values inside records and arrays.
enum class Elem
{
    U8,
    S8,
    U16,
    S16,
    U32,
    S32,
    F32,
    //! A pointer field to a text.
    Text
};

uint32_t elemSize(Elem e);

//! Where a walk stands: an address in a loaded image (dump) or a block and
//! offset of the image being built (write).
struct Place
{
    const uint8_t* address = nullptr;
    uint32_t block = 0;
    uint32_t offset = 0;
};

//! The list an index field numbers into: the list field at listOffset of
//! the record at owner (counted: count and pointer; else a pointer alone),
//! with records of stride bytes; -1 stands for none where nullable.
struct IndexTarget
{
    Place owner;
    uint32_t listOffset;
    bool counted;
    uint32_t stride;
    bool nullable;
};

class Visitor;
//! Walks one record (the index-th of its list).
using RecordFn = std::function<void(Visitor&, uint32_t index)>;

//! One walk over the records of a scene file, field by field. The walk in
//! BdaeRecords.cpp names every field the file format gives; the dumper prints
//! what each call reads and the writer stores what the description says, so
//! the two always agree on names, order and layout. Fields the loader fills
//! (the post-processed flag, texture slots, track operations) and fields no
//! reader uses are left out: the writer leaves them zero.
class Visitor
{
public:
    virtual ~Visitor() = default;

    //! An integer field; def is what the writer stores when the description
    //! leaves the field out. Returns the value.
    virtual int64_t integer(const char* name, uint32_t offset, Elem e, int64_t def = 0) = 0;
    //! count values side by side in the record (a float alone for count 1).
    virtual void fixed(const char* name, uint32_t offset, Elem e, uint32_t count) = 0;
    virtual void text(const char* name, uint32_t offset) = 0;
    //! A pointer to one record of size bytes, or null.
    virtual void record(const char* name, uint32_t offset, uint32_t size, const RecordFn& fn) = 0;
    //! A record inside this one.
    virtual void embedded(const char* name, uint32_t offset, const RecordFn& fn) = 0;
    //! A count followed by a pointer to that many records; returns the count.
    virtual uint32_t list(const char* name, uint32_t offset, uint32_t size, const RecordFn& fn) = 0;
    //! A pointer to count records whose number the file keeps elsewhere (the
    //! writer takes the description's number); returns the number.
    virtual uint32_t records(const char* name, uint32_t offset, uint32_t size, uint32_t count, const RecordFn& fn) = 0;
    //! A pointer to count values whose number the file keeps elsewhere.
    virtual void values(const char* name, uint32_t offset, Elem e, uint32_t count) = 0;
    //! A count followed by a pointer to that many values; returns the count.
    virtual uint32_t valueList(const char* name, uint32_t offset, Elem e) = 0;
    //! A pointer to bytes the loader fills: the writer reserves them zeroed.
    virtual void reserve(uint32_t offset, uint32_t bytes) = 0;
    //! A record number that the post-load pass turns into a link.
    virtual int32_t index(const char* name, uint32_t offset, const IndexTarget& target) = 0;
    //! A count followed by a pointer to record numbers; returns the count.
    virtual uint32_t indexList(const char* name, uint32_t offset, const IndexTarget& target) = 0;

    //! The record being walked.
    virtual Place here() const = 0;
};

//! Walks the root record and everything it reaches.
void visitRoot(Visitor& v);

} // namespace bdae

#endif
