// meshinfo FILE: loads FILE through the scene manager's getMesh (no window,
// no textures uploaded) and prints its buffers, vertex and triangle counts
// and bounding box. Exit status: 0 loaded, 1 not loaded, 2 wrong usage.

#include <cstdio>

#include "CFileSystem.h"
#include "CommandLine.h"
#include "CSceneManager.h"
#include "IAnimatedMesh.h"
#include "IMeshBuffer.h"
#include "SizeTextureDriver.h"

using namespace vdr;

namespace
{
const char* const REFERENCE = "Loads FILE through the scene manager's getMesh, by every built-in mesh\n"
                              "loader that takes its lower-cased name's extension (no window: textures\n"
                              "are only sized, nothing is drawn), and prints on standard output, after\n"
                              "the engine's log lines (\"try to open file ...\"), its first frame:\n"
                              "  buffer I: vertices V triangles T type M vertex type X   (each buffer)\n"
                              "  buffers N\n"
                              "  vertices V\n"
                              "  triangles T\n"
                              "  box MINX MINY MINZ MAXX MAXY MAXZ\n"
                              "\n"
                              "Exit status: 0 loaded, 1 not loaded, 2 a wrong command line.\n";

int run(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '-')
        return cli::usage();
    if (cli::isFolder(argv[1]))
        return cli::fail("%s is a folder, not a mesh", argv[1]);
    io::CFileSystem* fs = new (EMH_DEFAULT) io::CFileSystem();
    video::CNullDriver* driver = new (EMH_DEFAULT) meshinfo::SizeTextureDriver(fs);
    scene::CSceneManager* smgr = new (EMH_DEFAULT) scene::CSceneManager(driver, fs, nullptr, nullptr);

    int status = 1;
    scene::IAnimatedMesh* animated = smgr->getMesh(argv[1]);
    scene::IMesh* mesh = animated && animated->getFrameCount() > 0 ? animated->getMesh(0) : nullptr;
    if (mesh) {
        u64 vertices = 0;
        u64 triangles = 0;
        const u32 count = mesh->getMeshBufferCount();
        for (u32 i = 0; i < count; ++i) {
            const scene::IMeshBuffer* b = mesh->getMeshBuffer(i);
            vertices += b->getVertexCount();
            triangles += b->getIndexCount() / 3;
            std::printf("buffer %u: vertices %u triangles %u type %d vertex type %d\n", i, b->getVertexCount(),
                        b->getIndexCount() / 3, b->getMaterial().MaterialType, b->getVertexType());
        }
        const core::aabbox3df& box = mesh->getBoundingBox();
        std::printf("buffers %u\nvertices %llu\ntriangles %llu\nbox %g %g %g %g %g %g\n", count,
                    static_cast<unsigned long long>(vertices), static_cast<unsigned long long>(triangles),
                    box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z, box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z);
        status = 0;
    } else {
        cli::fail("%s: not loaded", argv[1]);
    }
    smgr->drop();
    driver->drop();
    fs->drop();
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "meshinfo", "usage: meshinfo FILE\n", REFERENCE, run);
}
