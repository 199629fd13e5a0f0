/*
 * Turns a parsed scene description into a binary image. The public calls parse the text, then hand
 * the root value to a visitor that the record walk drives field by field: each call looks its
 * field up in the description record on top of a stack, checks its kind and stores it in the image
 * builder at that record's place. Nested records push a new frame, so the same walk serves each
 * depth. Errors do not stop the walk; the first one is kept, and an image is handed out only when
 * there is none.
 */
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "Bdae.h"
#include "BdaeRecords.h"
#include "collada/SCollada.h"

namespace bdae
{

namespace
{

using Ref = ImageBuilder::Ref;

//! Stores what a description says into an image builder, field by field as
//! the record walk names them.
class Writer : public Visitor
{
public:
    explicit Writer(ImageBuilder& builder) : B(builder) {}

    // The root block is made and set before the walk, since the walk finds its place through the
    // stack frame pushed for it. A failed run leaves a half-filled builder, which the caller must
    // not build from.
    bool run(const Value& root, std::string& error)
    {
        const Ref r = B.addBlock(sizeof(vdr::collada::SCollada), 4);
        B.setRoot(r);
        walk(
            root, r, [](Visitor& v, uint32_t) { visitRoot(v); }, 0);
        error = Error;
        return Error.empty();
    }

    int64_t integer(const char* name, uint32_t offset, Elem e, int64_t def) override
    {
        int64_t x = def;
        // A value that fails leaves x at the default, which is stored and returned so the walk can
        // go on. An explicit null is no number and fails, unlike a field left out.
        if (const Value* v = take(name))
            number(*v, name, e, x);
        put(at(offset), e, x);
        return x;
    }

    void fixed(const char* name, uint32_t offset, Elem e, uint32_t count) override
    {
        const Value* v = take(name);
        if (!v)
            return;
        // A lone value may be written bare or as a list of one; the bare form is handled here and
        // the list falls through to the size check.
        if (count == 1 && v->kind == Value::Number) {
            putNumber(at(offset), *v, name, e);
            return;
        }
        if (v->kind != Value::List || v->items.size() != count) {
            fail(*v, std::string("'") + name + "' takes " + std::to_string(count) + " values");
            return;
        }
        for (uint32_t i = 0; i < count; ++i)
            putNumber(at(offset + i * elemSize(e)), v->items[i], name, e);
    }

    void text(const char* name, uint32_t offset) override
    {
        const Value* v = take(name);
        if (!v || v->kind == Value::Null)
            return;
        if (v->kind != Value::Text) {
            fail(*v, std::string("'") + name + "' takes a text or null");
            return;
        }
        B.putPointer(at(offset), B.addText(v->text));
    }

    void record(const char* name, uint32_t offset, uint32_t size, const RecordFn& fn) override
    {
        const Value* v = take(name);
        if (!v || v->kind == Value::Null)
            return;
        // The field's place is taken while the owner is still on top of the stack; inside the walk
        // below, at() would count from the new record.
        const Ref field = at(offset);
        const Ref r = B.addBlock(size, 4);
        B.putPointer(field, r);
        walk(*v, r, fn, 0);
    }

    void embedded(const char* name, uint32_t offset, const RecordFn& fn) override
    {
        // Left out, it still gets its fields' defaults.
        static const Value empty = [] {
            Value e;
            e.kind = Value::Record;
            return e;
        }();
        const Value* v = take(name);
        // Only leaving the field out gives the empty record. A null is passed on to walk(), which
        // refuses it.
        walk(v ? *v : empty, at(offset), fn, 0);
    }

    uint32_t list(const char* name, uint32_t offset, uint32_t size, const RecordFn& fn) override
    {
        const Ref field = at(offset);
        // The pointer lies 4 bytes after the count. A missing, null, empty or wrongly typed list
        // returns 0, so the count is stored as 0 and no pointer is put.
        const uint32_t n = records(name, offset + 4, size, 0, fn);
        B.put32(field, n);
        return n;
    }

    uint32_t records(const char* name, uint32_t offset, uint32_t size, uint32_t, const RecordFn& fn) override
    {
        const Value* v = items(name);
        if (!v || v->items.empty())
            return 0;
        const uint32_t n = static_cast<uint32_t>(v->items.size());
        const Ref field = at(offset);
        // The records share one block, so record i starts at i * size: with records of 24 bytes,
        // the third one starts at 48.
        const Ref r = B.addBlock(n * size, 4);
        B.putPointer(field, r);
        for (uint32_t i = 0; i < n; ++i)
            walk(v->items[i], r.at(i * size), fn, i);
        return n;
    }

    void values(const char* name, uint32_t offset, Elem e, uint32_t) override { putValues(name, at(offset), e); }

    uint32_t valueList(const char* name, uint32_t offset, Elem e) override
    {
        const uint32_t n = putValues(name, at(offset + 4), e);
        B.put32(at(offset), n);
        return n;
    }

    void reserve(uint32_t offset, uint32_t bytes) override
    {
        if (bytes)
            B.putPointer(at(offset), B.addBlock(bytes, 4));
    }

    int32_t index(const char* name, uint32_t offset, const IndexTarget& target) override
    {
        // A field left out becomes -1 where the target allows none, otherwise record 0. The place
        // is marked whatever the value, -1 included.
        const int64_t x = integer(name, offset, Elem::S32, target.nullable ? -1 : 0);
        B.markIndex(at(offset));
        return static_cast<int32_t>(x);
    }

    uint32_t indexList(const char* name, uint32_t offset, const IndexTarget&) override
    {
        const Ref count = at(offset);
        const Ref field = at(offset + 4);
        const Value* v = items(name);
        const uint32_t n = v ? static_cast<uint32_t>(v->items.size()) : 0;
        B.put32(count, n);
        if (!n)
            return 0;
        const Ref r = B.addBlock(4 * n, 4);
        B.putPointer(field, r);
        // Each number is marked by itself, at 4 * i in the new block; the pointer field is not
        // marked.
        for (uint32_t i = 0; i < n; ++i) {
            putNumber(r.at(4 * i), v->items[i], name, Elem::S32);
            B.markIndex(r.at(4 * i));
        }
        return n;
    }

    Place here() const override
    {
        // Only block and offset are filled; the address stays null, as there is no loaded image
        // while writing.
        Place p;
        p.block = Stack.back().at.block;
        p.offset = Stack.back().at.offset;
        return p;
    }

private:
    // One record in progress: its description, where it is stored, and the field names asked for
    // so far, which walk() compares with the names given.
    struct Frame
    {
        const Value* desc;
        Ref at;
        std::vector<std::string> used;
    };

    // Keeps the first error only, since later ones may merely follow from it. The line is that of
    // the value at fault in the description.
    void fail(const Value& where, const std::string& why)
    {
        if (Error.empty())
            Error = "line " + std::to_string(where.line) + ": " + why;
    }

    void walk(const Value& desc, Ref at, const RecordFn& fn, uint32_t index)
    {
        if (desc.kind != Value::Record) {
            fail(desc, "a record { ... } expected");
            return;
        }
        Stack.push_back(Frame{&desc, at, {}});
        fn(*this, index);
        // The frame is fetched after fn returns, because nested walks push onto the same vector
        // and may move its elements. A field that fn never asked for is reported as unknown, so a
        // misspelt name cannot pass silently.
        const Frame& f = Stack.back();
        for (const auto& field : desc.fields)
            if (std::find(f.used.begin(), f.used.end(), field.first) == f.used.end())
                fail(field.second, "unknown field '" + field.first + "'");
        Stack.pop_back();
    }

    const Value* take(const char* name)
    {
        // The name is noted even when the description lacks it. Reading a field without going
        // through here would make walk() report it as unknown.
        Stack.back().used.push_back(name);
        return Stack.back().desc->field(name);
    }

    //! A list field: null when left out or null, else the list.
    const Value* items(const char* name)
    {
        const Value* v = take(name);
        if (!v || v->kind == Value::Null)
            return nullptr;
        if (v->kind != Value::List) {
            fail(*v, std::string("'") + name + "' takes a list [ ... ]");
            return nullptr;
        }
        return v;
    }

    Ref at(uint32_t offset) const { return Stack.back().at.at(offset); }

    // Parses with base 0, so 0x10 gives 16 and 010 gives 8. x is written only on success.
    bool number(const Value& v, const char* name, Elem e, int64_t& x)
    {
        if (v.kind != Value::Number) {
            fail(v, std::string("'") + name + "' takes a number");
            return false;
        }
        errno = 0;
        char* end = nullptr;
        const long long n = std::strtoll(v.text.c_str(), &end, 0);
        const int64_t bits = 8 * static_cast<int64_t>(elemSize(e));
        // The range joins the signed and unsigned ones of the width, whatever the sign of the
        // type: 8 bits take -128 to 255, so 255 and -1 both end up as the byte 0xFF.
        const int64_t lo = -(int64_t(1) << (bits - 1));
        const int64_t hi = (int64_t(1) << bits) - 1;
        if (errno || *end || n < lo || n > hi) {
            fail(v, std::string("'") + name + "' takes an integer of " + std::to_string(bits) + " bits");
            return false;
        }
        x = n;
        return true;
    }

    void put(Ref r, Elem e, int64_t x)
    {
        // Only the width matters, as the casts keep the low bits: -2 in 2 bytes becomes 0xFFFE.
        switch (elemSize(e)) {
        case 1:
            B.put8(r, static_cast<uint8_t>(x));
            break;
        case 2:
            B.put16(r, static_cast<uint16_t>(x));
            break;
        default:
            B.put32(r, static_cast<uint32_t>(x));
            break;
        }
    }

    void putNumber(Ref r, const Value& v, const char* name, Elem e)
    {
        if (e == Elem::F32) {
            char* end = nullptr;
            // strtof runs only for a number, so end is set whenever the test below reads it; text
            // left over after the number is an error.
            const float f = v.kind == Value::Number ? std::strtof(v.text.c_str(), &end) : 0.f;
            if (v.kind != Value::Number || *end)
                fail(v, std::string("'") + name + "' takes numbers");
            else
                B.putFloat(r, f);
            return;
        }
        int64_t x = 0;
        if (number(v, name, e, x))
            put(r, e, x);
    }

    uint32_t putValues(const char* name, Ref field, Elem e)
    {
        const Value* v = items(name);
        if (!v || v->items.empty())
            return 0;
        const uint32_t n = static_cast<uint32_t>(v->items.size());
        const uint32_t size = elemSize(e);
        const Ref r = B.addBlock(n * size, size);
        B.putPointer(field, r);
        // A null among texts puts no pointer but keeps its slot, so the later items stay at their
        // numbers.
        for (uint32_t i = 0; i < n; ++i) {
            const Value& item = v->items[i];
            if (e != Elem::Text) {
                putNumber(r.at(i * size), item, name, e);
            } else if (item.kind == Value::Text) {
                B.putPointer(r.at(i * size), B.addText(item.text));
            } else if (item.kind != Value::Null) {
                fail(item, std::string("'") + name + "' takes texts");
            }
        }
        return n;
    }

    ImageBuilder& B;
    std::vector<Frame> Stack;
    std::string Error;
};

} // namespace

bool write(const Value& root, BuiltImage& image, std::string& error)
{
    // The image is assigned only after a run without errors, so on failure the caller's image
    // keeps its old content.
    ImageBuilder builder;
    if (!Writer(builder).run(root, error))
        return false;
    image = builder.build();
    return true;
}

bool write(const std::string& description, BuiltImage& image, std::string& error)
{
    Value root;
    // The && keeps the parser's error: writing is not tried on a description that did not parse.
    return parseDescription(description, root, error) && write(root, image, error);
}

} // namespace bdae
