// What the scene set's files (SceneSet.h) share: the pieces of a scene
// description in the bdae writer's text (meshes, nodes, materials, tracks,
// cameras, the whole scene), and the scene of each kind, each built in the
// file of its kind.
#ifndef QBX_SCENES_SCENE_TEXT_H_INCLUDED
#define QBX_SCENES_SCENE_TEXT_H_INCLUDED

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "SceneSet.h"

namespace qbxscenes
{
struct V3
{
    float x, y, z;
};

V3 operator+(V3 a, V3 b);

std::string num(float v);
std::string vec(V3 v);
std::string quoted(const std::string& s);

//! Cell c of the 4 x 4 palette: its centre. The cells count rows from the
//! picture's top, which the engine's textures put at v = 1.
void paletteCell(int c, float& u, float& v);

enum Colour
{
    GRASS = 0,
    WHITE = 1,
    STAND = 2,
    DARK = 3,
    RED = 4,
    BLUE = 5,
    YELLOW = 6,
    BROWN = 7,
    GOLD = 10,
    SILVER = 11,
    ENDZONE = 12,
    NIGHT = 13,
    EVENING = 14,
    LIGHT = 15
};

//! One mesh of one buffer, with an optional joint per vertex.
struct Mesh
{
    std::vector<V3> positions, normals;
    std::vector<float> uvs;
    std::vector<int> joints;
    std::vector<int> indices;

    int vertex(V3 p, V3 n, float u, float v, int joint)
    {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(u);
        uvs.push_back(v);
        joints.push_back(joint);
        return static_cast<int>(positions.size()) - 1;
    }
    //! Corners in order around the quad; uv per corner.
    void quad(const V3 (&c)[4], V3 n, const float (&uv)[4][2], int joint = 0, bool twoSided = false)
    {
        int i[4];
        for (int k = 0; k < 4; ++k)
            i[k] = vertex(c[k], n, uv[k][0], uv[k][1], joint);
        indices.insert(indices.end(), {i[0], i[1], i[2], i[0], i[2], i[3]});
        if (twoSided)
            indices.insert(indices.end(), {i[0], i[2], i[1], i[0], i[3], i[2]});
    }
    void flatQuad(const V3 (&c)[4], V3 n, float u, float v, int joint = 0)
    {
        const float uv[4][2] = {{u, v}, {u, v}, {u, v}, {u, v}};
        quad(c, n, uv, joint);
    }
    //! A box about centre with half sizes h, every face the same texture point
    //! or, with rect, the rectangle (u0, v0) to (u1, v1).
    void box(V3 m, V3 h, float u, float v, int joint = 0, const float* rect = nullptr)
    {
        const V3 a{m.x - h.x, m.y - h.y, m.z - h.z}, b{m.x + h.x, m.y + h.y, m.z + h.z};
        const V3 faces[6][4] = {
            {{b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z}}, // +x
            {{a.x, a.y, b.z}, {a.x, b.y, b.z}, {a.x, b.y, a.z}, {a.x, a.y, a.z}}, // -x
            {{a.x, b.y, a.z}, {a.x, b.y, b.z}, {b.x, b.y, b.z}, {b.x, b.y, a.z}}, // +y
            {{a.x, a.y, b.z}, {a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}}, // -y
            {{b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}, {a.x, a.y, b.z}}, // +z
            {{a.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z}}, // -z
        };
        const V3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (int f = 0; f < 6; ++f) {
            if (rect) {
                const float uv[4][2] = {{rect[0], rect[3]}, {rect[0], rect[1]}, {rect[2], rect[1]}, {rect[2], rect[3]}};
                quad(faces[f], normals[f], uv, joint);
            } else {
                flatQuad(faces[f], normals[f], u, v, joint);
            }
        }
    }
    void paletteBox(V3 m, V3 h, int colour)
    {
        float u, v;
        paletteCell(colour, u, v);
        box(m, h, u, v);
    }
    void paletteQuad(const V3 (&c)[4], V3 n, int colour)
    {
        float u, v;
        paletteCell(colour, u, v);
        flatQuad(c, n, u, v);
    }

    std::string boundingBox() const
    {
        V3 lo{0, 0, 0}, hi{0, 0, 0};
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const V3 p = positions[i];
            lo = i ? V3{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)} : p;
            hi = i ? V3{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)} : p;
        }
        return vec(lo) + " " + vec(hi);
    }

    //! The geometry record.
    std::string geometry(const std::string& id) const
    {
        std::string pos, nor, uv, idx;
        for (const V3& p : positions)
            pos += vec(p) + "  ";
        for (const V3& n : normals)
            nor += vec(n) + "  ";
        for (float f : uvs)
            uv += num(f) + " ";
        for (int i : indices)
            idx += std::to_string(i) + " ";
        const std::string n = std::to_string(positions.size());
        return "{ id " + quoted(id) + " mesh { vertexCount " + n + " boundingBox [" + boundingBox() +
               "]\n    buffers [ { positionStream 0 normalStream 1 texCoord0Stream 2 indexCount " +
               std::to_string(indices.size()) + "\n      indices [" + idx + "] lastVertex " +
               std::to_string(positions.size() - 1) + " boundingBox [" + boundingBox() +
               "] } ]\n    streams [ { count " + std::to_string(3 * positions.size()) + " values [" + pos +
               "] }\n      { count " + std::to_string(3 * positions.size()) + " values [" + nor +
               "] }\n      { count " + std::to_string(uvs.size()) + " values [" + uv + "] } ] } }";
    }
};

//! A node of a visual scene.
struct Node
{
    std::string name;
    V3 position{0, 0, 0};
    std::string instance; // the instance list, or empty
    std::vector<Node> children;

    std::string text() const
    {
        std::string s = "{ uid " + quoted(name) + " name " + quoted(name) + " scopeId " + quoted(name) + " position [" +
                        vec(position) + "] rotation [0 0 0 1] scale [1 1 1]";
        if (!children.empty()) {
            s += " children [";
            for (const Node& c : children)
                s += "\n  " + c.text();
            s += " ]";
        }
        if (!instance.empty())
            s += " instances [ " + instance + " ]";
        return s + " }";
    }
};

std::string geometryInstance(const std::string& geometry, int material);
std::string cameraInstance(const std::string& camera);

//! One textured material per image name.
std::string textured(const std::vector<std::string>& images);

//! One animated channel; its key values, three or four floats a key, are
//! counted in keys like its times.
struct Track
{
    std::string target;
    int type; // 1 position, 5 rotation
    std::vector<int> times;
    std::vector<float> values;
};

std::string animations(const std::vector<Track>& tracks);
std::string scene(const std::string& name, const std::string& body, const std::vector<Node>& nodes);
//! Cameras by id and target node; a camera without a target (an empty
//! name) looks along its own -z axis.
std::string cameraList(const std::vector<std::pair<std::string, std::string>>& cameras);

// The scenes of each kind: the players' and the animation libraries'
// (PlayerScenes.cpp), the stadium's (StadiumScene.cpp), the props'
// (PropScenes.cpp).
std::string playerScene(const Description& d, const Player& p);
std::string libraryScene(const Description& d, const Library& l);
std::string stadiumScene(const Description& d, const Prop& p);
std::string ballScene(const Description& d, const Prop& p);
std::string helmetScene(const Description& d, const Prop& p);
std::string coinScene(const Description& d, const Prop& p);
std::string coverflowScene(const Description& d, const Prop& p);
} // namespace qbxscenes

#endif
