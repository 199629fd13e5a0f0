// Plain scene nodes with a chosen name, type code and box, and a scene
// manager over the null driver, for the presentation's scene suites.
#ifndef QBX_TESTS_SCENE_NODE_FIXTURE_H_INCLUDED
#define QBX_TESTS_SCENE_NODE_FIXTURE_H_INCLUDED

#include "CNullDriver.h"
#include "CSceneManager.h"
#include "ISceneNode.h"
#include "vdrMemory.h"

namespace scenefx
{

class TypedNode : public vdr::scene::ISceneNode
{
public:
    explicit TypedNode(const char* name = "", vdr::scene::ESCENE_NODE_TYPE type = vdr::scene::ESNT_EMPTY,
                       const vdr::core::aabbox3df& box = vdr::core::aabbox3df(0, 0, 0, 0, 0, 0))
        : ISceneNode(-1), m_type(type), m_box(box)
    {
        setName(name);
    }
    void render(void*) override {}
    const vdr::core::aabbox3df& getBoundingBox() const override { return m_box; }
    vdr::scene::ESCENE_NODE_TYPE getType() const override { return m_type; }

    vdr::scene::ESCENE_NODE_TYPE m_type;
    vdr::core::aabbox3df m_box;
};

//! A new node under the parent, which keeps the only reference.
inline TypedNode* addTyped(vdr::scene::ISceneNode* parent, const char* name,
                           vdr::scene::ESCENE_NODE_TYPE type = vdr::scene::ESNT_EMPTY,
                           const vdr::core::aabbox3df& box = vdr::core::aabbox3df(0, 0, 0, 0, 0, 0))
{
    TypedNode* n = new TypedNode(name, type, box);
    parent->addChild(n);
    n->drop();
    return n;
}

//! A scene manager over the null driver.
struct SceneManagerHolder
{
    SceneManagerHolder()
        : driver(new (vdr::EMH_DEFAULT) vdr::video::CNullDriver(nullptr, vdr::core::dimension2d<vdr::s32>(480, 320))),
          smgr(new (vdr::EMH_DEFAULT) vdr::scene::CSceneManager(driver, nullptr, nullptr))
    {}
    ~SceneManagerHolder()
    {
        smgr->drop();
        driver->drop();
    }
    vdr::video::CNullDriver* driver;
    vdr::scene::CSceneManager* smgr;
};

} // namespace scenefx

#endif
