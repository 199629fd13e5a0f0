/*
 * Turns the text of an OBJ model, and of the MTL material libraries it names, into a mesh with one
 * or more buffers for each material in use. createMesh loads the whole file, refuses one whose
 * last line was cut short, then walks it line by line, sending each line by its first character to
 * a reader that moves the text pointer on. Positions, normals and texture coordinates gather in
 * lists that face corners index, and each face is added to the buffer of the current material.
 * Materials is the state shared by createMesh, readMTL and findMtl: a library has to be read
 * before a usemtl line can pick from it, and cleanUp empties the list before and after each parse.
 * The word helpers at the end stop at a line feed, so a statement with missing words does not take
 * them from the next line.
 */
#include "COBJMeshFileLoader.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <type_traits>

#include "IAttributes.h"
#include "IFileSystem.h"
#include "IMeshManipulator.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MeshLoaderSupport.h"
#include "fast_atof.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

// These lengths count the closing zero, so a copied word keeps at most 511 characters here and a
// number 15; copyWord cuts off the rest.
const u32 WORD_BUFFER_LENGTH = 512;
const u32 NUMBER_BUFFER_LENGTH = 16;
const u32 VECTOR_WORD_LENGTH = 256;

bool isBlank(c8 c)
{
    // Line ends count as blanks too, so code that must stay on its line has to test for them
    // itself. The zero byte is not a blank.
    return c == ' ' || c == '\f' || c == '\n' || c == '\r' || c == '\t' || c == '\v';
}

//! -1 for a < b, 1 for a > b, 0 within the tolerance.
int compareTolerant(f32 a, f32 b)
{
    if (a + 0.000001f < b)
        return -1;
    if (b + 0.000001f < a)
        return 1;
    return 0;
}

// X decides first, then Y, then Z; a later component is looked at only when the earlier ones are
// equal within the tolerance.
int compareVec(const core::vector3df& a, const core::vector3df& b)
{
    if (int c = compareTolerant(a.X, b.X))
        return c;
    if (int c = compareTolerant(a.Y, b.Y))
        return c;
    return compareTolerant(a.Z, b.Z);
}

//! Reads a whole file; the reader's data, which ends in a zero byte, is its
//! text. False when it cannot.
bool readText(io::IReadFile* file, loader::SByteReader& text)
{
    text.load(file);
    return text.size() == static_cast<u64>(file->getSize());
}

//! What a statement needs on its line: the words after its keyword, and
//! whether they are numbers.
struct SStatementWords
{
    const c8* Keyword;
    u32 Words;
    bool Numbers;
};

// Words is the least a whole line can have: "vt" is content with one number, and a bare "g" is
// valid because createMesh then names the group "default". "f" is not marked as numbers, since its
// words hold slashes and lastLineWhole checks their form instead.
const SStatementWords OBJ_STATEMENTS[] = {{"v", 3, true},  {"vn", 3, true},      {"vt", 1, true},
                                          {"f", 3, false}, {"usemtl", 1, false}, {"mtllib", 1, false},
                                          {"o", 1, false}, {"s", 1, false},      {"g", 0, false}};
const SStatementWords MTL_STATEMENTS[] = {
    {"newmtl", 1, false}, {"Ka", 3, true},        {"Kd", 3, true},      {"Ks", 3, true},     {"Ke", 3, true},
    {"Tf", 3, true},      {"Ns", 1, true},        {"Ni", 1, true},      {"d", 1, true},      {"illum", 1, true},
    {"map_Kd", 1, false}, {"map_Ka", 1, false},   {"map_Ks", 1, false}, {"map_d", 1, false}, {"map_bump", 1, false},
    {"bump", 1, false},   {"map_refl", 1, false}, {"refl", 1, false}};

//! A face word's form: which of its three numbers are given, and how many
//! slashes it has ("1/2/3", "1//3", "1/2", "1").
u32 faceWordForm(const c8* begin, const c8* end)
{
    // Bits 0 to 2 say which numbers are present and the bits from 4 up hold the slash count.
    // "1/2/3" gives 7 + 32 = 39, "1//3" gives 5 + 32 = 37, "1/2" gives 3 + 16 = 19 and "1" gives
    // 1.
    u32 form = 0;
    u32 part = 0;
    bool digits = false;
    for (const c8* p = begin; p != end; ++p) {
        if (*p == '/') {
            form |= (digits ? 1u : 0u) << part;
            digits = false;
            // A third slash ends the scan with part at 3, so such a word never has the same form
            // as one with two slashes.
            if (++part > 2)
                break;
        } else {
            digits = digits || (*p >= '0' && *p <= '9');
        }
    }
    // The last number has no slash after it, so it is entered here.
    form |= (digits ? 1u : 0u) << part;
    return form | part << 4;
}

//! Whether the last line of a text of statements is whole. A line that a
//! line end closes is; one the text stops in is whole when its statement
//! has its words: a keyword that is only the start of one, a statement
//! short of its words, a number that stops inside its sign or exponent, or
//! a face whose last word has fewer numbers than its first, is the text of
//! a file cut short. A cut between a number's digits cannot be told.
bool lastLineWhole(const c8* begin, const c8* end, const SStatementWords* statements, size_t count)
{
    if (begin == end || end[-1] == '\n' || end[-1] == '\r')
        return true;
    // Walks back from the end to the start of the last line, so the cost depends on that line and
    // not on the size of the file.
    const c8* line = end;
    while (line != begin && line[-1] != '\n' && line[-1] != '\r')
        --line;
    std::vector<std::pair<const c8*, const c8*>> words;
    for (const c8* p = line; p != end;) {
        while (p != end && isBlank(*p))
            ++p;
        const c8* start = p;
        while (p != end && !isBlank(*p))
            ++p;
        if (start != p)
            words.emplace_back(start, p);
    }
    if (words.empty())
        return true;
    const size_t keyLength = static_cast<size_t>(words[0].second - words[0].first);
    for (size_t i = 0; i < count; ++i) {
        const SStatementWords& s = statements[i];
        const size_t length = std::strlen(s.Keyword);
        // Compares only as many characters as both have, so a shorter word can match the start of
        // a keyword. A word longer than the keyword is no match, which keeps "vn" from being taken
        // for "v".
        if (std::strncmp(words[0].first, s.Keyword, std::min(keyLength, length)) != 0 || keyLength > length)
            continue;
        if (keyLength < length) {
            // Only the start of a keyword, unless it is a whole one too.
            if (words.size() == 1)
                return false;
            continue;
        }
        // The keyword itself is in the list, hence the minus one: "v 1 2" has three words, two
        // after the keyword, and is short of the three that "v" needs.
        if (words.size() - 1 < s.Words)
            return false;
        // A whole number ends in a digit or a point, so "1.5e" and "-" are seen as cut while "1."
        // passes.
        const c8 last = words.back().second[-1];
        if (s.Numbers && words.size() > 1 && !(last == '.' || (last >= '0' && last <= '9')))
            return false;
        // With "f 1/2/3 4/5/6 7/8" the last word has form 19 and the first 39, so the line counts
        // as cut.
        if (s.Keyword[0] == 'f' && words.size() > 2) {
            if (last == '-' ||
                faceWordForm(words.back().first, words.back().second) != faceWordForm(words[1].first, words[1].second))
                return false;
        }
        return true;
    }
    // A line that matches no keyword, such as a remark, gives no ground to call the text cut.
    return true;
}

// Looks for the name as written first and only then under relPath, which must end in a slash
// because the two are simply joined. readMTL looks for libraries in the same order.
video::ITexture* textureBeside(io::IFileSystem* fs, video::IVideoDriver* driver, const core::stringc& name,
                               const core::stringc& relPath)
{
    if (fs->existFile(name))
        return driver->getTexture(name);
    return driver->getTexture(relPath + name);
}

} // namespace

// Orders the vertices of a material's vertex map, where two that are equal here become one.
// Positions and normals are compared within the tolerance, colours and texture coordinates
// exactly, so a texture seam keeps its separate vertices.
bool COBJMeshFileLoader::SVertexLess::operator()(const video::S3DVertex& a, const video::S3DVertex& b) const
{
    if (int c = compareVec(a.Position, b.Position))
        return c < 0;
    if (int c = compareVec(a.Normal, b.Normal))
        return c < 0;
    if (a.Color.color != b.Color.color)
        return a.Color.color < b.Color.color;
    if (a.TCoords.X != b.TCoords.X)
        return a.TCoords.X < b.TCoords.X;
    return a.TCoords.Y < b.TCoords.Y;
}

// Finds the vertex already made for a corner with the same position, texture coordinate, normal
// and colour. The position index picks the head of a chain directly, and only the corners that
// share that position are walked.
bool COBJMeshFileLoader::SCornerTable::find(const SCornerKey& key, u32& index) const
{
    const size_t p = static_cast<size_t>(static_cast<u32>(key.P));
    // A head with another stamp is left from before the last clear and its Entry points into a
    // list since emptied, so it counts as an empty chain.
    if (p >= Heads.size() || Heads[p].Stamp != Stamp)
        return false;
    for (u32 e = Heads[p].Entry; e != NONE; e = Entries[e].Next) {
        const SEntry& entry = Entries[e];
        if (entry.T == key.T && entry.N == key.N && entry.Color == key.Color) {
            index = entry.Index;
            return true;
        }
    }
    return false;
}

// Puts a corner at the front of its position's chain. It does not look for an equal key, so find
// should have failed first, and P must not be negative: as an unsigned number it would ask for a
// huge table.
void COBJMeshFileLoader::SCornerTable::insert(const SCornerKey& key, u32 index)
{
    const size_t p = static_cast<size_t>(static_cast<u32>(key.P));
    // Grows to at least twice the size, so rising position indices do not resize the table each
    // time. New heads carry stamp 0, which clear never leaves as the current stamp.
    if (p >= Heads.size())
        Heads.resize(std::max(p + 1, 2 * Heads.size()), SHead{NONE, 0});
    SHead& head = Heads[p];
    // The old head is followed only if it is of this generation; otherwise the chain starts afresh
    // with this entry.
    const u32 next = head.Stamp == Stamp ? head.Entry : NONE;
    head = {static_cast<u32>(Entries.size()), Stamp};
    Entries.push_back({key.T, key.N, key.Color, index, next});
}

void COBJMeshFileLoader::SCornerTable::clear()
{
    // Heads keeps its size and contents, so clearing does not cost a pass over all positions. With
    // the stamp going from 5 to 6, each head marked 5 reads as empty.
    Entries.clear();
    // A new generation makes every head stale at once.
    if (++Stamp == 0) {
        // The counter has wrapped, so old stamps could match again. All heads are reset to 0 and
        // counting restarts at 1.
        for (SHead& head : Heads)
            head.Stamp = 0;
        Stamp = 1;
    }
}

static_assert(std::is_trivially_destructible<video::S3DVertex>::value,
              "the vertex map's nodes are freed with their arena, without destruction");

// Starts an empty vertex map for a new buffer. The map object lies in the same arena as its nodes,
// so releasing the arena frees both at once and the old VertMap pointer is dead until the next
// line sets it. CornerMap is not touched here; whoever changes the buffer must clear it as well.
void COBJMeshFileLoader::SObjMtl::clearVertMap()
{
    VertexNodes.release();
    VertMap = new (VertexNodes.allocate(sizeof(SVertexMap), alignof(SVertexMap))) SVertexMap(&VertexNodes);
}

// The material owns one reference to its buffer from the start. The colours set here hold for
// faces that come before a usemtl line and for whatever a library entry leaves unsaid.
COBJMeshFileLoader::SObjMtl::SObjMtl() : Meshbuffer(new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>())
{
    clearVertMap();
    video::SMaterial& m = Meshbuffer->Material;
    m.setAmbientColor(video::SColor(0xFF333333));
    m.setDiffuseColor(video::SColor(0xFFCCCCCC));
    m.setSpecularColor(video::SColor(0xFFFFFFFF));
    m.setShininess(0.f);
}

// Copies the look of a material but none of its geometry: the new one gets its own empty buffer
// and vertex map. findMtl uses this to give a group its own version of a library material.
COBJMeshFileLoader::SObjMtl::SObjMtl(const SObjMtl& other)
    : Meshbuffer(new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>()), Name(other.Name), Group(other.Group),
      Illumination(other.Illumination)
{
    clearVertMap();
    Meshbuffer->Material = other.Meshbuffer->Material;
}

// Gives up this material's reference to its current buffer and to each one it filled earlier.
// Buffers put into a mesh live on only through the reference the mesh holds.
COBJMeshFileLoader::SObjMtl::~SObjMtl()
{
    Meshbuffer->drop();
    for (CMeshBuffer<video::S3DVertex>* b : Full)
        b->drop();
}

// The file system is held by a reference until the destructor drops it; the scene manager is only
// pointed to and must outlive the loader.
COBJMeshFileLoader::COBJMeshFileLoader(ISceneManager* smgr, io::IFileSystem* fs) : SceneManager(smgr), FileSystem(fs)
{
    if (FileSystem)
        FileSystem->grab();
}

COBJMeshFileLoader::~COBJMeshFileLoader()
{
    cleanUp();
    if (FileSystem)
        FileSystem->drop();
}

bool COBJMeshFileLoader::isALoadableFileExtension(const c8* filename) const
{
    return loader::hasPart(filename, ".obj");
}

// Returns null, with an error logged, for a file that is empty, unreadable, cut short or without a
// face to draw; a null file gives null without a message.
IAnimatedMesh* COBJMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    if (file->getSize() <= 0) {
        os::Printer::log("OBJ file is empty", file->getFileName(), ELL_ERROR);
        return nullptr;
    }
    loader::SByteReader text;
    if (!readText(file, text)) {
        os::Printer::log("OBJ file cannot be read whole", file->getFileName(), ELL_ERROR);
        return nullptr;
    }
    const c8* const textBegin = reinterpret_cast<const c8*>(text.data());
    if (!lastLineWhole(textBegin, textBegin + text.size(), OBJ_STATEMENTS, std::size(OBJ_STATEMENTS))) {
        os::Printer::log("OBJ file cut short: its last line stops inside a statement", file->getFileName(), ELL_ERROR);
        return nullptr;
    }

    // Materials must start empty, because the entry added below has to be the first: it has no
    // name and takes the faces that come before any usemtl line finds its material.
    cleanUp();
    std::vector<core::vector3df> positions;
    std::vector<core::vector3df> normals;
    std::vector<core::vector2df> tcoords;
    std::vector<s32> faceCorners;
    Materials.push_back(new (EMH_DEFAULT) SObjMtl());
    SObjMtl* current = Materials.back();

    const core::stringc relPath = FileSystem->getFileDir(file->getFileName()) + "/";
    const bool ignoreGroups = SceneManager->getParameters()->getAttributeAsBool("OBJ_IgnoreGroups");
    core::stringc group;

    const c8* buf = reinterpret_cast<const c8*>(text.data());
    const c8* const end = buf + text.size();
    //! Faces left out for a corner past the vertices, texture coordinates or
    //! normals the file has, to say why a file of no face is refused.
    u32 badFaces = 0;
    while (buf != end) {
        switch (buf[0]) {
        case 'v':
            if (buf + 1 < end && buf[1] == ' ') {
                core::vector3df v;
                buf = readVec3(buf, v, end);
                // X is mirrored for positions and normals alike, which changes the handedness.
                // That turns the faces inside out, so their corners are written in reverse order
                // further down.
                v.X = -v.X;
                positions.push_back(v);
            } else if (buf + 1 < end && buf[1] == 'n') {
                core::vector3df v;
                buf = readVec3(buf, v, end);
                v.X = -v.X;
                normals.push_back(v);
            } else if (buf + 1 < end && buf[1] == 't') {
                core::vector2df t;
                buf = readVec2(buf, t, end);
                // With a repeating texture 0.25 becomes -0.25, which samples the same place as
                // 0.75, so the vertical direction is turned over.
                t.Y = -t.Y;
                tcoords.push_back(t);
            }
            break;
        case 'g': {
            c8 word[WORD_BUFFER_LENGTH];
            const c8* next = goAndCopyNextWord(word, buf, WORD_BUFFER_LENGTH, end);
            // The group is only remembered here. It takes effect at the next usemtl line, where
            // findMtl looks for the name and group together.
            if (!ignoreGroups)
                group = word[0] ? core::stringc(word) : core::stringc("default");
            buf = next;
        } break;
        case 's': {
            c8 word[WORD_BUFFER_LENGTH];
            buf = goAndCopyNextWord(word, buf, WORD_BUFFER_LENGTH, end);
        } break;
        case 'm': {
            c8 name[WORD_BUFFER_LENGTH];
            buf = goAndCopyNextWord(name, buf, WORD_BUFFER_LENGTH, end);
            // Adds to Materials while current is in use. That is sound because the list holds
            // pointers: it may move when it grows, but the materials stay where they are.
            readMTL(name, relPath);
        } break;
        case 'u': {
            c8 name[WORD_BUFFER_LENGTH];
            buf = goAndCopyNextWord(name, buf, WORD_BUFFER_LENGTH, end);
            // A name that no library gave leaves the current material in place, so the faces that
            // follow are still kept.
            if (SObjMtl* m = findMtl(name, group))
                current = m;
        } break;
        case 'f': {
            // The diffuse colour is written into each vertex, so the material's alpha reaches the
            // faces this way too.
            const video::SColor color = current->Meshbuffer->Material.DiffuseColor;
            // The words of the line after "f". Line feeds and carriage
            // returns are blanks, so no word runs past the line's end: the
            // words are found up to the end of the text, and the line ends
            // where the blanks after a word reach either.
            const auto onLine = [end](const c8* p) {
                while (p != end && isBlank(*p) && *p != '\n' && *p != '\r')
                    ++p;
                return p;
            };
            faceCorners.clear();
            bool bad = false;
            bool noNormal = false;
            const c8* word = buf;
            while (word != end && !isBlank(*word))
                ++word;
            word = onLine(word);
            while (word != end && *word != '\n' && *word != '\r') {
                s32 idx[3];
                const c8* wordEnd;
                if (!retrieveVertexIndices(word, idx, end, static_cast<u32>(positions.size()),
                                           static_cast<u32>(tcoords.size()), static_cast<u32>(normals.size()), wordEnd))
                    bad = true;
                // The indices of a bad corner are stored as well, but the face is then dropped as
                // a whole, so they are never used to look anything up.
                faceCorners.insert(faceCorners.end(), idx, idx + 3);
                noNormal |= idx[2] == -1;
                word = onLine(wordEnd);
            }
            const c8* const lineEnd = word;
            const u32 corners = static_cast<u32>(faceCorners.size() / 3);
            badFaces += bad ? 1 : 0;
            if (!bad && corners > 0) {
                // Counts each corner as a new vertex, even if some will be shared, so that a face
                // never lies across two buffers. Indices are stored in 16 bits below, which relies
                // on this limit.
                if (current->Meshbuffer->getVertexCount() + corners > loader::MAX_BUFFER_VERTICES) {
                    // Full: the material goes on in a further buffer.
                    current->Full.push_back(current->Meshbuffer);
                    CMeshBuffer<video::S3DVertex>* next = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
                    next->Material = current->Meshbuffer->Material;
                    current->Meshbuffer = next;
                    // Both tables hold indices into the buffer just filled. If either kept them,
                    // faces in the new buffer would point at the wrong vertices.
                    current->clearVertMap();
                    current->CornerMap.clear();
                }
                // One corner without a normal is enough to have the normals of the whole material
                // worked out anew, in its full buffers as well.
                if (noNormal)
                    current->RecalculateNormals = true;
                CMeshBuffer<video::S3DVertex>* mb = current->Meshbuffer;
                u32 first = 0;
                u32 previous = 0;
                for (u32 c = 0; c < corners; ++c) {
                    const s32* idx = &faceCorners[3 * c];
                    const SCornerKey key = {idx[0], idx[1], idx[2], color.color};
                    u32 index;
                    // The corner table answers repeated index triples without comparing vertices.
                    // Only a new triple goes to the vertex map, which can still find an equal
                    // vertex, as when the file lists the same position twice.
                    if (!current->CornerMap.find(key, index)) {
                        video::S3DVertex v(positions[idx[0]], idx[2] >= 0 ? normals[idx[2]] : core::vector3df(0, 0, 0),
                                           color, idx[1] >= 0 ? tcoords[idx[1]] : core::vector2df(0, 0));
                        // One search both finds an equal vertex and enters a new one.
                        const auto entry = current->VertMap->emplace(v, mb->Vertices.size());
                        index = entry.first->second;
                        if (entry.second)
                            mb->Vertices.push_back(v);
                        // Entered also when the vertex map found an equal vertex, so the next
                        // corner with this triple skips that search.
                        current->CornerMap.insert(key, index);
                    }
                    if (c == 0)
                        first = index;
                    else if (c >= 2) {
                        // Builds a fan around the first corner, in reverse order to make up for
                        // the mirrored X. A face a b c d gives the triangles c b a and d c a; one
                        // or two corners give none.
                        mb->Indices.push_back(static_cast<u16>(index));
                        mb->Indices.push_back(static_cast<u16>(previous));
                        mb->Indices.push_back(static_cast<u16>(first));
                    }
                    previous = index;
                }
            }
            buf = lineEnd;
        } break;
        default:
            break;
        }
        buf = goNextLine(buf, end);
    }

    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    IMeshManipulator* manipulator = SceneManager->getMeshManipulator();
    for (SObjMtl* m : Materials) {
        // The filled buffers come first and the current one last, so they enter the mesh in the
        // order they were made.
        std::vector<CMeshBuffer<video::S3DVertex>*> buffers = m->Full;
        buffers.push_back(m->Meshbuffer);
        for (CMeshBuffer<video::S3DVertex>* mb : buffers) {
            // Library materials that no face used end here and add no empty buffer to the mesh.
            if (mb->getIndexCount() == 0)
                continue;
            mb->recalculateBoundingBox();
            // Has to come before the tangent step, which builds its mesh from this buffer and is
            // told not to recalculate normals itself.
            if (m->RecalculateNormals)
                manipulator->recalculateNormals(mb, false, false);
            // readTextures sets this type for a bump map. Such a buffer is replaced by one with
            // tangents, made through a temporary mesh that holds just this buffer, hence index 0
            // below.
            if (mb->Material.MaterialType == video::EMT_PARALLAX_MAP_SOLID) {
                SMesh tmp;
                tmp.addMeshBuffer(mb);
                IMesh* tangents = manipulator->createMeshWithTangents(&tmp, false, false, false);
                if (tangents) {
                    if (tangents->getMeshBufferCount() > 0)
                        mesh->addMeshBuffer(tangents->getMeshBuffer(0));
                    tangents->drop();
                }
            } else {
                mesh->addMeshBuffer(mb);
            }
        }
    }
    // From here on the materials are gone, and only the buffers the mesh took are left.
    cleanUp();
    if (mesh->getMeshBufferCount() == 0) {
        mesh->drop();
        const std::string why = badFaces ? "OBJ file holds no face to draw: " + std::to_string(badFaces) +
                                               (badFaces == 1 ? " face names" : " faces name") +
                                               " a corner past what the file holds"
                                         : std::string("OBJ file holds no face to draw");
        os::Printer::log(why.c_str(), file->getFileName(), ELL_ERROR);
        return nullptr;
    }
    // Starts from the first buffer's box and not from an empty one, so the origin is not drawn
    // into the bounds. The check above ensures there is a buffer 0.
    core::aabbox3df box = mesh->getMeshBuffer(0)->getBoundingBox();
    for (u32 i = 1; i < mesh->getMeshBufferCount(); ++i)
        box.addInternalBox(mesh->getMeshBuffer(i)->getBoundingBox());
    mesh->setBoundingBox(box);
    return loader::wrapMesh(mesh, EAMT_OBJ);
}

// Reads one texture statement: options first, then the file name. It returns a place still on the
// statement's line, and a texture that cannot be had leaves the material's textures as they were.
const c8* COBJMeshFileLoader::readTextures(const c8* buf, const c8* end, SObjMtl* material,
                                           const core::stringc& relPath)
{
    enum
    {
        DIFFUSE,
        BUMP,
        OPACITY,
        REFLECTION
    } kind = DIFFUSE;
    const u32 length = static_cast<u32>(end - buf);
    auto startsWith = [&](const c8* s) {
        const u32 n = static_cast<u32>(std::strlen(s));
        return n <= length && std::strncmp(buf, s, n) == 0;
    };
    // A word that matches none of these, such as map_Kd, stays DIFFUSE.
    if (startsWith("map_bump") || startsWith("bump"))
        kind = BUMP;
    else if (startsWith("map_d"))
        kind = OPACITY;
    else if (startsWith("map_refl"))
        kind = REFLECTION;

    video::SMaterial& m = material->Meshbuffer->Material;
    c8 word[WORD_BUFFER_LENGTH];
    bool clamp = false;
    const c8* pos = goAndCopyNextWord(word, buf, WORD_BUFFER_LENGTH, end);
    // Tests only the start of the word, so the order of the checks below matters: "-texres" and
    // "-type" must be tried before "-t", which would match them too.
    auto is = [&](const c8* option) { return std::strncmp(word, option, std::strlen(option)) == 0; };
    while (word[0] == '-') {
        if (is("-bm")) {
            pos = goAndCopyNextWord(word, pos, WORD_BUFFER_LENGTH, end);
            m.setParam1(core::fast_atof(word));
        } else if (is("-blendu") || is("-blendv") || is("-cc") || is("-texres") || is("-type")) {
            pos = goAndCopyNextWord(word, pos, WORD_BUFFER_LENGTH, end);
        } else if (is("-clamp")) {
            c8 value[8];
            pos = goAndCopyNextWord(value, pos, 8, end);
            // Any value except "off" turns clamping on.
            clamp = std::strcmp(value, "off") != 0;
        } else if (is("-mm")) {
            pos = goAndCopyNextWord(word, pos, WORD_BUFFER_LENGTH, end);
            pos = goAndCopyNextWord(word, pos, WORD_BUFFER_LENGTH, end);
        } else if (is("-o") || is("-s") || is("-t")) {
            pos = goAndCopyNextWord(word, pos, WORD_BUFFER_LENGTH, end);
            // These options take one to three values. The first is taken above, and up to two more
            // only if they start with a digit, so that a file name after them is not swallowed.
            for (u32 i = 0; i < 2; ++i) {
                const c8* next = goNextWord(pos, end, false);
                if (next == end || !(*next >= '0' && *next <= '9'))
                    break;
                pos = goAndCopyNextWord(word, pos, WORD_BUFFER_LENGTH, end);
            }
        }
        // Fetches the next option or the file name. At the end of the line the word comes back
        // empty, which ends the loop.
        pos = goAndCopyNextWord(word, pos, WORD_BUFFER_LENGTH, end);
    }
    // A bump statement may give a bare number before the name; it is taken as the parameter and
    // the name is read after it.
    if (kind == BUMP && (word[0] >= '0' && word[0] <= '9')) {
        m.setParam1(core::fast_atof(word));
        pos = goAndCopyNextWord(word, pos, WORD_BUFFER_LENGTH, end);
    }

    core::stringc name(word);
    name.replace('\\', '/');
    if (name.size() == 0)
        return pos;
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    video::ITexture* texture = textureBeside(FileSystem, driver, name, relPath);
    if (!texture)
        return pos;
    if (clamp) {
        // Clamping is a property of the texture, applied when it is bound.
        texture->setWrapU(static_cast<video::E_TEXTURE_WRAP_MODE>(1));
        texture->setWrapV(static_cast<video::E_TEXTURE_WRAP_MODE>(1));
    }
    switch (kind) {
    case DIFFUSE:
        m.setTexture(0, texture);
        break;
    case BUMP:
        driver->makeNormalMapTexture(texture, 6.f);
        m.setTexture(1, texture);
        m.setMaterialType(video::EMT_PARALLAX_MAP_SOLID);
        m.setParam1(0.035f);
        break;
    case OPACITY:
        m.setTexture(0, texture);
        m.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
        break;
    case REFLECTION:
        break;
    }
    // The diffuse colour goes into the vertices, so it is set to white to leave the texture
    // untinted; alpha is kept because it carries the transparency.
    video::SColor d = m.DiffuseColor;
    d.set(d.getAlpha(), 255, 255, 255);
    m.setDiffuseColor(d);
    return pos;
}

// Adds the materials of a library to Materials. A library that is absent, empty or cut short adds
// nothing, and loading of the model goes on.
void COBJMeshFileLoader::readMTL(const c8* fileName, const core::stringc& relPath)
{
    const core::stringc realFile(fileName);
    io::IReadFile* file = FileSystem->existFile(realFile) ? FileSystem->createAndOpenFile(realFile.c_str())
                                                          : FileSystem->createAndOpenFile((relPath + realFile).c_str());
    if (!file)
        return;
    loader::SByteReader text;
    const bool read = file->getSize() > 0 && readText(file, text);
    // The name is copied because the file is dropped before the warning below may need it.
    const core::stringc name = file->getFileName();
    file->drop();
    if (!read)
        return;
    // A library cut short gives none of its materials, as one that is not
    // there.
    const c8* const textBegin = reinterpret_cast<const c8*>(text.data());
    if (!lastLineWhole(textBegin, textBegin + text.size(), MTL_STATEMENTS, std::size(MTL_STATEMENTS))) {
        os::Printer::log("MTL file cut short: its last line stops inside a statement, its materials are left out",
                         name.c_str(), ELL_WARNING);
        return;
    }

    // The material being read belongs to this function until the next newmtl or the end of the
    // text moves it into Materials. While it is null, statements before the first newmtl are
    // passed over.
    SObjMtl* current = nullptr;
    const c8* buf = reinterpret_cast<const c8*>(text.data());
    const c8* const end = buf + text.size();
    while (buf != end) {
        switch (buf[0]) {
        case 'n': {
            c8 name[WORD_BUFFER_LENGTH];
            buf = goAndCopyNextWord(name, buf, WORD_BUFFER_LENGTH, end);
            if (current)
                Materials.push_back(current);
            current = new (EMH_DEFAULT) SObjMtl();
            current->Name = name;
        } break;
        case 'i':
            if (current) {
                c8 value[NUMBER_BUFFER_LENGTH];
                buf = goAndCopyNextWord(value, buf, NUMBER_BUFFER_LENGTH, end);
                current->Illumination = static_cast<s32>(std::strtol(value, nullptr, 10));
            }
            break;
        case 'N':
            if (current) {
                if (buf + 1 < end && buf[1] == 's') {
                    c8 value[NUMBER_BUFFER_LENGTH];
                    buf = goAndCopyNextWord(value, buf, NUMBER_BUFFER_LENGTH, end);
                    // Scales a range of 0 to 1000 down to 0 to 128: an Ns of 500 becomes 64.
                    current->Meshbuffer->Material.setShininess(core::fast_atof(value) * 0.128f);
                } else if (buf + 1 < end && buf[1] == 'i') {
                    buf = goNextWord(buf, end, false);
                }
            }
            break;
        case 'K':
            if (current && buf + 1 < end) {
                video::SMaterial& m = current->Meshbuffer->Material;
                video::SColor c(255, 0, 0, 0);
                switch (buf[1]) {
                case 'd':
                    c = m.DiffuseColor;
                    buf = readColor(buf, c, end);
                    m.setDiffuseColor(c);
                    break;
                case 's':
                    c = m.SpecularColor;
                    buf = readColor(buf, c, end);
                    m.setSpecularColor(c);
                    break;
                case 'a':
                    c = m.AmbientColor;
                    buf = readColor(buf, c, end);
                    m.setAmbientColor(c);
                    break;
                case 'e':
                    c = m.EmissiveColor;
                    buf = readColor(buf, c, end);
                    m.setEmissiveColor(c);
                    break;
                default:
                    break;
                }
            }
            break;
        case 'b':
        case 'm':
            if (current)
                buf = readTextures(buf, end, current, relPath);
            break;
        case 'd':
        case 'T':
            if (current && (buf[0] == 'd' || (buf + 1 < end && buf[1] == 'f'))) {
                f32 alpha;
                if (buf[0] == 'd') {
                    c8 value[NUMBER_BUFFER_LENGTH];
                    buf = goAndCopyNextWord(value, buf, NUMBER_BUFFER_LENGTH, end);
                    alpha = core::fast_atof(value);
                } else {
                    c8 value[NUMBER_BUFFER_LENGTH];
                    f32 sum = 0.f;
                    for (u32 i = 0; i < 3; ++i) {
                        buf = goAndCopyNextWord(value, buf, NUMBER_BUFFER_LENGTH, end);
                        sum += core::fast_atof(value);
                    }
                    // Tf gives a value for each colour but the material has a single alpha, so
                    // their mean is used: 0.25, 0.5 and 0.75 give 0.5.
                    alpha = sum / 3.f;
                }
                video::SMaterial& m = current->Meshbuffer->Material;
                video::SColor d = m.DiffuseColor;
                d.setAlpha(static_cast<u32>(core::sat_cast<s32>(alpha * 255.f)));
                m.setDiffuseColor(d);
                // Blending is switched on only below full opacity. It works by vertex alpha, which
                // createMesh fills from the diffuse colour set here: "d 0.2" gives an alpha of 51.
                if (alpha < 1.0f)
                    m.setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
            }
            break;
        default:
            break;
        }
        buf = goNextLine(buf, end);
    }
    // No newmtl follows the last material to store it, so it is handed over here.
    if (current)
        Materials.push_back(current);
}

const c8* COBJMeshFileLoader::readColor(const c8* buf, video::SColor& color, const c8* end)
{
    c8 value[NUMBER_BUFFER_LENGTH];
    u32 channel[3];
    for (u32 i = 0; i < 3; ++i) {
        buf = goAndCopyNextWord(value, buf, NUMBER_BUFFER_LENGTH, end);
        // Scales 0 to 1 up to 0 to 255, so 0.2 becomes 51.
        channel[i] = static_cast<u32>(core::sat_cast<s32>(core::fast_atof(value) * 255.0f)) & 0xFF;
    }
    color.set(255, channel[0], channel[1], channel[2]);
    return buf;
}

// Steps over the word buf stands in, which is the keyword on the first call and the rest of the
// last number after that, then reads the next one. At a line feed it stays put, so a statement
// short of numbers does not read into the next line.
const c8* COBJMeshFileLoader::readNumber(const c8* buf, f32& value, const c8* end)
{
    buf = goNextWord(buf, end, false);
    // The number is read where it stands: a blank or the zero byte after the
    // text ends it as the end of a copied word would. Only a number that
    // runs to the length of the word buffer is read from the cut copy.
    // The reader takes no blank, so where it stops is still inside the word.
    const c8* after = core::fast_atof_move(buf, value);
    if (after - buf >= static_cast<ptrdiff_t>(VECTOR_WORD_LENGTH - 1)) {
        c8 word[VECTOR_WORD_LENGTH];
        copyWord(word, buf, VECTOR_WORD_LENGTH, end);
        value = core::fast_atof(word);
    }
    return after;
}

const c8* COBJMeshFileLoader::readVec3(const c8* buf, core::vector3df& vec, const c8* end)
{
    buf = readNumber(buf, vec.X, end);
    buf = readNumber(buf, vec.Y, end);
    return readNumber(buf, vec.Z, end);
}

const c8* COBJMeshFileLoader::readVec2(const c8* buf, core::vector2df& vec, const c8* end)
{
    buf = readNumber(buf, vec.X, end);
    return readNumber(buf, vec.Y, end);
}

namespace
{

//! The usual face vertex word: up to three numbers of at most nine digits,
//! each naming an entry that exists, split by single slashes, with nothing
//! else in the word. Fills the indices as the full reading would, sets
//! wordEnd and answers true; false for any other word, which the full
//! reading then takes.
bool plainVertexIndices(const c8* p, s32* idx, const c8* end, const u32* sizes, const c8*& wordEnd)
{
    for (u32 slot = 0;; ++slot) {
        u32 value = 0;
        u32 digits = 0;
        // One unsigned comparison tests both ends of the digit range, as characters below '0' wrap
        // to large values: '/' gives 255.
        for (; p != end && static_cast<u8>(*p - '0') <= 9; ++p) {
            // Nine digits reach at most 999999999, which fits in 32 bits, so the sum below cannot
            // overflow.
            if (++digits > 9)
                return false;
            value = value * 10 + static_cast<u32>(*p - '0');
        }
        // The position number must be there, but the other two may be empty, as in "1//3"; their
        // index then keeps the -1 the caller set.
        if (digits == 0) {
            if (slot == 0)
                return false;
        } else {
            // Words in the file count from 1, so 0 names nothing and the highest valid number
            // equals the size. "7/2/5" gives the indices 6, 1 and 4.
            if (value == 0 || value > sizes[slot])
                return false;
            idx[slot] = static_cast<s32>(value - 1);
        }
        if (p == end || isBlank(*p)) {
            wordEnd = p;
            return true;
        }
        if (*p != '/' || slot == 2)
            return false;
        ++p;
    }
}

} // namespace

// Turns a face word into indices counted from 0, with -1 for a texture coordinate or normal not
// given. It returns false if the corner names something the lists do not hold, but sets wordEnd
// even then, so the caller can go on along the line.
bool COBJMeshFileLoader::retrieveVertexIndices(const c8* word, s32* idx, const c8* end, u32 vbsize, u32 vtsize,
                                               u32 vnsize, const c8*& wordEnd)
{
    const u32 sizes[3] = {vbsize, vtsize, vnsize};
    idx[0] = idx[1] = idx[2] = -1;
    if (plainVertexIndices(word, idx, end, sizes, wordEnd))
        return true;
    // The quick reading may have filled some slots before it gave up, so they are set back.
    idx[0] = idx[1] = idx[2] = -1;
    // Each number is read in 64 bits and saturated, so that a long digit run
    // cannot wrap into a valid index.
    s64 value = 0;
    bool negative = false;
    bool any = false;
    u32 slot = 0;
    bool ok = true;
    auto finish = [&]() {
        s64 index = -1;
        if (any) {
            // Negative numbers count back from the entries read so far: with 8 positions, -1 gives
            // 7, the latest one.
            index = negative ? static_cast<s64>(sizes[slot]) - value : value - 1;
            // A position is required, so its index must be at least 0. The other slots may come
            // out as -1, which means not given, as a 0 in the file does.
            const s64 limit = slot == 0 ? 0 : -1;
            if (index < limit || index >= static_cast<s64>(sizes[slot]))
                ok = false;
        } else if (slot == 0) {
            ok = false;
        }
        idx[slot] = static_cast<s32>(index < 0 ? -1 : index);
        value = 0;
        negative = false;
        any = false;
    };
    const c8* p = word;
    for (; p != end && !isBlank(*p); ++p) {
        const c8 c = *p;
        if (c >= '0' && c <= '9') {
            // Once the value passes 2 to the 40th further digits are ignored. It is then larger
            // than any 32-bit size, so the range check refuses it, and far from overflowing 64
            // bits.
            if (value < (1ll << 40))
                value = value * 10 + (c - '0');
            any = true;
        } else if (c == '-') {
            negative = true;
        } else if (c == '/') {
            finish();
            slot = (slot + 1) % 3;
        }
    }
    // The last number is ended by a blank or the end of the text and not by a slash, so it is
    // closed here.
    finish();
    wordEnd = p;
    return ok;
}

// Finds the material for a name within a group, making it on first use. With group "wheel" and a
// library material "steel", the first call adds a copy of steel marked wheel and later calls find
// that copy. Returns null when the name has neither an exact match nor an entry without a group.
COBJMeshFileLoader::SObjMtl* COBJMeshFileLoader::findMtl(const core::stringc& name, const core::stringc& group)
{
    SObjMtl* defMaterial = nullptr;
    for (SObjMtl* m : Materials) {
        if (m->Name == name) {
            if (m->Group == group)
                return m;
            if (m->Group.size() == 0)
                defMaterial = m;
        }
    }
    if (!defMaterial)
        return nullptr;
    SObjMtl* copy = new (EMH_DEFAULT) SObjMtl(*defMaterial);
    copy->Group = group;
    // Adding to the list is sound only because the loop over it has ended; the copy is owned by
    // Materials from here on.
    Materials.push_back(copy);
    return copy;
}

// Skips blanks up to the next word. Without acrossNewlines it stops at a line feed but passes over
// a carriage return, so a line ending in both still stops at its end.
const c8* COBJMeshFileLoader::goFirstWord(const c8* buf, const c8* end, bool acrossNewlines)
{
    if (acrossNewlines)
        while (buf != end && isBlank(*buf))
            ++buf;
    else
        while (buf != end && isBlank(*buf) && *buf != '\n')
            ++buf;
    return buf;
}

const c8* COBJMeshFileLoader::goNextWord(const c8* buf, const c8* end, bool acrossNewlines)
{
    while (buf != end && !isBlank(*buf))
        ++buf;
    return goFirstWord(buf, end, acrossNewlines);
}

// Lands on the first character of the next line that has text, past empty lines and indentation,
// or on the end. The parse loops rely on it to move on and to find the keyword's first letter at
// buf[0].
const c8* COBJMeshFileLoader::goNextLine(const c8* buf, const c8* end)
{
    while (buf != end && *buf != '\n' && *buf != '\r')
        ++buf;
    return goFirstWord(buf, end);
}

// Copies at most outSize - 1 characters and always closes them with a zero, so a longer word is
// cut. At a blank or at the end of the text the result is an empty string.
u32 COBJMeshFileLoader::copyWord(c8* out, const c8* in, u32 outSize, const c8* end)
{
    if (!outSize)
        return 0;
    u32 i = 0;
    while (in + i != end && !isBlank(in[i]) && i + 1 < outSize) {
        out[i] = in[i];
        ++i;
    }
    out[i] = 0;
    return i;
}

// Returns the start of the copied word, not its end. The next call steps over the word itself, so
// one too long for the buffer is still passed as a whole.
const c8* COBJMeshFileLoader::goAndCopyNextWord(c8* out, const c8* in, u32 outSize, const c8* end)
{
    in = goNextWord(in, end, false);
    copyWord(out, in, outSize, end);
    return in;
}

// Deletes the materials and, through them, their hold on the buffers. Pointers taken from
// Materials are invalid afterwards.
void COBJMeshFileLoader::cleanUp()
{
    for (SObjMtl* m : Materials)
        delete m;
    Materials.clear();
}

} // namespace scene
} // namespace vdr
