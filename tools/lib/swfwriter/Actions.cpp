// The SWF writer's action assembler (SwfWriter.h): action bytecode with
// labelled branches, and the tags that carry it.
#include "SwfWriter.h"
#include "SwfBytes.h"

#include <cstring>
#include <map>
#include <stdexcept>

namespace swfwriter
{
Actions& Actions::op(uint8_t code)
{
    // In SWF an action code below 0x80 has no length field, so the code stands alone.
    m_items.push_back(Item{Bytes{code}, "", ""});
    return *this;
}

Actions& Actions::op(uint8_t code, const Bytes& payload)
{
    // The length counts the payload alone, not the code or itself: five payload bytes make an item
    // of eight.
    Bytes b{code};
    put_le(b, payload.size(), 2);
    b.insert(b.end(), payload.begin(), payload.end());
    m_items.push_back(Item{b, "", ""});
    return *this;
}

Actions& Actions::push(const std::vector<Push>& items)
{
    BitWriter w;
    for (const Push& p : items) {
        w.u8(p.type);
        switch (p.type) {
        case Push::STRING:
            w.string(p.s);
            break;
        case Push::FLOAT:
            w.f32(static_cast<float>(p.d));
            break;
        case Push::REGISTER:
        case Push::BOOLEAN:
        case Push::CONSTANT8:
            w.u8(static_cast<uint32_t>(p.i));
            break;
        case Push::DOUBLE: {
            // Two little-endian words, the high one first.
            uint64_t bits;
            // 1.0 is 0x3FF0000000000000 and comes out as 00 00 F0 3F 00 00 00 00.
            std::memcpy(&bits, &p.d, 8);
            w.u32(static_cast<uint32_t>(bits >> 32));
            w.u32(static_cast<uint32_t>(bits));
            break;
        }
        case Push::INTEGER:
            w.u32(static_cast<uint32_t>(p.i));
            break;
        case Push::CONSTANT16:
            w.u16(static_cast<uint32_t>(p.i));
            break;
        default:
            // Null and undefined have no value in SWF: the type byte is all there is.
            break;
        }
    }
    return op(0x96, w.data());
}

Actions& Actions::constant_pool(const std::vector<std::string>& pool)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(pool.size()));
    for (const std::string& s : pool)
        w.string(s);
    return op(0x88, w.data());
}

Actions& Actions::label(const std::string& name)
{
    // A label is an item without code, so it takes no room in the output and marks where the next
    // item starts.
    m_items.push_back(Item{{}, "", name});
    return *this;
}

Actions& Actions::jump(const std::string& target)
{
    // Code, length 2 and a 16-bit distance, left zero here because the target may come later;
    // bytes() fills it in.
    m_items.push_back(Item{Bytes{0x99, 2, 0, 0, 0}, target, ""});
    return *this;
}

Actions& Actions::branch_if(const std::string& target)
{
    m_items.push_back(Item{Bytes{0x9D, 2, 0, 0, 0}, target, ""});
    return *this;
}

Actions& Actions::get_url(const std::string& url, const std::string& target)
{
    BitWriter w;
    w.string(url);
    w.string(target);
    return op(0x83, w.data());
}

Actions& Actions::get_url_2(uint8_t flags)
{
    return op(0x9A, Bytes{flags});
}

Actions& Actions::define_function(const std::string& name, const std::vector<std::string>& params, const Actions& body)
{
    // The body is assembled by itself, so its branches reach only its own labels, and an unknown
    // one throws here, before this list is changed.
    const Bytes code = body.bytes();
    BitWriter w;
    w.string(name);
    w.u16(static_cast<uint32_t>(params.size()));
    for (const std::string& p : params)
        w.string(p);
    w.u16(static_cast<uint32_t>(code.size()));
    op(0x9B, w.data());
    // The body follows the action but is not in the length op() wrote; the code size at the
    // header's end tells the reader how far it runs. Keeping it in the same item makes the offsets
    // of later labels count it.
    m_items.back().code.insert(m_items.back().code.end(), code.begin(), code.end());
    return *this;
}

Actions& Actions::define_function_2(const std::string& name, int register_count, uint16_t flags,
                                    const std::vector<Param>& params, const Actions& body)
{
    const Bytes code = body.bytes();
    BitWriter w;
    w.string(name);
    w.u16(static_cast<uint32_t>(params.size()));
    w.u8(static_cast<uint32_t>(register_count));
    w.u16(flags);
    for (const Param& p : params) {
        w.u8(static_cast<uint32_t>(p.reg));
        w.string(p.name);
    }
    w.u16(static_cast<uint32_t>(code.size()));
    op(0x8E, w.data());
    // As in define_function, the body lies outside the action's own length.
    m_items.back().code.insert(m_items.back().code.end(), code.begin(), code.end());
    return *this;
}

Actions& Actions::with(const Actions& body)
{
    const Bytes code = body.bytes();
    BitWriter w;
    w.u16(static_cast<uint32_t>(code.size()));
    op(0x94, w.data());
    m_items.back().code.insert(m_items.back().code.end(), code.begin(), code.end());
    return *this;
}

Actions& Actions::store_register(int r)
{
    return op(0x87, Bytes{static_cast<uint8_t>(r)});
}

Bytes Actions::bytes() const
{
    // Two passes: the first finds where each item starts and ends, the second fills in the
    // branches, so a branch may go forward or back. If a name is used twice, the last label wins.
    std::map<std::string, std::size_t> labels;
    std::vector<std::size_t> ends;
    std::size_t offset = 0;
    for (const Item& item : m_items) {
        if (!item.label.empty())
            labels[item.label] = offset;
        offset += item.code.size();
        ends.push_back(offset);
    }
    Bytes out;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Bytes code = m_items[i].code;
        if (!m_items[i].branch_to.empty()) {
            const auto found = labels.find(m_items[i].branch_to);
            if (found == labels.end())
                throw std::runtime_error("swfwriter: unknown label " + m_items[i].branch_to);
            // The distance counts from the end of the branch, not its start. A jump at offset 10
            // ends at 15, so a label at 4 gives -11, stored as F5 FF. The field is 16 bits signed:
            // a target must be at most 32767 bytes ahead or 32768 back.
            const int64_t delta = static_cast<int64_t>(found->second) - static_cast<int64_t>(ends[i]);
            // This changes a copy, so the same list can be assembled again.
            code[3] = static_cast<uint8_t>(delta);
            code[4] = static_cast<uint8_t>(delta >> 8);
        }
        out.insert(out.end(), code.begin(), code.end());
    }
    return out;
}

Bytes do_action(const Actions& a)
{
    // No end action is added; the tag holds just what the list holds.
    return a.bytes();
}

Bytes do_init_action(int sprite_id, const Actions& a)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(sprite_id));
    w.bytes(a.bytes());
    return w.data();
}
} // namespace swfwriter
