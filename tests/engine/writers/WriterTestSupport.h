#ifndef QBX_TESTS_WRITER_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_WRITER_TEST_SUPPORT_H_INCLUDED

// The mesh writer suites: meshes built in code, writing into memory, and
// the golden-text notation of the XML documents.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "../loaders/LoaderTestSupport.h"
#include "../xml/XmlTestSupport.h"
#include "CMeshBuffer.h"
#include "IMeshWriter.h"
#include "SMesh.h"
#include "ToolRun.h"

namespace writer_test
{

using namespace vdr;
using namespace vdr::scene;
using xmltest::MemoryWriteFile;

//! The bytes a writer put into a memory file and what it answered.
struct Written
{
    bool Ok = false;
    std::vector<u8> Bytes;

    //! The document after its byte-order mark, as characters.
    std::wstring text() const
    {
        std::wstring out;
        for (size_t i = 4; i + 4 <= Bytes.size(); i += 4)
            out += static_cast<wchar_t>(Bytes[i] | (Bytes[i + 1] << 8) | (Bytes[i + 2] << 16) |
                                        (static_cast<u32>(Bytes[i + 3]) << 24));
        return out;
    }
    std::string bytes() const { return std::string(Bytes.begin(), Bytes.end()); }
};

inline Written writeToMemory(IMeshWriter* writer, IMesh* mesh, s32 flags = 0, size_t limit = SIZE_MAX)
{
    MemoryWriteFile* file = new (EMH_DEFAULT) MemoryWriteFile(limit);
    Written w;
    w.Ok = writer->writeMesh(file, mesh, flags);
    w.Bytes = file->Bytes;
    file->drop();
    return w;
}

//! A golden document in a readable notation: each pair of leading blanks
//! is a tab and each line feed a carriage return.
inline std::wstring golden(const std::wstring& readable)
{
    std::wstring out;
    bool lineStart = true;
    for (size_t i = 0; i < readable.size(); ++i) {
        if (lineStart && readable.compare(i, 2, L"  ") == 0) {
            out += L'\t';
            ++i;
            continue;
        }
        lineStart = readable[i] == L'\n';
        out += lineStart ? L'\r' : readable[i];
    }
    return out;
}

//! A buffer of one vertex layout with the given vertices and indices.
template <class T>
CMeshBuffer<T>* makeBuffer(const std::vector<T>& vertices, const std::vector<u16>& indices)
{
    CMeshBuffer<T>* mb = new (EMH_DEFAULT) CMeshBuffer<T>();
    for (const T& v : vertices)
        mb->Vertices.push_back(v);
    for (u16 i : indices)
        mb->Indices.push_back(i);
    mb->recalculateBoundingBox();
    return mb;
}

//! A mesh holding the buffers (null entries stay null), with one reference
//! for the caller; the buffers' creation references are dropped.
class BufferListMesh : public IMesh
{
public:
    explicit BufferListMesh(std::vector<IMeshBuffer*> buffers) : Buffers(std::move(buffers)) {}
    ~BufferListMesh() override
    {
        for (IMeshBuffer* b : Buffers)
            if (b)
                b->drop();
    }
    u32 getMeshBufferCount() const override { return static_cast<u32>(Buffers.size()); }
    IMeshBuffer* getMeshBuffer(u32 nr) const override { return nr < Buffers.size() ? Buffers[nr] : nullptr; }
    IMeshBuffer* getMeshBuffer(const video::SMaterial&) const override { return nullptr; }
    const core::aabbox3df& getBoundingBox() const override { return Box; }
    void setBoundingBox(const core::aabbox3df& box) override { Box = box; }
    void setMaterialFlag(video::E_MATERIAL_FLAG, bool) override {}

    std::vector<IMeshBuffer*> Buffers;
    core::aabbox3df Box{0, 0, 0, 0, 0, 0};
};

inline video::S3DVertex vertex(f32 x, f32 y, f32 z, f32 u = 0, f32 v = 0, u32 color = 0xFFFFFFFF)
{
    return video::S3DVertex(x, y, z, 0, 0, 1, video::SColor(color), u, v);
}

//! The triangle (0, 0, 0), (1, 0, 0), (0, 1, 0) of standard vertices.
inline CMeshBuffer<video::S3DVertex>* unitTriangle()
{
    return makeBuffer<video::S3DVertex>({vertex(0, 0, 0, 0, 0), vertex(1, 0, 0, 1, 0), vertex(0, 1, 0, 0, 1)},
                                        {0, 1, 2});
}

//! A random float in [-1, 1]; the suites seed srand.
inline f32 unitRandom()
{
    return static_cast<f32>(std::rand()) / static_cast<f32>(RAND_MAX) * 2.f - 1.f;
}

//! A scene manager over a fresh folder (the loader suites' fixture) and the
//! writer it makes for the code.
template <EMESH_WRITER_TYPE Type>
class WriterTest : public loader_test::LoaderTest
{
protected:
    void SetUp() override
    {
        LoaderTest::SetUp();
        writer = smgr->createMeshWriter(Type);
        ASSERT_NE(writer, nullptr);
    }
    void TearDown() override
    {
        if (writer)
            writer->drop();
        LoaderTest::TearDown();
    }

    IMeshWriter* writer = nullptr;
};

//! What every writer refuses: no file (silently), no mesh, and a file that
//! takes fewer bytes than the document has, wherever it fills up.
inline void expectRefusals(IMeshWriter* writer, IMesh* mesh, s32 flags, const vdrtest::LogRecorder& log)
{
    const size_t logged = log.Texts.size();
    EXPECT_FALSE(writer->writeMesh(nullptr, mesh, flags));
    EXPECT_EQ(log.Texts.size(), logged) << "no file: nothing logged";

    const Written noMesh = writeToMemory(writer, nullptr, flags);
    EXPECT_FALSE(noMesh.Ok);
    EXPECT_TRUE(noMesh.Bytes.empty());

    const size_t full = writeToMemory(writer, mesh, flags).Bytes.size();
    for (size_t limit : {size_t(0), size_t(5), size_t(84), full / 2, full - 1}) {
        const Written w = writeToMemory(writer, mesh, flags, limit);
        EXPECT_FALSE(w.Ok) << "disk full after " << limit << " bytes";
        EXPECT_LE(w.Bytes.size(), limit);
    }
    EXPECT_TRUE(log.contains("Could not write file"));
    EXPECT_TRUE(writeToMemory(writer, mesh, flags, full).Ok) << "exactly enough room";
}

inline bool haveTool(const char* tool)
{
    return access(tool, X_OK) == 0;
}

//! A system tool's run, its output through files in the test folder.
inline toolrun::result runTool(const char* tool, const std::vector<std::string>& args)
{
    return toolrun::run(tool, args, ::testing::TempDir() + "qbx_writer_tool_" + std::to_string(getpid()), 120);
}

} // namespace writer_test

#endif
