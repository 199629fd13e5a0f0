#ifndef VDR_RES_FILE_H_INCLUDED
#define VDR_RES_FILE_H_INCLUDED

#include <cstddef>

#include "Rel32.h"

//! Pins a record struct to its file layout.
#define VDR_RECORD_LAYOUT(type, size) static_assert(sizeof(type) == (size) && alignof(type) == 1, #type " size")
#define VDR_FIELD_AT(type, field, offset) static_assert(offsetof(type, field) == (offset), #type "::" #field)

namespace vdr
{
namespace res
{

//! A little-endian scalar field of a scene-file record (a 16- or 32-bit
//! integer or a float) kept as bytes, so that records may lie at any address.
template <class T>
class Field
{
public:
    static_assert(sizeof(T) == 2 || sizeof(T) == 4, "16- and 32-bit fields only");

    Field() = default;
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    T get() const
    {
        T v;
        if constexpr (sizeof(T) == 4) {
            const u32 w = loadLE32(Bytes);
            std::memcpy(&v, &w, 4);
        } else {
            const u16 w = static_cast<u16>(Bytes[0] | (Bytes[1] << 8));
            std::memcpy(&v, &w, 2);
        }
        return v;
    }

    void set(T v)
    {
        if constexpr (sizeof(T) == 4) {
            u32 w;
            std::memcpy(&w, &v, 4);
            storeLE32(Bytes, w);
        } else {
            u16 w;
            std::memcpy(&w, &v, 2);
            Bytes[0] = static_cast<u8>(w);
            Bytes[1] = static_cast<u8>(w >> 8);
        }
    }

    operator T() const { return get(); }
    Field& operator=(T v)
    {
        set(v);
        return *this;
    }

private:
    u8 Bytes[sizeof(T)];
};

typedef Field<u32> u32le;
typedef Field<s32> s32le;
typedef Field<f32> f32le;
typedef Field<u16> u16le;
typedef Field<s16> s16le;

//! A text of the image: a pointer field to a NUL-terminated 8-bit string.
class String : public Rel32<c8>
{
public:
    const c8* c_str() const { return get(); }
};

//! A counted array of the image: a 32-bit count followed by a pointer field
//! to count consecutive elements.
template <class T>
class vector
{
public:
    vector() = default;
    vector(const vector&) = delete;
    vector& operator=(const vector&) = delete;

    u32 size() const { return Count.get(); }
    bool empty() const { return size() == 0; }
    //! The elements; null for an empty array, whatever its pointer holds.
    T* pointer() const { return size() ? Data.get() : nullptr; }
    T& operator[](u32 i) const { return Data.get()[i]; }
    T* begin() const { return pointer(); }
    T* end() const { return size() ? Data.get() + size() : nullptr; }

    u32le Count;
    Rel32<T> Data;
};

//! The reading interface of the streamed load.
class FileReader
{
public:
    virtual ~FileReader() {}
    //! Copies the next size bytes of the file; returns how many were copied.
    virtual s32 read(void* buffer, u32 size) = 0;
    virtual bool seek(long position, bool relative) = 0;
    //! The file's length in bytes.
    virtual s32 getSize() = 0;
};

//! The handle on one scene-file image: a 32-byte header, a relocation table
//! and the records, every pointer field of which the relocation pass turns
//! into a self-relative offset (Rel32).
//!
//! Everything in the file is checked before it is used: the entry count
//! against the file, each entry and each pointer it names against the image,
//! a pointer to its own field, a short read. Any of these fails the
//! initialisation and names the reason in Error.
class File
{
public:
    enum
    {
        HEADER_SIZE = 32,
        RELOCATED_MARK = 0x8000
    };

    File() : Image(nullptr), Valid(0), Table(nullptr), Size(0), Error(nullptr) {}

    //! Relocates the image the handle points at, in place. 0 when the image is
    //! usable (relocated now or before), -1 when it is not. The caller sets
    //! Valid on 0. When the image carries the relocated mark it is used as it
    //! stands.
    s32 Init();

    //! Reads the whole file through the reader into a new block (array
    //! allocation, released by the handle's owner with array release),
    //! relocates it and stores block and Valid. The image then holds the file
    //! without its table. 0 on success, 1 on failure.
    s32 Init(FileReader* reader);

    //! The root record's address, from the pointer at header offset 28; null
    //! when there is no image or the field is null.
    void* getRoot() const;

    //! True when [p, p + bytes) lies inside the image.
    bool contains(const void* p, u64 bytes) const
    {
        const u8* q = static_cast<const u8*>(p);
        return Image && q >= Image && static_cast<u64>(q - Image) <= Size &&
               bytes <= Size - static_cast<u64>(q - Image);
    }

    //! True when the non-null pointer field (itself inside the image) leads
    //! to bytes bytes inside the image. Computed on offsets, so that a hostile
    //! value never forms an address outside the image.
    template <class T>
    bool reaches(const Rel32<T>& field, u64 bytes) const
    {
        if (field.isNull())
            return false;
        const s64 at = static_cast<s64>(reinterpret_cast<const u8*>(&field) - Image) + field.raw();
        return at >= 0 && static_cast<u64>(at) <= Size && bytes <= Size - static_cast<u64>(at);
    }

    //! True when the text is not null and ends inside the image.
    bool isText(const String& text) const
    {
        if (!reaches(text, 1))
            return false;
        const u8* p = reinterpret_cast<const u8*>(text.get());
        return std::memchr(p, 0, Size - (p - Image)) != nullptr;
    }

    //! True when the counted array's elements lie inside the image. An empty
    //! array is never followed, whatever its pointer holds. Counts are signed
    //! 32-bit values for some readers, so a count of 2^31 or more is refused.
    template <class T>
    bool holds(const vector<T>& v, u64 elementSize = sizeof(T)) const
    {
        const u32 n = v.size();
        return n == 0 || (n <= 0x7fffffffu && reaches(v.Data, elementSize * n));
    }

    u8* Image;
    u8 Valid;
    //! A piece of the table held outside the image while a streamed load
    //! runs; else null.
    u8* Table;
    //! Bytes of the image.
    u32 Size;
    //! Why the last initialisation failed, or null.
    const c8* Error;

private:
    //! Relocates entries first to end - 1, read from entries; done receives
    //! the entry at which a refusal stopped (end when none did).
    template <bool Streamed>
    s32 relocate(const u8* entries, u32 first, u32 end, u32 tableStart, u32 boundary, u32 tableBytes, u32* done);
    //! Takes back the in-place relocation of entries 1 to done - 1.
    void undoRelocation(u32 tableStart, u32 done);
};

} // namespace res
} // namespace vdr

#endif
