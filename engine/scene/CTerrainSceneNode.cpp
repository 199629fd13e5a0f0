// The terrain's height maps and geometry: loading, smoothing, normals,
// patches, the transformation, height queries, attributes and copies.

#include "CTerrainSceneNode.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "IAttributes.h"
#include "IFileSystem.h"
#include "IImage.h"
#include "IReadFile.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "os.h"
#include "vdrByteOrder.h"
#include "vdrTimer.h"

namespace vdr
{
namespace scene
{

namespace
{

//! The rows of the rotation matrix of a quaternion.
void rotationRows(const core::quaternion& q, f32 m[3][3])
{
    // Expects a unit quaternion and a matrix applied to column vectors. A turn of 90 degrees about
    // Y (Y = W = 0.7071) gives m[0][2] = 1 and m[2][0] = -1, which takes +Z to +X.
    const f32 x = q.X, y = q.Y, z = q.Z, w = q.W;
    m[0][0] = 1 - 2 * y * y - 2 * z * z;
    m[0][1] = 2 * x * y - 2 * z * w;
    m[0][2] = 2 * x * z + 2 * y * w;
    m[1][0] = 2 * x * y + 2 * z * w;
    m[1][1] = 1 - 2 * x * x - 2 * z * z;
    m[1][2] = 2 * y * z - 2 * x * w;
    m[2][0] = 2 * x * z - 2 * y * w;
    m[2][1] = 2 * y * z + 2 * x * w;
    m[2][2] = 1 - 2 * x * x - 2 * y * y;
}

//! (C - A) x (B - A), normalised unless it has no length.
core::vector3df triangleNormal(const core::vector3df& a, const core::vector3df& b, const core::vector3df& c)
{
    const core::vector3df u = b - a;
    const core::vector3df v = c - a;
    core::vector3df t(u.Z * v.Y - u.Y * v.Z, u.X * v.Z - u.Z * v.X, u.Y * v.X - u.X * v.Y);
    const f32 len2 = t.X * t.X + t.Y * t.Y + t.Z * t.Z;
    // A degenerate triangle has zero length; dividing by it would spread NaN into the sum of
    // normals.
    if (len2 != 0.f)
        t *= 1.f / std::sqrt(len2);
    return t;
}

// The number of times a patch side can be halved: 17 points make 16 quads, and 16 is 2 to the
// power of 4. Other sizes fall back to 4.
s32 maxLODForPatchSize(s32 patchSize)
{
    switch (patchSize) {
    case ETPS_9:
        return 3;
    case ETPS_17:
        return 4;
    case ETPS_33:
        return 5;
    case ETPS_65:
        return 6;
    case ETPS_129:
        return 7;
    default:
        return 4;
    }
}

} // namespace

CTerrainSceneNode::CTerrainSceneNode(io::IFileSystem* fs, s32 id, s32 maxLOD, E_TERRAIN_PATCH_SIZE patchSize,
                                     const core::vector3df& position, const core::quaternion& rotation,
                                     const core::vector3df& scale)
    : ITerrainSceneNode(id, position, rotation, scale),
      RenderBuffer(new CDynamicMeshBuffer(video::EVT_2TCOORDS, video::EIT_16BIT)), RenderIndexCount(0),
      DynamicSelectorUpdate(false), LODDistanceOverridden(false), UsePivotAtCenter(true), ForceLODRecalculation(false),
      LastCameraPosition(-99999.9f, -99999.9f, -99999.9f), LastCameraAngles(-99999.9f, -99999.9f, -99999.9f),
      LastCameraFOV(0.f), CameraMovementDelta(10.f), CameraRotationDelta(1.f), CameraFOVDelta(0.1f), TextureScale1(1.f),
      TextureScale2(1.f), FileSystem(fs)
{
    // The terrain keeps its own copy of the transformation because it is worked into the render
    // vertices by applyTransformation.
    TerrainData.Position = position;
    TerrainData.Rotation = rotation;
    TerrainData.Scale = scale;
    TerrainData.PatchSize = patchSize;
    // Neighbouring patches share their border vertices, so a patch has one quad fewer per side
    // than it has points.
    TerrainData.PatchQuads = patchSize - 1;
    TerrainData.LODCount = maxLOD;
    if (FileSystem)
        FileSystem->grab();
    setAutomaticCulling(0);
}

CTerrainSceneNode::~CTerrainSceneNode()
{
    if (FileSystem)
        FileSystem->drop();
    // Just the render buffer is dropped here; the grid buffer belongs to Mesh.
    RenderBuffer->drop();
}

bool CTerrainSceneNode::loadHeightMap(io::IReadFile* file, video::SColor vertexColor, s32 smoothFactor)
{
    return loadHeightMapWith(SceneManager ? SceneManager->getVideoDriver() : nullptr, file, vertexColor, smoothFactor);
}

// Takes the driver as an argument so that clone can fill a copy through a manager of its choice.
// The present terrain stays untouched until the new grid is complete, so a failed load leaves it
// as it was.
bool CTerrainSceneNode::loadHeightMapWith(video::IVideoDriver* driver, io::IReadFile* file, video::SColor vertexColor,
                                          s32 smoothFactor)
{
    if (!file)
        return false;
    const u32 start = os::Timer::getRealTime();
    video::IImage* image = driver ? driver->createImageFromFile(file) : nullptr;
    if (!image) {
        os::Printer::log("Unable to load heightmap.", ELL_INFORMATION);
        return false;
    }
    const s32 size = image->getDimension().Width;
    const s32 rows = image->getDimension().Height;
    std::vector<f32> heights;
    // The grid is square with the image's width as its side. Rows beyond that are ignored, and an
    // image wider than it is high leaves the heights empty, which fails below.
    if (size > 0 && rows >= size) {
        heights.resize(static_cast<size_t>(size) * size);
        for (s32 x = 0; x < size; ++x)
            for (s32 z = 0; z < size; ++z) {
                // Columns are read from right to left, so x = 0 takes the last one. The weights
                // add up to 1: white gives 255, pure red 76.5.
                const video::SColor c = image->getPixel(size - 1 - x, z);
                heights[static_cast<size_t>(x) * size + z] = 0.59f * static_cast<f32>(c.getGreen()) +
                                                             0.3f * static_cast<f32>(c.getRed()) +
                                                             0.11f * static_cast<f32>(c.getBlue());
            }
    }
    // The heights have been copied out, so the image can go before either outcome.
    image->drop();
    CDynamicMeshBuffer* grid = heights.empty() ? nullptr : buildGrid(heights, size, vertexColor, smoothFactor);
    if (!grid) {
        os::Printer::log("Unable to load heightmap.", ELL_INFORMATION);
        return false;
    }
    const c8* name = file->getFileName();
    // serializeAttributes writes this name and clone opens it again.
    HeightmapFile = name ? name : "";
    installGrid(grid, size);
    RenderBuffer->setDirty(EBT_VERTEX_AND_INDEX);
    char line[96];
    snprintf(line, sizeof(line), "Generated terrain data (%dx%d) in %.4f seconds", size, size,
             static_cast<f32>(os::Timer::getRealTime() - start) / 1000.f);
    os::Printer::log(line, ELL_INFORMATION);
    return true;
}

bool CTerrainSceneNode::loadHeightMapRAW(io::IReadFile* file, s32 bitsPerPixel, video::SColor vertexColor,
                                         s32 smoothFactor)
{
    if (!file)
        return false;
    if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 32) {
        os::Printer::log("Unsupported sample width of heightmap RAW file.", ELL_INFORMATION);
        return false;
    }
    const u32 start = os::Timer::getTime();
    const u32 bytes = static_cast<u32>(bitsPerPixel / 8);
    const s32 fileSize = file->getSize();
    // Whole samples only; an empty file or a failed size gives 0 and ends in the error below.
    const u64 samples = fileSize > 0 ? static_cast<u64>(fileSize) / bytes : 0;
    // The root is taken in floating point and may be off by one, so the two loops settle it
    // exactly. 70000 samples give a side of 264, since 264 squared is 69696 and 265 squared is
    // 70225; the samples left over are not read.
    u64 side = static_cast<u64>(std::sqrt(static_cast<f64>(samples)));
    while (side * side > samples)
        --side;
    while ((side + 1) * (side + 1) <= samples)
        ++side;
    if (side == 0) {
        os::Printer::log("Error reading heightmap RAW file.", ELL_INFORMATION);
        return false;
    }
    const s32 size = static_cast<s32>(side);
    const u64 count = side * side;
    std::vector<u8> raw(count * bytes);
    // A short read is refused as a whole instead of leaving part of the terrain at zero.
    if (file->read(raw.data(), static_cast<u32>(raw.size())) != static_cast<s32>(raw.size())) {
        os::Printer::log("Error reading heightmap RAW file.", ELL_INFORMATION);
        return false;
    }
    std::vector<f32> heights(count);
    for (u64 i = 0; i < count; ++i) {
        const u8* p = &raw[i * bytes];
        if (bytes == 1) {
            heights[i] = p[0];
        } else if (bytes == 2) {
            heights[i] = core::le16(p);
        } else {
            // The 32 bits are themselves a float. They are assembled as an integer first, then
            // copied bit by bit, because a cast would convert the value instead.
            const u32 bits = core::le32(p);
            f32 f;
            memcpy(&f, &bits, sizeof(f));
            heights[i] = f;
        }
    }
    // Samples are taken in file order, with z running fastest, and are not mirrored as the image's
    // columns are.
    CDynamicMeshBuffer* grid = buildGrid(heights, size, vertexColor, smoothFactor);
    if (!grid) {
        os::Printer::log("Error reading heightmap RAW file.", ELL_INFORMATION);
        return false;
    }
    installGrid(grid, size);
    char line[96];
    snprintf(line, sizeof(line), "Generated terrain data (%dx%d) in %.4f seconds", size, size,
             static_cast<f32>(os::Timer::getTime() - start) / 1000.f);
    os::Printer::log(line, ELL_INFORMATION);
    return true;
}

// Builds the untransformed grid: x and z are plain grid indices and y is the raw height. Scale,
// position and rotation are applied later, to the render buffer. The caller owns the result; null
// means the size cannot be handled.
CDynamicMeshBuffer* CTerrainSceneNode::buildGrid(const std::vector<f32>& heights, s32 size, video::SColor vertexColor,
                                                 s32 smoothFactor) const
{
    const u64 vertexCount = static_cast<u64>(size) * static_cast<u64>(size);
    // The frame index list holds up to six indices per grid quad.
    if (size <= 0 || vertexCount * 6 > std::numeric_limits<u32>::max())
        return nullptr;
    // A side of 255 has 65025 vertices and fits 16-bit indices; a side of 256 has 65536 and needs
    // 32.
    const video::E_INDEX_TYPE indexType = vertexCount > 65534 ? video::EIT_32BIT : video::EIT_16BIT;
    CDynamicMeshBuffer* mb = new CDynamicMeshBuffer(video::EVT_2TCOORDS, indexType);
    IVertexBuffer& vb = mb->getVertexBuffer();
    vb.set_used(static_cast<u32>(vertexCount));
    video::S3DVertex2TCoords* v = static_cast<video::S3DVertex2TCoords*>(vb.pointer());
    // A single-point grid has no span to divide by, so its step is zero.
    const f32 step = size > 1 ? 1.f / static_cast<f32>(size - 1) : 0.f;
    f32 tx = 0.f;
    for (s32 x = 0; x < size; ++x) {
        f32 tz = 0.f;
        for (s32 z = 0; z < size; ++z) {
            video::S3DVertex2TCoords& out = v[static_cast<size_t>(x) * size + z];
            out.Position.set(static_cast<f32>(x), heights[static_cast<size_t>(x) * size + z], static_cast<f32>(z));
            out.Normal.set(0.f, 1.f, 0.f);
            out.Color = vertexColor;
            // The first coordinate falls as x grows: with a side of 5 the step is 0.25, so x = 1
            // gets 0.75.
            out.TCoords.set(1.f - tx, tz);
            out.TCoords2 = out.TCoords;
            tz += step;
        }
        tx += step;
    }
    // Smoothing changes heights, so it has to come before the normals, which are computed from
    // them.
    smoothTerrain(mb, smoothFactor);
    calculateNormals(mb);
    return mb;
}

// Replaces the terrain by a new grid and brings all data derived from it up to date. The steps
// depend on one another: patches need the grid size, patch boxes need positioned vertices, and the
// pivot needs the boxes.
void CTerrainSceneNode::installGrid(CDynamicMeshBuffer* grid, s32 size)
{
    for (u32 i = 0; i < Mesh.MeshBuffers.size(); ++i)
        Mesh.MeshBuffers[i]->drop();
    Mesh.MeshBuffers.clear();
    // No extra grab: Mesh takes over the caller's reference and drops it when the next grid
    // arrives.
    Mesh.MeshBuffers.push_back(grid);

    TerrainData.GridSize = size;
    // The cap just lowers the requested level count, and the lower count stays for later loads.
    const s32 cap = maxLODForPatchSize(TerrainData.PatchSize);
    if (TerrainData.LODCount > cap)
        TerrainData.LODCount = cap;
    // The render buffer starts with 16-bit indices, which would be too small for a grid that needs
    // 32.
    RenderBuffer->getIndexBuffer().setType(grid->getIndexType());

    const u32 n = grid->getVertexCount();
    IVertexBuffer& rb = RenderBuffer->getVertexBuffer();
    rb.set_used(n);
    const IVertexBuffer& gb = grid->getVertexBuffer();
    for (u32 i = 0; i < n; ++i) {
        video::S3DVertex& out = rb[i];
        out = gb[i];
        // Scaled and moved but not yet rotated, so that the centre found below is that of the
        // unrotated terrain.
        out.Position = out.Position * TerrainData.Scale + TerrainData.Position;
    }

    calculateDistanceThresholds();
    createPatches();
    calculatePatchData();
    TerrainData.RotationPivot = TerrainData.Center;
    // Set to its own value for the side effect: it rotates the vertices about the new pivot and
    // rebuilds the patch boxes.
    setRotation(TerrainData.Rotation);

    const u64 q = static_cast<u64>(TerrainData.PatchQuads);
    const u64 p = static_cast<u64>(TerrainData.PatchesPerSide);
    // Room for all patches at full detail. A side of 257 with patches of 17 points gives 16 * 16
    // patches of 16 * 16 quads, so 393216 indices.
    RenderBuffer->getIndexBuffer().set_used(static_cast<u32>(p * p * q * q * 6));
}

void CTerrainSceneNode::smoothTerrain(IDynamicMeshBuffer* mb, s32 smoothFactor) const
{
    const s32 size = static_cast<s32>(std::lround(std::sqrt(static_cast<f64>(mb->getVertexCount()))));
    // Replaces each inner height by the mean of its four neighbours, once per run; a factor of
    // zero or less does nothing, and the border keeps its heights. The work is done in place, so
    // later vertices see heights already smoothed: a lone peak of 8 leaves 2 in its two earlier
    // neighbours and then becomes 1 itself, not 0.
    for (s32 run = 0; run < smoothFactor; ++run)
        for (s32 x = 1; x < size - 1; ++x)
            for (s32 z = 1; z < size - 1; ++z) {
                const u32 i = static_cast<u32>(x * size + z);
                mb->getPosition(i).Y = 0.25f * (mb->getPosition(i - 1).Y + mb->getPosition(i + 1).Y +
                                                mb->getPosition(i - size).Y + mb->getPosition(i + size).Y);
            }
}

void CTerrainSceneNode::calculateNormals(IDynamicMeshBuffer* mb) const
{
    // The buffer holds a square grid, so its side is the root of the vertex count; rounding guards
    // against a root that lands just below the integer.
    const s32 size = static_cast<s32>(std::lround(std::sqrt(static_cast<f64>(mb->getVertexCount()))));
    auto pos = [&](s32 x, s32 z) -> const core::vector3df& { return mb->getPosition(static_cast<u32>(x * size + z)); };
    for (s32 x = 0; x < size; ++x)
        for (s32 z = 0; z < size; ++z) {
            core::vector3df sum;
            bool any = false;
            // The four tests leave out quads beyond the border, so a corner vertex looks at one
            // quad and an inner vertex at four.
            if (x > 0 && z > 0) {
                sum += triangleNormal(pos(x - 1, z - 1), pos(x - 1, z), pos(x, z));
                sum += triangleNormal(pos(x - 1, z - 1), pos(x, z - 1), pos(x, z));
                any = true;
            }
            if (x > 0 && z < size - 1) {
                sum += triangleNormal(pos(x - 1, z), pos(x - 1, z + 1), pos(x, z + 1));
                sum += triangleNormal(pos(x - 1, z), pos(x, z + 1), pos(x, z));
                any = true;
            }
            if (x < size - 1 && z < size - 1) {
                sum += triangleNormal(pos(x, z + 1), pos(x, z), pos(x + 1, z + 1));
                sum += triangleNormal(pos(x, z + 1), pos(x + 1, z + 1), pos(x + 1, z));
                any = true;
            }
            if (x < size - 1 && z > 0) {
                sum += triangleNormal(pos(x, z - 1), pos(x, z), pos(x + 1, z));
                sum += triangleNormal(pos(x, z - 1), pos(x + 1, z), pos(x + 1, z - 1));
                any = true;
            }
            // Holds for a grid of a single point, which has no quads at all.
            if (!any) {
                sum.set(0.f, 1.f, 0.f);
            } else {
                const f32 len2 = sum.X * sum.X + sum.Y * sum.Y + sum.Z * sum.Z;
                if (len2 != 0.f)
                    sum *= 1.f / std::sqrt(len2);
            }
            mb->getNormal(static_cast<u32>(x * size + z)) = sum;
        }
}

// Rebuilds the render vertices from the untouched grid instead of from their last positions, so
// rounding errors do not pile up over repeated moves. Without a loaded grid it does nothing, and
// installGrid applies the stored values later.
void CTerrainSceneNode::applyTransformation()
{
    if (Mesh.getMeshBufferCount() == 0)
        return;
    f32 m[3][3];
    rotationRows(TerrainData.Rotation, m);
    const IMeshBuffer* grid = Mesh.getMeshBuffer(0);
    const u32 n = grid->getVertexCount();
    const core::vector3df& pivot = TerrainData.RotationPivot;
    for (u32 i = 0; i < n; ++i) {
        // The pivot is taken off before the rotation and added back after it, so the pivot point
        // itself stays in place.
        const core::vector3df v = grid->getPosition(i) * TerrainData.Scale + TerrainData.Position - pivot;
        RenderBuffer->getPosition(i) = core::vector3df(m[0][0] * v.X + m[0][1] * v.Y + m[0][2] * v.Z,
                                                       m[1][0] * v.X + m[1][1] * v.Y + m[1][2] * v.Z,
                                                       m[2][0] * v.X + m[2][1] * v.Y + m[2][2] * v.Z) +
                                       pivot;
    }
    // The thresholds depend on the scale and the patch boxes on the vertices just written. The
    // pivot may be moved by the second call, so both follow the loop.
    calculateDistanceThresholds();
    calculatePatchData();
    RenderBuffer->setDirty(EBT_VERTEX);
}

void CTerrainSceneNode::createPatches()
{
    const s32 q = TerrainData.PatchQuads;
    // Rounds down: a side of 256 with 16 quads per patch gives 255 / 16 = 15 patches, and the
    // quads left over belong to none.
    TerrainData.PatchesPerSide = q > 0 ? (TerrainData.GridSize - 1) / q : 0;
    const size_t p = static_cast<size_t>(TerrainData.PatchesPerSide);
    // Replacing the elements drops the neighbour links, so calculatePatchData must run afterwards
    // to set them again.
    TerrainData.Patches.assign(p * p, STerrainPatch());
}

void CTerrainSceneNode::calculatePatchData()
{
    // Starts inside out, with the minimum above the maximum, so that the first point added sets
    // both edges.
    const core::aabbox3df empty(999999.9f, 999999.9f, 999999.9f, -999999.9f, -999999.9f, -999999.9f);
    TerrainData.BoundingBox = empty;
    const s32 p = TerrainData.PatchesPerSide;
    const s32 q = TerrainData.PatchQuads;
    const s32 size = TerrainData.GridSize;
    for (s32 r = 0; r < p; ++r)
        for (s32 c = 0; c < p; ++c) {
            STerrainPatch& patch = TerrainData.Patches[static_cast<size_t>(r) * p + c];
            // Back to level 0; the setters that lead here also ask for the levels to be worked out
            // again.
            patch.CurrentLOD = 0;
            patch.BoundingBox = empty;
            // The upper bounds are inclusive because the last row and column are shared with the
            // next patch.
            for (s32 x = r * q; x <= (r + 1) * q; ++x)
                for (s32 z = c * q; z <= (c + 1) * q; ++z)
                    patch.BoundingBox.addInternalPoint(RenderBuffer->getPosition(static_cast<u32>(x * size + z)));
            // Two opposite corners are enough to make the whole box cover the patch.
            TerrainData.BoundingBox.addInternalPoint(patch.BoundingBox.MaxEdge);
            TerrainData.BoundingBox.addInternalPoint(patch.BoundingBox.MinEdge);
            patch.Center = (patch.BoundingBox.MinEdge + patch.BoundingBox.MaxEdge) * 0.5f;
            // Rows run along x and columns along z. The links point into the Patches vector, so
            // they hold until it is assigned anew; null marks the terrain's border.
            patch.PrevRow = r > 0 ? &TerrainData.Patches[static_cast<size_t>(r - 1) * p + c] : nullptr;
            patch.NextRow = r < p - 1 ? &TerrainData.Patches[static_cast<size_t>(r + 1) * p + c] : nullptr;
            patch.PrevColumn = c > 0 ? &TerrainData.Patches[static_cast<size_t>(r) * p + c - 1] : nullptr;
            patch.NextColumn = c < p - 1 ? &TerrainData.Patches[static_cast<size_t>(r) * p + c + 1] : nullptr;
        }
    TerrainData.Center = (TerrainData.BoundingBox.MinEdge + TerrainData.BoundingBox.MaxEdge) * 0.5f;
    // Keeps the pivot at the centre as the terrain changes, unless setRotationPivot has fixed one.
    if (UsePivotAtCenter)
        TerrainData.RotationPivot = TerrainData.Center;
}

void CTerrainSceneNode::calculateDistanceThresholds(bool scalechanged)
{
    (void)scalechanged;
    // Distances set by hand must survive moves and reloads, both of which come through here.
    if (LODDistanceOverridden)
        return;
    TerrainData.LODDistanceSquared.clear();
    if (TerrainData.LODCount <= 0)
        return;
    TerrainData.LODDistanceSquared.reallocate(static_cast<u32>(TerrainData.LODCount));
    // The squared side of a patch in world units, taking X and Z scale together.
    const f64 base = static_cast<f64>(static_cast<f32>(TerrainData.PatchSize * TerrainData.PatchSize) *
                                      TerrainData.Scale.X * TerrainData.Scale.Z);
    for (s32 i = 0; i < TerrainData.LODCount; ++i) {
        // The factors run 1, 2, 4, 5, 7. With patches of 17 points and a scale of 1 the base is
        // 289, so the squared distances start 289, 1156, 4624, 7225.
        const s32 k = i + 1 + i / 2;
        TerrainData.LODDistanceSquared.push_back(static_cast<f64>(k * k) * base);
    }
}

void CTerrainSceneNode::setPosition(const core::vector3df& position)
{
    TerrainData.Position = position;
    applyTransformation();
    // The patches have moved under a camera that may be standing still, so a recalculation is
    // requested here.
    ForceLODRecalculation = true;
}

void CTerrainSceneNode::setRotation(const core::quaternion& rotation)
{
    TerrainData.Rotation = rotation;
    applyTransformation();
    ForceLODRecalculation = true;
}

void CTerrainSceneNode::setScale(const core::vector3df& scale)
{
    TerrainData.Scale = scale;
    applyTransformation();
    ForceLODRecalculation = true;
}

void CTerrainSceneNode::setRotationPivot(const core::vector3df& pivot)
{
    // Stops calculatePatchData from putting the centre back. The vertices stay where they are
    // until the transformation is next applied.
    UsePivotAtCenter = false;
    TerrainData.RotationPivot = pivot;
}

video::SMaterial& CTerrainSceneNode::getMaterial(u32 i)
{
    // Before a height map is loaded there is no buffer, and the base answers instead.
    if (i >= Mesh.getMeshBufferCount())
        return ISceneNode::getMaterial(i);
    return Mesh.getMeshBuffer(i)->getMaterial();
}

void CTerrainSceneNode::scaleTexture(f32 scale, f32 scale2)
{
    // Stored even when there are no vertices yet, so the values can still be saved.
    TextureScale1 = scale;
    TextureScale2 = scale2;
    const s32 size = TerrainData.GridSize;
    if (size <= 0 || RenderBuffer->getVertexCount() < static_cast<u32>(size) * static_cast<u32>(size))
        return;
    // The scale is the number of repeats over the whole side: with a side of 5 and a scale of 2,
    // each vertex advances by 0.5.
    const f32 span = size > 1 ? static_cast<f32>(size - 1) : 1.f;
    const f32 u = scale / span;
    const f32 v = scale2 / span;
    const bool twoCoords = RenderBuffer->getVertexType() == video::EVT_2TCOORDS;
    // Used just when the vertex type matches; with another layout the stride would be wrong.
    video::S3DVertex2TCoords* verts = static_cast<video::S3DVertex2TCoords*>(RenderBuffer->getVertices());
    f32 xu = 0.f, xv = 0.f;
    for (s32 x = 0; x < size; ++x) {
        f32 zu = 0.f, zv = 0.f;
        for (s32 z = 0; z < size; ++z) {
            const size_t i = static_cast<size_t>(x) * size + z;
            RenderBuffer->getTCoords(static_cast<u32>(i), 0).set(1.f - xu, zu);
            if (twoCoords) {
                // A second scale of zero means that the second set follows the first, which must
                // therefore be written before it.
                if (scale2 == 0.f)
                    verts[i].TCoords2 = verts[i].TCoords;
                else
                    verts[i].TCoords2.set(1.f - xv, zv);
            }
            zu += u;
            zv += v;
        }
        xu += u;
        xv += v;
    }
    RenderBuffer->setDirty(EBT_VERTEX);
}

f32 CTerrainSceneNode::gridHeight(s32 x, s32 z) const
{
    // The raw height from the grid, without scale or position. Nothing is checked here: a grid
    // must be loaded and both indices must lie inside it.
    return Mesh.getMeshBuffer(0)->getPosition(static_cast<u32>(x * TerrainData.GridSize + z)).Y;
}

f32 CTerrainSceneNode::getHeight(f32 x, f32 z)
{
    if (Mesh.getMeshBufferCount() == 0)
        return 0.f;
    f32 m[3][3];
    rotationRows(TerrainData.Rotation, m);
    const f32 px = m[0][0] * x + m[2][0] * z;
    const f32 pz = m[0][2] * x + m[2][2] * z;
    const f32 gx = (px - TerrainData.Position.X) / TerrainData.Scale.X;
    const f32 gz = (pz - TerrainData.Position.Z) / TerrainData.Scale.Z;
    const f32 fX = std::floor(gx);
    const f32 fZ = std::floor(gz);
    // The cell's far corners are read too, so the last usable index is two below the side. With a
    // side of 5 a coordinate of exactly 4 already counts as outside.
    const f32 last = static_cast<f32>(TerrainData.GridSize - 2);
    // Compared as floats, so that NaN and huge values never become indices.
    if (!(fX >= 0.f && fX <= last && fZ >= 0.f && fZ <= last))
        return -999999.9f;
    const s32 X = static_cast<s32>(fX);
    const s32 Z = static_cast<s32>(fZ);
    const f32 fx = gx - fX;
    const f32 fz = gz - fZ;
    const f32 a = gridHeight(X, Z);
    const f32 b = gridHeight(X + 1, Z + 1);
    f32 h;
    // The cell is split along the diagonal from (X, Z) to (X + 1, Z + 1), and the larger fraction
    // tells which triangle holds the point. With a = 0, b = 10, c = 4, fx = 0.75 and fz = 0.25 the
    // height is 6 * 0.25 + 4 * 0.75 = 4.5. On the diagonal both formulas agree.
    if (fx > fz) {
        const f32 c = gridHeight(X + 1, Z);
        h = a + (b - c) * fz + (c - a) * fx;
    } else {
        const f32 c = gridHeight(X, Z + 1);
        h = a + (b - c) * fx + (c - a) * fz;
    }
    // The grid height is raw, so the vertical scale and position are applied last.
    return TerrainData.Position.Y + h * TerrainData.Scale.Y;
}

void CTerrainSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    out->addString("Heightmap", HeightmapFile.c_str());
    out->addFloat("TextureScale1", TextureScale1);
    out->addFloat("TextureScale2", TextureScale2);
}

void CTerrainSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    const core::stringc name = in->getAttributeAsString("Heightmap");
    f32 scale1 = in->getAttributeAsFloat("TextureScale1");
    f32 scale2 = in->getAttributeAsFloat("TextureScale2");
    // An empty name or the one already loaded skips the costly reload.
    if (name.size() != 0 && name != HeightmapFile) {
        io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(name.c_str()) : nullptr;
        if (file) {
            loadHeightMap(file, video::SColor(0xFFFFFFFFu), 0);
            file->drop();
        } else {
            os::Printer::log("could not open heightmap", name.c_str(), ELL_INFORMATION);
        }
    }
    // A scale of zero would collapse the texture to a single line or point, so it is read as 1.
    if (std::fabs(scale1) < 0.000001f)
        scale1 = 1.f;
    if (std::fabs(scale2) < 0.000001f)
        scale2 = 1.f;
    // Follows the load, because it writes into the vertices which the load has just created.
    if (std::fabs(TextureScale1 - scale1) > 0.000001f || std::fabs(TextureScale2 - scale2) > 0.000001f)
        scaleTexture(scale1, scale2);
    ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* CTerrainSceneNode::clone(ISceneNode* newParent, ISceneManager* newManager)
{
    (void)newParent;
    CTerrainSceneNode* nb = new CTerrainSceneNode(FileSystem, ID, 4, ETPS_17, getPosition(), getRotation(), getScale());
    nb->cloneMembers(this);
    ISceneManager* mgr = newManager ? newManager : SceneManager;
    io::IReadFile* file =
        FileSystem && HeightmapFile.size() ? FileSystem->createAndOpenFile(HeightmapFile.c_str()) : nullptr;
    if (file) {
        // Loads from the file again instead of copying vertices. The driver comes from the chosen
        // manager, so the copy needs none of its own yet.
        nb->loadHeightMapWith(mgr ? mgr->getVideoDriver() : nullptr, file, video::SColor(0xFFFFFFFFu), 0);
        file->drop();
    }
    // Loading writes plain coordinates from 0 to 1, so the scales are applied afterwards.
    nb->scaleTexture(TextureScale1, TextureScale2);
    // The copy may have no buffer if its file could not be loaded, so both counts bound the loop.
    for (u32 i = 0; i < Mesh.getMeshBufferCount() && i < nb->Mesh.getMeshBufferCount(); ++i)
        nb->Mesh.getMeshBuffer(i)->getMaterial() = Mesh.getMeshBuffer(i)->getMaterial();
    nb->RenderBuffer->getMaterial() = RenderBuffer->getMaterial();
    return nb;
}

} // namespace scene
} // namespace vdr
