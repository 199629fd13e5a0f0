/*
 * Turns an XML mesh document into an animated mesh with one frame. createMesh() looks for the
 * "mesh" element, readMesh() goes through its children, and the one-argument readMeshBuffer()
 * builds a typed vertex buffer for each "buffer" element. Opening tags only set counts and the
 * expected kind of text; the numbers are parsed when the text node arrives. That text is narrowed
 * to bytes ending in zero, and the parsing helpers advance one shared cursor through it.
 * References are counted by hand, so each object created here is either handed on or dropped.
 */
#include "CVdrMeshFileLoader.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "IAttributes.h"
#include "IFileSystem.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MeshLoaderSupport.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

//! The wide text narrowed to its low 8 bits.
std::vector<c8> narrow(const wchar_t* text)
{
    // Null text gives a lone zero byte, so the result can go straight to strcmp or to a parsing
    // cursor.
    std::vector<c8> out;
    if (text)
        for (; *text; ++text)
            out.push_back(static_cast<c8>(*text & 0xFF));
    out.push_back(0);
    return out;
}

// Both strings must end together: "meshes" does not match "mesh", nor does "me". A null name
// matches nothing.
bool nameIs(const wchar_t* name, const c8* expected)
{
    if (!name)
        return false;
    for (; *name && *expected; ++name, ++expected)
        if (static_cast<c8>(*name & 0xFF) != *expected)
            return false;
    return !*name && !*expected;
}

bool isWhite(c8 c)
{
    // The terminating zero is not white space, so the loops that skip white space stop at the end
    // of the text without a test of their own.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Entry n is 10 to the power of -n, the weight of the last of n fraction digits. Entry 0 belongs
// to a fraction without digits, so "5." reads as 5.
const f32 FRACTION_TABLE[16] = {0.f,       0.1f,       0.01f,       0.001f,       0.0001f,       0.00001f,
                                0.000001f, 0.0000001f, 0.00000001f, 0.000000001f, 0.0000000001f, 0.00000000001f,
                                1e-12f,    1e-13f,     1e-14f,      1e-15f};

//! A count attribute; negative counts read as 0.
s32 countOf(io::IXMLReader* reader, const wchar_t* name)
{
    const s32 n = reader->getAttributeValueAsInt(name);
    return n < 0 ? 0 : n;
}

//! Drops whole triangles that name a vertex the buffer lacks.
template <class T>
void dropBadTriangles(CMeshBuffer<T>* mb)
{
    // Compacts in place: kept never runs ahead of i, so no index is overwritten before it has been
    // read. With 4 vertices, 0 1 2 0 2 7 shrinks to 0 1 2.
    const u32 vertices = mb->Vertices.size();
    const u32 count = mb->Indices.size();
    u32 kept = 0;
    for (u32 i = 0; i < count; i += 3) {
        // Less than 3 only for the tail of a list whose length is no multiple of 3; that tail is
        // tested and kept or dropped as a group of its own.
        const u32 n = count - i < 3 ? count - i : 3;
        bool ok = true;
        for (u32 k = 0; k < n; ++k)
            ok &= mb->Indices[i + k] < vertices;
        if (!ok)
            continue;
        for (u32 k = 0; k < n; ++k)
            mb->Indices[kept++] = mb->Indices[i + k];
    }
    mb->Indices.set_used(kept);
}

} // namespace

// Takes no reference on either object, so both must outlive the loader.
CVdrMeshFileLoader::CVdrMeshFileLoader(ISceneManager* smgr, io::IFileSystem* fs) : SceneManager(smgr), FileSystem(fs) {}

// Tests for the text anywhere in the name and with exact case: "a.xml.bak" passes, "A.XML" does
// not. createMesh() decides by the content.
bool CVdrMeshFileLoader::isALoadableFileExtension(const c8* filename) const
{
    return loader::hasPart(filename, ".xml") || loader::hasPart(filename, ".vdrmesh");
}

// The caller receives the reference to the returned mesh. A complete document with some other root
// gives null without a log entry; one that is cut short gives null and an error.
IAnimatedMesh* CVdrMeshFileLoader::createMesh(io::IReadFile* file)
{
    io::IXMLReader* reader = FileSystem->createXMLReader(file);
    if (!reader)
        return nullptr;
    // The text must hold a root element, and the mesh element must close:
    // a file that stops before either is cut short. Another root element is
    // another kind of file.
    IAnimatedMesh* mesh = nullptr;
    bool element = false;
    // Starts true so that a document without a mesh element, but with a complete root, is not
    // reported as cut short.
    bool closed = true;
    while (reader->read()) {
        if (reader->getNodeType() != io::EXN_ELEMENT)
            continue;
        element = true;
        if (nameIs(reader->getNodeName(), "mesh")) {
            mesh = readMesh(reader, closed);
            break;
        }
        // A tag the text stops in, its name a beginning of "mesh".
        const std::wstring name = reader->getNodeName() ? reader->getNodeName() : L"";
        // "me" or an empty name passes this test, while "mess" has four letters and is skipped
        // like any foreign element.
        if (name.size() < 4 && std::wstring(L"mesh").compare(0, name.size(), name) == 0) {
            closed = false;
            break;
        }
        skipSection(reader, true);
    }
    reader->drop();
    if (!element || !closed) {
        os::Printer::log("XML mesh file cut short", file->getFileName(), ELL_ERROR);
        // The part read so far is released here, so a caller never sees half a mesh.
        if (mesh)
            mesh->drop();
        return nullptr;
    }
    return mesh;
}

IAnimatedMesh* CVdrMeshFileLoader::readMesh(io::IXMLReader* reader, bool& closed)
{
    SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    animated->addMesh(mesh);
    // Gives up only the creation reference; the animated mesh holds the mesh from here on, so it
    // can still be filled below.
    mesh->drop();

    // An element written as <mesh/> has no end tag to wait for. It counts as closed at once and
    // yields a mesh without buffers.
    closed = reader->isEmptyElement();
    if (!closed) {
        while (reader->read()) {
            const io::EXML_NODE type = reader->getNodeType();
            if (type == io::EXN_ELEMENT_END && nameIs(reader->getNodeName(), "mesh")) {
                closed = true;
                break;
            }
            if (type != io::EXN_ELEMENT)
                continue;
            // The stored box is ignored because the boxes are computed from the vertices below;
            // the loop simply runs past whatever the element holds.
            if (nameIs(reader->getNodeName(), "boundingBox"))
                continue;
            if (nameIs(reader->getNodeName(), "buffer")) {
                // Null means an empty element or an unknown vertex type; the mesh then gets no
                // buffer for it, and reading goes on.
                if (IMeshBuffer* buffer = readMeshBuffer(reader)) {
                    mesh->addMeshBuffer(buffer);
                    buffer->drop();
                }
            } else {
                // Skipping the whole subtree keeps a "buffer" nested in an unknown element from
                // being taken for one of the mesh's own.
                skipSection(reader, true);
            }
        }
    }
    loader::recalculateBoxes(mesh);
    // Buffer boxes come from their vertices already; the mesh box is their
    // union.
    animated->recalculateBoundingBox();
    return animated;
}

// Runs up to the buffer's end tag. If the document ends first, the partial buffer is still
// returned, but readMesh() then finds no closing tag and createMesh() discards everything.
IMeshBuffer* CVdrMeshFileLoader::readMeshBuffer(io::IXMLReader* reader)
{
    // Without this return the loop would wait for an end tag that never comes and swallow the
    // elements that follow.
    if (reader->isEmptyElement())
        return nullptr;
    video::SMaterial material;
    // Owns the reference. At most one of the three typed pointers below is set, and it points to
    // this same object without a reference of its own.
    IMeshBuffer* buffer = nullptr;
    CMeshBuffer<video::S3DVertex>* standard = nullptr;
    CMeshBuffer<video::S3DVertex2TCoords>* twoCoords = nullptr;
    CMeshBuffer<video::S3DVertexTangents>* tangents = nullptr;
    enum
    {
        TEXT_NONE,
        TEXT_VERTICES,
        // Tells which element the coming text node belongs to.
        TEXT_INDICES
    } next = TEXT_NONE;
    s32 vertexCount = 0;
    s32 indexCount = 0;

    while (reader->read()) {
        const io::EXML_NODE type = reader->getNodeType();
        if (type == io::EXN_ELEMENT_END && nameIs(reader->getNodeName(), "buffer"))
            break;
        if (type == io::EXN_ELEMENT) {
            const wchar_t* name = reader->getNodeName();
            if (nameIs(name, "material")) {
                io::IAttributes* attributes = FileSystem->createEmptyAttributes(SceneManager->getVideoDriver());
                attributes->read(reader, true, L"material");
                SceneManager->getVideoDriver()->fillMaterialStructureFromAttributes(material, attributes);
                attributes->drop();
            } else if (nameIs(name, "vertices")) {
                // A missing or unknown type leaves all pointers null, so the texts that follow are
                // passed over and the result is null.
                const std::vector<c8> vertexType = narrow(reader->getAttributeValue(L"type"));
                vertexCount = countOf(reader, L"vertexCount");
                // A second "vertices" element starts a new buffer; the
                // earlier one is released.
                if (buffer)
                    buffer->drop();
                buffer = nullptr;
                standard = nullptr;
                twoCoords = nullptr;
                tangents = nullptr;
                // Room for what the text can hold at most, not what a count
                // claims.
                const u32 reserve = static_cast<u32>(vertexCount < 65536 ? vertexCount : 65536);
                if (std::strcmp(vertexType.data(), "standard") == 0) {
                    standard = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
                    standard->Vertices.reallocate(reserve);
                    // The material is copied at this point, so a "material" element takes effect
                    // only on a "vertices" element that comes after it.
                    standard->Material = material;
                    buffer = standard;
                } else if (std::strcmp(vertexType.data(), "2tcoords") == 0) {
                    twoCoords = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex2TCoords>();
                    twoCoords->Vertices.reallocate(reserve);
                    twoCoords->Material = material;
                    buffer = twoCoords;
                } else if (std::strcmp(vertexType.data(), "tangents") == 0) {
                    tangents = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertexTangents>();
                    tangents->Vertices.reallocate(reserve);
                    tangents->Material = material;
                    buffer = tangents;
                }
                next = TEXT_VERTICES;
            } else if (nameIs(name, "indices")) {
                // Indices go to the buffer opened by an earlier "vertices" element and are ignored
                // without one. A second "indices" element adds to the first.
                indexCount = countOf(reader, L"indexCount");
                next = TEXT_INDICES;
            }
        } else if (type == io::EXN_TEXT) {
            if (next == TEXT_VERTICES) {
                if (standard)
                    readMeshBuffer(reader, vertexCount, standard);
                else if (twoCoords)
                    readMeshBuffer(reader, vertexCount, twoCoords);
                else if (tangents)
                    readMeshBuffer(reader, vertexCount, tangents);
            } else if (next == TEXT_INDICES) {
                if (standard)
                    readIndices(reader, indexCount, standard->Indices);
                else if (twoCoords)
                    readIndices(reader, indexCount, twoCoords->Indices);
                else if (tangents)
                    readIndices(reader, indexCount, tangents->Indices);
            }
            // Only the first text after an opening tag counts. Without the reset, the white space
            // between later tags would be parsed as data.
            next = TEXT_NONE;
        }
    }
    // Waits for the whole element because the test needs the number of vertices really read, which
    // can be lower than vertexCount.
    if (standard)
        dropBadTriangles(standard);
    else if (twoCoords)
        dropBadTriangles(twoCoords);
    else if (tangents)
        dropBadTriangles(tangents);
    if (buffer)
        buffer->recalculateBoundingBox();
    return buffer;
}

namespace
{

//! The position, normal and colour every layout starts with.
template <class T>
bool readVertexStart(const c8** p, T& v)
{
    // The order of these pointers is the order of the numbers in the file.
    f32* values[6] = {&v.Position.X, &v.Position.Y, &v.Position.Z, &v.Normal.X, &v.Normal.Y, &v.Normal.Z};
    for (f32* f : values) {
        *f = CVdrMeshFileLoader::readFloat(p);
        while (isWhite(**p))
            ++*p;
    }
    unsigned int color = 0;
    // Takes up to eight hex digits; a token that is no hex number gives colour 0. sscanf does not
    // move the cursor, so the loop below steps over the whole token, whatever its length.
    if (std::sscanf(*p, "%08x", &color) != 1)
        color = 0;
    v.Color = video::SColor(color);
    while (**p && !isWhite(**p))
        ++*p;
    while (isWhite(**p))
        ++*p;
    return true;
}

// The smaller of count and text decides: a count of 10 with text for 4 vertices gives 4. When the
// text ends inside a vertex, the numbers still due read as 0, since readFloat() stays on the
// terminating zero. The part that differs between layouts comes in as rest.
template <class T, class Rest>
void readVertices(io::IXMLReader* reader, s32 vertexCount, CMeshBuffer<T>* buffer, Rest rest)
{
    const std::vector<c8> text = narrow(reader->getNodeData());
    const c8* p = text.data();
    for (s32 i = 0; i < vertexCount; ++i) {
        while (isWhite(*p))
            ++p;
        if (!*p)
            break;
        T v;
        readVertexStart(&p, v);
        rest(&p, v);
        buffer->Vertices.push_back(v);
    }
}

//! Reads the given floats, white space after each but the last.
void readFloats(const c8** p, std::initializer_list<f32*> values)
{
    // White space after the last value is left to the loop in readVertices(), which skips it
    // before it tests for the end of the text.
    size_t i = 0;
    for (f32* f : values) {
        *f = CVdrMeshFileLoader::readFloat(p);
        if (++i < values.size())
            while (isWhite(**p))
                ++*p;
    }
}

} // namespace

// Nine tokens a vertex: three for position, three for normal, the colour, and one texture
// coordinate pair.
void CVdrMeshFileLoader::readMeshBuffer(io::IXMLReader* reader, s32 vertexCount, CMeshBuffer<video::S3DVertex>* sbuffer)
{
    readVertices(reader, vertexCount, sbuffer, [](const c8** p, video::S3DVertex& v) {
        readFloats(p, {&v.TCoords.X, &v.TCoords.Y});
    });
}

// Eleven tokens a vertex: the standard nine and a second texture coordinate pair.
void CVdrMeshFileLoader::readMeshBuffer(io::IXMLReader* reader, s32 vertexCount,
                                        CMeshBuffer<video::S3DVertex2TCoords>* sbuffer)
{
    readVertices(reader, vertexCount, sbuffer, [](const c8** p, video::S3DVertex2TCoords& v) {
        readFloats(p, {&v.TCoords.X, &v.TCoords.Y, &v.TCoords2.X, &v.TCoords2.Y});
    });
}

// Fifteen tokens a vertex: the standard nine, then three for the tangent and three for the
// binormal.
void CVdrMeshFileLoader::readMeshBuffer(io::IXMLReader* reader, s32 vertexCount,
                                        CMeshBuffer<video::S3DVertexTangents>* sbuffer)
{
    readVertices(reader, vertexCount, sbuffer, [](const c8** p, video::S3DVertexTangents& v) {
        readFloats(p, {&v.TCoords.X, &v.TCoords.Y, &v.Tangent.X, &v.Tangent.Y, &v.Tangent.Z, &v.Binormal.X,
                       &v.Binormal.Y, &v.Binormal.Z});
    });
}

void CVdrMeshFileLoader::readIndices(io::IXMLReader* reader, s32 indexCount, core::array<u16>& indices)
{
    const std::vector<c8> text = narrow(reader->getNodeData());
    // An index takes at least one character, so the text's length caps the reservation: "0 1 2"
    // with a claimed count of two billion reserves room for 6, the terminator included.
    indices.reallocate(indices.size() + static_cast<u32>(std::min<s64>(indexCount, text.size())));
    const c8* p = text.data();
    s32 read = 0;
    while (read < indexCount) {
        findNextNoneWhiteSpace(&p);
        if (!*p)
            break;
        const c8* start = p;
        // Going through a float loses nothing for 16-bit indices, as f32 holds whole numbers
        // exactly up to 16,777,216.
        const s32 value = core::sat_cast<s32>(readFloat(&p));
        // A character the number syntax cannot use would leave the cursor
        // where it stands: the rest of such a token is passed over, and a
        // token that gave no number at all adds no index, so the text, not
        // the count, bounds how many indices there are.
        const bool used = p != start;
        skipCurrentNoneWhiteSpace(&p);
        // "12x 7" gives 12 and 7, while "x 7" gives only 7.
        if (used) {
            indices.push_back(static_cast<u16>(value));
            ++read;
        }
    }
}

// Reads "-1.25e2" as whole 1, fraction 25 with 2 digits, hence 1.25, then times 100 and negated:
// -125. An exponent is looked for only after a point, so "1e5" gives 1 and leaves the cursor on
// the "e". There is no error result; a caller sees a failure by the cursor not having moved.
f32 CVdrMeshFileLoader::readFloat(const c8** p)
{
    const c8* c = *p;
    const bool negative = *c == '-';
    if (negative)
        ++c;
    u32 whole = 0;
    while (*c >= '0' && *c <= '9')
        whole = whole * 10 + static_cast<u32>(*c++ - '0');
    f32 value = static_cast<f32>(whole);
    if (*c == '.') {
        ++c;
        u32 fraction = 0;
        u32 digits = 0;
        // Digits past the ninth are read over: they would wrap the 32-bit
        // accumulator and are below float precision anyway.
        while (*c >= '0' && *c <= '9') {
            if (digits < 9) {
                fraction = fraction * 10 + static_cast<u32>(*c - '0');
                ++digits;
            }
            ++c;
        }
        // Leading zeros count as digits: "0.05" has fraction 5 and digits 2, which gives 5 * 0.01.
        value += static_cast<f32>(fraction) * FRACTION_TABLE[digits];
        if (*c == 'e') {
            ++c;
            const bool negativeExp = *c == '-';
            if (negativeExp)
                ++c;
            s32 exponent = 0;
            while (*c >= '0' && *c <= '9') {
                // Further digits are read but not added, so the exponent stays at or below 999,999
                // and cannot overflow s32.
                if (exponent < 100000)
                    exponent = exponent * 10 + (*c - '0');
                ++c;
            }
            value = static_cast<f32>(value * std::pow(10.0, negativeExp ? -exponent : exponent));
        }
    }
    *p = c;
    // The sign is applied last because a whole part of 0 could not carry it, as in "-0.5".
    return negative ? -value : value;
}

void CVdrMeshFileLoader::skipSection(io::IXMLReader* reader, bool reportSkipping)
{
    (void)reportSkipping;
    if (reader->isEmptyElement())
        return;
    // Counts the open elements, starting with the current one. Empty elements are left out because
    // no end tag follows them: <a><b/><c></c></a> goes 1, 1, 2, 1, 0. The reader is left on the
    // end tag of the skipped element.
    s32 depth = 1;
    while (depth > 0 && reader->read()) {
        if (reader->getNodeType() == io::EXN_ELEMENT && !reader->isEmptyElement())
            ++depth;
        else if (reader->getNodeType() == io::EXN_ELEMENT_END)
            --depth;
    }
}

void CVdrMeshFileLoader::findNextNoneWhiteSpace(const c8** p)
{
    while (isWhite(**p))
        ++*p;
}

// Moves to the white space or terminating zero behind the current token; together with
// findNextNoneWhiteSpace() it steps through the text token by token.
void CVdrMeshFileLoader::skipCurrentNoneWhiteSpace(const c8** p)
{
    while (**p && !isWhite(**p))
        ++*p;
}

void CVdrMeshFileLoader::readFloatsInsideElement(io::IXMLReader* reader, f32* floats, u32 count)
{
    if (reader->isEmptyElement())
        return;
    while (reader->read()) {
        if (reader->getNodeType() == io::EXN_ELEMENT_END)
            break;
        if (reader->getNodeType() != io::EXN_TEXT)
            continue;
        const std::vector<c8> text = narrow(reader->getNodeData());
        const c8* p = text.data();
        for (u32 i = 0; i < count; ++i) {
            findNextNoneWhiteSpace(&p);
            floats[i] = *p ? readFloat(&p) : 0.f;
        }
    }
}

} // namespace scene
} // namespace vdr
