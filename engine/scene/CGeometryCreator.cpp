/*
 * Generates sphere, cone, cylinder, arrow, terrain and hill-plane meshes, and returns each with a
 * reference for the caller to drop. Vertices are appended in a fixed order and the triangles
 * address them by arithmetic on that order, so a change to a vertex loop needs the matching change
 * in its index loop. Indices have 16 bits: sphere, cone and cylinder clamp their counts to fit,
 * while terrain and hill plane log an error and return null. Those two also leave their normals at
 * zero until faceNormals fills them from the finished indices. The arrow is put together from a
 * cylinder and a cone.
 */
#include "CGeometryCreator.h"

#include "CImage.h"
#include "CMeshBuffer.h"
#include "IVideoDriver.h"
#include "SMesh.h"
#include "os.h"
#include "vdrTimer.h"

#include <cmath>
#include <cstdio>

namespace vdr
{
namespace scene
{

namespace
{

const f32 TWO_PI = 6.2831855f;
const f32 PI_F = 3.1415927f;

typedef CMeshBuffer<video::S3DVertex> StandardBuffer;

// Cuts the indices to 16 bits without a check, so callers must keep their vertex count at 65,536
// or less. The argument order is the winding order of the triangle.
void triangle(StandardBuffer* b, u32 a, u32 c, u32 d)
{
    b->Indices.push_back(static_cast<u16>(a));
    b->Indices.push_back(static_cast<u16>(c));
    b->Indices.push_back(static_cast<u16>(d));
}

core::vector3df normalised(core::vector3df v)
{
    return v.normalize();
}

//! The mesh takes the buffer; its box is the union of its buffers' boxes, or
//! the zero box without buffers.
SMesh* meshOf(StandardBuffer* buffer)
{
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    mesh->addMeshBuffer(buffer);
    // The mesh holds its own reference by now, so the buffer survives this drop and its box can
    // still be read below.
    buffer->drop();
    mesh->setBoundingBox(buffer->getBoundingBox());
    return mesh;
}

void unionOfBuffers(SMesh* mesh)
{
    core::aabbox3df box(0, 0, 0, 0, 0, 0);
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
        // The first box replaces the zero box instead of joining it; otherwise the origin would be
        // pulled into the result for a mesh that lies away from it.
        if (i == 0)
            box = mesh->getMeshBuffer(i)->getBoundingBox();
        else
            box.addInternalBox(mesh->getMeshBuffer(i)->getBoundingBox());
    }
    mesh->setBoundingBox(box);
}

//! Each triangle writes its face normal, (P2 - P0) x (P1 - P0) normalised,
//! to its three vertices; later triangles overwrite earlier ones.
void faceNormals(StandardBuffer* b)
{
    // Adding 2 to i, rather than subtracting it from the unsigned size, keeps the test right for
    // an empty index list and skips an incomplete last triangle.
    for (u32 i = 0; i + 2 < b->Indices.size(); i += 3) {
        video::S3DVertex& v0 = b->Vertices[b->Indices[i]];
        video::S3DVertex& v1 = b->Vertices[b->Indices[i + 1]];
        video::S3DVertex& v2 = b->Vertices[b->Indices[i + 2]];
        const core::vector3df n = normalised((v2.Position - v0.Position).crossProduct(v1.Position - v0.Position));
        v0.Normal = n;
        v1.Normal = n;
        v2.Normal = n;
    }
}

// Limits t to 1 through most, so a count of 0 becomes 1 and the divisions by the count stay valid.
u32 clampTesselation(u32 t, u32 most)
{
    return t < 1 ? 1 : (t > most ? most : t);
}

} // namespace

IMesh* CGeometryCreator::createSphereMesh(f32 radius, u32 polyCountX, u32 polyCountY)
{
    // A count past 16,383 cannot stay within the limit beside the other's
    // least value of 2; clamping first also keeps the reduction below from
    // dividing by zero or wrapping.
    const u32 MOST = 16383;
    polyCountX = polyCountX < 2 ? 2 : (polyCountX > MOST ? MOST : polyCountX);
    polyCountY = polyCountY < 2 ? 2 : (polyCountY > MOST ? MOST : polyCountY);
    // The smaller count is kept and the larger one cut until the rings hold at most 32,767
    // vertices. For 200 by 200, Y becomes 32767 / 201 = 163, giving 201 * 163 = 32,763 ring
    // vertices plus the two poles.
    if (polyCountX * polyCountY > 32767) {
        if (polyCountX <= polyCountY)
            polyCountY = 32767 / (polyCountX + 1);
        else
            polyCountX = 32767 / polyCountY - 1;
    }
    const u32 X = polyCountX, Y = polyCountY;
    // Each ring stores X + 1 vertices, the last repeating the first for the texture seam. Ring k
    // starts at k * P and the poles follow all rings: X = 4 and Y = 3 give P = 5, the top pole N
    // at 15, the bottom pole S at 16 and the last ring B at 10.
    const u32 P = X + 1;

    StandardBuffer* buffer = new (EMH_DEFAULT) StandardBuffer();
    buffer->Vertices.set_used(P * Y + 2);
    // Y - 1 bands of 2X triangles and two caps of X triangles make 2XY triangles, hence 6XY
    // indices.
    buffer->Indices.reallocate(6 * X * Y);

    for (u32 k = 0; k + 1 < Y; ++k) {
        const u32 L = k * P;
        for (u32 j = 0; j + 1 < X; ++j) {
            const u32 c = L + j;
            triangle(buffer, c + P, c, c + 1);
            triangle(buffer, c + P, c + 1, c + 1 + P);
        }
        // The last quad of a band ends on the seam vertex L + X, not back on L, so its texture
        // coordinate runs on to 1 instead of jumping back to 0.
        triangle(buffer, L + X - 1 + P, L + X - 1, L + X);
        triangle(buffer, L + X - 1 + P, L + X, L + X + P);
    }
    const u32 N = P * Y, S = N + 1, B = (Y - 1) * P;
    for (u32 j = 0; j + 1 < X; ++j) {
        triangle(buffer, N, j + 1, j);
        triangle(buffer, B + j, B + j + 1, S);
    }
    triangle(buffer, N, X, X - 1);
    triangle(buffer, B + X - 1, B, S);

    const video::SColor colour(0x64FFFFFF);
    const f32 angleX = TWO_PI / X;
    const f32 angleY = PI_F / Y;
    video::S3DVertex* v = buffer->Vertices.pointer();
    f64 theta = 0.0;
    for (u32 k = 0; k < Y; ++k) {
        // The angle is advanced before use, so ring 0 lies one step below the top pole, which has
        // a vertex of its own.
        theta += angleY;
        f64 phi = 0.0;
        const f64 sinTheta = std::sin(theta);
        for (u32 s = 0; s < X; ++s) {
            video::S3DVertex& vertex = v[k * P + s];
            vertex.Position.set(static_cast<f32>(radius * std::cos(phi) * sinTheta),
                                static_cast<f32>(radius * std::cos(theta)),
                                static_cast<f32>(radius * std::sin(phi) * sinTheta));
            vertex.Normal = normalised(vertex.Position);
            vertex.Color = colour;
            f32 u;
            if (k == 0) {
                if (vertex.Normal.Y == -1.0f || vertex.Normal.Y == 1.0f) {
                    u = 0.5f;
                } else {
                    // Dividing by sinTheta recovers the cosine of phi. The clamp below is needed
                    // because rounding can push it slightly past 1, where acos gives NaN.
                    f64 c = vertex.Normal.X / sinTheta;
                    c = c < -1.0 ? -1.0 : (c > 1.0 ? 1.0 : c);
                    u = static_cast<f32>(std::acos(c) * 0.5 * (1.0 / PI_F));
                }
                // acos covers only half a turn, so the half with negative Z is mirrored: phi at 90
                // degrees gives 0.25, and phi at 270 degrees also gives 0.25 at first, then 0.75.
                if (vertex.Normal.Z < 0.0f)
                    u = 1.0f - u;
            } else {
                // Later rings copy u from the ring above, which keeps the texture columns straight
                // but requires the rings to be filled from the top down.
                u = v[k * P + s - P].TCoords.X;
            }
            vertex.TCoords.set(u, static_cast<f32>(theta / PI_F));
            phi += angleX;
        }
        // The seam vertex is a full copy of the ring's first vertex, whose u is 0; only u differs,
        // set to 1.
        v[k * P + X] = v[k * P];
        v[k * P + X].TCoords.X = 1.0f;
    }
    v[N] = video::S3DVertex(0, radius, 0, 0, 1, 0, colour, 0.5f, 0.0f);
    v[S] = video::S3DVertex(0, -radius, 0, 0, -1, 0, colour, 0.5f, 1.0f);

    // The box of the ideal sphere, not of its vertices.
    buffer->BoundingBox.reset(v[S].Position);
    buffer->BoundingBox.addInternalPoint(v[N].Position);
    buffer->BoundingBox.addInternalPoint(core::vector3df(radius, 0, 0));
    buffer->BoundingBox.addInternalPoint(core::vector3df(-radius, 0, 0));
    buffer->BoundingBox.addInternalPoint(core::vector3df(0, 0, radius));
    buffer->BoundingBox.addInternalPoint(core::vector3df(0, 0, -radius));
    return meshOf(buffer);
}

IMesh* CGeometryCreator::createConeMesh(f32 radius, f32 length, u32 tesselation, const video::SColor& colorTop,
                                        const video::SColor& colorBottom, f32 oblique)
{
    // A cone has 2T + 2 vertices, so 32,767 gives 65,536 and a highest index of 65,535, the last
    // one 16 bits can hold.
    const u32 T = clampTesselation(tesselation, 32767);
    StandardBuffer* buffer = new (EMH_DEFAULT) StandardBuffer();
    const f32 step = TWO_PI / T;
    for (u32 i = 0; i < T; ++i) {
        const f32 a = i * step;
        // Every step adds two rim points half a step apart, so the rim has 2T points: T = 4 gives
        // eight, 45 degrees apart.
        for (const f32 angle : {a, a + step * 0.5f}) {
            const core::vector3df p(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
            buffer->Vertices.push_back(video::S3DVertex(p, normalised(p), colorTop, core::vector2df(0, 0)));
        }
    }
    const u32 A = 2 * T;
    buffer->Vertices.push_back(video::S3DVertex(oblique, length, 0, 0, 1, 0, colorTop, 0, 0));
    for (u32 i = 0; i + 1 < 2 * T; ++i)
        triangle(buffer, i, A, i + 1);
    // Closes the side from the last rim point back to the first, which the loop cannot reach by
    // adding 1.
    triangle(buffer, 2 * T - 1, A, 0);

    const u32 Bottom = 2 * T + 1;
    buffer->Vertices.push_back(video::S3DVertex(0, 0, 0, 0, -1, 0, colorBottom, 0, 0));
    // The base reuses the rim vertices, which carry colorTop; only its centre has colorBottom, so
    // interpolated colours blend between the two.
    for (u32 i = 0; i + 1 < 2 * T; ++i)
        triangle(buffer, Bottom, i, i + 1);
    triangle(buffer, Bottom, 2 * T - 1, 0);

    buffer->recalculateBoundingBox();
    return meshOf(buffer);
}

IMesh* CGeometryCreator::createCylinderMesh(f32 radius, f32 length, u32 tesselation, const video::SColor& color,
                                            bool closeTop, f32 oblique)
{
    // With a closed top there are 4T + 2 vertices: 16,383 gives 65,534, while 16,384 would give
    // 65,538 and overrun 16-bit indices.
    const u32 T = clampTesselation(tesselation, 16383);
    StandardBuffer* buffer = new (EMH_DEFAULT) StandardBuffer();
    buffer->Vertices.reallocate(4 * T + (closeTop ? 2 : 1));
    // The side has 2T quads, or 12T indices, and each closed end adds 2T triangles, or 6T: 18T
    // with the bottom alone, 24T with both.
    buffer->Indices.reallocate((closeTop ? 24 : 18) * T);

    const f32 d = 1.0f / T;
    const f32 step = d * TWO_PI;
    const f32 half = step * 0.5f;
    const f32 du = d * 0.5f;
    f32 u = 0.0f;
    // Each step appends lower and upper at its angle, then lower and upper half a step on. Even
    // indices are therefore the bottom rim and odd ones the top rim, which all the index loops
    // below rely on.
    for (u32 i = 0; i < T; ++i) {
        const f32 a = i * step;
        const f32 angles[2] = {a, a + half};
        for (u32 side = 0; side < 2; ++side) {
            const f32 x = radius * std::cos(angles[side]);
            const f32 z = radius * std::sin(angles[side]);
            const f32 tu = side ? u + du : u;
            const core::vector3df lower(x, 0.0f, z);
            const core::vector3df upper(x + oblique, length, z);
            buffer->Vertices.push_back(video::S3DVertex(lower, normalised(lower), color, core::vector2df(tu, 0)));
            buffer->Vertices.push_back(video::S3DVertex(upper, normalised(upper), color, core::vector2df(tu, 1)));
        }
        u += d;
    }

    // M is the last lower vertex and M + 1 the upper one beside it. For T = 4 there are 16 side
    // vertices and M is 14; the quad from 14 and 15 back to 0 and 1 is added after the loop.
    const u32 M = 4 * T - 2;
    for (u32 i = 0; i + 2 <= M; i += 2) {
        triangle(buffer, i + 2, i, i + 1);
        triangle(buffer, i + 2, i + 1, i + 3);
    }
    triangle(buffer, 0, M, M + 1);
    triangle(buffer, 0, M + 1, 1);

    const u32 C = 4 * T;
    buffer->Vertices.push_back(video::S3DVertex(0, 0, 0, 0, -1, 0, color, 1, 1));
    for (u32 i = 0; i + 2 <= M; i += 2)
        triangle(buffer, C, i, i + 2);
    triangle(buffer, C, M, 0);

    if (closeTop) {
        const u32 D = 4 * T + 1;
        buffer->Vertices.push_back(video::S3DVertex(oblique, length, 0, 0, 1, 0, color, 0, 0));
        // Starting at 1 and stepping by 2 visits the top rim only; the last triangle, from M + 1
        // back to 1, again closes the circle.
        for (u32 i = 1; i + 1 <= M; i += 2)
            triangle(buffer, i, D, i + 2);
        triangle(buffer, M + 1, D, 1);
    }

    buffer->recalculateBoundingBox();
    return meshOf(buffer);
}

IMesh* CGeometryCreator::createArrowMesh(u32 tesselationCylinder, u32 tesselationCone, f32 height, f32 cylinderHeight,
                                         f32 width0, f32 width1, video::SColor vtxColor0, video::SColor vtxColor1)
{
    // The cast relies on createCylinderMesh returning an SMesh, the type meshOf makes. The
    // cylinder is left open at the top, where the cone sits.
    SMesh* mesh =
        static_cast<SMesh*>(createCylinderMesh(width0, cylinderHeight, tesselationCylinder, vtxColor0, false, 0.0f));
    IMesh* cone = createConeMesh(width1, height - cylinderHeight, tesselationCone, vtxColor1, vtxColor0, 0.0f);
    for (u32 i = 0; i < cone->getMeshBufferCount(); ++i) {
        IMeshBuffer* buffer = cone->getMeshBuffer(i);
        // The cone is built standing on y = 0 and is lifted onto the cylinder: with height 10 and
        // cylinderHeight 7 it is 3 long and ends up between 7 and 10. Its box has to be
        // recalculated after the move, before the boxes are united.
        for (u32 j = 0; j < buffer->getVertexCount(); ++j)
            buffer->getPosition(j).Y += cylinderHeight;
        buffer->recalculateBoundingBox();
        mesh->addMeshBuffer(buffer);
    }
    // Only the cone's mesh object is given up here; its buffers live on through the references the
    // arrow mesh took.
    cone->drop();
    unionOfBuffers(mesh);
    return mesh;
}

IMesh* CGeometryCreator::createTerrainMesh(video::IImage* texture, video::IImage* heightmap,
                                           const core::dimension2d<f32>& stretchSize, f32 maxHeight,
                                           video::IVideoDriver* driver, const core::dimension2d<s32>& maxVtxBlockSize,
                                           bool debugBorders)
{
    if (!texture || !heightmap)
        return nullptr;
    // Tiles normally advance by one vertex less than their size, so neighbours repeat the shared
    // edge and meet without a gap: size 64 starts tiles at 0, 63 and 126. With debugBorders they
    // start at 0, 64 and 128, leaving one cell open between them.
    const s32 skip = debugBorders ? 0 : 1;
    const s64 stepX = static_cast<s64>(maxVtxBlockSize.Width) - skip;
    const s64 stepY = static_cast<s64>(maxVtxBlockSize.Height) - skip;
    // A step below 1 would keep the tile loops from advancing. The product is taken in 64 bits so
    // that large sizes cannot overflow it; 256 by 256 is exactly the limit.
    if (stepX < 1 || stepY < 1 ||
        static_cast<s64>(maxVtxBlockSize.Width) * static_cast<s64>(maxVtxBlockSize.Height) > 65536) {
        os::Printer::log("Could not create terrain mesh: the tile size does not fit 16-bit indices.", ELL_ERROR);
        return nullptr;
    }

    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    const u32 tm = os::Timer::getRealTime() / 1000;
    const core::dimension2d<s32> hMapSize = heightmap->getDimension();
    const core::dimension2d<s32> tMapSize = texture->getDimension();
    const core::position2d<f32> thRel(static_cast<f32>(tMapSize.Width) / static_cast<f32>(hMapSize.Width),
                                      static_cast<f32>(tMapSize.Height) / static_cast<f32>(hMapSize.Height));
    const f32 heightScale = maxHeight / 255.0f;

    for (s32 py = 0; py < hMapSize.Height; py = static_cast<s32>(py + stepY)) {
        for (s32 px = 0; px < hMapSize.Width; px = static_cast<s32>(px + stepX)) {
            // Tiles at the far edges are cut to what is left: a map 100 wide with tiles of 64
            // gives widths 64 and 37, the second starting at 63.
            const s32 w = px + maxVtxBlockSize.Width > hMapSize.Width ? hMapSize.Width - px : maxVtxBlockSize.Width;
            const s32 t = py + maxVtxBlockSize.Height > hMapSize.Height ? hMapSize.Height - py : maxVtxBlockSize.Height;

            StandardBuffer* buffer = new (EMH_DEFAULT) StandardBuffer();
            buffer->setHardwareMappingHint(EHM_STATIC, EBT_VERTEX_AND_INDEX);
            buffer->Vertices.set_used(static_cast<u32>(w * t));

            const f32 tu = 1.0f / static_cast<f32>(w);
            const f32 tv = 1.0f / static_cast<f32>(t);
            u32 index = 0;
            f32 z = static_cast<f32>(py) * stretchSize.Height;
            // Coordinates start half a step in, at the centre of each sample's share of the tile:
            // for four rows v is 0.125, 0.375, 0.625 and 0.875.
            f32 v = 0.5f / static_cast<f32>(t);
            for (s32 j = 0; j < t; ++j) {
                f32 x = static_cast<f32>(px) * stretchSize.Width;
                f32 u = 0.5f / static_cast<f32>(w);
                for (s32 i = 0; i < w; ++i) {
                    const video::SColor c = heightmap->getPixel(static_cast<u32>(px + i), static_cast<u32>(py + j));
                    // Height comes from the mean of the three channels, with 255 reaching
                    // maxHeight: channels 100, 150 and 200 give 150, which is 30 units high when
                    // maxHeight is 51.
                    const u32 grey = (c.getRed() + c.getGreen() + c.getBlue()) / 3;
                    buffer->Vertices[index++] =
                        video::S3DVertex(core::vector3df(x, static_cast<f32>(grey) * heightScale, z),
                                         core::vector3df(0, 0, 0), video::SColor(0xFFFFFFFF), core::vector2df(u, v));
                    x += stretchSize.Width;
                    u += tu;
                }
                z += stretchSize.Height;
                v += tv;
            }

            // A tile only one vertex wide or high has no quads, so this count is 0 and the loops
            // below do nothing.
            buffer->Indices.set_used(static_cast<u32>((t - 1) * (w - 1) * 6));
            index = 0;
            for (s32 j = 0; j < t - 1; ++j)
                for (s32 i = 0; i < w - 1; ++i) {
                    const s32 c = j * w + i;
                    const u16 quad[6] = {static_cast<u16>(c),     static_cast<u16>(c + w), static_cast<u16>(c + 1),
                                         static_cast<u16>(c + 1), static_cast<u16>(c + w), static_cast<u16>(c + w + 1)};
                    for (u16 q : quad)
                        buffer->Indices[index++] = q;
                }
            faceNormals(buffer);

            if (buffer->getVertexCount()) {
                // Cuts out the part of the texture lying over this tile, scaled by texture pixels
                // per height sample: a 512-pixel texture on a 128-sample map has ratio 4, so a
                // tile at 63 with width 64 starts at pixel 252 and is 256 wide.
                video::IImage* piece =
                    new (EMH_DEFAULT) video::CImage(texture,
                                                    core::position2d<s32>(static_cast<s32>(std::floor(px * thRel.X)),
                                                                          static_cast<s32>(std::floor(py * thRel.Y))),
                                                    core::dimension2d<s32>(static_cast<s32>(std::floor(w * thRel.X)),
                                                                           static_cast<s32>(std::floor(t * thRel.Y))));
                c8 name[64];
                // The buffer joins the mesh only further down, so the count is this tile's number
                // from 0 and gives every tile of the mesh its own name.
                std::snprintf(name, sizeof(name), "terrain%u_%u", tm, mesh->getMeshBufferCount());
                // Without a driver, or when no texture comes back, the tile is still added, with a
                // null texture and an error in the log.
                video::ITexture* tex = driver ? driver->addTexture(name, piece) : nullptr;
                buffer->Material.setTexture(0, tex);
                if (tex) {
                    c8 text[256];
                    std::snprintf(text, sizeof(text), "Generated terrain texture (%dx%d): %s", tex->getSize().Width,
                                  tex->getSize().Height, name);
                    os::Printer::log(text, ELL_INFORMATION);
                } else {
                    os::Printer::log("Could not create terrain texture.", name, ELL_ERROR);
                }
                piece->drop();
            }

            buffer->recalculateBoundingBox();
            mesh->addMeshBuffer(buffer);
            buffer->drop();
        }
    }
    unionOfBuffers(mesh);
    return mesh;
}

IMesh* CGeometryCreator::createHillPlaneMesh(const core::dimension2d<f32>& tileSize,
                                             const core::dimension2d<u32>& tileCount, video::SMaterial* material,
                                             f32 hillHeight, const core::dimension2d<f32>& countHills,
                                             const core::dimension2d<f32>& textureRepeatCount)
{
    // Counted in 64 bits because a 32-bit product could wrap to a small number and pass the test.
    // 255 by 255 tiles need 65,536 vertices and are accepted; 256 by 255 need 65,792 and are
    // refused.
    const u64 vertices = (static_cast<u64>(tileCount.Width) + 1) * (static_cast<u64>(tileCount.Height) + 1);
    if (tileCount.Width == 0 || tileCount.Height == 0 || vertices > 65536) {
        os::Printer::log("Could not create hill plane mesh: no tiles, or more vertices than 16-bit indices reach.",
                         ELL_ERROR);
        return nullptr;
    }
    // Counts below 0.01, zero and negative ones included, are replaced by a single hill wave.
    const f32 hillsW = countHills.Width < 0.01f ? 1.0f : countHills.Width;
    const f32 hillsH = countHills.Height < 0.01f ? 1.0f : countHills.Height;
    const u32 W = tileCount.Width, H = tileCount.Height;

    StandardBuffer* buffer = new (EMH_DEFAULT) StandardBuffer();
    const f32 halfW = static_cast<f32>(W) * tileSize.Width * 0.5f;
    const f32 halfH = static_cast<f32>(H) * tileSize.Height * 0.5f;
    const f32 du = textureRepeatCount.Width / static_cast<f32>(W);
    const f32 dv = textureRepeatCount.Height / static_cast<f32>(H);

    buffer->Vertices.reallocate(static_cast<u32>(vertices));
    f32 gx = 0, gu = 0;
    for (u32 x = 0; x <= W; ++x) {
        f32 gz = 0, gv = 0;
        for (u32 y = 0; y <= H; ++y) {
            const f32 px = gx - halfW;
            const f32 pz = gz - halfH;
            f32 height = 0;
            // px runs from -halfW to halfW, so a count of 1 spans one full sine period across the
            // plane. At px = halfW / 2 and pz = 0 both factors are 1 and the height equals
            // hillHeight.
            if (hillHeight != 0.0f)
                height = std::sin(px * hillsW * PI_F / halfW) * std::cos(pz * hillsH * PI_F / halfH) * hillHeight;
            buffer->Vertices.push_back(video::S3DVertex(core::vector3df(px, height, pz), core::vector3df(0, 0, 0),
                                                        video::SColor(0xFFFFFFFF), core::vector2df(gu, 1.0f - gv)));
            gz += tileSize.Height;
            gv += dv;
        }
        gx += tileSize.Width;
        gu += du;
    }

    buffer->Indices.reallocate(W * H * 6);
    for (u32 x = 0; x < W; ++x)
        for (u32 y = 0; y < H; ++y) {
            // Vertices were stored column by column, so c + 1 is the next one along z and c + H +
            // 1 the next along x. For H = 3, tile x = 1, y = 2 has c = 6 and the corners 6, 7, 10
            // and 11.
            const u32 c = x * (H + 1) + y;
            triangle(buffer, c, c + 1, c + H + 1);
            triangle(buffer, c + 1, c + H + 2, c + H + 1);
        }
    faceNormals(buffer);

    // A null material leaves the buffer with the one it was constructed with.
    if (material)
        buffer->Material = *material;
    buffer->recalculateBoundingBox();
    return meshOf(buffer);
}

} // namespace scene
} // namespace vdr
