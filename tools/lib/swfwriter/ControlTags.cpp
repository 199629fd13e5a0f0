// The SWF writer's display list and control tags (SwfWriter.h): placements
// and removals, the background, frame and scene labels, exports, imports
// and symbol classes, file attributes, the debugger, metadata, tab order,
// bytecode blocks, sprites and buttons.
#include "SwfWriter.h"
#include "SwfBytes.h"

namespace swfwriter
{
using namespace kxswf;

namespace
{
void filter_record(BitWriter& w, const Filter& f)
{
    // Only the type comes from f; the parameters are fixed for each kind.
    w.u8(f.type);
    const Rgba black;
    switch (f.type) {
    case 0: // drop shadow
        w.rgba(black);
        w.fixed(4);
        w.fixed(4);
        // The shadow's angle in radians, pi/4 or 45 degrees.
        w.fixed(0.785398);
        w.fixed(4);
        w.fixed8(1);
        w.u8(0x20 | 1); // composite source, one pass
        break;
    case 1: // blur
        w.fixed(4);
        w.fixed(4);
        // The number of passes sits in the upper five bits, above three reserved ones.
        w.u8(1 << 3);
        break;
    default: // glow
        w.rgba(black);
        w.fixed(6);
        w.fixed(6);
        w.fixed8(2);
        w.u8(0x20 | 1);
        break;
    }
}
} // namespace

Bytes place_object(int id, int depth, const Matrix& m)
{
    BitWriter w;
    // Here the id comes before the depth; place_object_2 has them the other way round.
    w.u16(static_cast<uint32_t>(id));
    w.u16(static_cast<uint32_t>(depth));
    w.matrix(m);
    return w.data();
}

Bytes place_object_2(const Placement& p, int code, int version)
{
    BitWriter w;
    // The flags tell the reader which fields follow, so each test here must match the one that
    // writes the field below. For the id, ratio, clip depth and blend mode a negative number means
    // absent, as 0 is a value of its own.
    uint8_t flags = 0;
    if (!p.clip_actions.empty())
        flags |= 0x80;
    if (p.clip_depth >= 0)
        flags |= 0x40;
    if (!p.name.empty())
        flags |= 0x20;
    if (p.ratio >= 0)
        flags |= 0x10;
    if (p.has_cxform)
        flags |= 0x08;
    if (p.has_matrix)
        flags |= 0x04;
    if (p.id >= 0)
        flags |= 0x02;
    // Move without an id changes what is at the depth; with an id it puts a new character in its
    // place.
    if (p.move)
        flags |= 0x01;
    w.u8(flags);
    if (code == TAG_PLACE_OBJECT3) {
        uint8_t flags2 = 0;
        if (!p.filters.empty())
            flags2 |= 0x01;
        if (p.blend_mode >= 0)
            flags2 |= 0x02;
        if (p.cache_as_bitmap)
            flags2 |= 0x04;
        w.u8(flags2);
    }
    w.u16(static_cast<uint32_t>(p.depth));
    // The fields have no marks of their own, so their order is fixed: it follows the flag bits
    // from the lowest up, with the fields of the second flag byte between the clip depth and the
    // clip actions.
    if (p.id >= 0)
        w.u16(static_cast<uint32_t>(p.id));
    if (p.has_matrix)
        w.matrix(p.matrix);
    if (p.has_cxform)
        w.cxform(p.cxform, true);
    if (p.ratio >= 0)
        w.u16(static_cast<uint32_t>(p.ratio));
    if (!p.name.empty())
        w.string(p.name);
    if (p.clip_depth >= 0)
        w.u16(static_cast<uint32_t>(p.clip_depth));
    if (code == TAG_PLACE_OBJECT3) {
        if (!p.filters.empty()) {
            w.u8(static_cast<uint32_t>(p.filters.size()));
            for (const Filter& f : p.filters)
                filter_record(w, f);
        }
        if (p.blend_mode >= 0)
            w.u8(static_cast<uint32_t>(p.blend_mode));
        if (p.cache_as_bitmap)
            w.u8(1);
    }
    if (!p.clip_actions.empty()) {
        // Event flags take 32 bits from SWF 6 on and 16 before; the union, each record and the end
        // mark must all use the same width.
        const bool wide = version >= 6;
        uint32_t all = 0;
        // The union of all events goes ahead of the records: 0x1 and 0x20000 give 0x20001.
        for (const ClipAction& a : p.clip_actions)
            all |= a.events;
        w.u16(0);
        wide ? w.u32(all) : w.u16(all);
        for (const ClipAction& a : p.clip_actions) {
            wide ? w.u32(a.events) : w.u16(a.events);
            // A key press event has its key code as one byte before the actions, and the record's
            // size counts it: 10 bytes of actions give 11. The bit lies above the first 16, so
            // narrow flags cannot hold it.
            const bool key = wide && (a.events & 0x00020000u);
            w.u32(static_cast<uint32_t>(a.actions.size() + (key ? 1 : 0)));
            if (key)
                w.u8(a.key_code);
            w.bytes(a.actions);
        }
        // Empty event flags end the list.
        wide ? w.u32(0) : w.u16(0);
    }
    return w.data();
}

Bytes remove_object(int id, int depth)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u16(static_cast<uint32_t>(depth));
    return w.data();
}

Bytes remove_object_2(int depth)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(depth));
    return w.data();
}

Bytes set_background_color(const Rgba& c)
{
    BitWriter w;
    w.rgb(c);
    return w.data();
}

Bytes frame_label(const std::string& label, bool anchor)
{
    BitWriter w;
    w.string(label);
    // The byte is there only for an anchor; a plain label ends with its string.
    if (anchor)
        w.u8(1);
    return w.data();
}

namespace
{
Bytes id_name_list(const std::vector<std::pair<int, std::string>>& entries)
{
    // Exports, imports and symbol classes share this layout: a 16-bit count, then an id and a name
    // for each entry.
    BitWriter w;
    w.u16(static_cast<uint32_t>(entries.size()));
    for (const auto& e : entries) {
        w.u16(static_cast<uint32_t>(e.first));
        w.string(e.second);
    }
    return w.data();
}
} // namespace

Bytes export_assets(const std::vector<std::pair<int, std::string>>& entries)
{
    return id_name_list(entries);
}

Bytes import_assets(const std::string& url, const std::vector<std::pair<int, std::string>>& entries)
{
    BitWriter w;
    w.string(url);
    w.bytes(id_name_list(entries));
    return w.data();
}

Bytes symbol_class(const std::vector<std::pair<int, std::string>>& entries)
{
    return id_name_list(entries);
}

Bytes scene_and_frame_labels(const std::vector<std::pair<uint32_t, std::string>>& scenes,
                             const std::vector<std::pair<uint32_t, std::string>>& labels)
{
    BitWriter w;
    // Counts and frame numbers are of variable length here, so those below 128 take one byte.
    w.vu32(static_cast<uint32_t>(scenes.size()));
    for (const auto& s : scenes) {
        w.vu32(s.first);
        w.string(s.second);
    }
    w.vu32(static_cast<uint32_t>(labels.size()));
    for (const auto& l : labels) {
        w.vu32(l.first);
        w.string(l.second);
    }
    return w.data();
}

Bytes file_attributes(uint8_t flags)
{
    // The flags are the first of four bytes; the others are zero.
    return Bytes{flags, 0, 0, 0};
}

Bytes enable_debugger(int code, const std::string& password)
{
    BitWriter w;
    // The newer tag has a reserved word before the password.
    if (code == TAG_ENABLE_DEBUGGER2)
        w.u16(0);
    w.string(password);
    return w.data();
}

Bytes metadata(const std::string& xml)
{
    BitWriter w;
    w.string(xml);
    return w.data();
}

Bytes set_tab_index(int depth, int index)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(depth));
    w.u16(static_cast<uint32_t>(index));
    return w.data();
}

Bytes do_abc(uint32_t flags, const std::string& name, const Bytes& abc)
{
    BitWriter w;
    w.u32(flags);
    w.string(name);
    // No length is written for the bytecode: it runs to the end of the tag, so it must come last.
    w.bytes(abc);
    return w.data();
}

Bytes define_sprite(int id, int frame_count, const Bytes& tags)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u16(static_cast<uint32_t>(frame_count));
    w.bytes(tags);
    // A sprite's tags are a list of their own and need their own end tag; it is added here, so
    // tags should come without one.
    w.bytes(tag(TAG_END, {}));
    return w.data();
}

Bytes define_button(int id, int character, const Bytes& actions)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    // One record shows the same character in all four states.
    w.u8(0x0F); // hit, down, over, up
    w.u16(static_cast<uint32_t>(character));
    w.u16(1);
    w.matrix(Matrix());
    // A zero where the next record's states would be ends the records.
    w.u8(0);
    w.bytes(actions);
    return w.data();
}

Bytes define_button_2(int id, int character, const Bytes& actions)
{
    // The records are built apart because their size has to be written before them.
    BitWriter records;
    records.u8(0x0F);
    records.u16(static_cast<uint32_t>(character));
    records.u16(1);
    records.matrix(Matrix());
    // Records of this tag carry a colour transform with alpha, which those of define_button do
    // not.
    records.cxform(CxForm(), true);
    records.u8(0);
    const Bytes r = records.data();

    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(0);
    // The 2 is for the field itself: 8 bytes of records give 10.
    w.u16(static_cast<uint32_t>(r.size() + 2)); // from this field to the first condition action
    w.bytes(r);
    // A zero offset to the next condition action says this is the last one.
    w.u16(0);      // last condition action
    w.u16(0x0008); // OverDownToOverUp: release
    w.bytes(actions);
    return w.data();
}
} // namespace swfwriter
