// The demo scene of the GL suite drawn over the recording GL: the order of the
// solid pass and the state calls of a steady frame, at the level of GL calls.

#include <map>
#include <set>

#include "../gles_recgl/GlesRecordingSupport.h"
#include "../scene_gles/DemoScene.h"
#include "CImage.h"
#include "IAttributes.h"
#include "CSceneManager.h"

using namespace vdr;
using namespace glrec;
using namespace demo_scene;

namespace
{

bool isDraw(const recgl::Call& c)
{
    return c.name == "glDrawElements" || c.name == "glDrawArrays";
}

//! The texture bound on unit 0 at each draw of the calls, replayed from the
//! bindings before it (0 until one is seen).
std::vector<unsigned> textureAtEachDraw(const std::vector<recgl::Call>& calls)
{
    std::vector<unsigned> r;
    unsigned unit = 0, bound = 0;
    for (const recgl::Call& c : calls) {
        if (c.name == "glActiveTexture")
            unit = static_cast<unsigned>(c.arg(0)) - GL_TEXTURE0;
        else if (c.name == "glBindTexture" && unit == 0)
            bound = static_cast<unsigned>(c.arg(1));
        else if (isDraw(c))
            r.push_back(bound);
    }
    return r;
}

//! A scene manager over a driver on a fresh recording GL, with the demo
//! camera and two textures.
struct DemoSceneRecgl : public testing::Test
{
    DemoSceneRecgl()
    {
        recgl::reset();
        driver.reset(new RecDriver());
        smgr = new (EMH_DEFAULT) scene::CSceneManager(driver->Driver, nullptr, nullptr);
        addDemoCamera(smgr);
        for (const char* name : {"a.png", "b.png"}) {
            video::IImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(4, 4));
            textures.push_back((*driver)->addTexture(name, image));
            image->drop();
        }
    }
    ~DemoSceneRecgl() override { smgr->drop(); }

    //! Squares across the view, their materials alternating between the two
    //! textures, plus one behind the camera.
    std::vector<SquareNode*> interleavedSquares(int count)
    {
        std::vector<SquareNode*> nodes;
        for (int i = 0; i < count; ++i) {
            SquareNode* n =
                addSquare(smgr, i + 1, core::vector3df(f32(i) * 4 - 10, 0, 0), video::SColor(255, 200, 100, 50));
            n->Material.setTexture(0, textures[i % 2]);
            nodes.push_back(n);
        }
        nodes.push_back(addSquare(smgr, 99, core::vector3df(0, 0, -80), video::SColor(255, 0, 0, 255)));
        nodes.back()->Material.setTexture(0, textures[0]);
        return nodes;
    }

    //! One frame; its calls.
    std::vector<recgl::Call> frame()
    {
        recgl::clearCalls();
        (*driver)->beginScene(true, true, video::SColor(255, 40, 40, 40));
        smgr->drawAll();
        (*driver)->endScene();
        return recgl::calls();
    }

    std::unique_ptr<RecDriver> driver;
    scene::CSceneManager* smgr = nullptr;
    std::vector<video::ITexture*> textures;
};

} // namespace

TEST_F(DemoSceneRecgl, TheSolidPassDrawsGroupedByMaterial)
{
    const std::vector<SquareNode*> nodes = interleavedSquares(6);
    const std::vector<recgl::Call> calls = frame();

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(nodes[i]->Renders, 1) << i;
    EXPECT_EQ(nodes.back()->Renders, 0);
    EXPECT_EQ(smgr->getParameters()->getAttributeAsInt("drawn"), 6);

    // Every draw textured, and the texture changes once: all squares of one
    // material, then all of the other.
    const std::vector<unsigned> bound = textureAtEachDraw(calls);
    ASSERT_FALSE(bound.empty()) << recgl::dump();
    int changes = 0;
    for (size_t i = 1; i < bound.size(); ++i)
        changes += bound[i] != bound[i - 1];
    EXPECT_EQ(changes, 1) << recgl::dump();
    EXPECT_EQ(std::set<unsigned>(bound.begin(), bound.end()).size(), 2u);
    EXPECT_EQ(std::count(bound.begin(), bound.end(), 0u), 0);
}

TEST_F(DemoSceneRecgl, ASecondFrameOfTheStaticSceneNeedsNoStateCallTheFirstDidNot)
{
    interleavedSquares(6);
    const std::vector<recgl::Call> first = frame();
    const std::vector<recgl::Call> second = frame();

    std::set<std::string> seen;
    for (const recgl::Call& c : first)
        seen.insert(c.str());
    for (const recgl::Call& c : second)
        EXPECT_TRUE(seen.count(c.str())) << "new in the second frame: " << c.str();

    // No call of the second frame sets what is already set: replayed over
    // both frames, a texture bound again on its unit, a capability switched
    // to the state it has, a blend or texture environment value set again.
    // The driver enables texturing with every new binding on purpose, so that
    // one enable is not counted.
    std::map<std::string, std::string> state;
    unsigned unit = 0, clientUnit = 0;
    auto setState = [&](const std::string& key, const std::string& value, bool check, const recgl::Call& c) {
        const auto it = state.find(key);
        if (check) {
            EXPECT_TRUE(it == state.end() || it->second != value) << "redundant " << c.str();
        }
        state[key] = value;
    };
    for (size_t i = 0; i < first.size() + second.size(); ++i) {
        const bool check = i >= first.size();
        const recgl::Call& c = check ? second[i - first.size()] : first[i];
        const std::string u = std::to_string(unit);
        if (c.name == "glActiveTexture")
            unit = static_cast<unsigned>(c.arg(0)) - GL_TEXTURE0;
        else if (c.name == "glClientActiveTexture")
            clientUnit = static_cast<unsigned>(c.arg(0)) - GL_TEXTURE0;
        else if (c.name == "glBindTexture")
            setState("texture " + u, std::to_string(c.arg(1)), check, c);
        else if (c.name == "glEnable" || c.name == "glDisable") {
            const bool perUnit = c.arg(0) == GL_TEXTURE_2D;
            const recgl::Call* next = i + 1 < first.size()                   ? &first[i + 1]
                                      : i + 1 - first.size() < second.size() ? &second[i + 1 - first.size()]
                                                                             : nullptr;
            const bool withBinding = perUnit && c.name == "glEnable" && next && next->name == "glBindTexture";
            setState("cap " + std::to_string(c.arg(0)) + (perUnit ? " " + u : ""), c.name, check && !withBinding, c);
        } else if (c.name == "glEnableClientState" || c.name == "glDisableClientState") {
            const bool perUnit = c.arg(0) == GL_TEXTURE_COORD_ARRAY;
            setState("client " + std::to_string(c.arg(0)) + (perUnit ? " " + std::to_string(clientUnit) : ""), c.name,
                     check, c);
        } else if (c.name == "glBlendFunc")
            setState("blend", c.str(), check, c);
        else if (c.name == "glTexEnvi" || c.name == "glTexEnvf")
            setState("env " + u + " " + std::to_string(c.arg(1)), std::to_string(c.arg(2)), check, c);
    }

    // Two materials: the second frame binds each texture once.
    size_t binds = 0;
    for (const recgl::Call& c : second)
        binds += c.name == "glBindTexture";
    EXPECT_LE(binds, 2u);
}
