// The engine XML mesh writer: the document byte for byte, the index and
// vertex line forms, what it refuses, and the engine's XML mesh loader
// reading back what it wrote for every record layout.

#include <cstdlib>

#include "IMaterialRenderer.h"
#include "IWriteFile.h"
#include "VectorMeshBuffer.h"
#include "WriterTestSupport.h"
#include "writers/CVdrMeshWriter.h"

using namespace writer_test;

namespace
{

//! A renderer that only gives the driver a material type to name.
class NamedRenderer : public video::IMaterialRenderer
{
public:
    u32 getVertexAttributeMask() const override { return 0; }
};

//! A driver that turns no material into attributes.
class NoAttributesDriver : public drvtest::RecordingDriver
{
public:
    using RecordingDriver::RecordingDriver;
    // The null takes the material out of the document: in the expected text a buffer goes from its
    // bounding box straight to its vertices.
    io::IAttributes* createAttributesFromMaterial(const video::SMaterial&) override { return nullptr; }
};

// Holds two writers. The inherited one has the full driver and serves the round trip with
// materials; bareWriter sits on the driver above, so that exact text comparisons don't depend on
// material attributes.
class VdrWriter : public WriterTest<EMWT_VDR_MESH>
{
protected:
    void SetUp() override
    {
        // Has to run first, because the bare driver and writer are built on the file system that
        // the base sets up.
        WriterTest::SetUp();
        bare = new (EMH_DEFAULT) NoAttributesDriver(fs);
        bareWriter = new (EMH_DEFAULT) CVdrMeshWriter(bare, fs);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the writer, then its driver, then the base with
        // the file system both were given.
        bareWriter->drop();
        bare->drop();
        WriterTest::TearDown();
    }

    //! The document of the mesh without materials; the mesh is dropped.
    std::wstring bareDocument(IMesh* mesh)
    {
        // The mesh is dropped once written, so callers can pass a new one inline and must not use
        // it afterwards. The check is an EXPECT because an ASSERT can't be used in a function that
        // returns a value.
        const Written w = writeToMemory(bareWriter, mesh);
        mesh->drop();
        EXPECT_TRUE(w.Ok);
        return w.text();
    }

    NoAttributesDriver* bare = nullptr;
    IMeshWriter* bareWriter = nullptr;
};

//! The text between the start tag beginning with head and the end tag.
std::wstring innerOf(const std::wstring& doc, const std::wstring& head, const std::wstring& name)
{
    // The head may be just the beginning of a tag, as the text starts after the next '>'. For an
    // indices element of three it returns "\r0 1 2 \r", line breaks included. A head that isn't
    // found gives "(missing)", which then shows in the failure message.
    const size_t start = doc.find(head);
    if (start == std::wstring::npos)
        return L"(missing)";
    const size_t open = doc.find(L'>', start) + 1;
    return doc.substr(open, doc.find(L"</" + name + L">", open) - open);
}

} // namespace

TEST_F(VdrWriter, WritesTheDocumentByteForByte)
{
    // The coordinates are exact in binary, so six decimals print them without rounding. The half
    // transparent green, 0x8000FF00, shows that alpha comes first and that the hex digits are
    // lower case.
    CMeshBuffer<video::S3DVertex>* mb =
        makeBuffer<video::S3DVertex>({video::S3DVertex(0, 0, 0, 0, 1, 0, video::SColor(0xFFFFFFFF), 0.5f, 1),
                                      video::S3DVertex(1, 0, 0, 0, 1, 0, video::SColor(0xFFFF0000), 0, 0),
                                      video::S3DVertex(0, 0, -0.25f, 0, 1, 0, video::SColor(0x8000FF00), 1, 0.25f)},
                                     {0, 1, 2});
    // The null buffer still counts in the document's comment, which says 2 materials, but it gets
    // no buffer element.
    BufferListMesh* mesh = new BufferListMesh({mb, nullptr});
    // Deliberately unlike the extent of the vertices: the mesh's element must carry this stored
    // box, while the buffer's element has the buffer's own, from -0.25 to 0 in Z.
    mesh->Box = core::aabbox3df(-1, -2, -3, 4, 5, 6);
    // The index line ends in a blank after the 2, and that blank is part of the expected text. An
    // editor that strips trailing blanks would make this test fail.
    EXPECT_EQ(bareDocument(mesh), golden(LR"(<?xml version="1.0"?>
<mesh xmlns="http://vdr.qbx/VDRMESH_09_2007" version="1.0">
<!-- This file contains a static mesh in the Vuvudodo Vavava format with 2 materials.-->
  <boundingBox minEdge="-1.000000 -2.000000 -3.000000" maxEdge="4.000000 5.000000 6.000000" />
  <buffer>
    <boundingBox minEdge="0.000000 0.000000 -0.250000" maxEdge="1.000000 0.000000 0.000000" />
    <vertices type="standard" vertexCount="3">
0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 ffffffff 0.500000 1.000000
1.000000 0.000000 0.000000 0.000000 1.000000 0.000000 ffff0000 0.000000 0.000000
0.000000 0.000000 -0.250000 0.000000 1.000000 0.000000 8000ff00 1.000000 0.250000
</vertices>
    <indices indexCount="3">
0 1 2 
</indices>
  </buffer>
</mesh>)"));

    // With no buffers the document still has its comment and a bounding box, here with both edges
    // at zero.
    EXPECT_EQ(bareDocument(new BufferListMesh({})), golden(LR"(<?xml version="1.0"?>
<mesh xmlns="http://vdr.qbx/VDRMESH_09_2007" version="1.0">
<!-- This file contains a static mesh in the Vuvudodo Vavava format with 0 materials.-->
  <boundingBox minEdge="0.000000 0.000000 0.000000" maxEdge="0.000000 0.000000 0.000000" />
</mesh>)"));
}

TEST_F(VdrWriter, IndicesRunTwentyFiveToALine)
{
    struct Case
    {
        u16 count;
        std::wstring text;
    };
    // A full line: 0 to 24 with blanks between them, and a line break in place of the blank after
    // the last.
    std::wstring full;
    for (int i = 0; i < 25; ++i)
        full += std::to_wstring(i) + (i < 24 ? L" " : L"\r");
    // A full line brings its own break, so 25 indices end right after it. With 26 the last index
    // starts a second line, and that short line keeps its blank before the break.
    const Case cases[] = {
        {0, L"\r\t\t"}, // one line break, the closing tag indented
        {3, L"0 1 2 \r"},
        {25, full},
        {26, full + L"25 \r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<u16> indices;
        for (u16 i = 0; i < c.count; ++i)
            indices.push_back(i);
        // The buffer has no vertices, so these indices name none that exist; they are expected as
        // they stand, without a range check.
        const std::wstring doc = bareDocument(new BufferListMesh({makeBuffer<video::S3DVertex>({}, indices)}));
        // The added "\r" is the break after the start tag. For a count of 0 the element therefore
        // holds two breaks and two tabs.
        EXPECT_EQ(innerOf(doc, L"<indices indexCount=\"" + std::to_wstring(c.count) + L"\">", L"indices"),
                  L"\r" + c.text);
        // Empty vertices have one break before the indented end tag, one fewer than empty indices.
        EXPECT_NE(doc.find(L"<vertices type=\"standard\" vertexCount=\"0\">\r\t\t</vertices>"), std::wstring::npos);
    }
}

TEST_F(VdrWriter, EachLayoutHasItsNameAndLine)
{
    const video::SColor red(0xFFFF0000);
    const core::vector3df p(1, 2, 3), n(0, 0, 1);
    IMeshBuffer* two = makeBuffer<video::S3DVertex2TCoords>(
        {video::S3DVertex2TCoords(p, n, red, core::vector2df(0.5f, 0.25f), core::vector2df(-1, 2))}, {});
    IMeshBuffer* tangents = makeBuffer<video::S3DVertexTangents>(
        {video::S3DVertexTangents(p, n, red, core::vector2df(0.5f, 0.25f), core::vector3df(1, 0, 0),
                                  core::vector3df(0, 1, 0))},
        {});
    // These two buffers claim vertices without having records to write, and differ in what is
    // expected: the component arrays keep their count of 4 under an empty type name, the standard
    // buffer is written with a count of 0.
    vdrtest::VectorMeshBuffer* arrays = new (EMH_DEFAULT) vdrtest::VectorMeshBuffer();
    arrays->VertexType = video::EVT_COMPONENT_ARRAYS;
    arrays->VertexCount = 4;
    vdrtest::VectorMeshBuffer* noData = new (EMH_DEFAULT) vdrtest::VectorMeshBuffer();
    noData->VertexCount = 3; // claimed, with no vertex data behind it
    // All four buffers share one document. Since innerOf takes the first match, each start tag
    // looked for below must be unique, which the differing type names ensure.
    const std::wstring doc = bareDocument(new BufferListMesh({two, tangents, arrays, noData}));

    // The order is position, normal, colour and first texture coordinates, as in a standard
    // vertex, and then what the layout adds: here the second pair, -1 and 2.
    EXPECT_EQ(innerOf(doc, L"<vertices type=\"2tcoords\" vertexCount=\"1\">", L"vertices"),
              L"\r1.000000 2.000000 3.000000 0.000000 0.000000 1.000000 ffff0000 0.500000 0.250000 -1.000000 "
              L"2.000000\r");
    // The tangent and then the binormal follow the shared fields. The last number has no blank
    // before the line break.
    EXPECT_EQ(innerOf(doc, L"<vertices type=\"tangents\" vertexCount=\"1\">", L"vertices"),
              L"\r1.000000 2.000000 3.000000 0.000000 0.000000 1.000000 ffff0000 0.500000 0.250000 1.000000 "
              L"0.000000 0.000000 0.000000 1.000000 0.000000\r");
    // Component arrays have no records to write: no name, no lines.
    EXPECT_EQ(innerOf(doc, L"<vertices type=\"\" vertexCount=\"4\">", L"vertices"), L"\r\t\t");
    EXPECT_EQ(innerOf(doc, L"<vertices type=\"standard\" vertexCount=\"0\">", L"vertices"), L"\r\t\t");
}

TEST_F(VdrWriter, TheXmlMeshLoaderReadsBackEveryLayout)
{
    // A fixed seed, so that a failure comes back with the same values on the next run.
    std::srand(112);
    // The loader finds a material type by its renderer's name.
    NamedRenderer* renderer = new (EMH_DEFAULT) NamedRenderer();
    // Material types index the renderer list, so it is filled until the highest type used below
    // has an entry. One renderer serves for all the added places.
    while (driver->getMaterialRendererCount() <= video::EMT_TRANSPARENT_ADD_COLOR)
        driver->addMaterialRenderer(renderer);
    // The driver keeps its own hold on the renderer, so the reference from new can go.
    renderer->drop();
    auto randomVector = [] { return core::vector3df(unitRandom(), unitRandom(), unitRandom()); };
    auto randomUV = [] { return core::vector2df(unitRandom(), unitRandom()); };
    auto randomColor = [] {
        // rand() promises no more than 15 bits, so a second draw shifted up by 16 is needed to
        // vary red and alpha too.
        return video::SColor(static_cast<u32>(std::rand()) ^ (static_cast<u32>(std::rand()) << 16));
    };

    std::vector<video::S3DVertex> standard;
    std::vector<video::S3DVertex2TCoords> twoCoords;
    std::vector<video::S3DVertexTangents> tangents;
    std::vector<u16> indices;
    for (int i = 0; i < 60; ++i) {
        // The normals and tangents are not made unit length, so a writer or loader that normalised
        // them would fail the comparison.
        standard.emplace_back(randomVector(), randomVector(), randomColor(), randomUV());
        twoCoords.emplace_back(randomVector(), randomVector(), randomColor(), randomUV(), randomUV());
        tangents.emplace_back(randomVector(), randomVector(), randomColor(), randomUV(), randomVector(),
                              randomVector());
        // The remainder keeps each index within the 60 vertices; all three buffers share the list.
        indices.push_back(static_cast<u16>(std::rand() % 60));
    }
    std::vector<IMeshBuffer*> buffers = {makeBuffer(standard, indices), makeBuffer(twoCoords, indices),
                                         makeBuffer(tangents, indices)};
    // This buffer moves many settings off their defaults, with different bytes in each colour so
    // that swapped channels or colours would show. Buffer 0 keeps its default material and buffer
    // 2 changes one flag.
    video::SMaterial& m = buffers[1]->getMaterial();
    m.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
    m.setAmbientColor(video::SColor(0x10203040));
    m.setDiffuseColor(video::SColor(0x50607080));
    m.setEmissiveColor(video::SColor(0x90A0B0C0));
    m.setSpecularColor(video::SColor(0xD0E0F000));
    m.setShininess(12.5f);
    m.setParam1(0.25f);
    m.setParam2(3.f);
    m.setFlag(video::EMF_LIGHTING, false);
    m.setFlag(video::EMF_WIREFRAME, true);
    m.setFlag(video::EMF_NORMALIZE_NORMALS, true);
    m.setZBufferFunc(6);
    buffers[2]->getMaterial().setFlag(video::EMF_BACK_FACE_CULLING, false);
    BufferListMesh* mesh = new BufferListMesh(buffers);

    // Uses the writer with the full driver, as the materials have to be in the file.
    io::IWriteFile* file = fs->createAndWriteFile(path("round.vdrmesh").c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(writer->writeMesh(file, mesh));
    // Closes the file before it is loaded again by name.
    file->drop();

    IAnimatedMesh* loaded = load("round.vdrmesh");
    ASSERT_NE(loaded, nullptr);
    IMesh* back = loaded->getMesh(0);
    ASSERT_EQ(back->getMeshBufferCount(), 3u);
    // Half a unit of the sixth decimal, the most that rounding to six decimals can move a value.
    auto near = [](const auto& a, const auto& b) { return a.equals(b, 5e-7f); };
    for (u32 b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        const IMeshBuffer* in = buffers[b];
        const IMeshBuffer* out = back->getMeshBuffer(b);
        // Type and count must agree before the loop below, which casts both sides to the type of
        // the input and walks both by its count.
        ASSERT_EQ(out->getVertexType(), in->getVertexType());
        ASSERT_EQ(out->getVertexCount(), in->getVertexCount());
        EXPECT_TRUE(out->getMaterial() == in->getMaterial());
        ASSERT_EQ(out->getIndexCount(), in->getIndexCount());
        EXPECT_EQ(std::vector<u16>(out->getIndices(), out->getIndices() + out->getIndexCount()), indices);
        for (u32 i = 0; i < in->getVertexCount(); ++i) {
            SCOPED_TRACE(i);
            const video::S3DVertex* va;
            const video::S3DVertex* vb;
            // The vertices come untyped, and the layouts differ in size, so each pointer is cast
            // to its real record before i is added. The base pointers then let the shared fields
            // be checked once, after the switch.
            switch (in->getVertexType()) {
            case video::EVT_2TCOORDS: {
                const auto* x = static_cast<const video::S3DVertex2TCoords*>(in->getVertices()) + i;
                const auto* y = static_cast<const video::S3DVertex2TCoords*>(out->getVertices()) + i;
                EXPECT_TRUE(near(x->TCoords2, y->TCoords2));
                va = x;
                vb = y;
                break;
            }
            case video::EVT_TANGENTS: {
                const auto* x = static_cast<const video::S3DVertexTangents*>(in->getVertices()) + i;
                const auto* y = static_cast<const video::S3DVertexTangents*>(out->getVertices()) + i;
                EXPECT_TRUE(near(x->Tangent, y->Tangent));
                EXPECT_TRUE(near(x->Binormal, y->Binormal));
                va = x;
                vb = y;
                break;
            }
            default:
                va = static_cast<const video::S3DVertex*>(in->getVertices()) + i;
                vb = static_cast<const video::S3DVertex*>(out->getVertices()) + i;
            }
            EXPECT_TRUE(near(va->Position, vb->Position));
            EXPECT_TRUE(near(va->Normal, vb->Normal));
            EXPECT_TRUE(near(va->TCoords, vb->TCoords));
            // Compared exactly, since eight hex digits hold all 32 bits.
            EXPECT_EQ(va->Color.color, vb->Color.color);
        }
    }
    // Not earlier, because the comparison reads the original buffers, which belong to this mesh.
    mesh->drop();
}

TEST_F(VdrWriter, RefusesMissingInputAndReportsShortWrites)
{
    BufferListMesh* mesh = new BufferListMesh({unitTriangle()});
    expectRefusals(writer, mesh, 0, log);

    CVdrMeshWriter withoutFiles(driver, nullptr);
    // The refusals above may have logged the same message, and with it still there the check below
    // would prove nothing about this writer.
    log.Texts.clear();
    EXPECT_FALSE(writeToMemory(&withoutFiles, mesh).Ok);
    EXPECT_TRUE(log.contains("Could not write file"));
    mesh->drop();
}
