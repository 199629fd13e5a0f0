/*
 * Turns a loaded scene file back into description text by walking its records. dump takes the root
 * record and hands it to a Dumper, whose run starts visitRoot; that walk names fields by offset
 * and type, and the overrides here read the bytes and append to Out. The top of Stack is the
 * record being listed, so offsets count from it, while Depth sets the indent and stops endless
 * nesting. Fields that lead outside the image are marked and counted, and dump hands that count
 * back next to the text.
 */
#include <cstdio>
#include <cstring>

#include "Bdae.h"
#include "BdaeRecords.h"
#include "collada/CResFile.h"

namespace bdae
{

namespace
{

using vdr::res::Rel32;

//! Lists a loaded image's records as a description. Every pointer is
//! checked against the image before it is followed: records the loader does
//! not check (meshes, skins, key values) may be damaged in a hostile file.
class Dumper : public Visitor
{
public:
    explicit Dumper(const vdr::res::File& image) : Image(image) {}

    //! The fields listed as <outside> (counted by the const helpers that
    //! format values too).
    mutable uint32_t Outside = 0;

    // Serves one walk per Dumper: Out is restarted, but Stack and Depth keep what is added here.
    // The outer braces are written directly because the root has neither name nor indent.
    std::string run(const uint8_t* root)
    {
        Out = "{\n";
        Stack.push_back(root);
        ++Depth;
        visitRoot(*this);
        Out += "}\n";
        return Out;
    }

    // Prints the number and returns it, because the walk steers by it: a type picks the record
    // form and a count sizes a later array. The last argument plays no part in a listing.
    int64_t integer(const char* name, uint32_t offset, Elem e, int64_t) override
    {
        const int64_t x = read(at(offset), e);
        line(std::string(name) + " " + std::to_string(x));
        return x;
    }

    // A lone float is printed bare, as in "shininess 0.5"; everything else goes in brackets, even
    // a single value of another type.
    void fixed(const char* name, uint32_t offset, Elem e, uint32_t count) override
    {
        if (count == 1 && e == Elem::F32) {
            line(std::string(name) + " " + format(at(offset), e));
            return;
        }
        line(std::string(name) + " " + inlineValues(at(offset), e, count));
    }

    void text(const char* name, uint32_t offset) override
    {
        const vdr::res::String& s = *reinterpret_cast<const vdr::res::String*>(at(offset));
        line(std::string(name) + " " + textOf(s));
    }

    // All size bytes must lie in the image before fn runs, since fn reads the record's fields
    // without further range checks.
    void record(const char* name, uint32_t offset, uint32_t size, const RecordFn& fn) override
    {
        const Rel32<uint8_t>& p = pointer(offset);
        if (p.isNull())
            line(std::string(name) + " null");
        else if (!Image.reaches(p, size))
            outside(name);
        else
            nested(name, p.get(), fn, 0);
    }

    // The bytes are part of the enclosing record, whose full size was checked before it was
    // entered, so there is no link to test.
    void embedded(const char* name, uint32_t offset, const RecordFn& fn) override { nested(name, at(offset), fn, 0); }

    // A list field is a 32-bit count followed by a link, hence the pointer at offset + 4.
    uint32_t list(const char* name, uint32_t offset, uint32_t size, const RecordFn& fn) override
    {
        const uint32_t n = static_cast<uint32_t>(read(at(offset), Elem::U32));
        return records(name, offset + 4, size, n, fn);
    }

    uint32_t records(const char* name, uint32_t offset, uint32_t size, uint32_t count, const RecordFn& fn) override
    {
        const Rel32<uint8_t>& p = pointer(offset);
        if (count == 0) {
            line(std::string(name) + " []");
            return 0;
        }
        // The product is taken in 64 bits. A count of 0x20000000 and a size of 8 give 0x100000000,
        // which 32 bits would cut to 0, so the check would cover nothing.
        if (p.isNull() || !Image.reaches(p, static_cast<uint64_t>(count) * size)) {
            p.isNull() ? line(std::string(name) + " null") : outside(name);
            return count;
        }
        if (Depth > MAX_DEPTH) {
            line(std::string(name) + " [...]");
            return count;
        }
        line(std::string(name) + " [");
        ++Depth;
        for (uint32_t i = 0; i < count; ++i)
            nested(nullptr, p.get() + static_cast<uint64_t>(i) * size, fn, i);
        --Depth;
        line("]");
        return count;
    }

    void values(const char* name, uint32_t offset, Elem e, uint32_t count) override
    {
        const Rel32<uint8_t>& p = pointer(offset);
        if (count == 0)
            line(std::string(name) + " []");
        else if (p.isNull())
            line(std::string(name) + " null");
        else if (!Image.reaches(p, static_cast<uint64_t>(count) * elemSize(e)))
            outside(name);
        else
            line(std::string(name) + " " + inlineValues(p.get(), e, count));
    }

    uint32_t valueList(const char* name, uint32_t offset, Elem e) override
    {
        const uint32_t n = static_cast<uint32_t>(read(at(offset), Elem::U32));
        values(name, offset + 4, e, n);
        return n;
    }

    // Reserved space holds no values to list, so it leaves no line in the dump.
    void reserve(uint32_t, uint32_t) override {}

    int32_t index(const char* name, uint32_t offset, const IndexTarget& target) override
    {
        const int32_t i = indexOf(pointer(offset), target);
        line(std::string(name) + " " + std::to_string(i));
        return i;
    }

    uint32_t indexList(const char* name, uint32_t offset, const IndexTarget& target) override
    {
        const uint32_t n = static_cast<uint32_t>(read(at(offset), Elem::U32));
        const Rel32<uint8_t>& p = pointer(offset + 4);
        if (n == 0) {
            line(std::string(name) + " []");
            return 0;
        }
        if (!Image.reaches(p, 4 * static_cast<uint64_t>(n))) {
            outside(name);
            return n;
        }
        std::string s = "[";
        for (uint32_t i = 0; i < n; ++i) {
            const Rel32<uint8_t>& entry = *reinterpret_cast<const Rel32<uint8_t>*>(p.get() + 4 * i);
            s += (i ? " " : "") + std::to_string(indexOf(entry, target));
        }
        line(std::string(name) + " " + s + "]");
        return n;
    }

    Place here() const override
    {
        Place p;
        p.address = Stack.back();
        return p;
    }

private:
    enum
    {
        // A damaged link can lead back to a record that is still being listed, such as a node
        // whose children list holds the node itself. This limit ends such a loop before the
        // recursion uses up the call stack.
        MAX_DEPTH = 256
    };

    const uint8_t* at(uint32_t offset) const { return Stack.back() + offset; }
    const Rel32<uint8_t>& pointer(uint32_t offset) const
    {
        return *reinterpret_cast<const Rel32<uint8_t>*>(at(offset));
    }

    void line(const std::string& s)
    {
        Out.append(2 * Depth, ' ');
        Out += s;
        Out += '\n';
    }

    // Makes record the base for offsets while fn runs, then restores the old one, so that fields
    // visited afterwards are read from the right place. List elements pass a null name and get a
    // bare brace; index tells fn which element it has.
    void nested(const char* name, const uint8_t* record, const RecordFn& fn, uint32_t index)
    {
        if (Depth > MAX_DEPTH) {
            line(std::string(name ? name : "") + (name ? " " : "") + "{...}");
            return;
        }
        line(name ? std::string(name) + " {" : std::string("{"));
        ++Depth;
        Stack.push_back(record);
        fn(*this, index);
        Stack.pop_back();
        --Depth;
        line("}");
    }

    // Builds 16-bit values byte by byte, so neither alignment nor host byte order matters. The
    // cast sets the sign: bytes FF FF give 65535 as U16 and -1 as S16. Types without a case, F32
    // among them, come back as their raw 32 bits.
    static int64_t read(const uint8_t* p, Elem e)
    {
        switch (e) {
        case Elem::U8:
            return p[0];
        case Elem::S8:
            return static_cast<int8_t>(p[0]);
        case Elem::U16:
            return static_cast<uint16_t>(p[0] | (p[1] << 8));
        case Elem::S16:
            return static_cast<int16_t>(p[0] | (p[1] << 8));
        case Elem::S32:
            return static_cast<int32_t>(vdr::res::loadLE32(p));
        default:
            return vdr::res::loadLE32(p);
        }
    }

    std::string format(const uint8_t* p, Elem e) const
    {
        if (e == Elem::Text)
            return textOf(*reinterpret_cast<const vdr::res::String*>(p));
        if (e != Elem::F32)
            return std::to_string(read(p, e));
        const uint32_t bits = vdr::res::loadLE32(p);
        float f;
        std::memcpy(&f, &bits, 4);
        char buf[32];
        // Nine significant digits are enough to get the same 32-bit float back from the text.
        std::snprintf(buf, sizeof(buf), "%.9g", f);
        return buf;
    }

    std::string inlineValues(const uint8_t* p, Elem e, uint32_t count) const
    {
        std::string s = "[";
        for (uint32_t i = 0; i < count; ++i)
            s += (i ? " " : "") + format(p + static_cast<uint64_t>(i) * elemSize(e), e);
        return s + "]";
    }

    std::string textOf(const vdr::res::String& s) const
    {
        // A null text is printed without quotes, which keeps it apart from a text that spells
        // null.
        if (s.isNull())
            return "null";
        if (!Image.isText(s)) {
            ++Outside;
            return "<outside>";
        }
        return quoteText(s.c_str());
    }

    //! The record number a link leads to in its list; -1 for null.
    int32_t indexOf(const Rel32<uint8_t>& link, const IndexTarget& t) const
    {
        if (link.isNull())
            return -1;
        // A counted list has its count first, so its link sits 4 bytes further on. With a base of
        // 1000 and a stride of 16, a link to 1032 gives record 2, while 1036 falls between two
        // records and gives -2, as does an address before the base.
        const uint8_t* owner = t.owner.address + t.listOffset;
        const Rel32<uint8_t>& base = *reinterpret_cast<const Rel32<uint8_t>*>(t.counted ? owner + 4 : owner);
        if (base.isNull() || !Image.reaches(link, 1))
            return -2;
        const int64_t d = link.get() - base.get();
        return d >= 0 && d % t.stride == 0 && d / t.stride < 0x7fffffff ? static_cast<int32_t>(d / t.stride) : -2;
    }

    //! A field that leads outside the image.
    void outside(const char* name)
    {
        ++Outside;
        line(std::string(name) + " <outside>");
    }

    const vdr::res::File& Image;
    std::vector<const uint8_t*> Stack;
    std::string Out;
    int Depth = 0;
};

} // namespace

std::string dump(const vdr::collada::CResFile& file, uint32_t* outside)
{
    const vdr::collada::SCollada* root = file.getRoot();
    // Set before the root is tested, so the caller gets 0 even when there is no root and the
    // listing is empty.
    if (outside)
        *outside = 0;
    if (!root)
        return std::string();
    Dumper dumper(file.getImage());
    std::string listing = dumper.run(reinterpret_cast<const uint8_t*>(root));
    if (outside)
        *outside = dumper.Outside;
    return listing;
}

} // namespace bdae
