// The MD2 and MD3 files of the mesh corpus against the reference reader's
// summary ("assimp info FILE -r"): every file loads, with the reader's
// triangle count per surface.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "IReadFile.h"
#include "LogRecorder.h"
#include "ToolRun.h"
#include "animated/CAnimatedMeshMD2.h"
#include "animated/CAnimatedMeshMD3.h"
#include "animated/CAnimatedMeshSceneNode.h"
#include "animated/CMD2MeshFileLoader.h"
#include "animated/CMD3MeshFileLoader.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

const std::string Corpus = std::string(QBX_TESTDATA) + "/meshes";
const char* const Assimp = "/usr/bin/assimp";

// True for directories as well as files, since it serves for both the corpus folder and the reader
// program. A path that cannot be examined counts as absent.
bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

//! Faces of each mesh the reference reader lists, in its order.
std::vector<u32> referenceFaces(const std::string& path)
{
    // Output files of this process alone: the suite's tests run in parallel.
    const std::string tmp = ::testing::TempDir() + "assimp_info_" + std::to_string(getpid());
    // The output is already in the result when run returns, so the files can be removed before
    // parsing.
    const toolrun::result r = toolrun::run(Assimp, {"info", path, "-r"}, tmp, 60);
    std::remove((tmp + ".out").c_str());
    std::remove((tmp + ".err").c_str());
    std::vector<u32> faces;
    // Matches lines such as "    0 (body): [2070 / 0 / 690 |" and takes the third number, here 690
    // faces. If no line fits, the list stays empty and the comparison with a mesh that has buffers
    // fails.
    const std::regex line(R"(^\s+\d+ \(.*\): \[(\d+) / (\d+) / (\d+) \|)");
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_search(l, m, line))
            faces.push_back(static_cast<u32>(std::stoul(m[3])));
    }
    return faces;
}

// Returns null if the loader refuses the file; otherwise the caller owns the mesh and must drop
// it. The bytes are local, so they last only until the load is over. A file that cannot be opened
// reaches the loader as empty data.
IAnimatedMesh* loadWith(IMeshLoader& loader, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), path.c_str(), false);
    IAnimatedMesh* mesh = loader.createMesh(file);
    file->drop();
    return mesh;
}

// Counts three indices per face, so it holds for plain triangle lists only.
std::vector<u32> ourFaces(IMesh* frame)
{
    std::vector<u32> faces;
    for (u32 i = 0; i < frame->getMeshBufferCount(); ++i)
        faces.push_back(frame->getMeshBuffer(i)->getIndexCount() / 3);
    return faces;
}

class KeyframeCorpus : public ::testing::Test
{
protected:
    // A skip here keeps the test body from running, so the bodies need no checks of their own. It
    // applies to every test of this fixture, including the one that never calls the reference
    // reader.
    void SetUp() override
    {
        if (!exists(Corpus))
            GTEST_SKIP() << "the mesh corpus is absent: " << Corpus;
        if (!exists(Assimp))
            GTEST_SKIP() << "the reference reader is absent: " << Assimp;
    }
};

} // namespace

TEST_F(KeyframeCorpus, MD2FilesMatchTheReferenceReader)
{
    struct
    {
        const char* file;
        // 0 means that the count is not checked for this file.
        u32 frames; // sub-frames
    } files[] = {
        {"models-nonbsd/MD2/horse.md2", 48}, {"models-nonbsd/MD2/dolphin.md2", 0}, {"models-nonbsd/MD2/flag.md2", 0}};
    CMD2MeshFileLoader loader;
    for (const auto& f : files) {
        const std::string path = Corpus + "/" + f.file;
        vdrtest::LogRecorder log;
        IAnimatedMesh* mesh = loadWith(loader, path);
        ASSERT_NE(mesh, nullptr) << f.file << ": " << log.all();
        // Any message at all fails the file, even if the mesh was loaded.
        EXPECT_EQ(log.Texts.size(), 0u) << f.file << " loads cleanly: " << log.all();
        if (f.frames) {
            EXPECT_EQ(mesh->getFrameCount(), f.frames) << f.file;
        }
        EXPECT_EQ(ourFaces(mesh->getMesh(0)), referenceFaces(path)) << f.file;
        mesh->drop();
    }
    // horse.md2: 690 triangles as 2,070 corners.
    IAnimatedMesh* horse = loadWith(loader, Corpus + "/models-nonbsd/MD2/horse.md2");
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(horse->getMesh(0)->getMeshBuffer(0)->getVertexCount(), 2070u);
    horse->drop();

    // The cast is unchecked and relies on the MD2 loader making MD2 meshes; a null result stays
    // null and is caught by the next line.
    IAnimatedMeshMD2* dolphin =
        static_cast<IAnimatedMeshMD2*>(loadWith(loader, Corpus + "/models-nonbsd/MD2/dolphin.md2"));
    ASSERT_NE(dolphin, nullptr);
    s32 b, e, fps;
    ASSERT_TRUE(dolphin->getFrameLoop("glide", b, e, fps));
    EXPECT_EQ(b, 0);
    // Loops are given in sub-frames, four to a key frame, and the end includes the last key
    // frame's own four. Key frames 0 to 13 give 0 to 55, and 14 to 58 give 56 to 235.
    EXPECT_EQ(e, 13 * 4 + 3);
    ASSERT_TRUE(dolphin->getFrameLoop("jump", b, e, fps));
    EXPECT_EQ(b, 14 * 4);
    EXPECT_EQ(e, 58 * 4 + 3);
    CAnimatedMeshSceneNode* node = new (EMH_DEFAULT) CAnimatedMeshSceneNode(dolphin, -1);
    // Choosing the animation by name must set the node to the same bounds as getFrameLoop returned
    // for "jump".
    EXPECT_TRUE(node->setMD2Animation("jump"));
    EXPECT_EQ(node->getStartFrame(), 56);
    EXPECT_EQ(node->getEndFrame(), 235);
    node->drop();
    dolphin->drop();
}

TEST_F(KeyframeCorpus, MalformedMD2IsRefusedWithItsMessage)
{
    CMD2MeshFileLoader loader;
    vdrtest::LogRecorder log;
    // There is no mesh to drop after a refusal.
    EXPECT_EQ(loadWith(loader, Corpus + "/models/MD2/malformed_zero_numvertices.md2"), nullptr);
    EXPECT_TRUE(log.contains("MD2 Loader: Error reading TextureCoords.")) << log.all();
}

TEST_F(KeyframeCorpus, MD3FilesMatchTheReferenceReader)
{
    CMD3MeshFileLoader loader;
    for (const char* f : {"models-nonbsd/MD3/watercan.md3", "models-nonbsd/MD3/watercan_dmg.md3",
                          "models-nonbsd/MD3/q3root/models/mapobjects/kt_kubalwagon/european_fnt_v2.md3"}) {
        const std::string path = Corpus + "/" + f;
        vdrtest::LogRecorder log;
        IAnimatedMesh* mesh = loadWith(loader, path);
        ASSERT_NE(mesh, nullptr) << f << ": " << log.all();
        EXPECT_EQ(log.Texts.size(), 0u) << f << " loads cleanly: " << log.all();
        std::vector<u32> ours = ourFaces(mesh->getMesh(0, 255, 0, -1));
        std::vector<u32> reference = referenceFaces(path);
        // The reference reader lists the surfaces in reverse.
        std::reverse(reference.begin(), reference.end());
        // Comparing whole lists checks the number and order of the surfaces too, not just their
        // sizes.
        EXPECT_EQ(ours, reference) << f;
        mesh->drop();
    }
    IAnimatedMesh* fnt =
        loadWith(loader, Corpus + "/models-nonbsd/MD3/q3root/models/mapobjects/kt_kubalwagon/european_fnt_v2.md3");
    ASSERT_NE(fnt, nullptr);
    // Fixed numbers pin the surface order without the reference reader, so a mistake in the
    // reversal above could not hide a wrong order here.
    EXPECT_EQ(ourFaces(fnt->getMesh(0, 255, 0, -1)), (std::vector<u32>{2, 38, 350, 176, 112}));
    fnt->drop();
}
