/*
 * Builds mesh files by appending values in file order. Bytes is the shared buffer, and its writing
 * methods return the object itself so that a record reads as one chain of calls. The B3D helpers
 * work from the inside out, as a chunk needs its finished content to know its length; ms3dFile
 * walks a filled model from start to end; XBin appends tokens as its methods are called. Counts
 * come from the sizes of the given containers, and indices aren't checked.
 */
#ifndef QBX_TEST_MESH_FIXTURE_WRITERS_H_INCLUDED
#define QBX_TEST_MESH_FIXTURE_WRITERS_H_INCLUDED

// Writers of small animated-mesh files for the loader tests, fuzz seeds and
// benchmarks: B3D chunks, MS3D files with joints and vertex extras, and
// binary X token streams (4- or 8-byte floats).

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace meshfixture
{

//! Little-endian bytes.
struct Bytes
{
    std::vector<uint8_t> b;

    Bytes& u8(uint32_t v)
    {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    // u8 keeps only the low byte of its argument, so a shift is enough to split a value:
    // u16(0x1234) appends 34 12, and a count above 65535 loses its high bits.
    Bytes& u16(uint32_t v) { return u8(v).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(v).u16(v >> 16); }
    Bytes& s32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    Bytes& f32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    Bytes& f64(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        // The low half goes first, which keeps all eight bytes little-endian.
        return u32(static_cast<uint32_t>(bits)).u32(static_cast<uint32_t>(bits >> 32));
    }
    Bytes& floats(std::initializer_list<float> vs)
    {
        for (float v : vs)
            f32(v);
        return *this;
    }
    Bytes& ints(std::initializer_list<int32_t> vs)
    {
        for (int32_t v : vs)
            s32(v);
        return *this;
    }
    //! The text and its terminating zero.
    Bytes& str(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
        return *this;
    }
    //! Exactly n bytes: the text cut or padded with zeros.
    Bytes& fixed(const std::string& s, size_t n)
    {
        // A text of n or more characters fills the field and leaves no terminating zero.
        for (size_t i = 0; i < n; ++i)
            b.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
        return *this;
    }
    Bytes& raw(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& append(const Bytes& o)
    {
        b.insert(b.end(), o.b.begin(), o.b.end());
        return *this;
    }
    size_t size() const { return b.size(); }
};

// ---- B3D ----

//! A chunk: tag, content length, content.
inline Bytes b3dChunk(const char* tag, const Bytes& content)
{
    Bytes c;
    // The length leaves out the eight bytes of the tag and of the length itself. Exactly four
    // characters of tag are read, so it must have that many.
    c.raw(std::string(tag, 4)).s32(static_cast<int32_t>(content.size())).append(content);
    return c;
}

//! The whole file: "BB3D", version 1, the chunks.
inline Bytes b3dFile(std::initializer_list<Bytes> chunks)
{
    Bytes content;
    // The version counts as content, so a file without chunks has length 4 and 12 bytes in all.
    content.s32(1);
    for (const Bytes& c : chunks)
        content.append(c);
    return b3dChunk("BB3D", content);
}

//! A node's fixed part: name, position, scale, rotation (w first).
inline Bytes b3dNodeHead(const std::string& name, float px = 0, float py = 0, float pz = 0, float rw = 1, float rx = 0,
                         float ry = 0, float rz = 0, float sx = 1, float sy = 1, float sz = 1)
{
    Bytes c;
    // The parameters put rotation before scale while the file wants scale first, so the order
    // changes here.
    c.str(name).floats({px, py, pz, sx, sy, sz, rw, rx, ry, rz});
    return c;
}

inline Bytes b3dNode(const Bytes& head, std::initializer_list<Bytes> children)
{
    // Working on a copy lets one head serve several nodes. A child can itself be a node made by
    // this function, which is how a tree is built.
    Bytes c = head;
    for (const Bytes& ch : children)
        c.append(ch);
    return b3dChunk("NODE", c);
}

//! A VRTS chunk of positions only (flags 0, one set of two coordinates (0, 0)).
inline Bytes b3dPositions(const std::vector<std::vector<float>>& positions, int32_t flags = 0)
{
    Bytes c;
    // The flags decide what each vertex carries: 1 adds a normal and 2 a colour, both between the
    // position and the texture coordinates. A vertex takes 20 bytes with flags 0 and 48 with flags
    // 3. Each position needs at least three values.
    c.ints({flags, 1, 2});
    for (const auto& p : positions) {
        c.floats({p[0], p[1], p[2]});
        if (flags & 1)
            c.floats({0, 0, 1});
        if (flags & 2)
            c.floats({1, 1, 1, 1});
        c.floats({0, 0});
    }
    return b3dChunk("VRTS", c);
}

// The ids are vertex indices, three to a triangle; their number isn't written, so a reader gets it
// from the chunk length.
inline Bytes b3dTris(int32_t brush, const std::vector<int32_t>& ids)
{
    Bytes c;
    c.s32(brush);
    for (int32_t id : ids)
        c.s32(id);
    return b3dChunk("TRIS", c);
}

inline Bytes b3dMesh(int32_t brush, std::initializer_list<Bytes> children)
{
    Bytes c;
    c.s32(brush);
    for (const Bytes& ch : children)
        c.append(ch);
    return b3dChunk("MESH", c);
}

// ---- MS3D ----

struct Ms3dVertex
{
    float x, y, z;
    int8_t bone;
};
struct Ms3dTriangle
{
    uint16_t v[3];
    float normals[3][3];
    float s[3], t[3];
    uint8_t group;
};
struct Ms3dGroup
{
    std::string name;
    std::vector<uint16_t> triangles;
    uint8_t material;
};
struct Ms3dMaterial
{
    std::string name;
    float ambient[4], diffuse[4], specular[4], emissive[4];
    float shininess;
    std::string texture, alphaMap;
};
struct Ms3dKey
{
    float time, x, y, z;
};
struct Ms3dJoint
{
    std::string name, parent;
    float rotation[3], position[3];
    std::vector<Ms3dKey> rotationKeys, positionKeys;
};
struct Ms3dExtra
{
    int8_t bones[3];
    uint8_t weights[3];
};

struct Ms3dModel
{
    int32_t version = 4;
    std::vector<Ms3dVertex> vertices;
    std::vector<Ms3dTriangle> triangles;
    std::vector<Ms3dGroup> groups;
    std::vector<Ms3dMaterial> materials;
    float fps = 24;
    std::vector<Ms3dJoint> joints;
    //! Written (with the comment section before them) when not empty.
    std::vector<Ms3dExtra> extras;
    int32_t extrasSubVersion = 2;
    // Takes effect only when extras isn't empty, since the joint section follows the vertex
    // extras.
    bool jointExtras = true;
};

inline Bytes ms3dFile(const Ms3dModel& m)
{
    Bytes c;
    c.raw("MS3D000000").s32(m.version).u16(static_cast<uint32_t>(m.vertices.size()));
    // A vertex record is 15 bytes: flags, position, bone and reference count. A bone of -1,
    // meaning no joint, is stored as 255.
    for (const Ms3dVertex& v : m.vertices)
        c.u8(0).floats({v.x, v.y, v.z}).u8(static_cast<uint8_t>(v.bone)).u8(1);
    c.u16(static_cast<uint32_t>(m.triangles.size()));
    for (const Ms3dTriangle& t : m.triangles) {
        c.u16(0).u16(t.v[0]).u16(t.v[1]).u16(t.v[2]);
        for (const auto& n : t.normals)
            c.floats({n[0], n[1], n[2]});
        // All three s values come before the three t values, not in pairs per corner.
        c.floats({t.s[0], t.s[1], t.s[2], t.t[0], t.t[1], t.t[2]}).u8(1).u8(t.group);
    }
    c.u16(static_cast<uint32_t>(m.groups.size()));
    for (const Ms3dGroup& g : m.groups) {
        c.u8(0).fixed(g.name, 32).u16(static_cast<uint32_t>(g.triangles.size()));
        for (uint16_t i : g.triangles)
            c.u16(i);
        c.u8(g.material);
    }
    c.u16(static_cast<uint32_t>(m.materials.size()));
    for (const Ms3dMaterial& mt : m.materials) {
        c.fixed(mt.name, 32);
        for (const float* col : {mt.ambient, mt.diffuse, mt.specular, mt.emissive})
            c.floats({col[0], col[1], col[2], col[3]});
        c.f32(mt.shininess).f32(0).u8(0).fixed(mt.texture, 128).fixed(mt.alphaMap, 128);
    }
    c.f32(m.fps).f32(0).s32(0).u16(static_cast<uint32_t>(m.joints.size()));
    for (const Ms3dJoint& j : m.joints) {
        c.u8(0).fixed(j.name, 32).fixed(j.parent, 32);
        c.floats({j.rotation[0], j.rotation[1], j.rotation[2], j.position[0], j.position[1], j.position[2]});
        // Both key counts come before the first key, so all rotation keys must follow, then all
        // position keys.
        c.u16(static_cast<uint32_t>(j.rotationKeys.size())).u16(static_cast<uint32_t>(j.positionKeys.size()));
        for (const Ms3dKey& k : j.rotationKeys)
            c.floats({k.time, k.x, k.y, k.z});
        for (const Ms3dKey& k : j.positionKeys)
            c.floats({k.time, k.x, k.y, k.z});
    }
    if (!m.extras.empty()) {
        // Comments: sub-version, four empty lists, then one group comment.
        c.s32(1).u32(1).s32(0).s32(2).raw("hi").u32(0).u32(0).u32(0);
        c.s32(m.extrasSubVersion);
        for (const Ms3dExtra& e : m.extras) {
            c.u8(static_cast<uint8_t>(e.bones[0])).u8(static_cast<uint8_t>(e.bones[1]));
            c.u8(static_cast<uint8_t>(e.bones[2])).u8(e.weights[0]).u8(e.weights[1]).u8(e.weights[2]);
            // An entry is 6 bytes long in sub-version 1, 10 in 2 and 14 in 3.
            if (m.extrasSubVersion != 1)
                c.u32(0);
            if (m.extrasSubVersion == 3)
                c.u32(0);
        }
        if (m.jointExtras) {
            c.s32(1);
            for (size_t i = 0; i < m.joints.size(); ++i)
                c.floats({1, 1, 1});
        }
    }
    return c;
}

// ---- binary X ----

//! Binary X tokens after the 16-byte header "xof 0303bin 0032" or "...0064".
struct XBin
{
    explicit XBin(bool doubles = false) : Doubles(doubles)
    {
        out.raw(doubles ? "xof 0303bin 0064" : "xof 0303bin 0032");
    }

    XBin& name(const std::string& s)
    {
        // A name token is the number 1, the length in four bytes and the characters without a
        // terminating zero, so "Mesh" takes 10 bytes.
        out.u16(1).u32(static_cast<uint32_t>(s.size())).raw(s);
        return *this;
    }
    //! A string token and its closing separator (a semicolon).
    XBin& string(const std::string& s)
    {
        out.u16(2).u32(static_cast<uint32_t>(s.size())).raw(s).u16(20);
        return *this;
    }
    XBin& open()
    {
        out.u16(10);
        return *this;
    }
    XBin& close()
    {
        out.u16(11);
        return *this;
    }
    XBin& ints(const std::vector<uint32_t>& vs)
    {
        out.u16(6).u32(static_cast<uint32_t>(vs.size()));
        for (uint32_t v : vs)
            out.u32(v);
        return *this;
    }
    XBin& floats(const std::vector<double>& vs)
    {
        out.u16(7).u32(static_cast<uint32_t>(vs.size()));
        for (double v : vs) {
            // Each value must have the width the header announced, because a reader takes the size
            // from there and would otherwise lose its place in the tokens.
            if (Doubles)
                out.f64(v);
            else
                out.f32(static_cast<float>(v));
        }
        return *this;
    }
    //! An object head: type name, optional object name, opening brace.
    XBin& head(const std::string& type, const std::string& objectName = "")
    {
        name(type);
        if (!objectName.empty())
            name(objectName);
        // The brace stays open: each head needs a later close(), after any nested objects.
        return open();
    }

    // Set together with the header in the constructor; changing it later would make floats()
    // disagree with that header.
    bool Doubles;
    Bytes out;
};

} // namespace meshfixture

#endif
