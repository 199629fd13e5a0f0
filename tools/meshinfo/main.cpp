// meshinfo FILE: loads FILE through the scene manager's getMesh (no window,
// no textures uploaded) and prints its buffers, vertex and triangle counts
// and bounding box. Exit status: 0 loaded, 1 not loaded, 2 wrong usage.

#include <cstdio>
#include <string>

#include "io/CFileSystem.h"
#include "core/CLogger.h"
#include "lib/toolcli/CommandLine.h"
#include "scene/CSceneManager.h"
#include "IAnimatedMesh.h"
#include "IEventReceiver.h"
#include "IMeshBuffer.h"
#include "core/os.h"
#include "SizeTextureDriver.h"

using namespace vdr;

namespace
{
//! The engine's warnings and errors on standard error; the last error of a
//! loader says why a file was not loaded (the scene manager's own line after
//! it names no reason).
struct LoaderMessages : IEventReceiver
{
    // Stays empty until a loader reports an error, and a later error replaces an earlier one.
    // After getMesh, run reads it to choose between naming a reason and saying that none was
    // given.
    std::string lastError;

    // Returning false hands back events that are not log text. A log line is printed at once and
    // counts as handled, whether or not it is kept as a reason.
    bool OnEvent(const SEvent& event) override
    {
        if (event.EventType != EET_LOG_TEXT_EVENT)
            return false;
        // Building a std::string from a null pointer is undefined, so a null Text becomes an empty
        // line.
        const std::string text = event.LogEvent.Text ? event.LogEvent.Text : "";
        std::fprintf(stderr, "%s\n", text.c_str());
        // With a start position of 0, rfind can match at index 0 alone, so this is a test for a
        // prefix. A line with those words further in still counts as a reason.
        if (event.LogEvent.Level == ELL_ERROR && text.rfind("Could not load mesh", 0) != 0)
            lastError = text;
        return true;
    }
};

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
                              "A file a loader refuses (damaged, cut short, of another kind) is not\n"
                              "loaded, and the loader's reason is printed. A file cut short is refused:\n"
                              "a binary format ends where its sizes, counts and offsets say, a text\n"
                              "format once every block it opens is closed (an X file between its\n"
                              "objects, an ASCII STL file after \"endsolid\"). An OBJ file is a list of\n"
                              "lines, whole at the end of any of them: one cut inside its last line is\n"
                              "refused when the statement there is short of its words, while a cut\n"
                              "between the digits of a number, or between whole words of a face, cannot\n"
                              "be told from a file that ends there. A file whose mesh holds no\n"
                              "triangle is reported as empty or of another kind.\n"
                              "\n"
                              "Exit status: 0 loaded, 1 not loaded, 2 a wrong command line.\n";

int run(int argc, char** argv)
{
    // argc is tested first, so argv[1] exists when its first character is read. A file whose name
    // begins with a dash has to be given with a path, as in ./-a.obj.
    if (argc != 2 || argv[1][0] == '-')
        return cli::wrongArguments(argc, argv, 1, "1: FILE");
    std::string error;
    if (!cli::checkInput(argv[1], error))
        return cli::fail("%s", error.c_str());
    // Declared ahead of the logger that receives its address, and on the stack of run, so it is
    // still there when the logger is dropped at the end.
    LoaderMessages messages;
    CLogger* logger = new (EMH_DEFAULT) CLogger(&messages);
    logger->setLogLevel(ELL_WARNING);
    // Set before the file system, driver and scene manager are built, so that the logger is
    // already in place for what they and the loaders report.
    os::Printer::Logger = logger;
    io::CFileSystem* fs = new (EMH_DEFAULT) io::CFileSystem();
    video::CNullDriver* driver = new (EMH_DEFAULT) meshinfo::SizeTextureDriver(fs);
    scene::CSceneManager* smgr = new (EMH_DEFAULT) scene::CSceneManager(driver, fs, nullptr, nullptr);

    // Failure is the starting value; the single place that changes it is the branch for a mesh
    // with at least one triangle.
    int status = 1;
    scene::IAnimatedMesh* animated = smgr->getMesh(argv[1]);
    // A mesh without animation frames (a static skinned mesh: an X or B3D
    // file without keys) holds its buffers itself.
    scene::IMesh* mesh = nullptr;
    // Frame 0 stands for an animated mesh, so the counts and the box below describe its first
    // frame and not the whole movement.
    if (animated)
        mesh = animated->getFrameCount() > 0 ? animated->getMesh(0) : animated;
    if (mesh) {
        // The buffers' own counts are 32-bit; the sums are 64-bit so that many large buffers
        // cannot wrap them.
        u64 vertices = 0;
        u64 triangles = 0;
        const u32 count = mesh->getMeshBufferCount();
        for (u32 i = 0; i < count; ++i) {
            const scene::IMeshBuffer* b = mesh->getMeshBuffer(i);
            vertices += b->getVertexCount();
            // The indices are counted as a plain triangle list, three to a triangle, and the
            // division drops a remainder: 36 indices give 12 triangles, and so do 38.
            triangles += b->getIndexCount() / 3;
            std::printf("buffer %u: vertices %u triangles %u type %d vertex type %d\n", i, b->getVertexCount(),
                        b->getIndexCount() / 3, b->getMaterial().MaterialType, b->getVertexType());
        }
        const core::aabbox3df& box = mesh->getBoundingBox();
        std::printf("buffers %u\nvertices %llu\ntriangles %llu\nbox %g %g %g %g %g %g\n", count,
                    static_cast<unsigned long long>(vertices), static_cast<unsigned long long>(triangles),
                    box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z, box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z);
        // The counts and the box are already on standard output here, so a mesh without triangles
        // still shows its report before the message, and the status stays 1.
        if (triangles == 0)
            cli::fail("%s: holds no triangle: the file is empty or of another kind", argv[1]);
        else
            status = 0;
    } else {
        const std::string& why = messages.lastError;
        if (why.empty())
            cli::fail("%s: not loaded: its loader refused it without a reason (damaged, cut short or of another "
                      "kind)",
                      argv[1]);
        else
            cli::fail("%s: not loaded: %s", argv[1], why.c_str());
    }
    // Dropped in the reverse order of creation, users before what they were given. The mesh came
    // from getMesh and not from new, so it is not dropped here, and nothing may use it from here
    // on.
    smgr->drop();
    driver->drop();
    fs->drop();
    // The global pointer is cleared before the logger is released, so that it is not left pointing
    // at a destroyed object.
    os::Printer::Logger = nullptr;
    logger->drop();
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "meshinfo", "usage: meshinfo FILE\n", REFERENCE, run);
}
