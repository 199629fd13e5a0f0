// Little-endian fields appended one after another to a byte string, as the
// tools' writers of binary files lay out their records (the table files, the
// map-format meshes). Out is the string they build (std::vector<uint8_t> or
// std::string), held in `out` as written so far.
#ifndef QBX_TOOL_LE_FIELDS_H_INCLUDED
#define QBX_TOOL_LE_FIELDS_H_INCLUDED

#include <cstdint>
#include <cstring>

namespace lefields
{
template <class Out>
struct Writer
{
    Out out;

    void u8(uint32_t v) { out.push_back(static_cast<typename Out::value_type>(v)); }
    void u16(uint32_t v)
    {
        u8(v);
        u8(v >> 8);
    }
    void u32(uint32_t v)
    {
        u16(v);
        u16(v >> 16);
    }
    void i8(int32_t v) { u8(static_cast<uint32_t>(v)); }
    void i16(int32_t v) { u16(static_cast<uint32_t>(v)); }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    //! The float's bits as they are.
    void f32(float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
};
} // namespace lefields

#endif
