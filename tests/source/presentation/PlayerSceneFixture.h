// Writer-made player scenes and animation libraries for the player model's
// scene binding: a skinned body on "Bip01" whose texture coordinates carry
// the four jersey-number quads of a test number table, the four dummies and
// a pivot node; libraries whose one clip carries "Dummy01" along z.
#ifndef QBX_TESTS_PLAYER_SCENE_FIXTURE_H_INCLUDED
#define QBX_TESTS_PLAYER_SCENE_FIXTURE_H_INCLUDED

#include <string>

#include "presentation/AnimatedModelScene.h"
#include "data/Arrays.h"
#include "lib/bdaewriter/Bdae.h"

namespace playerscene
{

//! Number-table row r spans u from 0.1 + 0.2 r to 0.2 + 0.2 r, v from 0.6 to 0.7.
inline void setNumberTable()
{
    for (int r = 0; r < 4; ++r) {
        Structs::NumberTexels& row = Arrays::PlayerNumbersInfo::members[r];
        row.corner1.u = 0.1f + 0.2f * static_cast<float>(r);
        row.corner1.v = 0.6f;
        row.corner3.u = row.corner1.u + 0.1f;
        row.corner3.v = 0.7f;
    }
}

//! The body: a 80 x 180 cm board in the y-z plane facing both ways (vertices
//! 0-3), then the corners of the four number quads (not drawn).
inline std::string playerScene(const std::string& texture = "player.png")
{
    std::string positions = "0 0 -40  0 0 40  0 180 40  0 180 -40", normals,
                uvs = "0.05 0.05  0.3 0.05  0.3 0.3  0.05 0.3";
    for (int i = 0; i < 4; ++i)
        normals += " 1 0 0";
    std::string weights, jointWeights;
    for (int r = 0; r < 4; ++r) {
        const float ua = 0.1f + 0.2f * static_cast<float>(r), ub = ua + 0.1f;
        const std::string a = std::to_string(ua), b = std::to_string(ub);
        uvs += "  " + a + " 0.6  " + b + " 0.6  " + b + " 0.7  " + a + " 0.7";
        for (int k = 0; k < 4; ++k) {
            positions += "  0 90 0";
            normals += " 1 0 0";
        }
    }
    for (int i = 0; i < 20; ++i) {
        weights += " 1";
        jointWeights += " { joint 0 weight 0 }";
    }
    return R"({ version "0,0,0,257"
  images [ { id "skinTex" fileName ")" +
           texture + R"(" } ]
  effects [ { id "fxSkin" diffuse { kind 1 textures { refs [ { slot 0 } ] } } transparency 1
              textureSlots [0] images [0] } ]
  materials [ { id "skinMat" effect 0 } ]
  geometries [ { id "body" mesh { boundingBox [0 0 -40 0 180 40]
      buffers [ { positionStream 0 normalStream 1 texCoord0Stream 2 indexCount 12
                  indices [0 1 2 0 2 3 0 2 1 0 3 2] lastVertex 19 } ]
      streams [ { count 60 values [)" +
           positions + "] } { count 60 values [" + normals + "] } { count 40 values [" + uvs + R"(] } ] } } ]
  controllers [ { type 0 id "skin" skin { source "#body"
      bindShapeMatrix [1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1]
      joints ["Bip01"]
      inverseBindMatrices [ { m [1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1] } ]
      weights [1]
      weightCounts [1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1]
      jointWeights [)" +
           jointWeights + R"( ] } } ]
  visualScenes [ { id "vs" name "Player" nodes [
    { uid "Bip01" name "Bip01" scopeId "Bip01" rotation [0 0 0 1] scale [1 1 1]
      children [ { uid "Bip01_Pelvis" name "Bip01_Pelvis" position [0 95 0] rotation [0 0 0 1] scale [1 1 1] } ] }
    { uid "Dummy01" name "Dummy01" rotation [0 0 0 1] scale [1 1 1] }
    { uid "Dummy_ball_R" name "Dummy_ball_R" position [20 110 10] rotation [0 0 0 1] scale [1 1 1] }
    { uid "Dummy_front" name "Dummy_front" position [0 100 30] rotation [0 0 0 1] scale [1 1 1] }
    { uid "Dummy_back" name "Dummy_back" position [0 100 -30] rotation [0 0 0 1] scale [1 1 1] }
    { uid "Hip_PIVOT" name "Hip_PIVOT" rotation [0 0 0 1] scale [1 1 1] }
    { uid "bodyNode" name "Body" rotation [0 0 0 1] scale [1 1 1]
      instances [ { type 2 instance { reference "#skin" materials [ { index 0 } ] } } ] } ] } ]
  scene [ { type 6 instance { reference "#vs" } } ]
})";
}

//! A library whose clip 0 carries "Dummy01" from z 0 to z travel in 1000 ms
//! (the body stays: only the model's root motion moves it), clip 1 holds it
//! still for 500 ms.
inline std::string animationLibrary(float travel = 100)
{
    const std::string t = std::to_string(travel);
    return R"({ version "0,0,0,257"
  animations [
    { id "rootZ" channel { target "Dummy01" type 1 } samplers [ { interpolation 1 input 0 output 1 } ]
      sources [ { count 3 values [0 1000 1500] } { count 9 values [0 0 0  0 0 )" +
           t + "  0 0 " + t + R"(] } ] } ]
  clips [ { name "walk" start 0 end 1000 } { name "hold" start 1000 end 1500 } ]
  visualScenes [ { id "skeleton" nodes [ { uid "Dummy01" rotation [0 0 0 1] scale [1 1 1] }
                                         { uid "Bip01" rotation [0 0 0 1] scale [1 1 1] } ] } ]
})";
}

inline bdae::BuiltImage image(const std::string& description)
{
    bdae::BuiltImage built;
    std::string error;
    if (!bdae::write(description, built, error))
        built.bytes.clear();
    return built;
}

//! Writes the six player scenes and the 21 libraries with write(name, bytes).
template <class Writer>
void writeAll(Writer write)
{
    const bdae::BuiltImage scene = image(playerScene());
    const bdae::BuiltImage library = image(animationLibrary());
    for (const char* name : AnimatedModelScene::s_modelsFilename)
        write(name, scene.bytes);
    for (const char* name : AnimatedModelScene::s_mixerFilename)
        write(name, library.bytes);
}

} // namespace playerscene

#endif
