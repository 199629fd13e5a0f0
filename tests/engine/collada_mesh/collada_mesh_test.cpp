// Static meshes of scene-file geometries and their mesh buffers: views onto
// the loaded image, checked against it.

#include <sstream>

#include "CColladaMesh.h"
#include "ColladaMeshTestSupport.h"

using namespace vdr;
using namespace vdr::scene;
using collada_mesh_test::SceneFileFixture;

namespace
{

typedef video::S3DVertexComponentArrays SArrays;

// The cast is unchecked. It holds for buffers whose vertex type is EVT_COMPONENT_ARRAYS, where
// getVertices() yields the table of streams and not the vertices themselves.
const SArrays& arraysOf(const IMeshBuffer* b)
{
    return *static_cast<const SArrays*>(b->getVertices());
}

//! "[f(0) f(1) ... f(n - 1)]"
template <class F>
std::string list(u32 n, F f)
{
    // The separator goes before each element except the first, so list(3, identity) gives "[0 1
    // 2]" and n = 0 gives "[]".
    std::ostringstream s;
    s << "[";
    for (u32 i = 0; i < n; ++i)
        s << (i ? " " : "") << f(i);
    s << "]";
    return s.str();
}

// The five groups cover primitive kinds 0 to 4 and share one stream of 12 floats, which is four
// vertices. firstVertex and lastVertex are both inclusive, and groups 2 and 3 start at vertex 1 to
// tell a range from a plain count. "empty" has a mesh record with a box but no groups.
const char* const FiveKinds = R"({ version "0,0,0,257"
  geometries [ { id "five" mesh { boundingBox [-1 -2 -3 4 5 6]
      buffers [ { primitive 0 positionStream 0 indexCount 3 indices [0 1 2] lastVertex 2 boundingBox [0 0 0 1 1 0] }
                { primitive 1 positionStream 0 indexCount 4 indices [0 1 2 3] lastVertex 3 }
                { primitive 2 positionStream 0 indexCount 2 indices [1 2] firstVertex 1 lastVertex 2 }
                { primitive 3 positionStream 0 indexCount 3 indices [3 2 1] firstVertex 1 lastVertex 3 }
                { primitive 4 positionStream 0 indexCount 5 indices [0 1 3 1 0] lastVertex 3 } ]
      streams [ { type 6 count 12 values [0 0 0 1 0 0 1 1 0 0 1 0] } ] } }
    { id "empty" mesh { boundingBox [1 1 1 2 2 2] } } ]
})";

} // namespace

class ColladaMesh : public SceneFileFixture
{};

TEST_F(ColladaMesh, OneBufferPerGroupInRecordOrder)
{
    // Both pointers are declared outside the block because they are used after the database handle
    // in it has been destroyed.
    CColladaMesh* mesh;
    const collada::CResFile* file;
    {
        // The handle ends with this block, so every later read of the record or the streams relies
        // on the mesh keeping the file loaded.
        collada::CColladaDatabase db = open(FiveKinds);
        file = db.getResFile();
        mesh = new (EMH_DEFAULT) CColladaMesh(db, db.getGeometry("five"));
    }
    EXPECT_STREQ(mesh->getId(), "five");
    EXPECT_EQ(mesh->getType(), IColladaMesh::ET_STATIC);
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(-1, -2, -3, 4, 5, 6));
    // These two checks stop the test on failure, since the loop below indexes both containers up
    // to 4.
    ASSERT_EQ(mesh->getMeshBufferCount(), 5u);
    ASSERT_EQ(mesh->BufferMaterials.size(), 5u);
    // The mesh keeps the file loaded after the last handle has gone: the
    // cache and the mesh's copy hold it.
    EXPECT_EQ(file->getReferenceCount(), 2);

    // Entry i is the engine's type for primitive number i in the description, because the groups
    // were written in that order.
    const E_PRIMITIVE_TYPE types[] = {EPT_TRIANGLES, EPT_TRIANGLE_STRIP, EPT_LINES, EPT_LINE_STRIP, EPT_LINE_LOOP};
    const u32 counts[] = {3, 4, 2, 3, 5};
    // The record is reached through the mesh, as the database handle it came from no longer
    // exists.
    collada::SMesh* record = mesh->getGeometry()->Mesh.get();
    for (u32 i = 0; i < 5; ++i) {
        const IMeshBuffer* b = mesh->getMeshBuffer(i);
        EXPECT_EQ(b->getPrimitiveType(), types[i]) << i;
        EXPECT_EQ(b->getIndexCount(), counts[i]) << i;
        EXPECT_EQ(mesh->BufferMaterials[i], nullptr);
        // Indices and vertices are the file's own.
        EXPECT_EQ(b->getIndices(), reinterpret_cast<const u16*>(record->Buffers[i].Indices.get()));
        // All five groups name stream 0, so the same address is expected each time. Equal
        // addresses prove that the vertices were not copied, which equal values would not.
        EXPECT_EQ(arraysOf(b).Position.Data, record->getStreams()[0].Values.get());
        EXPECT_EQ(static_cast<const CColladaMeshBuffer*>(b)->getRecord(), &record->Buffers[i]);
    }
    // The argument is an index into the stream: element 2 is the third triple, (1, 1, 0).
    EXPECT_EQ(mesh->getMeshBuffer(1)->getPosition(2), core::vector3df(1, 1, 0));
    EXPECT_EQ(mesh->getMeshBuffer(3)->getVertexIndexStart(), 1u);
    // The end is exclusive: lastVertex 3 in the record becomes 4 here.
    EXPECT_EQ(mesh->getMeshBuffer(3)->getVertexIndexEnd(), 4u);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getBoundingBox(), core::aabbox3df(0, 0, 0, 1, 1, 0));
    EXPECT_EQ(mesh->getMeshBuffer(5), nullptr);
    // Lookup by material finds nothing, even with a material taken from one of the mesh's own
    // buffers.
    EXPECT_EQ(mesh->getMeshBuffer(mesh->getMeshBuffer(0)->getMaterial()), nullptr);
    EXPECT_EQ(mesh->getUserProperty(), "");
    EXPECT_TRUE(Log.Texts.empty()) << Log.all();
    mesh->drop();
}

TEST_F(ColladaMesh, GeometryWithoutGroups)
{
    // The geometry has a mesh record without groups: the box is still taken from the record, and
    // index 0 is already out of range.
    collada::CColladaDatabase db = open(FiveKinds);
    CColladaMesh* mesh = new (EMH_DEFAULT) CColladaMesh(db, db.getGeometry("empty"));
    EXPECT_EQ(mesh->getMeshBufferCount(), 0u);
    EXPECT_EQ(mesh->BufferMaterials.size(), 0u);
    EXPECT_EQ(mesh->getMeshBuffer(0), nullptr);
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(1, 1, 1, 2, 2, 2));
    mesh->drop();
}

TEST_F(ColladaMesh, SeparateStreamsAnswerPerVertex)
{
    // Every value encodes its vertex number v. Positions are (v, 2v, 3v), normals (0, 0, v) and
    // coordinates (0.5v, 1), so vertex 15 reads (15, 30, 45), (0, 0, 15) and (7.5, 1). An accessor
    // that added firstVertex or used a wrong stride would give a visibly different vertex. The
    // streams hold 300 / 3 = 200 / 2 = 100 vertices.
    const std::string scene =
        R"({ version "0,0,0,257" geometries [ { id "grid" mesh {
        buffers [ { positionStream 0 normalStream 1 texCoord0Stream 2 indexCount 3 indices [10 15 19]
                    firstVertex 10 lastVertex 19 boundingBox [0 0 0 9 9 9] }
                  { positionStream 0 indexCount 0 } ]
        streams [ { type 6 count 300 values )" +
        list(300, [](u32 i) { return (i % 3 + 1) * (i / 3); }) + R"( } { type 6 count 300 values )" +
        list(300, [](u32 i) { return i % 3 == 2 ? i / 3 : 0; }) + R"( } { type 6 count 200 values )" +
        list(200, [](u32 i) { return i % 2 ? 1.f : 0.5f * (i / 2); }) + R"( } ] } } ] })";
    collada::CColladaDatabase db = open(scene);
    CColladaMesh* mesh = new (EMH_DEFAULT) CColladaMesh(db, db.getGeometry("grid"));
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    CColladaMeshBuffer* b = static_cast<CColladaMeshBuffer*>(mesh->getMeshBuffer(0));
    const CColladaMeshBuffer* cb = b;

    EXPECT_EQ(b->getVertexType(), video::EVT_COMPONENT_ARRAYS);
    // The count covers the whole stream, 300 / 3 = 100, and not the ten vertices of the group's
    // range 10 to 19.
    EXPECT_EQ(b->getVertexCount(), 100u);
    EXPECT_EQ(b->getVertexIndexStart(), 10u);
    EXPECT_EQ(b->getVertexIndexEnd(), 20u);
    EXPECT_EQ(b->getBoundingBox(), core::aabbox3df(0, 0, 0, 9, 9, 9));
    const SArrays& a = arraysOf(b);
    EXPECT_EQ(a.Position.Type, u32(SArrays::ECT_FLOAT));
    // Separate streams are tightly packed: three floats take 12 bytes and two floats take 8.
    EXPECT_EQ(a.Position.Stride, 12u);
    EXPECT_EQ(a.TexCoord[0].Stride, 8u);
    // The missing second layer stays null in the arrays, although getTCoords() below still gives
    // an answer for it.
    EXPECT_EQ(a.TexCoord[1].Data, nullptr);
    EXPECT_EQ(a.Color0.Data, nullptr);

    EXPECT_EQ(cb->getPosition(15), core::vector3df(15, 30, 45));
    // The writable and the const accessor must resolve to the same element in the file, not to a
    // temporary.
    EXPECT_EQ(&b->getPosition(15), &cb->getPosition(15));
    EXPECT_EQ(cb->getNormal(15), core::vector3df(0, 0, 15));
    // Layer 1 has no stream of its own and answers with the coordinates of layer 0.
    for (u32 layer : {0u, 1u})
        EXPECT_EQ(cb->getTCoords(15, layer), core::vector2df(7.5f, 1)) << layer;
    // No colour stream: opaque white for every vertex.
    EXPECT_EQ(b->getColor(0).color, 0xFFFFFFFFu);
    EXPECT_EQ(b->getColor(99).color, 0xFFFFFFFFu);

    // A group without normals or coordinates answers zeros, never a null
    // reference; nothing is written into the file through them.
    CColladaMeshBuffer* bare = static_cast<CColladaMeshBuffer*>(mesh->getMeshBuffer(1));
    // The cast to the const interface picks the const accessor; the two lines after it go through
    // the writable one.
    EXPECT_EQ(static_cast<const IMeshBuffer*>(bare)->getNormal(3), core::vector3df(0, 0, 0));
    // The write must not show up in later reads. If it did, one caller could change the zero that
    // the next one gets.
    bare->getNormal(3).X = 5.f;
    EXPECT_EQ(bare->getNormal(3), core::vector3df(0, 0, 0));
    EXPECT_EQ(bare->getTCoords(3, 0), core::vector2df(0, 0));
    EXPECT_EQ(bare->getIndexCount(), 0u);
    // A group with no index list counts zero indices and returns a null pointer, so callers have
    // to look at the count first.
    EXPECT_EQ(bare->getIndices(), nullptr);
    mesh->drop();
}

TEST_F(ColladaMesh, InterleavedStreamsShareTheStrideAndCarryDequantisation)
{
    // A vertex takes 14 bytes: 6 for three 16-bit position values, 4 for the coordinates from
    // offset 6 and 4 for the colour from offset 10. The dequantisation tables follow the order of
    // the streams, so the first belongs to the positions, the second to the coordinates and the
    // third to the colour.
    collada::CColladaDatabase db = open(R"({ version "0,0,0,257" geometries [ { id "packed" mesh {
        layout 1 vertexCount 2
        buffers [ { positionStream 0 texCoord0Stream 1 colorStream 2 indexCount 3 indices [0 1 1] lastVertex 1 } ]
        interleaved { stride 14 offsets [0 6 10] types [2 0 1]
                      vertices [1 0 2 0 3 0 9 9 0 0 1 2 3 4  4 0 5 0 6 0 7 7 0 0 5 6 7 8]
                      dequantisation [ { table { scale [0.5 0.5 0.5] offset [1 2 3] } }
                                       { table { scale [0.25 0.25 9] offset [0 1 9] } }
                                       { table { scale [7 7 7] offset [7 7 7] } } ] } } } ] })");
    CColladaMesh* mesh = new (EMH_DEFAULT) CColladaMesh(db, db.getGeometry("packed"));
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    CColladaMeshBuffer* b = static_cast<CColladaMeshBuffer*>(mesh->getMeshBuffer(0));
    // A refused group would have null stream pointers, so the test stops here before any of them
    // is used.
    ASSERT_EQ(b->getError(), nullptr);
    const SArrays& a = arraysOf(b);
    // The start of the vertex block in the loaded file; each stream must point at this address
    // plus its own offset.
    const u8* block = db.getGeometry("packed")->Mesh->getInterleaved()->Vertices.get();

    EXPECT_EQ(b->getVertexCount(), 2u);
    EXPECT_EQ(a.Position.Data, block);
    EXPECT_EQ(a.TexCoord[0].Data, block + 6);
    EXPECT_EQ(a.Color0.Data, block + 10);
    EXPECT_EQ(a.Position.Stride, 14u);
    EXPECT_EQ(a.TexCoord[0].Stride, 14u);
    EXPECT_EQ(a.Color0.Stride, 14u);
    EXPECT_EQ(a.Position.Type, u32(SArrays::ECT_SHORT));
    EXPECT_EQ(a.TexCoord[0].Type, u32(SArrays::ECT_BYTE));
    // No group stream feeds the second colour, and its stride is 4 instead of the 14 shared by the
    // interleaved streams.
    EXPECT_EQ(a.Color1.Stride, 4u);

    // The tables are copied whole, including the third coordinate entry 9, although coordinates
    // have just two components. Scale and offset are handed on with the arrays and are not applied
    // to the stored values.
    const f32 positionScale[] = {0.5f, 0.5f, 0.5f}, positionOffset[] = {1, 2, 3};
    const f32 texScale[] = {0.25f, 0.25f, 9}, texOffset[] = {0, 1, 9};
    for (u32 k = 0; k < 3; ++k) {
        EXPECT_EQ(a.PositionScale[k], positionScale[k]);
        EXPECT_EQ(a.PositionOffset[k], positionOffset[k]);
        EXPECT_EQ(a.TexCoord[0].Scale[k], texScale[k]);
        EXPECT_EQ(a.TexCoord[0].Offset[k], texOffset[k]);
    }
    // Quantised positions are not floats: the const accessor answers zero.
    EXPECT_EQ(static_cast<const IMeshBuffer*>(b)->getPosition(1), core::vector3df(0, 0, 0));
    // The four colour bytes are read as one little-endian word, so bytes 1 2 3 4 give 0x04030201.
    // The colour stream's own table of sevens has no effect on the result.
    EXPECT_EQ(b->getColor(0).color, 0x04030201u);
    EXPECT_EQ(b->getColor(1).color, 0x08070605u);
    mesh->drop();
}

// A stride of 0 in the file is replaced by the element size, here 3 floats * 4 bytes = 12. Used
// literally, it would make every vertex read the first element; with 12, vertex 1 starts halfway
// through the 24-byte block.
TEST_F(ColladaMesh, InterleavedStrideZeroMeansPackedElements)
{
    // As the driver hands it to GL: one element after the other.
    collada::CColladaDatabase db = open(R"({ version "0,0,0,257" geometries [ { id "tight" mesh {
        layout 1 vertexCount 2
        buffers [ { positionStream 0 indexCount 2 indices [0 1] lastVertex 1 } ]
        interleaved { stride 0 offsets [0] types [6]
                      vertices [0 0 128 63  0 0 0 64  0 0 64 64  0 0 128 64  0 0 160 64  0 0 192 64] } } } ] })");
    CColladaMesh* mesh = new (EMH_DEFAULT) CColladaMesh(db, db.getGeometry("tight"));
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    const CColladaMeshBuffer* b = static_cast<const CColladaMeshBuffer*>(mesh->getMeshBuffer(0));
    ASSERT_EQ(b->getError(), nullptr);
    EXPECT_EQ(arraysOf(b).Position.Stride, 12u);
    EXPECT_EQ(static_cast<const IMeshBuffer*>(b)->getPosition(1), core::vector3df(4, 5, 6));
    mesh->drop();
}

TEST_F(ColladaMesh, BufferHintsAndChangeCounters)
{
    collada::CColladaDatabase db = open(FiveKinds);
    CColladaMesh* mesh = new (EMH_DEFAULT) CColladaMesh(db, db.getGeometry("five"));
    IMeshBuffer* b = mesh->getMeshBuffer(0);
    // Counters start at 1, so a first value differs from a zero that stands for nothing uploaded
    // yet.
    EXPECT_EQ(b->getChangedID_Vertex(), 1u);
    b->setDirty(EBT_VERTEX_AND_INDEX);
    // The first call raised both counters and this one raises the index counter alone, which
    // leaves vertex at 2 and index at 3.
    b->setDirty(EBT_INDEX);
    EXPECT_EQ(b->getChangedID_Vertex(), 2u);
    EXPECT_EQ(b->getChangedID_Index(), 3u);
    b->setHardwareMappingHint(EHM_STATIC, EBT_VERTEX_AND_INDEX);
    // The vertex and index hints are stored separately, so this later call must leave the vertex
    // hint at EHM_STATIC.
    b->setHardwareMappingHint(EHM_DYNAMIC, EBT_INDEX);
    EXPECT_EQ(b->getHardwareMappingHint_Vertex(), EHM_STATIC);
    EXPECT_EQ(b->getHardwareMappingHint_Index(), EHM_DYNAMIC);

    // The file's data are never changed through the buffer.
    const u32 before = b->getIndexCount();
    // Appending the buffer to itself would double the index count from 3 to 6 if it did anything.
    b->append(b);
    b->append(nullptr, 0, nullptr, 0);
    b->setBoundingBox(core::aabbox3df(5, 5, 5, 6, 6, 6));
    b->recalculateBoundingBox();
    EXPECT_EQ(b->getIndexCount(), before);
    // Neither the box that was set nor a recalculated one replaces the box of the record.
    EXPECT_EQ(b->getBoundingBox(), core::aabbox3df(0, 0, 0, 1, 1, 0));
    mesh->drop();
}

TEST_F(ColladaMesh, GroupsOutsideTheirFileAreRefused)
{
    // The mesh member is the text placed between the braces of the mesh record, so a case can
    // choose its own layout, groups and streams.
    struct Case
    {
        const char* what;
        std::string mesh;
    };
    // Twelve floats make four vertices, 0 to 3, so a lastVertex of 4 already lies outside this
    // stream.
    const std::string square = R"(streams [ { type 6 count 12 values [0 0 0 1 0 0 1 1 0 0 1 0] } ])";
    // Each case must be refused for the reason it names. In the first, index 3 exists in the
    // stream but exceeds lastVertex 2, so indices are held to the group's range and not just to
    // the stream. In the packed case, 3 vertices * 12 bytes need 36 bytes and the block has 12.
    const Case cases[] = {
        {"index past the range",
         "buffers [ { positionStream 0 indexCount 3 indices [0 1 3] lastVertex 2 } ] " + square},
        {"index before the range",
         "buffers [ { positionStream 0 indexCount 3 indices [0 1 2] firstVertex 1 lastVertex 2 } ] " + square},
        {"range past the vertices",
         "buffers [ { positionStream 0 indexCount 3 indices [0 1 4] lastVertex 4 } ] " + square},
        {"negative first vertex",
         "buffers [ { positionStream 0 indexCount 3 indices [0 1 2] firstVertex -1 lastVertex 2 } ] " + square},
        {"unknown primitive kind",
         "buffers [ { primitive 5 positionStream 0 indexCount 3 indices [0 1 2] lastVertex 2 } ] " + square},
        {"index list past the file",
         "buffers [ { positionStream 0 indexCount 100000 indices [0 1 2] lastVertex 2 } ] " + square},
        {"stream past the file", "buffers [ { positionStream 0 indexCount 3 indices [0 1 2] lastVertex 2 } ] "
                                 "streams [ { type 6 count 300000 values [0 0 0 1 0 0 1 1 0] } ]"},
        {"normals shorter than the positions",
         "buffers [ { positionStream 0 normalStream 1 indexCount 3 indices [0 1 2] lastVertex 2 } ] "
         "streams [ { type 6 count 30000 values [0 0 0] } { type 6 count 9 values [0 0 1 0 0 1 0 0 1] } ]"},
        {"unknown component type", "buffers [ { positionStream 0 indexCount 3 indices [0 1 2] lastVertex 2 } ] "
                                   "streams [ { type 9 count 12 values [0 0 0 1 0 0 1 1 0 0 1 0] } ]"},
        {"interleaved block shorter than its vertices",
         "layout 1 vertexCount 100000 buffers [ { positionStream 0 indexCount 3 indices [0 1 2] lastVertex 2 } ] "
         "interleaved { stride 12 offsets [0] types [6] vertices [0 0 0 0 0 0 0 0 0 0 0 0] }"},
        {"packed (stride 0) block shorter than its vertices",
         "layout 1 vertexCount 3 buffers [ { positionStream 0 indexCount 3 indices [0 1 2] lastVertex 2 } ] "
         "interleaved { stride 0 offsets [0] types [6] vertices [0 0 0 0 0 0 0 0 0 0 0 0] }"},
        // A count with no data behind it, which would size the skin buffer.
        {"stream count without values", "buffers [ { positionStream 0 indexCount 3 indices [0 1 2] lastVertex 2 } ] "
                                        "streams [ { type 6 count 1119092736 } ]"},
        {"interleaved count without a vertex block",
         "layout 1 vertexCount 186515456 buffers [ { positionStream 0 indexCount 3 indices [0 1 2] lastVertex 2 } ] "
         "interleaved { stride 12 offsets [0] types [6] }"},
        {"interleaved offset past the file",
         "layout 1 vertexCount 1 buffers [ { positionStream 0 indexCount 1 indices [0] lastVertex 0 } ] "
         "interleaved { stride 12 offsets [1000000] types [6] vertices [0 0 0 0 0 0 0 0 0 0 0 0] }"},
    };
    for (const Case& c : cases) {
        // The log belongs to the whole test, so it is emptied here to let the count below apply to
        // a single case.
        Log.Texts.clear();
        collada::CColladaDatabase db =
            open(std::string(R"({ version "0,0,0,257" geometries [ { id "bad" mesh { )") + c.mesh + " } } ] }");
        CColladaMesh* mesh = new (EMH_DEFAULT) CColladaMesh(db, db.getGeometry("bad"));
        // A refused group still has its buffer, so buffer numbers keep matching the groups of the
        // record.
        ASSERT_EQ(mesh->getMeshBufferCount(), 1u) << c.what;
        const CColladaMeshBuffer* b = static_cast<const CColladaMeshBuffer*>(mesh->getMeshBuffer(0));
        // Refusal shows as an error text plus an entirely empty buffer. Counts, range end and
        // pointers are all cleared together, so code that trusts the counts has nothing to read.
        EXPECT_NE(b->getError(), nullptr) << c.what;
        EXPECT_EQ(b->getVertexCount(), 0u) << c.what;
        EXPECT_EQ(b->getIndexCount(), 0u) << c.what;
        EXPECT_EQ(b->getIndices(), nullptr) << c.what;
        EXPECT_EQ(b->getVertexIndexEnd(), 0u) << c.what;
        EXPECT_EQ(arraysOf(b).Position.Data, nullptr) << c.what;
        // The message names the geometry id and appears once per mesh, at error level, however
        // many values of the group are wrong.
        EXPECT_EQ(Log.count("bad"), 1) << c.what << "\n" << Log.all();
        EXPECT_EQ(Log.levelOf("bad"), ELL_ERROR) << c.what;
        mesh->drop();
    }
}

TEST_F(ColladaMesh, GeometryWithoutMeshRecordHasNoBuffers)
{
    // Unlike "empty" above, this geometry has no mesh record at all. The mesh must still be
    // usable, with a zero box and no buffers, and the log must mention the id.
    collada::CColladaDatabase db = open(R"({ version "0,0,0,257" geometries [ { id "hollow" } ] })");
    CColladaMesh* mesh = new (EMH_DEFAULT) CColladaMesh(db, db.getGeometry("hollow"));
    EXPECT_EQ(mesh->getMeshBufferCount(), 0u);
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(Log.contains("hollow")) << Log.all();
    mesh->drop();
}
