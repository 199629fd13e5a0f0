/*
 * Turns a line-oriented text map into a mesh whose buffers are sorted by material. createMesh cuts
 * the file into trimmed lines, has GetDMFHeader check the counts, and then lets separate readers
 * fill flat arrays of materials, faces and corners from which the buffers are built. The readers
 * share no cursor: each starts again at the first lines with its own DMFLines, and walkObjects
 * finds the later sections, since their places follow from the counts before them. GetDMFHeader
 * has to come first, because GetDMFMaterials takes its count and repeats no signature check.
 */
#include "CDMFLoader.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "CImage.h"
#include "CMeshBuffer.h"
#include "IAttributes.h"
#include "IFileSystem.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MeshLoaderSupport.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

const u32 ALWAYS_32_BIT = 2;

//! Fields of the lines, looked up with bounds: a line or field that is not
//! there marks the map as damaged and reads as empty.
class DMFLines
{
public:
    explicit DMFLines(const StringList& lines) : Lines(lines) {}

    // Splits the line anew on each call. Line numbers are 64-bit, so that a sum of damaged counts
    // cannot wrap round into a valid line.
    std::vector<core::stringc> fields(s64 line, const c8* separator = ";")
    {
        if (line < 0 || line >= static_cast<s64>(Lines.size())) {
            Bad = true;
            return {};
        }
        return SubdivideString(Lines[static_cast<size_t>(line)], separator);
    }
    // Returns a reference into f or to Empty. A list passed as a temporary lives only to the end
    // of the full expression, so the result must be used up or copied there.
    const core::stringc& at(const std::vector<core::stringc>& f, s64 i)
    {
        if (i < 0 || i >= static_cast<s64>(f.size())) {
            Bad = true;
            return Empty;
        }
        return f[static_cast<size_t>(i)];
    }
    //! A count that the remaining lines can hold, else damage and 0.
    s32 count(s64 line, s64 linesEach)
    {
        const s32 n = toInt(at(fields(line), 0));
        if (n < 0 || (n > 0 && line + 1 + s64(n) * linesEach > static_cast<s64>(Lines.size()))) {
            Bad = true;
            return 0;
        }
        return n;
    }
    size_t size() const { return Lines.size(); }

    // strtol as the 32-bit original had it: clamped to 32 bits.
    static s32 toInt(const core::stringc& s)
    {
        // long has 64 bits on some platforms, where a plain cast would turn 4294967296 into 0.
        // Text without a number at its start gives 0 and is not marked as damage.
        const long v = std::strtol(s.c_str(), nullptr, 10);
        return v > 0x7FFFFFFFL ? 0x7FFFFFFF : (v < -0x7FFFFFFFL - 1 ? -0x7FFFFFFF - 1 : static_cast<s32>(v));
    }
    static f32 toFloat(const core::stringc& s) { return static_cast<f32>(std::strtod(s.c_str(), nullptr)); }

    // Never cleared once set. Readers can therefore go on with empty fields and test it at the
    // end, where it becomes the result -1.
    bool Bad = false;

private:
    const StringList& Lines;
    core::stringc Empty;
};

core::stringc beforeUnderscore(const core::stringc& s)
{
    const s32 u = s.findFirst('_');
    return u < 0 ? s : s.subString(0, u);
}

core::stringc afterLastBackslash(const core::stringc& s)
{
    const s32 b = s.findLast('\\');
    return b < 0 ? s : s.subString(b + 1, static_cast<s32>(s.size()) - b - 1);
}

//! 0 refused, 1 accepted; the version check of every parser.
s32 checkStart(DMFLines& p)
{
    // Besides 0 and 1 the result can be -1, when lines or fields run out: an empty first line is
    // damage, while some other text there is a refusal.
    if (!(p.at(p.fields(0), 0) == "DeleD Map File"))
        return p.Bad ? -1 : 0;
    const std::vector<core::stringc> words = p.fields(1, " ");
    const f32 version = DMFLines::toFloat(p.at(SubdivideString(p.at(words, 1), ";"), 0));
    if (p.Bad)
        return -1;
    return version < 0.91f ? 0 : 1;
}

f32 versionOf(DMFLines& p)
{
    return DMFLines::toFloat(p.at(SubdivideString(p.at(p.fields(1, " "), 1), ";"), 0));
}

//! Walks the objects; the visitor gets the object line, whether it is a
//! water object, the vertex count and the face count. Returns the line after
//! the last object.
template <class Visit>
s64 walkObjects(DMFLines& p, s64 materialCount, Visit visit)
{
    s64 line = 4 + materialCount;
    const s32 objects = p.count(line, 3);
    ++line;
    for (s32 o = 0; o < objects && !p.Bad; ++o) {
        const std::vector<core::stringc> object = p.fields(line);
        const bool water = beforeUnderscore(p.at(object, 0)) == "water" && p.at(object, 2) == "0";
        const s64 objectLine = line;
        const s32 vertices = p.count(line + 1, 1);
        const s64 faceCountLine = line + 2 + vertices;
        const s32 faces = p.count(faceCountLine, 1);
        // Tested before the visitor runs, so that it only sees counts whose lines are there. A
        // visitor may set Bad too, which ends the loop.
        if (p.Bad)
            break;
        visit(objectLine, water, vertices, faces, faceCountLine);
        line = faceCountLine + 1 + faces;
    }
    return line;
}

} // namespace

std::vector<core::stringc> SubdivideString(const core::stringc& str, const core::stringc& separator)
{
    // Empty pieces in the middle are kept, as callers look fields up by position: a;;b; gives a,
    // an empty piece and b.
    std::vector<core::stringc> pieces;
    const c8 sep = separator.size() ? separator[0] : 0;
    const u32 len = str.size();
    u32 start = 0;
    while (start < len) {
        u32 end = start;
        while (end < len && str[end] != sep)
            ++end;
        core::stringc piece = str.subString(static_cast<s32>(start), static_cast<s32>(end - start));
        piece.trim();
        pieces.push_back(piece);
        start = end + 1;
    }
    return pieces;
}

u32 axtoi(const c8* hexStg)
{
    unsigned int value = 0;
    if (!hexStg || std::sscanf(hexStg, "%x", &value) != 1)
        return 0;
    return value;
}

s32 GetDMFHeader(const StringList& RawFile, dmfHeader& header)
{
    DMFLines p(RawFile);
    const s32 start = checkStart(p);
    if (start != 1)
        return start;
    header.dmfVersion = versionOf(p);
    const std::vector<core::stringc> line2 = p.fields(2);
    header.dmfName = p.at(line2, 0);
    header.dmfAmbient = axtoi(p.at(line2, 1).c_str());
    header.dmfShadow = DMFLines::toFloat(p.at(line2, 2));
    header.numMaterials = p.count(3, 1);
    header.numObjects = DMFLines::toInt(p.at(p.fields(4 + s64(header.numMaterials)), 0));
    header.numVertices = header.numFaces = header.numWatVertices = header.numWatFaces = 0;
    // The vertex totals count face corners, not listed vertices, because readFaces stores one
    // vertex per corner: a cube of 8 vertices and 6 four-cornered faces counts 24.
    const s64 after = walkObjects(p, header.numMaterials, [&](s64, bool water, s32, s32 faces, s64 faceCountLine) {
        s64 corners = 0;
        for (s32 f = 0; f < faces; ++f) {
            const s32 n = DMFLines::toInt(p.at(p.fields(faceCountLine + 1 + f), 0));
            corners += n > 0 ? n : 0;
        }
        s32& vTotal = water ? header.numWatVertices : header.numVertices;
        s32& fTotal = water ? header.numWatFaces : header.numFaces;
        // Summed in 64 bits and held at the largest s32, so that false corner counts cannot turn
        // the total negative.
        vTotal = static_cast<s32>(std::min<s64>(vTotal + corners, 0x7FFFFFFF));
        fTotal += faces;
    });
    header.numLights = 0;
    const s32 lights = p.count(after, 1);
    for (s32 l = 0; l < lights && !p.Bad; ++l) {
        const std::vector<core::stringc> light = p.fields(after + 1 + l);
        // Field 18 is looked up only when field 0 is 1, so a shorter line that starts with another
        // number does no damage. GetDMFLights makes the same test; the two must agree for
        // numLights to match its list.
        if (DMFLines::toInt(p.at(light, 0)) == 1 && beforeUnderscore(p.at(light, 18)) == "dynamic")
            ++header.numLights;
    }
    return p.Bad ? -1 : 1;
}

namespace
{

// Field 5 holds flag, name and blend mode: 0,walls\brick.tga,4 gives flag 0, blend 4 and the name
// walls/brick.tga, or just brick.tga for water. createMesh takes flag 0 as a file name and flag 1
// as a hexadecimal colour.
void readMaterialLine(DMFLines& p, s64 line, dmfMaterial& m, bool water, bool keepLightmapFolders)
{
    const std::vector<core::stringc> f = p.fields(line);
    m.textureLayers = DMFLines::toInt(p.at(f, 3));
    const std::vector<core::stringc> texture = SubdivideString(p.at(f, 5), ",");
    m.textureFlag = DMFLines::toInt(p.at(texture, 0));
    m.textureName = p.at(texture, 1);
    m.textureBlend = DMFLines::toInt(p.at(texture, 2));
    if (water) {
        m.textureName = afterLastBackslash(m.textureName);
        if (f.size() == 7) {
            const std::vector<core::stringc> lm = SubdivideString(f[6], ",");
            m.lightmapFlag = DMFLines::toInt(p.at(lm, 0));
            m.lightmapName = afterLastBackslash(p.at(lm, 1));
        } else {
            m.lightmapFlag = 1;
            m.lightmapName = "FFFFFFFF";
        }
        return;
    }
    m.textureName.replace('\\', '/');
    // Lines can be longer than 9 fields, so the light map is taken from the last one. Flag 1 makes
    // createMesh do without a light map.
    if (f.size() >= 9) {
        const std::vector<core::stringc> lm = SubdivideString(f.back(), ",");
        m.lightmapFlag = DMFLines::toInt(p.at(lm, 0));
        m.lightmapName = p.at(lm, 1);
        if (!keepLightmapFolders)
            m.lightmapName = afterLastBackslash(m.lightmapName);
    } else {
        m.lightmapFlag = 1;
        m.lightmapName = "";
    }
}

s32 readMaterials(const StringList& RawFile, std::vector<dmfMaterial>& materials, s32 count, bool water,
                  bool keepLightmapFolders)
{
    DMFLines p(RawFile);
    // Only the water reader checks the signature itself; the other relies on GetDMFHeader having
    // returned 1.
    if (water) {
        const s32 start = checkStart(p);
        if (start != 1)
            return start;
    }
    // Faces refer to materials by position, so the list has to be empty on entry for materialID to
    // match the index. On damage the entries read so far stay in it.
    for (s32 i = 0; i < count && !p.Bad; ++i) {
        dmfMaterial m;
        m.materialID = i;
        readMaterialLine(p, 4 + s64(i), m, water, keepLightmapFolders);
        materials.push_back(m);
    }
    return p.Bad ? -1 : 1;
}

//! The faces and corners of the objects the filter picks, in the layout of
//! the vertex and face arrays. A face naming a vertex outside its object gets
//! no corners, so that the builder skips it.
s32 readFaces(const StringList& RawFile, std::vector<dmfVert>& vertices, std::vector<dmfFace>& faces, bool waterOnly,
              std::vector<dmfWaterPlane>* planes)
{
    DMFLines p(RawFile);
    const s32 start = checkStart(p);
    if (start != 1)
        return start;
    const s32 materials = p.count(3, 1);
    walkObjects(p, materials, [&](s64 objectLine, bool water, s32 vCount, s32 fCount, s64 faceCountLine) {
        if (water != waterOnly)
            return;
        if (planes) {
            dmfWaterPlane plane;
            plane.numFaces = fCount;
            // The plane's faces are the numFaces records from this index on, which is why even a
            // face without usable corners adds its record below.
            plane.firstFace = static_cast<s32>(faces.size());
            const std::vector<core::stringc> params = SubdivideString(p.at(p.fields(objectLine), 7), ",");
            // A value that is 0 or no number leaves the default: 20,0,5 gives tileNum 20 and 40,
            // waveHeight 5, and the defaults for speed and length.
            for (size_t i = 0; i < params.size() && i < 5; ++i) {
                const s32 iv = DMFLines::toInt(params[i]);
                const f32 fv = DMFLines::toFloat(params[i]);
                if (i < 2 && iv != 0)
                    plane.tileNum[i] = iv;
                if (i == 2 && fv != 0.f)
                    plane.waveHeight = fv;
                if (i == 3 && fv != 0.f)
                    plane.waveSpeed = fv;
                if (i == 4 && fv != 0.f)
                    plane.waveLength = fv;
            }
            planes->push_back(plane);
        }
        for (s32 f = 0; f < fCount && !p.Bad; ++f) {
            // A face line holds the corner count n, the material, n vertex numbers, n texture
            // pairs and, at its end, n light map pairs.
            const std::vector<core::stringc> face = p.fields(faceCountLine + 1 + f);
            const s32 n = DMFLines::toInt(p.at(face, 0));
            dmfFace rec;
            rec.firstVert = static_cast<s32>(vertices.size());
            rec.materialID = DMFLines::toInt(p.at(face, 1));
            // The product is 64-bit and the test comes before corners is sized, so a false count
            // neither wraps nor asks for a huge block. A count of 0 or less is accepted as an
            // empty face; too few fields mark the map as damaged.
            if (n <= 0 || static_cast<s64>(face.size()) < 2 + 3 * s64(n)) {
                if (n > 0)
                    p.Bad = true;
                faces.push_back(rec);
                continue;
            }
            bool inside = true;
            // Gathered aside first, so that a face with a bad vertex number leaves no stray
            // corners in the shared array.
            std::vector<dmfVert> corners(static_cast<size_t>(n));
            for (s32 k = 0; k < n; ++k) {
                // Vertex numbers count from 0 within the object, whose first vertex is two lines
                // below the object line.
                const s32 v = DMFLines::toInt(face[2 + k]);
                if (v < 0 || v >= vCount) {
                    inside = false;
                    break;
                }
                const std::vector<core::stringc> pos = p.fields(objectLine + 2 + v);
                dmfVert& c = corners[static_cast<size_t>(k)];
                c.pos[0] = DMFLines::toFloat(p.at(pos, 0));
                c.pos[1] = DMFLines::toFloat(p.at(pos, 1));
                // Z is mirrored here and for the lights in GetDMFLights; both must change
                // together.
                c.pos[2] = -DMFLines::toFloat(p.at(pos, 2));
                c.tc[0] = DMFLines::toFloat(face[2 + n + 2 * k]);
                c.tc[1] = DMFLines::toFloat(face[2 + n + 2 * k + 1]);
                // Counted back from the end of the line. A triangle line of 17 fields has its
                // texture pairs in 5 to 10 and its light map pairs from 17 - 6 = 11; with the
                // minimum of 11 fields both start at 5 and are the same.
                const size_t lm = face.size() - 2 * size_t(n) + 2 * size_t(k);
                c.lc[0] = DMFLines::toFloat(face[lm]);
                c.lc[1] = DMFLines::toFloat(face[lm + 1]);
            }
            if (inside) {
                rec.numVerts = n;
                vertices.insert(vertices.end(), corners.begin(), corners.end());
            }
            faces.push_back(rec);
        }
    });
    return p.Bad ? -1 : 1;
}

} // namespace

s32 GetDMFMaterials(const StringList& RawFile, std::vector<dmfMaterial>& materials, s32 num_material,
                    bool keepLightmapFolders)
{
    return readMaterials(RawFile, materials, num_material, false, keepLightmapFolders);
}

s32 GetDMFWaterMaterials(const StringList& RawFile, std::vector<dmfMaterial>& materials, s32 num_material)
{
    return readMaterials(RawFile, materials, num_material, true, false);
}

s32 GetDMFVerticesFaces(const StringList& RawFile, std::vector<dmfVert>& vertices, std::vector<dmfFace>& faces)
{
    return readFaces(RawFile, vertices, faces, false, nullptr);
}

s32 GetDMFWaterPlanes(const StringList& RawFile, std::vector<dmfWaterPlane>& planes, std::vector<dmfVert>& vertices,
                      std::vector<dmfFace>& faces)
{
    return readFaces(RawFile, vertices, faces, true, &planes);
}

s32 GetDMFLights(const StringList& RawFile, std::vector<dmfLight>& lights)
{
    DMFLines p(RawFile);
    const s32 start = checkStart(p);
    if (start != 1)
        return start;
    const s32 materials = p.count(3, 1);
    // The empty visitor only serves to find the line after the last object.
    const s64 after = walkObjects(p, materials, [](s64, bool, s32, s32, s64) {});
    const s32 count = p.count(after, 1);
    for (s32 l = 0; l < count && !p.Bad; ++l) {
        const std::vector<core::stringc> f = p.fields(after + 1 + l);
        if (DMFLines::toInt(p.at(f, 0)) != 1 || !(beforeUnderscore(p.at(f, 18)) == "dynamic"))
            continue;
        dmfLight light;
        light.pos[0] = DMFLines::toFloat(p.at(f, 5));
        light.pos[1] = DMFLines::toFloat(p.at(f, 6));
        light.pos[2] = -DMFLines::toFloat(p.at(f, 7));
        // The colour parts are in fields 10 to 12 and 13 to 15. Only the low 8 bits count: 255
        // gives 1.0, 256 gives 0.
        for (u32 c = 0; c < 3; ++c) {
            light.diffuse[c] = (DMFLines::toInt(p.at(f, 10 + c)) & 0xFF) / 255.f;
            light.specular[c] = (DMFLines::toInt(p.at(f, 13 + c)) & 0xFF) / 255.f;
        }
        light.diffuse[3] = light.specular[3] = 1.0f;
        light.radius = DMFLines::toFloat(p.at(f, 4));
        lights.push_back(light);
    }
    return p.Bad ? -1 : 1;
}

CDMFLoader::CDMFLoader(ISceneManager* smgr, io::IFileSystem* filesys) : SceneMgr(smgr), FileSystem(filesys) {}

bool CDMFLoader::isALoadableFileExtension(const c8* filename) const
{
    return loader::hasPart(filename, ".dmf");
}

namespace
{

//! Turns the texture upside down (16- and 32-bit formats only).
void flipTexture(video::ITexture* texture)
{
    const video::ECOLOR_FORMAT format = texture->getColorFormat();
    if (format != video::ECF_A1R5G5B5 && format != video::ECF_A8R8G8B8)
        return;
    u8* data = static_cast<u8*>(texture->lock());
    if (!data)
        return;
    const s32 height = texture->getSize().Height;
    const u32 pitch = texture->getPitch();
    std::vector<u8> row(pitch);
    // With an odd height the middle row stays: 5 rows swap 0 with 4 and 1 with 3. Whole pitches
    // are copied, padding included.
    for (s32 y = 0; y < height / 2; ++y) {
        u8* a = data + size_t(y) * pitch;
        u8* b = data + size_t(height - 1 - y) * pitch;
        std::memcpy(row.data(), a, pitch);
        std::memcpy(a, b, pitch);
        std::memcpy(b, row.data(), pitch);
    }
    texture->unlock();
    texture->regenerateMipMapLevels();
}

} // namespace

// A damaged map gives null, while one refused for its signature or version gives a wrapped mesh
// without buffers. An accepted map also sets the scene's ambient light and may change a driver
// option.
IAnimatedMesh* CDMFLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    loader::SByteReader in(file);
    // A zero byte ends the text.
    const c8* text = reinterpret_cast<const c8*>(in.data());
    const size_t length = in.size() ? strnlen(text, static_cast<size_t>(in.size())) : 0;
    StringList lines;
    size_t start = 0;
    // Blank lines are kept, because the readers find everything by line number.
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != '\n')
            continue;
        core::stringc line(text + start, static_cast<u32>(i - start));
        lines.push_back(line.trim());
        start = i + 1;
    }
    if (length - start >= 2) {
        core::stringc line(text + start, static_cast<u32>(length - start));
        lines.push_back(line.trim());
    }
    // A text that stops inside its first line, a beginning of the map's
    // signature, is a file cut short.
    const core::stringc signature("DeleD Map File");
    // A lone DeleD Ma stops here; a lone Hello is no beginning of the signature and goes on to be
    // refused by the header check.
    if (lines.size() <= 1 &&
        (lines.empty() || (lines[0].size() < signature.size() &&
                           signature.subString(0, static_cast<s32>(lines[0].size())) == lines[0]))) {
        os::Printer::log("DMF file cut short", file->getFileName(), ELL_ERROR);
        return nullptr;
    }

    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    dmfHeader header;
    const s32 accepted = GetDMFHeader(lines, header);
    if (accepted == 1) {
        io::IAttributes* params = SceneMgr->getParameters();
        video::IVideoDriver* driver = SceneMgr->getVideoDriver();
        SceneMgr->setAmbientLight(video::SColorf(video::SColor(header.dmfAmbient)));

        std::vector<dmfVert> verts;
        std::vector<dmfFace> faces;
        std::vector<dmfMaterial> materials;
        if (GetDMFMaterials(lines, materials, header.numMaterials, params->getAttributeAsBool("DMF_MaterialsDir")) !=
                1 ||
            GetDMFVerticesFaces(lines, verts, faces) != 1) {
            os::Printer::log("Damaged DMF file", file->getFileName(), ELL_ERROR);
            mesh->drop();
            return nullptr;
        }
        const bool flipAlpha = params->getAttributeAsBool("DMF_FlipAlpha");

        // Buffers per material: a full one is followed by a further one.
        std::vector<std::vector<CMeshBuffer<video::S3DVertex2TCoords>*>> buffers(materials.size());
        auto newBuffer = [&](size_t i) {
            CMeshBuffer<video::S3DVertex2TCoords>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex2TCoords>();
            b->Material.setMaterialType(video::EMT_LIGHTMAP_LIGHTING);
            buffers[i].push_back(b);
            return b;
        };
        // Every material gets a buffer, even one without faces, so that back() below is valid; the
        // empty ones are removed at the end.
        for (size_t i = 0; i < materials.size(); ++i)
            newBuffer(i);

        for (const dmfFace& face : faces) {
            // Also drops the faces that readFaces left without corners, whose firstVert may lie
            // past the end of verts.
            if (face.numVerts <= 2 || face.materialID < 0 || static_cast<size_t>(face.materialID) >= materials.size())
                continue;
            const u32 n = static_cast<u32>(face.numVerts);
            if (n > loader::MAX_BUFFER_VERTICES)
                continue;
            CMeshBuffer<video::S3DVertex2TCoords>* mb = buffers[face.materialID].back();
            // A face is never split: if it does not fit, a new buffer is opened and later faces of
            // the material go there.
            if (mb->getVertexCount() + n > loader::MAX_BUFFER_VERTICES)
                mb = newBuffer(face.materialID);
            const dmfVert* v = &verts[static_cast<size_t>(face.firstVert)];
            auto pos = [&](u32 k) { return core::vector3df(v[k].pos[0], v[k].pos[1], v[k].pos[2]); };
            // One flat normal from the first three corners serves the whole face, which works
            // because faces share no vertices.
            const core::vector3df normal = loader::faceNormal(pos(0), pos(2), pos(1));
            const bool flip = materials[face.materialID].textureBlend == 4 && flipAlpha;
            const u32 base = mb->getVertexCount();
            for (u32 k = 0; k < n; ++k)
                mb->Vertices.push_back(
                    video::S3DVertex2TCoords(pos(k), normal, video::SColor(0xFFFFFFFF),
                                             core::vector2df(v[k].tc[0], flip ? -v[k].tc[1] : v[k].tc[1]),
                                             core::vector2df(v[k].lc[0], v[k].lc[1])));
            loader::appendZigzag(mb->Indices, base, n);
        }

        const core::stringc folder =
            (params->findAttribute("DMF_TexturePath") >= 0 ? params->getAttributeAsString("DMF_TexturePath")
                                                           : FileSystem->getFileDir(file->getFileName())) +
            "/";
        std::set<video::ITexture*> flipped;
        for (size_t i = 0; i < materials.size(); ++i) {
            const dmfMaterial& dm = materials[i];
            video::ITexture* texture = nullptr;
            video::ITexture* lightmap = nullptr;
            // The name is a hexadecimal colour here, turned into an 8 by 8 image. The driver
            // option is set ahead of the texture's creation.
            if (dm.textureFlag == 1) {
                const video::SColor color(axtoi(dm.textureName.c_str()));
                if (color.getAlpha() < 255 && dm.textureBlend == 4)
                    driver->setOption(ALWAYS_32_BIT, true);
                video::CImage* image =
                    new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(8, 8));
                image->fill(color);
                texture = driver->addTexture("", image);
                image->drop();
            } else if (dm.textureFlag == 0) {
                if (dm.textureBlend == 4)
                    driver->setOption(ALWAYS_32_BIT, true);
                const core::stringc base = FileSystem->getFileBasename(dm.textureName);
                // The first name that exists wins, with the texture folder tried before the bare
                // names; if none does, layer 0 stays empty.
                const core::stringc candidates[] = {folder + dm.textureName, folder + base, dm.textureName, base};
                for (const core::stringc& c : candidates)
                    if (FileSystem->existFile(c)) {
                        texture = driver->getTexture(c);
                        break;
                    }
            }
            s32 type = video::EMT_LIGHTMAP_LIGHTING;
            video::SColor ambient(0xFFFFFFFF);
            bool setAmbient = false;
            if (dm.lightmapFlag == 0) {
                lightmap = driver->getTexture(folder + dm.lightmapName);
            } else {
                type = video::EMT_SOLID;
                // dmfShadow is a percentage that darkens the ambient colour: 25 gives 0.75, so a
                // red of 200 becomes 150. Alpha moves towards 255 instead, and the clamp covers
                // values outside 0 to 100.
                f32 f = (100.f - header.dmfShadow) / 100.f;
                f = f < 0.f ? 0.f : (f > 1.f ? 1.f : f);
                const video::SColor a(header.dmfAmbient);
                ambient.set(core::sat_cast<u32>(f * a.getAlpha() + (1.f - f) * 255.f),
                            core::sat_cast<u32>(f * a.getRed()), core::sat_cast<u32>(f * a.getGreen()),
                            core::sat_cast<u32>(f * a.getBlue()));
                setAmbient = true;
            }
            // Maps older than 1.1 store their images upside down: each one is
            // turned once per load, however many materials share it.
            if (header.dmfVersion < 1.1f)
                for (video::ITexture* t : {texture, lightmap})
                    if (t && flipped.insert(t).second)
                        flipTexture(t);
            for (CMeshBuffer<video::S3DVertex2TCoords>* mb : buffers[i]) {
                video::SMaterial& m = mb->Material;
                m.setMaterialType(static_cast<video::E_MATERIAL_TYPE>(type));
                if (setAmbient)
                    m.setAmbientColor(ambient);
                // Comes after the light map or solid type and replaces it.
                if (dm.textureBlend == 4) {
                    m.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
                    m.setParam1(params->getAttributeAsFloat("DMF_AlphaRef"));
                }
                m.setTexture(0, texture);
                m.setTexture(1, lightmap);
            }
        }
        for (auto& list : buffers)
            for (CMeshBuffer<video::S3DVertex2TCoords>* mb : list) {
                mesh->addMeshBuffer(mb);
                mb->drop();
            }
        loader::removeBuffers(mesh, [](IMeshBuffer* b) { return b->getVertexCount() == 0 || b->getIndexCount() == 0; });
    } else if (accepted < 0) {
        os::Printer::log("Damaged DMF file", file->getFileName(), ELL_ERROR);
        mesh->drop();
        return nullptr;
    }
    loader::recalculateBoxes(mesh);
    return loader::wrapMesh(mesh, EAMT_UNKNOWN);
}

} // namespace scene
} // namespace vdr
