// Building a level mesh from its records: textures and lightmaps resolved,
// faces sorted into buffers by material, empty buffers removed, boxes.

#include "CQ3LevelMesh.h"

#include "IFileSystem.h"
#include "IImage.h"
#include "IVideoDriver.h"
#include "SMesh.h"
#include "os.h"

#include <cstdio>

namespace vdr
{
namespace scene
{

namespace
{

// Turns the level's face records into drawable buffers by one of two routes. One resolves shaders
// and textures into tables with loadTextures2, then constructMesh2 sorts faces into mesh 0 by
// lightmap and texture, or into mesh 1 by material. The other runs constructMesh first, which
// notes each buffer's pair in BufferSlots, and loadTextures then reads those notes to set the
// textures. On either route cleanMeshes has to wait until mesh 0's materials have their textures,
// because it removes buffers there that lack texture 0. Boxes come last, from the buffers that
// remain.
typedef CMeshBuffer<video::S3DVertex2TCoords> LevelBuffer;

//! Buffers hold 16-bit indices: at most this many vertices each.
const u32 MaxBufferVertices = 65536;

// The mesh holds its own reference, so dropping the creating one leaves it as sole owner. The
// returned pointer is borrowed and dangles once cleanMeshes removes the buffer.
LevelBuffer* newBuffer(SMesh* mesh)
{
    LevelBuffer* buffer = new (EMH_DEFAULT) LevelBuffer();
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    return buffer;
}

} // namespace

// Fills LightmapTextures and TextureTable, both indexed by record number. Without a driver both
// are left as they were.
void CQ3LevelMesh::loadTextures2()
{
    if (!Driver)
        return;

    // One entry more than there are records; the extra last one stays null and stands for no
    // lightmap. TextureTable gets a blank last entry in the same way, with shader index -1.
    LightmapTextures.set_used(Lightmaps.size() + 1);
    LightmapTextures[Lightmaps.size()] = nullptr;
    for (u32 j = 0; j < Lightmaps.size(); ++j)
        LightmapTextures[j] = createLightmapTexture(j, j);

    TextureTable.set_used(Textures.size() + 1);
    TextureTable[Textures.size()] = STexShader();

    for (u32 t = 0; t < Textures.size(); ++t)
        getShader(Textures[t].strName, false);

    for (u32 t = 0; t < Textures.size(); ++t) {
        STexShader& entry = TextureTable[t];
        entry = STexShader();
        const core::stringc recordName = Textures[t].strName;
        core::stringc list;

        const quake3::SShader* shader = getShader(Textures[t].strName, false);
        if (shader) {
            entry.ShaderIndex = shader->id;
            // A shader supplies the texture only if its groups[2] map is the record's own name, or
            // is $lightmap, in which case groups[3] names it. Otherwise list stays empty even
            // though a shader was found.
            if (shader->groupList && shader->groupList->groups.size() >= 3) {
                core::stringc map = shader->groupList->groups[2].get("map");
                // Record names are compared without extension, so a map "walls/brick.tga" is cut
                // to "walls/brick" first. Only the last dot counts.
                const s32 dot = map.findLast('.');
                if (dot >= 0)
                    map = map.subString(0, dot);
                if (map == recordName)
                    list = map;
                else if (map == "$lightmap" && shader->groupList->groups.size() >= 4)
                    list = shader->groupList->groups[3].get("map");
            }
        } else {
            list = recordName;
        }

        core::array<video::ITexture*> textures;
        u32 pos = 0;
        quake3::getTextures(textures, list, pos, FileSystem, Driver);
        entry.Texture = textures.empty() ? nullptr : textures[0];
    }
}

// Needs a driver, which both callers check beforehand. The result is null when the image cannot be
// created. The number only goes into the name: loadTextures2 counts from 0, loadTextures from 1.
video::ITexture* CQ3LevelMesh::createLightmapTexture(u32 record, u32 number)
{
    core::stringc name = LevelName;
    c8 suffix[32];
    std::snprintf(suffix, sizeof(suffix), ".lightmap.%u", number);
    name.append(suffix);
    // The image borrows the record's bytes; the texture makes the only copy.
    video::IImage* image = Driver->createImageFromData(video::ECF_R8G8B8, core::dimension2d<s32>(128, 128),
                                                       Lightmaps[record].imageBits, true, false);
    if (!image)
        return nullptr;
    video::ITexture* texture = Driver->addTexture(name.c_str(), image);
    image->drop();
    return texture;
}

// Both builds call this before they index Vertices, MeshVerts or the slot table with a face's
// numbers. A textureID of -1 is accepted and means no texture. The lightmapID is not checked here;
// the builds reset a bad one to -1 themselves.
bool CQ3LevelMesh::isFaceValid(const tBSPFace& face) const
{
    if (face.textureID < -1 || face.textureID >= static_cast<s32>(Textures.size()))
        return false;
    if (face.type == Patch) {
        if (face.size[0] < 0 || face.size[1] < 0 || face.vertexIndex < 0)
            return false;
        // Widened to 64 bits because the product of two s32 sizes can overflow: 70000 x 70000 is
        // 4,900,000,000.
        const s64 count = static_cast<s64>(face.size[0]) * face.size[1];
        return static_cast<s64>(face.vertexIndex) + count <= static_cast<s64>(Vertices.size());
    }
    // Remaining types, billboards among them, add no vertices in either build, so the texture
    // index is all that matters for them.
    if (face.type != Polygon && face.type != Mesh)
        return true;
    if (face.vertexIndex < 0 || face.numOfVerts < 0 || face.meshVertIndex < 0 || face.numMeshVerts < 0)
        return false;
    if (static_cast<s64>(face.vertexIndex) + face.numOfVerts > static_cast<s64>(Vertices.size()) ||
        static_cast<s64>(face.meshVertIndex) + face.numMeshVerts > static_cast<s64>(MeshVerts.size()))
        return false;
    // Three indices a triangle, each naming one of the face's own vertices.
    if (face.numMeshVerts % 3 != 0)
        return false;
    for (s32 i = 0; i < face.numMeshVerts; ++i) {
        const s32 v = MeshVerts[static_cast<u32>(face.meshVertIndex + i)];
        if (v < 0 || v >= face.numOfVerts)
            return false;
    }
    return true;
}

// Called before isFaceValid, so the records may still be inconsistent. A negative numOfVerts
// becomes a huge unsigned value here, and the face is then skipped.
u32 CQ3LevelMesh::faceVertexCount(const tBSPFace& face) const
{
    if (face.type == Polygon || face.type == Mesh)
        return static_cast<u32>(face.numOfVerts);
    if (face.type != Patch || face.size[0] < 3 || face.size[1] < 3)
        return 0;
    // Neighbouring pieces share a row of control vertices, so a 5 x 5 grid holds 2 x 2 = 4 pieces.
    // With a tesselation of 8 each piece takes 9 x 9 = 81 vertices, 324 in all.
    const u64 pieces = static_cast<u64>((face.size[0] - 1) / 2) * static_cast<u64>((face.size[1] - 1) / 2);
    const u64 side = static_cast<u64>(PatchTesselation) + 1;
    const u64 count = pieces * side * side;
    return count > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<u32>(count);
}

// Needs meshes 0 and 1; mesh 2 is not touched. Every lightmap and texture pair gets a buffer up
// front, and those no face uses stay empty until cleanMeshes removes them.
void CQ3LevelMesh::constructMesh2()
{
    SkippedFaces = 0;
    if (!Meshes[0] || !Meshes[1])
        return;

    video::SMaterial material;
    const u32 textureSlots = Textures.size() + 1;
    const u32 slotCount = (Lightmaps.size() + 1) * textureSlots;

    // The buffer each texture/lightmap pair fills now: a full one is
    // followed by a further buffer of the same material.
    core::array<LevelBuffer*> slots;
    slots.set_used(slotCount);
    for (u32 i = 0; i < slotCount; ++i)
        slots[i] = newBuffer(Meshes[0]);

    for (u32 f = 0; f < Faces.size(); ++f) {
        tBSPFace& face = Faces[f];
        if (face.type < Polygon || face.type > Billboard)
            continue;
        const u32 needed = faceVertexCount(face);
        if (!isFaceValid(face) || needed > MaxBufferVertices) {
            ++SkippedFaces;
            continue;
        }

        // Refills the one shared material for each face, so it has to run before the lookup by
        // material in mesh 1 and before the copies into buffers.
        const s32 shaderState = setShaderMaterial(material, face);
        // The flag bits are still in the value: shader index 5 with bit 16 set asks for entry
        // 65541, not 5. What comes back decides between mesh 1 and mesh 0.
        const quake3::SShader* shader = getShader(static_cast<u32>(shaderState));

        LevelBuffer* buffer;
        bool vertexColor = true;
        if (face.type == Billboard || shader) {
            buffer = static_cast<LevelBuffer*>(Meshes[1]->getMeshBuffer(material));
            if (!buffer || buffer->Vertices.size() + needed > MaxBufferVertices) {
                buffer = newBuffer(Meshes[1]);
                buffer->Material = material;
            }
        } else {
            // File vertex colours are used only if the texture or the lightmap is absent; a face
            // with both is drawn from the two textures.
            vertexColor = !material.getTexture(0) || !material.getTexture(1);
            if (face.lightmapID < -1 || face.lightmapID >= static_cast<s32>(Lightmaps.size()))
                face.lightmapID = -1;
            // Shifting both numbers by one gives -1 a slot of its own. With 3 textures and 2
            // lightmaps, lightmap 1 and texture 2 give 2 * 4 + 3 = 11, the last of 12 slots.
            const u32 slot =
                static_cast<u32>(face.lightmapID + 1) * textureSlots + static_cast<u32>(face.textureID + 1);
            buffer = slots[slot];
            if (buffer->Vertices.size() + needed > MaxBufferVertices) {
                buffer = newBuffer(Meshes[0]);
                slots[slot] = buffer;
            }
            buffer->Material = material;
        }

        switch (face.type) {
        case Polygon:
        case Mesh: {
            // Taken before the face's vertices are appended, since mesh vertices count from the
            // face's first one: with 100 vertices present, a value of 2 becomes index 102. The
            // room check above keeps the sum within 65535, so the cast to u16 loses nothing.
            const u32 n = buffer->Vertices.size();
            reserveMore(buffer->Indices, static_cast<u32>(face.numMeshVerts));
            for (s32 i = 0; i < face.numMeshVerts; ++i)
                buffer->Indices.push_back(
                    static_cast<u16>(n + static_cast<u32>(MeshVerts[static_cast<u32>(face.meshVertIndex + i)])));
            reserveMore(buffer->Vertices, static_cast<u32>(face.numOfVerts));
            video::S3DVertex2TCoords v;
            for (s32 i = 0; i < face.numOfVerts; ++i) {
                copy(&v, &Vertices[static_cast<u32>(face.vertexIndex + i)], vertexColor);
                buffer->Vertices.push_back(v);
            }
            break;
        }
        case Patch:
            // A refused patch has appended nothing, so counting it is enough and the buffer stays
            // usable for later faces.
            if (!createCurvedSurface2(buffer, static_cast<s32>(f), PatchTesselation, vertexColor))
                ++SkippedFaces;
            break;
        default:
            break;
        }
    }

    logSkippedFaces();
}

void CQ3LevelMesh::logSkippedFaces() const
{
    if (SkippedFaces)
        os::Printer::log("Q3: faces skipped, their records lie outside the level's lumps or tables",
                         core::stringc(SkippedFaces).c_str(), ELL_WARNING);
}

// Counts mesh vertices rather than file vertices, because constructMesh gives every triangle
// corner its own vertex. A quad of 4 file vertices and 6 mesh vertices therefore needs 6.
u32 CQ3LevelMesh::olderFaceVertexCount(const tBSPFace& face) const
{
    if (face.type == Polygon)
        return face.numMeshVerts > 0 ? static_cast<u32>(face.numMeshVerts) : 0;
    if (face.type != Patch || face.size[0] < 3 || face.size[1] < 3)
        return 0;
    // Nine quads of four vertices a piece.
    const u64 pieces = static_cast<u64>((face.size[0] - 1) / 2) * static_cast<u64>((face.size[1] - 1) / 2);
    const u64 count = pieces * 36;
    return count > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<u32>(count);
}

// Expects mesh 0 to have no buffers yet: BufferSlots grows by one entry with each new buffer, so
// entry b describes buffer b. Materials get their type and flags here but no textures.
void CQ3LevelMesh::constructMesh()
{
    SkippedFaces = 0;
    BufferSlots.clear();
    if (!Meshes[0])
        return;

    const u32 textureSlots = Textures.size() + 1;
    const u32 slotCount = (Lightmaps.size() + 1) * textureSlots;
    // The buffer each pair fills now; a full one is followed by a further
    // buffer of the same pair at the end of the mesh.
    core::array<LevelBuffer*> slots;
    slots.set_used(slotCount);
    BufferSlots.reallocate(slotCount);
    for (u32 i = 0; i < slotCount; ++i) {
        LevelBuffer* buffer = newBuffer(Meshes[0]);
        buffer->Material.setMaterialType(video::EMT_LIGHTMAP_M4);
        buffer->Material.setFlag(video::EMF_WIREFRAME, false);
        buffer->Material.setFlag(video::EMF_LIGHTING, false);
        slots[i] = buffer;
        BufferSlots.push_back(i);
    }

    for (u32 f = 0; f < Faces.size(); ++f) {
        tBSPFace& face = Faces[f];
        // Written back into the face record itself, so later readers of Faces see -1 as well. It
        // comes before the type check and thus covers faces that are not built.
        if (face.lightmapID < -1 || face.lightmapID >= static_cast<s32>(Lightmaps.size()))
            face.lightmapID = -1;
        if (face.type != Polygon && face.type != Patch)
            continue;
        const u32 needed = olderFaceVertexCount(face);
        if (!isFaceValid(face) || needed > MaxBufferVertices) {
            ++SkippedFaces;
            continue;
        }

        const u32 slot = static_cast<u32>(face.lightmapID + 1) * textureSlots + static_cast<u32>(face.textureID + 1);
        LevelBuffer* buffer = slots[slot];
        // With 65530 vertices present, a face needing 12 would reach 65542 and goes to a further
        // buffer. The slot is redirected there, so later faces of the pair follow it.
        if (buffer->Vertices.size() + needed > MaxBufferVertices) {
            LevelBuffer* further = newBuffer(Meshes[0]);
            further->Material = buffer->Material;
            slots[slot] = buffer = further;
            BufferSlots.push_back(slot);
        }

        if (face.type == Patch) {
            if (!createCurvedSurface(buffer, static_cast<s32>(f)))
                ++SkippedFaces;
            continue;
        }

        reserveMore(buffer->Vertices, needed);
        reserveMore(buffer->Indices, needed);
        const tBSPVertex* first = &Vertices[static_cast<u32>(face.vertexIndex)];
        video::S3DVertex2TCoords v;
        for (s32 i = 0; i + 2 < face.numMeshVerts; i += 3) {
            const u32 n = buffer->Vertices.size();
            for (s32 k = 0; k < 3; ++k) {
                copy(&v, first + MeshVerts[static_cast<u32>(face.meshVertIndex + i + k)], false);
                buffer->Vertices.push_back(v);
                buffer->Indices.push_back(static_cast<u16>(n + static_cast<u32>(k)));
            }
        }
    }

    logSkippedFaces();
}

// Has to run before cleanMeshes, whose erasures would shift the buffers away from their
// BufferSlots entries.
void CQ3LevelMesh::loadTextures()
{
    if (!Driver || !Meshes[0])
        return;

    // Entry 0 of both lists stands for none.
    core::array<video::ITexture*> textures;
    textures.set_used(Textures.size() + 1);
    textures[0] = nullptr;
    for (u32 i = 1; i <= Textures.size(); ++i) {
        textures[i] = quake3::getJpgOrTgaTexture(Textures[i - 1].strName, FileSystem, Driver);
        if (!textures[i])
            os::Printer::log("Q3: no texmap for texturename ", Textures[i - 1].strName, ELL_WARNING);
    }

    core::array<video::ITexture*> lightmaps;
    lightmaps.set_used(Lightmaps.size() + 1);
    lightmaps[0] = nullptr;
    for (u32 i = 1; i <= Lightmaps.size(); ++i)
        lightmaps[i] = createLightmapTexture(i - 1, i);

    const u32 textureSlots = Textures.size() + 1;
    SMesh* mesh = Meshes[0];
    for (u32 b = 0; b < mesh->MeshBuffers.size() && b < BufferSlots.size(); ++b) {
        // Undoes the slot formula: with 3 textures, slot 11 gives 11 / 4 = 2 and 11 % 4 = 3, which
        // are lightmap record 1 and texture record 2 because entry 0 means none.
        const u32 j = BufferSlots[b] / textureSlots;
        const u32 k = BufferSlots[b] % textureSlots;
        if (j >= lightmaps.size())
            continue;
        video::SMaterial& material = mesh->MeshBuffers[b]->getMaterial();
        material.setTexture(1, lightmaps[j]);
        material.setTexture(0, textures[k]);
        // The lightmap material type needs both textures, so a pair lacking either falls back to
        // solid.
        if (!lightmaps[j] || !textures[k])
            material.setMaterialType(video::EMT_SOLID);
    }
}

void CQ3LevelMesh::cleanMeshes()
{
    for (u32 m = 0; m < 3; ++m) {
        SMesh* mesh = Meshes[m];
        if (!mesh)
            continue;
        for (u32 i = 0; i < mesh->MeshBuffers.size();) {
            IMeshBuffer* buffer = mesh->MeshBuffers[i];
            const bool empty = buffer->getVertexCount() == 0 || buffer->getIndexCount() == 0 ||
                               (m == 0 && !buffer->getMaterial().getTexture(0));
            // Erasing moves the next buffer into position i, so i advances only when the buffer is
            // kept. The drop gives up the mesh's reference, which erase does not do.
            if (empty) {
                buffer->drop();
                mesh->MeshBuffers.erase(i);
            } else {
                ++i;
            }
        }
    }
}

void CQ3LevelMesh::calcBoundingBoxes()
{
    for (SMesh* mesh : Meshes) {
        if (!mesh)
            continue;
        for (u32 i = 0; i < mesh->MeshBuffers.size(); ++i)
            mesh->MeshBuffers[i]->recalculateBoundingBox();
        if (mesh->MeshBuffers.empty()) {
            mesh->BoundingBox.reset(0.f, 0.f, 0.f);
            continue;
        }
        // Starts from the first buffer's box, not from a zero box, which would pull the origin
        // into the bounds of a level lying far from it.
        mesh->BoundingBox = mesh->MeshBuffers[0]->getBoundingBox();
        for (u32 i = 1; i < mesh->MeshBuffers.size(); ++i)
            mesh->BoundingBox.addInternalBox(mesh->MeshBuffers[i]->getBoundingBox());
    }
}

} // namespace scene
} // namespace vdr
