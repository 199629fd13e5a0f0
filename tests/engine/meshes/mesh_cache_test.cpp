// The scene manager's mesh cache: names, order, renaming and release.

#include <gtest/gtest.h>

#include "CMeshCache.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

// An animated mesh of one empty frame; the caller holds one reference.
IAnimatedMesh* newMesh()
{
    SAnimatedMesh* a = new (EMH_DEFAULT) SAnimatedMesh();
    SMesh* m = new (EMH_DEFAULT) SMesh();
    a->addMesh(m);
    // The animated mesh took its own reference in addMesh, so giving up the local one leaves it as
    // the frame's only owner.
    m->drop();
    return a;
}

struct MeshCacheTest : ::testing::Test
{
    ~MeshCacheTest() override
    {
        // The cache gives up its references first; the meshes die with the fixture's own
        // references in the loop below.
        cache->drop();
        for (IAnimatedMesh* m : meshes)
            m->drop();
    }
    // Leaves two references on the mesh, the fixture's and the cache's, so the returned pointer
    // stays valid after the cache has let the mesh go.
    IAnimatedMesh* add(const c8* name)
    {
        IAnimatedMesh* m = newMesh();
        meshes.push_back(m);
        cache->addMesh(name, m);
        return m;
    }
    CMeshCache* cache = new (EMH_DEFAULT) CMeshCache();
    // The animated-mesh lookups are const, the mesh ones are not: through a
    // plain pointer an animated mesh would match both.
    const CMeshCache& byAnimated() const { return *cache; }
    std::vector<IAnimatedMesh*> meshes;
};

} // namespace

TEST_F(MeshCacheTest, NamesAreFoundInAnyLetterCase)
{
    EXPECT_FALSE(cache->isMeshLoaded("x"));
    IAnimatedMesh* room = add("Media/Room.3DS");
    for (const c8* name : {"MEDIA/ROOM.3DS", "media/room.3ds", "Media/Room.3ds"})
        EXPECT_EQ(cache->getMeshByFilename(name), room) << name;
    // The name was given as "Media/Room.3DS", so addMesh stores it in lower case.
    EXPECT_STREQ(byAnimated().getMeshFilename(room), "media/room.3ds");
    // A frame's mesh also leads to the entry of the animated mesh that contains it.
    EXPECT_STREQ(cache->getMeshFilename(room->getMesh(0)), "media/room.3ds");
    EXPECT_EQ(cache->getMeshByFilename("media/room"), nullptr);
    EXPECT_EQ(cache->getMeshByFilename(nullptr), nullptr);

    // A null mesh is refused.
    cache->addMesh("empty", nullptr);
    EXPECT_EQ(cache->getMeshCount(), 1u);
}

TEST_F(MeshCacheTest, LookupsSortAndRenamingKeepsTheGivenText)
{
    IAnimatedMesh* b = add("b");
    IAnimatedMesh* a = add("a");
    IAnimatedMesh* c = add("c");
    EXPECT_EQ(cache->getMeshByIndex(0), b);
    // Looking up a name sorts the entries as a side effect, so an index taken before it may mean
    // another mesh afterwards: index 0 goes from b to a.
    EXPECT_EQ(cache->getMeshByFilename("c"), c);
    EXPECT_EQ(cache->getMeshByIndex(0), a);
    EXPECT_EQ(byAnimated().getMeshIndex(b), 1);

    // Only queries are lower-cased.
    EXPECT_TRUE(cache->setMeshFilename(0u, "X.obj"));
    // The entry holds "X.obj" as given while the query becomes "x.obj", so no spelling of the
    // query can reach it.
    EXPECT_EQ(cache->getMeshByFilename("x.obj"), nullptr);
    EXPECT_EQ(byAnimated().getMeshIndex(a), 0) << "upper case sorts first";
    EXPECT_TRUE(cache->setMeshFilename(a, "z"));
    // Access by index does not sort, so the renaming itself must have moved the entry to the end.
    EXPECT_EQ(cache->getMeshByIndex(2), a);
    EXPECT_EQ(cache->getMeshByFilename("Z"), a);

    EXPECT_FALSE(cache->setMeshFilename(3u, "y"));
    EXPECT_EQ(cache->getMeshByIndex(3), nullptr);
    EXPECT_EQ(cache->getMeshFilename(3u), nullptr);
    IAnimatedMesh* stranger = newMesh();
    EXPECT_EQ(byAnimated().getMeshIndex(stranger), -1);
    EXPECT_FALSE(cache->setMeshFilename(stranger, "q"));
    cache->removeMesh(stranger);
    EXPECT_EQ(cache->getMeshCount(), 3u);
    stranger->drop();
}

TEST_F(MeshCacheTest, RemovalAndReleaseOfUnusedMeshes)
{
    IAnimatedMesh* twice = add("t");
    cache->addMesh("t2", twice);
    IAnimatedMesh* kept = add("k");
    // One reference from the fixture and one for each of the two cache entries.
    EXPECT_EQ(twice->getReferenceCount(), 3);

    // Removes only the first entry whose mesh has this frame: "t" goes and "t2" stays.
    cache->removeMesh(static_cast<const IMesh*>(twice->getMesh(0)));
    EXPECT_EQ(twice->getReferenceCount(), 2);
    EXPECT_STREQ(byAnimated().getMeshFilename(twice), "t2");

    // Two in a row held only by the cache both go; one held elsewhere stays.
    IAnimatedMesh* lone1 = newMesh();
    IAnimatedMesh* lone2 = newMesh();
    cache->addMesh("l1", lone1);
    cache->addMesh("l2", lone2);
    // From here the cache holds the only reference to each, so both pointers are dead once the
    // unused meshes are cleared.
    lone1->drop();
    lone2->drop();
    ASSERT_EQ(cache->getMeshCount(), 4u);
    cache->clearUnusedMeshes();
    EXPECT_EQ(cache->getMeshCount(), 2u);
    // Clearing does not sort: "t2" still stands before "k".
    EXPECT_EQ(cache->getMeshByIndex(0), twice);
    EXPECT_EQ(cache->getMeshByIndex(1), kept);

    cache->clear();
    EXPECT_EQ(cache->getMeshCount(), 0u);
    EXPECT_EQ(kept->getReferenceCount(), 1);
}
