#include "CMS3DMeshFileLoader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "IReadFile.h"
#include "IVideoDriver.h"
#include "MeshFileBytes.h"
#include "MeshLoaderPath.h"
#include "os.h"
#include "vdrByteOrder.h"

namespace vdr
{
namespace scene
{

namespace
{

const u32 VERTEX_SIZE = 15;
const u32 TRIANGLE_SIZE = 70;
const u32 MATERIAL_SIZE = 361;
const u32 JOINT_SIZE = 93;
const u32 KEY_SIZE = 16;

//! The file's bytes with a read position; every block is checked to lie
//! within them before it is read. Records are packed, so fields are decoded
//! one by one.
struct Ms3dReader
{
    const u8* data;
    u64 size;
    u64 pos;

    bool has(u64 bytes) const { return bytes <= size - pos; }
    const u8* at(u64 offset) const { return data + pos + offset; }
    u16 u16At(u64 offset) const { return core::le16(at(offset)); }
    u32 u32At(u64 offset) const { return core::le32(at(offset)); }
    f32 f32At(u64 offset) const
    {
        const u32 bits = u32At(offset);
        f32 f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
};

//! A zero-terminated text within a field of n bytes (cut at the field's end).
core::stringc fieldText(const u8* p, u32 n)
{
    u32 len = 0;
    while (len < n && p[len] != 0)
        ++len;
    return core::stringc(reinterpret_cast<const c8*>(p), len);
}

video::SColor colorAt(const Ms3dReader& r, u64 offset)
{
    const f32 red = r.f32At(offset), green = r.f32At(offset + 4), blue = r.f32At(offset + 8),
              alpha = r.f32At(offset + 12);
    const auto channel = [](f32 v) { return core::sat_cast<u32>(v * 255.0f) & 0xff; };
    return video::SColor(channel(alpha), channel(red), channel(green), channel(blue));
}

//! A rotation in radians as the loader mirrors it along z.
core::matrix4 mirroredRotation(f32 x, f32 y, f32 z)
{
    core::matrix4 m;
    m.setRotationRadians(core::vector3df(x, y, z));
    m[2] = -m[2];
    m[6] = -m[6];
    m[8] = -m[8];
    m[9] = -m[9];
    return m;
}

//! Buffer vertices grouped by the fields a merged corner must match exactly
//! (colour and texture coordinates) and by a grid cell of their position,
//! so that the search for an equal vertex visits only candidates that can
//! match. Positions match within 0.000001 (plus the rounding of that sum in
//! floats), so a corner that close to a cell boundary also looks into the
//! neighbouring cell; far from the origin, where the rounding reaches past a
//! neighbour, the search visits every vertex.
struct VertexBuckets
{
    static const s64 CELLS_PER_UNIT = 64;
    static constexpr f32 NEAR_LIMIT = 16384.0f;

    static u32 bitsOf(f32 f)
    {
        u32 b;
        std::memcpy(&b, &f, 4);
        return b << 1 ? b : 0; // 0 and -0 compare equal
    }
    //! Cells are kept well inside the 64-bit range, so that the search can
    //! step from one to the next; NaN falls into cell 0.
    static s64 cellOf(f64 x)
    {
        const f64 limit = 1152921504606846976.0; // 2^60
        f64 c = x * CELLS_PER_UNIT;
        if (!(c == c))
            return 0;
        c = std::min(std::max(c, -limit), limit);
        // Rounded down: truncated, one less for a negative fraction.
        const s64 t = static_cast<s64>(c);
        return t - (static_cast<f64>(t) > c);
    }
    //! The part of a key that the fields matched exactly give.
    static u64 fieldsKey(const video::S3DVertex& v)
    {
        const u64 k1 = 0x9E3779B97F4A7C15ull, k2 = 0xC2B2AE3D27D4EB4Full;
        return ((u64(v.Color.color) | u64(bitsOf(v.TCoords.X)) << 32) * k1) ^ (u64(bitsOf(v.TCoords.Y)) * k2);
    }
    //! A cell's key: the coordinates multiplied independently, so that the
    //! products overlap, and mixed so that the high bits (the slot) depend on
    //! all of them.
    static u64 keyOf(u64 fields, s64 x, s64 y, s64 z)
    {
        u64 h = fields ^ (u64(x) * 0xD6E8FEB86659FD93ull) ^ (u64(y) * 0xA0761D6478BD642Full) ^
                (u64(z) * 0xE7037ED1A0B428DBull);
        h ^= h >> 32;
        return h * 0x9E3779B97F4A7C15ull;
    }

    //! Room for about `vertices` vertices before the table grows.
    void reserve(u32 vertices)
    {
        Entries.reserve(vertices);
        rehash(vertices);
    }

    //! The first vertex equal to the candidate, or none (the buffer's count).
    //! `home` receives the key of the candidate's own cell, for add.
    u32 find(const core::array<video::S3DVertex>& vertices, const video::S3DVertex& c, u64& home) const
    {
        const u64 fields = fieldsKey(c);
        const core::vector3df& p = c.Position;
        if (std::fabs(p.X) < NEAR_LIMIT && std::fabs(p.Y) < NEAR_LIMIT && std::fabs(p.Z) < NEAR_LIMIT) {
            u32 reach = 0;
            const s64 own[3] = {nearCell(p.X, reach, 0), nearCell(p.Y, reach, 2), nearCell(p.Z, reach, 4)};
            home = keyOf(fields, own[0], own[1], own[2]);
            const u32 best = chain(vertices, c, home, vertices.size());
            if (reach == 0)
                return best;
            const s64 lo[3] = {own[0] - (reach & 1), own[1] - (reach >> 2 & 1), own[2] - (reach >> 4 & 1)};
            const s64 hi[3] = {own[0] + (reach >> 1 & 1), own[1] + (reach >> 3 & 1), own[2] + (reach >> 5 & 1)};
            return neighbours(vertices, c, fields, lo, hi, own, best);
        }
        s64 lo[3], hi[3], own[3];
        const bool near = farCells(p, lo, hi, own);
        home = keyOf(fields, own[0], own[1], own[2]);
        if (!near)
            return scan(vertices, c);
        return neighbours(vertices, c, fields, lo, hi, own, chain(vertices, c, home, vertices.size()));
    }
    //! The search in the cells around the own one, which is already done.
    u32 neighbours(const core::array<video::S3DVertex>& vertices, const video::S3DVertex& c, u64 fields, const s64* lo,
                   const s64* hi, const s64* own, u32 best) const
    {
        for (s64 x = lo[0]; x <= hi[0]; ++x)
            for (s64 y = lo[1]; y <= hi[1]; ++y)
                for (s64 z = lo[2]; z <= hi[2]; ++z)
                    if (x != own[0] || y != own[1] || z != own[2])
                        best = chain(vertices, c, keyOf(fields, x, y, z), best);
        return best;
    }
    //! The lowest vertex below `best` equal to the candidate in the chain of
    //! the key, or `best`. A chain runs from the latest vertex back to the
    //! first: the last match met is the earliest one.
    u32 chain(const core::array<video::S3DVertex>& vertices, const video::S3DVertex& c, u64 key, u32 best) const
    {
        const u32 check = static_cast<u32>(key >> 32);
        const Entry* entries = Entries.data();
        for (u32 e = Heads[slotOf(key)]; e != NONE; e = entries[e].Next)
            if (e < best && entries[e].Check == check && same(vertices[e], c))
                best = e;
        return best;
    }
    //! The cell of a coordinate within NEAR_LIMIT, in floats: scaling by a
    //! power of two and rounding down are exact there. A wider margin than
    //! the matching needs reaches at most one neighbour, whose side is set
    //! in `reach` (bit `shift` below, the next bit above).
    static s32 nearCell(f32 v, u32& reach, u32 shift)
    {
        const f32 scaled = v * static_cast<f32>(CELLS_PER_UNIT);
        // Rounded down: truncated, one less for a negative fraction.
        const s32 truncated = static_cast<s32>(scaled);
        const s32 cell = truncated - (scaled < static_cast<f32>(truncated));
        const f32 within = scaled - static_cast<f32>(cell);
        const f32 margin = (2.0e-6f + std::fabs(v) * 2.5e-7f) * static_cast<f32>(CELLS_PER_UNIT);
        reach |= (u32(within < margin) | u32(within + margin >= 1.0f) << 1) << shift;
        return cell;
    }
    //! Cells of any other position, in doubles and kept well inside the
    //! 64-bit range. False when a coordinate is NaN or so far out that its
    //! rounding reaches past a neighbouring cell: then every vertex is seen.
    static bool farCells(const core::vector3df& p, s64* lo, s64* hi, s64* own)
    {
        const f64 v[3] = {p.X, p.Y, p.Z};
        bool near = true;
        for (int i = 0; i < 3; ++i) {
            const f64 margin = 1.5e-6 + std::fabs(v[i]) * 1.2e-7;
            lo[i] = cellOf(v[i] - margin);
            hi[i] = cellOf(v[i] + margin);
            own[i] = lo[i] == hi[i] ? lo[i] : cellOf(v[i]);
            if (hi[i] - lo[i] > 1 || !(v[i] == v[i]))
                near = false;
        }
        return near;
    }
    static bool same(const video::S3DVertex& v, const video::S3DVertex& c)
    {
        return v.Position == c.Position && v.Normal == c.Normal && v.Color == c.Color && v.TCoords.X == c.TCoords.X &&
               v.TCoords.Y == c.TCoords.Y;
    }
    static u32 scan(const core::array<video::S3DVertex>& vertices, const video::S3DVertex& c)
    {
        for (u32 k = 0; k < vertices.size(); ++k)
            if (same(vertices[k], c))
                return k;
        return vertices.size();
    }
    //! Adds the buffer's next vertex under the key find gave for it: entries
    //! are added with the vertices, so an entry's number is its vertex's.
    void add(u64 home)
    {
        if (Entries.size() >= Heads.size())
            rehash(static_cast<u32>(Entries.size()) * 2 + 1);
        Entries.push_back({static_cast<u32>(home >> 32), NONE});
        link(static_cast<u32>(Entries.size() - 1));
    }

private:
    static constexpr u32 NONE = 0xFFFFFFFFu;
    //! The key's high half (its slot and more) and the chain's next entry.
    struct Entry
    {
        u32 Check;
        u32 Next;
    };

    size_t slotOf(u64 key) const { return static_cast<size_t>(key >> Shift); }

    void link(u32 e)
    {
        const size_t slot = Entries[e].Check >> (Shift - 32);
        Entries[e].Next = Heads[slot];
        Heads[slot] = e;
    }

    //! At least as many slots as vertices, a power of two.
    void rehash(u32 vertices)
    {
        u32 bits = 4;
        while ((size_t(1) << bits) < static_cast<size_t>(vertices))
            ++bits;
        Shift = 64 - bits;
        Heads.assign(size_t(1) << bits, NONE);
        for (u32 e = 0; e < Entries.size(); ++e)
            link(e);
    }

    std::vector<u32> Heads;
    std::vector<Entry> Entries;
    u32 Shift = 64;
};

void logCorrupt(io::IReadFile* file)
{
    os::Printer::log("Loading failed. Corrupted data found.", file->getFileName(), ELL_ERROR);
}

} // namespace

CMS3DMeshFileLoader::CMS3DMeshFileLoader(video::IVideoDriver* driver) : Ms3dDriver(driver), Ms3dMesh(nullptr) {}

bool CMS3DMeshFileLoader::isALoadableFileExtension(const c8* filename) const
{
    return filename && std::strstr(filename, ".ms3d") != nullptr;
}

IAnimatedMesh* CMS3DMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    Ms3dMesh = new (EMH_DEFAULT) CSkinnedMesh();
    const bool ok = load(file);
    CSkinnedMesh* mesh = Ms3dMesh;
    Ms3dMesh = nullptr;
    if (!ok) {
        mesh->drop();
        return nullptr;
    }
    mesh->finalize();
    return mesh;
}

bool CMS3DMeshFileLoader::load(io::IReadFile* file)
{
    CSkinnedMesh* mesh = Ms3dMesh;
    CFileBlock bytes;
    if (!bytes.read(file)) {
        os::Printer::log("Could not read full file. Loading failed", file->getFileName(), ELL_ERROR);
        return false;
    }
    Ms3dReader r{bytes.data(), bytes.size(), 0};

    if (!r.has(14) || std::memcmp(r.data, "MS3D000000", 10) != 0) {
        os::Printer::log("Not a valid Milkshape3D Model File. Loading failed", file->getFileName(), ELL_ERROR);
        return false;
    }
    const s32 version = static_cast<s32>(r.u32At(10));
    if (version != 3 && version != 4) {
        os::Printer::log("Only Milkshape3D version 3 and 4 (1.3 to 1.8) is supported. Loading failed",
                         file->getFileName(), ELL_ERROR);
        return false;
    }
    r.pos = 14;

    // Vertices: positions mirrored along z.
    if (!r.has(2)) {
        logCorrupt(file);
        return false;
    }
    const u32 numVertices = r.u16At(0);
    r.pos += 2;
    if (!r.has(u64(numVertices) * VERTEX_SIZE)) {
        logCorrupt(file);
        return false;
    }
    const u64 vertexBlock = r.pos;
    r.pos += u64(numVertices) * VERTEX_SIZE;
    const Ms3dReader vertexReader{r.data, r.size, vertexBlock};
    const auto vertexPosition = [&](u32 i) {
        const u64 at = u64(i) * VERTEX_SIZE;
        return core::vector3df(vertexReader.f32At(at + 1), vertexReader.f32At(at + 5), -vertexReader.f32At(at + 9));
    };
    const auto vertexBone = [&](u32 i) { return static_cast<s8>(r.data[vertexBlock + u64(i) * VERTEX_SIZE + 13]); };

    // Triangles.
    if (!r.has(2)) {
        logCorrupt(file);
        return false;
    }
    const u32 numTriangles = r.u16At(0);
    r.pos += 2;
    if (!r.has(u64(numTriangles) * TRIANGLE_SIZE)) {
        logCorrupt(file);
        return false;
    }
    const u64 triangleBlock = r.pos;
    r.pos += u64(numTriangles) * TRIANGLE_SIZE;

    // Groups.
    if (!r.has(2)) {
        logCorrupt(file);
        return false;
    }
    const u32 numGroups = r.u16At(0);
    r.pos += 2;
    // Only a group's material is used: each triangle names its group, so
    // the group's list of triangles is skipped. A group takes at least 36
    // bytes, so the count must fit the rest of the file first.
    if (!r.has(u64(numGroups) * 36)) {
        logCorrupt(file);
        return false;
    }
    std::vector<u32> groupMaterials(numGroups);
    for (u32 g = 0; g < numGroups; ++g) {
        if (!r.has(35)) {
            logCorrupt(file);
            return false;
        }
        const u32 count = r.u16At(33);
        if (!r.has(36 + u64(count) * 2)) {
            logCorrupt(file);
            return false;
        }
        const u8 material = *r.at(35 + 2 * u64(count));
        groupMaterials[g] = material == 255 ? 0 : material;
        r.pos += 36 + u64(count) * 2;
    }

    // Materials: one buffer each, or one default buffer.
    if (!r.has(2)) {
        logCorrupt(file);
        return false;
    }
    const u32 numMaterials = r.u16At(0);
    r.pos += 2;
    if (numMaterials == 0)
        mesh->createBuffer();
    for (u32 i = 0; i < numMaterials; ++i) {
        if (!r.has(MATERIAL_SIZE)) {
            logCorrupt(file);
            return false;
        }
        video::SMaterial& m = mesh->createBuffer()->Material;
        m.setMaterialType(video::EMT_SOLID);
        m.setAmbientColor(colorAt(r, 32));
        m.setDiffuseColor(colorAt(r, 48));
        m.setEmissiveColor(colorAt(r, 80));
        m.setSpecularColor(colorAt(r, 64));
        m.setShininess(r.f32At(96));
        const u32 layers[2] = {0, 2};
        const u64 names[2] = {105, 233};
        for (u32 k = 0; k < 2; ++k) {
            core::stringc name = fieldText(r.at(names[k]), 128);
            name.trim();
            if (name.empty() || !Ms3dDriver)
                continue;
            m.setTexture(layers[k], Ms3dDriver->getTexture(textureBesideModel(file->getFileName(), name).c_str()));
        }
        r.pos += MATERIAL_SIZE;
    }

    if (!r.has(14)) {
        logCorrupt(file);
        return false;
    }
    f32 framesPerSecond = r.f32At(0);
    if (!(framesPerSecond >= 1.0f))
        framesPerSecond = 1.0f;
    const u32 numJoints = r.u16At(12);
    r.pos += 14;
    if (!r.has(u64(numJoints) * JOINT_SIZE)) {
        logCorrupt(file);
        return false;
    }

    core::array<core::stringc> parentNames;
    parentNames.reallocate(numJoints);
    for (u32 i = 0; i < numJoints; ++i) {
        if (!r.has(JOINT_SIZE)) {
            logCorrupt(file);
            return false;
        }
        ISkinnedMesh::SJoint* joint = mesh->createJoint();
        joint->Name = fieldText(r.at(1), 32);
        parentNames.push_back(fieldText(r.at(33), 32));
        const core::vector3df restRotation(r.f32At(65), r.f32At(69), r.f32At(73));
        const core::vector3df restPosition(r.f32At(77), r.f32At(81), r.f32At(85));
        joint->LocalMatrix = mirroredRotation(restRotation.X, restRotation.Y, restRotation.Z);
        joint->LocalMatrix[12] = restPosition.X;
        joint->LocalMatrix[13] = restPosition.Y;
        joint->LocalMatrix[14] = -restPosition.Z;
        joint->LocalMatrix.setIdentityFlag(false);
        const u32 numRotationKeys = r.u16At(89);
        const u32 numPositionKeys = r.u16At(91);
        r.pos += JOINT_SIZE;
        if (!r.has(u64(numRotationKeys + numPositionKeys) * KEY_SIZE)) {
            logCorrupt(file);
            return false;
        }
        for (u32 k = 0; k < numRotationKeys; ++k) {
            ISkinnedMesh::SRotationKey* key = mesh->createRotationKey(joint);
            key->Frame = r.f32At(0) * framesPerSecond;
            const core::matrix4 rotation = joint->LocalMatrix * mirroredRotation(r.f32At(4), r.f32At(8), r.f32At(12));
            key->Rotation = core::quaternion(rotation);
            r.pos += KEY_SIZE;
        }
        for (u32 k = 0; k < numPositionKeys; ++k) {
            ISkinnedMesh::SPositionKey* key = mesh->createPositionKey(joint);
            key->Frame = r.f32At(0) * framesPerSecond;
            key->Position.set(r.f32At(4) + restPosition.X, r.f32At(8) + restPosition.Y, -r.f32At(12) - restPosition.Z);
            r.pos += KEY_SIZE;
        }
    }

    // Version 4: comments (skipped), vertex extras, joint extras, each
    // optional: the file may end before any of them, but one that begins
    // must be whole (a few bytes of one are a file cut short). The vertex
    // extras (three more bones and three weights in percent) are read where
    // they lie, for the vertices that are added.
    u64 extrasBlock = 0;
    u32 extrasRecord = 0;
    const auto begins = [&r]() { return r.pos < r.size; };
    if (version == 4 && begins()) {
        if (!r.has(4)) {
            logCorrupt(file);
            return false;
        }
        r.pos += 4; // sub-version
        for (u32 list = 0; list < 4; ++list) {
            if (!r.has(4)) {
                logCorrupt(file);
                return false;
            }
            const u32 count = r.u32At(0);
            r.pos += 4;
            for (u32 c = 0; c < count; ++c) {
                if (!r.has(8)) {
                    logCorrupt(file);
                    return false;
                }
                const s32 length = static_cast<s32>(r.u32At(4));
                if (length < 0 || !r.has(8 + u64(length))) {
                    logCorrupt(file);
                    return false;
                }
                r.pos += 8 + u64(length);
            }
        }
        if (begins()) {
            if (!r.has(4)) {
                logCorrupt(file);
                return false;
            }
            const s32 subVersion = static_cast<s32>(r.u32At(0));
            r.pos += 4;
            // Sub-version 1 holds the bones and weights, 2 one more word, 3
            // two more: read at the wrong size, every record after the first
            // would take its neighbour's bytes.
            const u32 recordSize = subVersion == 1 ? 6 : (subVersion == 3 ? 14 : 10);
            if (!r.has(u64(numVertices) * recordSize)) {
                logCorrupt(file);
                return false;
            }
            extrasBlock = r.pos;
            extrasRecord = numVertices ? recordSize : 0;
            r.pos += u64(numVertices) * recordSize;
            if (begins()) {
                if (!r.has(4 + u64(numJoints) * 12)) {
                    os::Printer::log("Loading failed. Corrupted data found", file->getFileName(), ELL_ERROR);
                    return false;
                }
                // The model extras may follow (sub-version, joint size,
                // transparency mode, alpha reference): not used, but whole
                // when they begin.
                r.pos += 4 + u64(numJoints) * 12;
                if (begins() && !r.has(16)) {
                    logCorrupt(file);
                    return false;
                }
            }
        }
    }

    core::array<ISkinnedMesh::SJoint*>& joints = mesh->getAllJoints();
    for (u32 i = 0; i < numJoints; ++i) {
        if (parentNames[i].empty())
            continue;
        for (u32 j = 0; j < numJoints; ++j) {
            if (j != i && joints[j]->Name == parentNames[i]) {
                joints[j]->Children.push_back(joints[i]);
                break;
            }
        }
    }

    const u32 bufferCount = mesh->getMeshBufferCount();
    for (u32& material : groupMaterials)
        if (material >= bufferCount)
            material = 0;

    // Each triangle goes into the buffer of its group's material, its
    // corners merged with equal vertices already there.
    const auto jointValid = [&](s32 id) { return id >= 0 && static_cast<u32>(id) < numJoints; };
    const auto addWeight = [&](s32 jointId, u16 bufferId, u32 vertexId, f32 strength) {
        ISkinnedMesh::SWeight* w = mesh->createWeight(joints[static_cast<u32>(jointId)]);
        w->BufferId = bufferId;
        w->VertexId = vertexId;
        w->Strength = strength;
    };
    // A corner that repeats the last corner of its file vertex bit for bit
    // (normal, texture coordinates and colour, in the same buffer) finds
    // what that one found: the buffer has only grown since, after that
    // vertex. A first pass gives every corner a slot: a repeat the slot of
    // the corner it repeats, any other a slot of its own, numbered in the
    // order they are merged. Only the own slots search, so only they can add
    // a vertex, and each buffer gets room for them and its indices before
    // any is added; the indices are then written from the slots' results.
    // A slot's triangle, corner and the triangle's group (as it names it),
    // packed in one word so that it is written and read whole.
    struct SSlot
    {
        u32 Packed;
        u32 triangle() const { return Packed & 0xFFFF; }
        u32 corner() const { return (Packed >> 16) & 0xFF; }
        u32 group() const { return Packed >> 24; }
    };
    const u8* const triangles = r.data + triangleBlock;
    // The buffer; the top bit for a corner outside every group, which is
    // white whatever the buffer's colour.
    const u32* const materials = groupMaterials.data();
    const auto keyOf = [&](u32 groupIndex) { return groupIndex < numGroups ? materials[groupIndex] : 0x80000000u; };
    // The fields a repeat matches (normal, s and t), bit for bit where they
    // lie in the file.
    const auto sameFields = [&](const SSlot& slot, const u8* tri, u32 c) {
        const u8* other = triangles + u64(slot.triangle()) * TRIANGLE_SIZE;
        const u32 o = slot.corner();
        const auto bits64 = [](const u8* p) {
            u64 v;
            std::memcpy(&v, p, 8);
            return v;
        };
        const auto bits32 = [](const u8* p) {
            u32 v;
            std::memcpy(&v, p, 4);
            return v;
        };
        const u64 normal = bits64(other + 8 + 12 * o) ^ bits64(tri + 8 + 12 * c);
        const u32 rest = (bits32(other + 16 + 12 * o) ^ bits32(tri + 16 + 12 * c)) |
                         (bits32(other + 44 + 4 * o) ^ bits32(tri + 44 + 4 * c)) |
                         (bits32(other + 56 + 4 * o) ^ bits32(tri + 56 + 4 * c));
        return (normal | rest) == 0;
    };
    const u32 NO_SLOT = 0xFFFFFFFFu;
    // Per file vertex: the number of its last slot, and above it that slot
    // itself, so that the repeat check goes straight to the corner's bytes.
    std::vector<u64> lastSlot(numVertices, NO_SLOT);
    // Room for a triangle's three slots is made before its corners are
    // seen. Not cleared: a slot is written before it is given.
    size_t slotSize = static_cast<size_t>(std::min(u64(numTriangles) * 3, u64(numVertices) * 2) + 1);
    std::unique_ptr<SSlot[]> slots(new SSlot[slotSize]);
    size_t slotCount = 0;
    std::vector<u32> room(bufferCount, 0), cornerCount(bufferCount, 0);
    // Every group number's key, looked up rather than tested per corner.
    u32 groupKeys[256];
    for (u32 g = 0; g < 256; ++g)
        groupKeys[g] = keyOf(g);
    bool badIndex = false;
    // Writes each valid triangle's buffer (unless there is only one) and its
    // corners' slots; gives the end of the slots.
    const auto giveSlots = [&](auto* out, u16* outBuffer) {
        using Slot = std::remove_pointer_t<decltype(out)>;
        u64* const lastSlots = lastSlot.data();
        u32* const counts = cornerCount.data();
        u32* const rooms = room.data();
        SSlot* slotData = slots.get();
        size_t slotRoom = slotSize - 1;
        size_t given = 0;
        for (u32 t = 0; t < numTriangles; ++t) {
            const u8* tri = triangles + u64(t) * TRIANGLE_SIZE;
            const u32 ids[3] = {core::le16(tri + 2), core::le16(tri + 4), core::le16(tri + 6)};
            if (ids[0] >= numVertices || ids[1] >= numVertices || ids[2] >= numVertices) {
                badIndex = true;
                continue;
            }
            if (given + 3 > slotRoom) {
                const size_t grownSize = slotSize * 2 + 4;
                std::unique_ptr<SSlot[]> grown(new SSlot[grownSize]);
                std::memcpy(grown.get(), slotData, given * sizeof(SSlot));
                slots = std::move(grown);
                slotSize = grownSize;
                slotData = slots.get();
                slotRoom = slotSize - 1;
            }
            const u32 group = tri[69];
            const u32 key = groupKeys[group];
            const u32 bufferId = key & 0xFFFF;
            if (outBuffer)
                *outBuffer++ = static_cast<u16>(bufferId);
            counts[bufferId] += 3;
            u32 taken = 0;
            for (u32 n = 0; n < 3; ++n) {
                const u32 c = 2 - n;
                u64& last = lastSlots[ids[c]];
                const SSlot before{static_cast<u32>(last >> 32)};
                if (static_cast<u32>(last) == NO_SLOT ||
                    (before.group() != group && groupKeys[before.group()] != key) || !sameFields(before, tri, c)) {
                    const u32 packed = t | c << 16 | u32(group) << 24;
                    slotData[given] = {packed};
                    last = u64(given) | u64(packed) << 32;
                    ++given;
                    ++taken;
                }
                *out++ = static_cast<Slot>(last);
            }
            rooms[bufferId] += taken;
        }
        slotCount = given;
        return out;
    };
    // Slot numbers are kept in 16 bits whenever the corners are that few;
    // then a single buffer's slots go straight into its index array, to be
    // replaced by their results.
    const bool narrow = u64(numTriangles) * 3 <= 0x10000;
    const bool inPlace = narrow && bufferCount == 1;
    std::vector<u16> triangleBuffers(inPlace ? 0 : numTriangles);
    std::vector<u16> narrowSlots;
    std::vector<u32> wideSlots;
    if (inPlace) {
        core::array<u16>& indices = mesh->getMeshBuffers()[0]->Indices;
        indices.set_used(numTriangles * 3);
        indices.set_used(static_cast<u32>(giveSlots(indices.pointer(), nullptr) - indices.pointer()));
    } else if (narrow) {
        narrowSlots.resize(u64(numTriangles) * 3);
        narrowSlots.resize(
            static_cast<size_t>(giveSlots(narrowSlots.data(), triangleBuffers.data()) - narrowSlots.data()));
    } else {
        wideSlots.resize(u64(numTriangles) * 3);
        wideSlots.resize(static_cast<size_t>(giveSlots(wideSlots.data(), triangleBuffers.data()) - wideSlots.data()));
    }
    if (!inPlace)
        triangleBuffers.resize((narrowSlots.size() + wideSlots.size()) / 3);
    std::vector<u64>().swap(lastSlot); // its room serves what follows
    core::array<SSkinMeshBuffer*>& buffers = mesh->getMeshBuffers();
    std::vector<VertexBuckets> buckets(bufferCount);
    for (u32 b = 0; b < bufferCount; ++b) {
        buffers[b]->Vertices_Standard.reallocate(room[b]);
        if (!inPlace)
            buffers[b]->Indices.reallocate(cornerCount[b]);
        buckets[b].reserve(room[b]);
    }
    // Every slot's result is written before the indices read it.
    std::unique_ptr<u16[]> slotIndex(new u16[slotCount]);
    for (u32 s = 0; s < slotCount; ++s) {
        const SSlot& slot = slots[s];
        const u32 key = keyOf(slot.group());
        const u16 bufferId = static_cast<u16>(key);
        SSkinMeshBuffer* buffer = buffers[bufferId];
        const u32 c = slot.corner();
        const Ms3dReader tri{r.data, r.size, triangleBlock + u64(slot.triangle()) * TRIANGLE_SIZE};
        const u32 vertexId = tri.u16At(2 + 2 * c);
        const video::S3DVertex candidate(
            vertexPosition(vertexId),
            core::vector3df(tri.f32At(8 + 12 * c), tri.f32At(12 + 12 * c), -tri.f32At(16 + 12 * c)),
            key & 0x80000000u ? video::SColor(0xFFFFFFFF) : buffer->Material.DiffuseColor,
            core::vector2df(tri.f32At(44 + 4 * c), tri.f32At(56 + 4 * c)));
        core::array<video::S3DVertex>& vertices = buffer->Vertices_Standard;
        u64 home;
        const u32 index = buckets[bufferId].find(vertices, candidate, home);
        if (index == vertices.size()) {
            buckets[bufferId].add(home);
            if (index > 0xFFFF) {
                os::Printer::log("MS3D loader: more vertices in one buffer than 16-bit indices reach",
                                 file->getFileName(), ELL_ERROR);
                return false;
            }
            const s32 bone = vertexBone(vertexId);
            if (numJoints == 0) {
                // No joint to weigh the vertex to.
            } else if (extrasRecord != 0) {
                const u8* e = r.data + extrasBlock + u64(vertexId) * extrasRecord;
                const s32 boneIds[3] = {static_cast<s8>(e[0]), static_cast<s8>(e[1]), static_cast<s8>(e[2])};
                const u8* weights = e + 3;
                f32 remaining = 1.0f;
                if (jointValid(bone) && weights[0] != 0) {
                    const f32 w = weights[0] / 100.0f;
                    addWeight(bone, bufferId, index, w);
                    remaining = 1.0f - w;
                }
                if (jointValid(boneIds[0]) && weights[1] != 0) {
                    const f32 w = weights[1] / 100.0f;
                    addWeight(boneIds[0], bufferId, index, w);
                    remaining -= w;
                }
                if (jointValid(boneIds[1]) && weights[2] != 0) {
                    const f32 w = weights[2] / 100.0f;
                    addWeight(boneIds[1], bufferId, index, w);
                    remaining -= w;
                }
                if (jointValid(boneIds[2]) && remaining > 0.f)
                    addWeight(boneIds[2], bufferId, index, remaining);
                if (remaining == 1.0f && jointValid(bone))
                    addWeight(bone, bufferId, index, 1.0f);
            } else if (jointValid(bone)) {
                addWeight(bone, bufferId, index, 1.0f);
            }
            vertices.push_back(candidate);
        }
        slotIndex[s] = static_cast<u16>(index);
    }
    if (inPlace) {
        core::array<u16>& indices = buffers[0]->Indices;
        const u16* const results = slotIndex.get();
        u16* const first = indices.pointer();
        u16* const last = first + indices.size();
        for (u16* i = first; i != last; ++i)
            *i = results[*i];
    } else {
        // Each triangle joins the buffer its vertices went into, whatever
        // order the file keeps its groups in.
        std::vector<u16*> ends(bufferCount);
        for (u32 b = 0; b < bufferCount; ++b) {
            buffers[b]->Indices.set_used(cornerCount[b]);
            ends[b] = buffers[b]->Indices.pointer();
        }
        const auto writeIndices = [&](const auto& cornerSlots) {
            auto cornerSlot = cornerSlots.begin();
            for (u16 bufferId : triangleBuffers) {
                u16*& end = ends[bufferId];
                for (u32 n = 0; n < 3; ++n)
                    end[n] = slotIndex[cornerSlot[n]];
                end += 3;
                cornerSlot += 3;
            }
        };
        if (narrow)
            writeIndices(narrowSlots);
        else
            writeIndices(wideSlots);
    }
    if (badIndex)
        os::Printer::log("MS3D loader: triangles naming missing vertices left out", file->getFileName(), ELL_WARNING);
    return true;
}

} // namespace scene
} // namespace vdr
