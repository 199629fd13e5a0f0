#ifndef QBX_COLLADA_BUILD_TEST_SUPPORT_H_INCLUDED
#define QBX_COLLADA_BUILD_TEST_SUPPORT_H_INCLUDED

#include <memory>
#include <string>
#include <vector>

#include "../collada/ColladaTestSupport.h"
#include "CColladaFactory.h"
#include "CRootSceneNode.h"

namespace collada_build_test
{

using namespace vdr;
using namespace vdr::collada;
using collada_test::SceneFileTest;

//! A device with the fake driver over a fresh folder, and handles on scene
//! files written there.
class BuildTest : public SceneFileTest
{
protected:
    //! Writes the description under the name and opens a handle on it.
    std::unique_ptr<CColladaDatabase> open(const std::string& name, const std::string& description,
                                           CColladaFactory* factory = &CColladaDatabase::DefaultFactory)
    {
        writeScene(name, description);
        std::unique_ptr<CColladaDatabase> db;
        printed([&] { db.reset(new CColladaDatabase(name.c_str(), factory)); });
        EXPECT_NE(db->getResFile(), nullptr) << name;
        return db;
    }

    //! Whether the cache holds a file of that name.
    bool cached(const std::string& name) const { return cache()->get(name.c_str(), false) != nullptr; }

    static std::vector<scene::ISceneNode*> children(const scene::ISceneNode* node)
    {
        std::vector<scene::ISceneNode*> out;
        for (scene::ISceneNode* c : node->getChildren())
            out.push_back(c);
        return out;
    }

    template <class T>
    static std::vector<T*> entries(const core::list<T*>& list)
    {
        std::vector<T*> out;
        for (T* e : list)
            out.push_back(e);
        return out;
    }
};

//! A mesh record of the given number of one-triangle buffers.
inline std::string meshOf(int buffers, const std::string& box = "[0 0 0 1 1 1]")
{
    std::string b;
    for (int i = 0; i < buffers; ++i)
        b += "{ positionStream 0 indexCount 3 indices [0 1 2] lastVertex 2 } ";
    return "mesh { boundingBox " + box + " buffers [ " + b +
           "] streams [ { type 6 count 9 values [0 0 0 1 0 0 0 1 0] } ] }";
}

} // namespace collada_build_test

#endif
