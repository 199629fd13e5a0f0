// The player models, skinned to one skeleton, and the animation libraries
// whose clips move it (SceneText.h).
#include "SceneText.h"

#include <cmath>

namespace qbxscenes
{
namespace
{
// The player's skeleton: joint names, parents and positions relative to the
// parent, in cm, the model facing +z.
struct Joint
{
    const char* name;
    int parent;
    V3 offset;
};
const Joint SKELETON[] = {
    {"Bip01", -1, {0, 95, 0}},         {"Bip01_Pelvis", 0, {0, 0, 0}},       {"Bip01_Spine", 1, {0, 10, 0}},
    {"Bip01_Head", 2, {0, 60, 0}},     {"Bip01_L_UpperArm", 2, {25, 50, 0}}, {"Bip01_R_UpperArm", 2, {-25, 50, 0}},
    {"Bip01_L_Thigh", 1, {12, -5, 0}}, {"Bip01_L_Calf", 6, {0, -45, 0}},     {"Bip01_R_Thigh", 1, {-12, -5, 0}},
    {"Bip01_R_Calf", 8, {0, -45, 0}},
};
constexpr int JOINTS = sizeof(SKELETON) / sizeof(SKELETON[0]);
enum
{
    J_SPINE = 2,
    J_HEAD = 3,
    J_LARM = 4,
    J_RARM = 5,
    J_LTHIGH = 6,
    J_LCALF = 7,
    J_RTHIGH = 8,
    J_RCALF = 9
};

V3 jointPosition(int j)
{
    V3 p{0, 0, 0};
    for (; j >= 0; j = SKELETON[j].parent)
        p = p + SKELETON[j].offset;
    return p;
}

std::vector<Node> skeletonNodes(bool withDummies)
{
    // Children before parents cannot happen: parents come first in the table.
    std::vector<Node> nodes(JOINTS);
    for (int j = 0; j < JOINTS; ++j) {
        nodes[j].name = SKELETON[j].name;
        nodes[j].position = SKELETON[j].offset;
    }
    if (withDummies) {
        nodes[J_RARM].children.push_back(Node{"Dummy_ball_R", {-4, -55, 10}, "", {}});
        nodes[0].children.push_back(Node{"Dummy_front", {0, 5, 30}, "", {}});
        nodes[0].children.push_back(Node{"Dummy_back", {0, 5, -30}, "", {}});
    }
    for (int j = JOINTS - 1; j > 0; --j)
        nodes[SKELETON[j].parent].children.insert(nodes[SKELETON[j].parent].children.begin(), nodes[j]);
    return {nodes[0]};
}
} // namespace

std::string playerScene(const Description& d, const Player& p)
{
    Mesh m;
    const float f = p.fat ? 1.3f : 1.0f;
    // The body draws from skin 0's quarter of the kit, away from the digits.
    const float body[4] = {0.05f, 0.62f, 0.45f, 0.86f};
    const float chest = 13 * f;
    m.box({0, 130, 0}, {22 * f, 28, chest}, 0, 0, J_SPINE, body);
    m.box({0, 175, 0}, {10, 11, 11}, 0, 0, J_HEAD, body);
    const float armX = 22 * f + 7;
    m.box({armX, 126, 0}, {6, 28, 6}, 0, 0, J_LARM, body);
    m.box({-armX, 126, 0}, {6, 28, 6}, 0, 0, J_RARM, body);
    if (p.detail == 0) {
        m.box({12, 45, 0}, {8 * f, 45, 8}, 0, 0, J_LTHIGH, body);
        m.box({-12, 45, 0}, {8 * f, 45, 8}, 0, 0, J_RTHIGH, body);
    } else {
        m.box({12, 68, 0}, {8 * f, 22, 8}, 0, 0, J_LTHIGH, body);
        m.box({-12, 68, 0}, {8 * f, 22, 8}, 0, 0, J_RTHIGH, body);
        m.box({12, 23, 0}, {7, 23, 7}, 0, 0, J_LCALF, body);
        m.box({-12, 23, 0}, {7, 23, 7}, 0, 0, J_RCALF, body);
    }
    if (p.detail == 2)
        m.box({0, 156, 0}, {30 * f, 5, chest + 2}, 0, 0, J_SPINE, body);
    // The number quads, back (rows 2 and 3) and front (rows 0 and 1); the
    // left part on the viewer's left (+x seen from behind).
    const float top = 150, bottom = 112, half = 12, back = -chest - 0.5f, front = chest + 0.5f;
    auto numberQuad = [&](int row, float x0, float x1, float z, V3 n) {
        const float* r = d.numbers[row];
        const float uv[4][2] = {{r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}};
        const V3 c[4] = {{x0, top, z}, {x1, top, z}, {x1, bottom, z}, {x0, bottom, z}};
        m.quad(c, n, uv, J_SPINE, true);
    };
    numberQuad(2, half, 0, back, {0, 0, -1});
    numberQuad(3, 0, -half, back, {0, 0, -1});
    numberQuad(0, -half, 0, front, {0, 0, 1});
    numberQuad(1, 0, half, front, {0, 0, 1});

    std::string joints, inverse, counts, weights;
    for (int j = 0; j < JOINTS; ++j) {
        const V3 at = jointPosition(j);
        joints += quoted(SKELETON[j].name) + " ";
        inverse += "{ m [1 0 0 0  0 1 0 0  0 0 1 0  " + num(-at.x) + " " + num(-at.y) + " " + num(-at.z) + " 1] } ";
    }
    for (int j : m.joints) {
        counts += "1 ";
        weights += "{ joint " + std::to_string(j) + " weight 0 } ";
    }
    std::string body2 = textured({d.kit});
    body2 += "  geometries [ " + m.geometry("body") + " ]\n";
    body2 += "  controllers [ { type 0 id \"skin\" skin { source \"#body\"\n"
             "      bindShapeMatrix [1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1]\n      joints [" +
             joints + "]\n      inverseBindMatrices [" + inverse + "]\n      weights [1]\n      weightCounts [" +
             counts + "]\n      jointWeights [" + weights + "] } } ]\n";
    std::vector<Node> nodes = skeletonNodes(true);
    nodes.push_back(Node{"Dummy01", {0, 0, 0}, "", {}});
    nodes.push_back(
        Node{"Body", {0, 0, 0}, "{ type 2 instance { reference \"#skin\" materials [ { index 0 } ] } }", {}});
    return scene(p.file, body2, nodes);
}

namespace
{
//! A quaternion about x by a degrees.
void pitch(std::vector<float>& out, float a)
{
    const float h = a * 3.14159265f / 360.0f;
    out.insert(out.end(), {std::sin(h), 0, 0, std::cos(h)});
}
} // namespace

std::string libraryScene(const Description& d, const Library& l)
{
    Track root{"Dummy01", 1, {}, {}};
    Track legs[2] = {{"Bip01_L_Thigh", 5, {}, {}}, {"Bip01_R_Thigh", 5, {}, {}}};
    std::string clips;
    int start = 0;
    for (int k = 0; k < l.clipCount; ++k) {
        const Clip c = clipOf(d, l.index * 256 + k);
        const int end = start + c.length;
        clips += "{ name " + quoted("clip" + std::to_string(k)) + " start " + std::to_string(start) + " end " +
                 std::to_string(end) + " } ";
        // The root dummy goes straight along z: linear keys at both ends.
        root.times.insert(root.times.end(), {start, end});
        root.values.insert(root.values.end(), {0, 0, 0, 0, 0, c.travel});
        // Legs swing while the clip travels, about one stride per metre.
        const float swing = c.travel == 0 ? 0.0f : 30.0f;
        for (int s = 0; s < 2; ++s) {
            const float sign = s ? -1.0f : 1.0f;
            legs[s].times.insert(legs[s].times.end(), {start, start + c.length / 4, start + 3 * c.length / 4, end});
            pitch(legs[s].values, 0);
            pitch(legs[s].values, sign * swing);
            pitch(legs[s].values, -sign * swing);
            pitch(legs[s].values, 0);
        }
        start = end + 1;
    }
    // Keys must rise strictly: a clip a quarter of which is under one ms
    // keeps its ends only.
    for (Track& t : legs) {
        std::vector<int> times;
        std::vector<float> values;
        for (std::size_t i = 0; i < t.times.size(); ++i)
            if (times.empty() || t.times[i] > times.back()) {
                times.push_back(t.times[i]);
                values.insert(values.end(), t.values.begin() + 4 * i, t.values.begin() + 4 * i + 4);
            }
        t.times = times;
        t.values = values;
    }
    std::vector<Node> nodes = skeletonNodes(false);
    nodes.push_back(Node{"Dummy01", {0, 0, 0}, "", {}});
    return scene(l.file, animations({root, legs[0], legs[1]}) + "  clips [ " + clips + "]\n", nodes);
}
} // namespace qbxscenes
