#include "SceneSet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "Bdae.h"
#include "CommandLine.h"

namespace qbxscenes
{
namespace
{

// ---------------------------------------------------------------------------
// Reading

std::string where(const std::string& name, int line)
{
    return name + ":" + std::to_string(line) + ": ";
}

//! Splits a line into words, dropping the comment.
std::vector<std::string> words(std::string line)
{
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos)
        line.erase(hash);
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

bool toInt(const std::string& s, int lo, int hi, int& out)
{
    if (s.empty() || s.size() > 9)
        return false;
    std::size_t used = 0;
    long v = 0;
    try {
        v = std::stol(s, &used);
    } catch (...) {
        return false;
    }
    if (used != s.size() || v < lo || v > hi)
        return false;
    out = static_cast<int>(v);
    return true;
}

bool toFloat(const std::string& s, float lo, float hi, float& out)
{
    if (s.empty() || s.size() > 24)
        return false;
    std::size_t used = 0;
    float v = 0;
    try {
        v = std::stof(s, &used);
    } catch (...) {
        return false;
    }
    if (used != s.size() || !std::isfinite(v) || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

//! A file name as the game asks for it: no folder, no quote, no control byte.
bool plainName(const std::string& s)
{
    if (s.empty() || s.size() > 64 || s == "." || s == "..")
        return false;
    for (unsigned char c : s)
        if (c <= ' ' || c == '/' || c == '\\' || c == '"' || c >= 0x7f)
            return false;
    return true;
}

constexpr int MAX_LIBRARIES = 21;
constexpr int MAX_CLIP_LENGTH = 60000;

//! "ID LENGTH LOOP TRAVEL [EVENT]" from word first on.
bool clipFields(const std::vector<std::string>& w, std::size_t first, Description& out, std::string& why)
{
    if (w.size() < first + 4 || w.size() > first + 5) {
        why = "expected ID LENGTH LOOP TRAVEL [EVENT]";
        return false;
    }
    int id = 0, loop = 0, event = 0;
    Clip clip;
    if (!toInt(w[first], 0, MAX_LIBRARIES * 256 - 1, id)) {
        why = "bad animation id '" + cli::shown(w[first]) + "'";
        return false;
    }
    if (!toInt(w[first + 1], 1, MAX_CLIP_LENGTH, clip.length)) {
        why = "bad clip length '" + cli::shown(w[first + 1]) + "' (1 to 60000 ms)";
        return false;
    }
    if (!toInt(w[first + 2], 0, 1, loop) || !toFloat(w[first + 3], -10000, 10000, clip.travel) ||
        (w.size() == first + 5 && !toInt(w[first + 4], -1, MAX_CLIP_LENGTH, event))) {
        why = "bad loop flag, travel or event";
        return false;
    }
    out.clips[id] = clip;
    return true;
}

//! "U,V U,V U,V U,V": the first and third corners make the row.
bool numberRow(const std::vector<std::string>& w, Description& out, int& rows, std::string& why)
{
    if (w.size() != 5 || rows >= 4) {
        why = rows >= 4 ? "more than four number rows" : "expected four corners U,V";
        return false;
    }
    float uv[4][2];
    for (int c = 0; c < 4; ++c) {
        const std::string& s = w[1 + c];
        const std::size_t comma = s.find(',');
        if (comma == std::string::npos || !toFloat(s.substr(0, comma), 0, 1, uv[c][0]) ||
            !toFloat(s.substr(comma + 1), 0, 1, uv[c][1])) {
            why = "bad corner '" + cli::shown(s) + "' (U,V in 0 to 1)";
            return false;
        }
    }
    if (!(uv[0][0] < uv[2][0] && uv[0][1] < uv[2][1])) {
        why = "the first corner must be above and left of the third";
        return false;
    }
    float* row = out.numbers[rows++];
    row[0] = uv[0][0];
    row[1] = uv[0][1];
    row[2] = uv[2][0];
    row[3] = uv[2][1];
    out.haveNumbers = rows == 4;
    return true;
}

template <class Fn>
bool eachLine(const std::string& text, const std::string& name, std::string& error, Fn fn)
{
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::vector<std::string> w = words(line);
        if (w.empty())
            continue;
        std::string why;
        if (!fn(w, why)) {
            error = where(name, n) + why;
            return false;
        }
    }
    return true;
}

} // namespace

bool readDescription(const std::string& text, const std::string& name, Description& out, std::string& error)
{
    int rows = 0;
    return eachLine(text, name, error, [&](const std::vector<std::string>& w, std::string& why) {
        const std::string& k = w[0];
        if (k == "clip")
            return clipFields(w, 1, out, why);
        if (k == "numbers")
            return numberRow(w, out, rows, why);
        if (w.size() < 2 || !plainName(w[1])) {
            why =
                w.size() < 2 ? "'" + cli::shown(k) + "' needs a file name" : "bad file name '" + cli::shown(w[1]) + "'";
            return false;
        }
        const std::string& file = w[1];
        if ((k == "palette" || k == "kit" || k == "ball" || k == "helmet" || k == "coin") && w.size() != 2) {
            why = "'" + cli::shown(k) + "' takes only a file name";
            return false;
        }
        if (k == "palette") {
            out.palette = file;
        } else if (k == "kit") {
            out.kit = file;
        } else if (k == "player") {
            Player p;
            p.file = file;
            if (w.size() != 4 || (w[2] != "mid" && w[2] != "fat") || !toInt(w[3], 0, 2, p.detail)) {
                why = "expected player FILE mid|fat DETAIL (0 to 2)";
                return false;
            }
            p.fat = w[2] == "fat";
            out.players.push_back(p);
        } else if (k == "library") {
            Library l;
            l.file = file;
            if (w.size() != 4 || !toInt(w[2], 0, MAX_LIBRARIES - 1, l.index) || !toInt(w[3], 1, 256, l.clipCount)) {
                why = "expected library FILE INDEX (0 to 20) CLIPS (1 to 256)";
                return false;
            }
            for (const Library& o : out.libraries)
                if (o.index == l.index) {
                    why = "library " + w[2] + " given twice";
                    return false;
                }
            out.libraries.push_back(l);
        } else if (k == "stadium") {
            static const char* const TIMES[] = {"day", "evening", "night"};
            Prop p{Prop::Stadium, file, -1};
            for (int t = 0; t < 3 && w.size() == 4; ++t)
                if (w[3] == TIMES[t])
                    p.variant = t + (w[2] == "beta" ? 3 : 0);
            if (w.size() != 4 || p.variant < 0 || (w[2] != "alpha" && w[2] != "beta")) {
                why = "expected stadium FILE alpha|beta day|evening|night";
                return false;
            }
            out.props.push_back(p);
        } else if (k == "coverflow") {
            Prop p{Prop::Coverflow, file, 0};
            if (w.size() != 3 || !toInt(w[2], 0, 2, p.variant)) {
                why = "expected coverflow FILE LAYOUT (0 to 2)";
                return false;
            }
            out.props.push_back(p);
        } else if (k == "ball" || k == "helmet" || k == "coin") {
            out.props.push_back(Prop{k == "ball" ? Prop::Ball : k == "helmet" ? Prop::Helmet : Prop::Coin, file, 0});
        } else {
            why = "unknown keyword '" + cli::shown(k) + "'";
            return false;
        }
        return true;
    });
}

bool readClipTable(const std::string& text, const std::string& name, Description& out, std::string& error)
{
    return eachLine(text, name, error,
                    [&](const std::vector<std::string>& w, std::string& why) { return clipFields(w, 0, out, why); });
}

bool readNumberRows(const std::string& text, const std::string& name, Description& out, std::string& error)
{
    int rows = 0;
    return eachLine(text, name, error, [&](const std::vector<std::string>& w, std::string& why) {
        return w[0] != "numbers" || numberRow(w, out, rows, why);
    });
}

bool checkDescription(const Description& d, std::string& error)
{
    if (!d.players.empty() && !d.haveNumbers) {
        error = "the player scenes need the four number rows";
        return false;
    }
    if ((!d.players.empty() && d.kit.empty()) || (!d.props.empty() && d.palette.empty())) {
        error = "the scenes need their pictures: 'kit' for the players, 'palette' for the others";
        return false;
    }
    for (const auto& c : d.clips) {
        const int library = c.first >> 8, clip = c.first & 0xff;
        for (const Library& l : d.libraries)
            if (l.index == library && clip >= l.clipCount) {
                error = "clip " + std::to_string(c.first) + " lies past the " + std::to_string(l.clipCount) +
                        " clips of " + l.file;
                return false;
            }
    }
    return true;
}

Clip clipOf(const Description& d, int animId)
{
    const auto it = d.clips.find(animId);
    return it == d.clips.end() ? Clip() : it->second;
}

// ---------------------------------------------------------------------------
// Building

namespace
{

struct V3
{
    float x, y, z;
};

V3 operator+(V3 a, V3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

std::string num(float v)
{
    char s[32];
    std::snprintf(s, sizeof s, "%.6g", std::fabs(v) < 1e-6f ? 0.0f : v);
    return s;
}

std::string vec(V3 v)
{
    return num(v.x) + " " + num(v.y) + " " + num(v.z);
}

std::string quoted(const std::string& s)
{
    return bdae::quoteText(s);
}

//! Cell c of the 4 x 4 palette: its centre. The cells count rows from the
//! picture's top, which the engine's textures put at v = 1.
void paletteCell(int c, float& u, float& v)
{
    u = 0.125f + 0.25f * static_cast<float>(c % 4);
    v = 0.875f - 0.25f * static_cast<float>(c / 4);
}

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

std::string geometryInstance(const std::string& geometry, int material)
{
    return "{ type 3 instance { reference " + quoted("#" + geometry) + " materials [ { index " +
           std::to_string(material) + " } ] } }";
}

std::string cameraInstance(const std::string& camera)
{
    return "{ type 1 instance { reference " + quoted("#" + camera) + " } }";
}

//! One textured material per image name.
std::string textured(const std::vector<std::string>& images)
{
    std::string im, fx, mat;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::string n = std::to_string(i);
        im += "{ id " + quoted("image" + n) + " fileName " + quoted(images[i]) + " } ";
        fx += "{ id " + quoted("effect" + n) +
              " diffuse { kind 1 textures { refs [ { slot 0 } ] } } transparency 1 textureSlots [0] images [" + n +
              "] } ";
        mat += "{ id " + quoted("material" + n) + " effect " + n + " } ";
    }
    return "  images [ " + im + "]\n  effects [ " + fx + "]\n  materials [ " + mat + "]\n";
}

//! One animated channel; its key values, three or four floats a key, are
//! counted in keys like its times.
struct Track
{
    std::string target;
    int type; // 1 position, 5 rotation
    std::vector<int> times;
    std::vector<float> values;
};

std::string animations(const std::vector<Track>& tracks)
{
    std::string s = "  animations [";
    int n = 0;
    for (const Track& t : tracks) {
        std::string times, values;
        for (int x : t.times)
            times += std::to_string(x) + " ";
        for (float v : t.values)
            values += num(v) + " ";
        s += "\n    { id " + quoted("track" + std::to_string(n++)) + " channel { target " + quoted(t.target) +
             " type " + std::to_string(t.type) +
             " } samplers [ { interpolation 1 input 0 output 1 } ]\n      sources [ { count " +
             std::to_string(t.times.size()) + " values [" + times + "] } { count " + std::to_string(t.times.size()) +
             " values [" + values + "] } ] }";
    }
    return s + " ]\n";
}

std::string scene(const std::string& name, const std::string& body, const std::vector<Node>& nodes)
{
    std::string s =
        "{ version \"0,0,0,257\"\n" + body + "  visualScenes [ { id \"vs\" name " + quoted(name) + " nodes [";
    for (const Node& n : nodes)
        s += "\n  " + n.text();
    return s + " ] } ]\n  scene [ { type 6 instance { reference \"#vs\" } } ]\n}\n";
}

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

//! A quaternion about x by a degrees.
void pitch(std::vector<float>& out, float a)
{
    const float h = a * 3.14159265f / 360.0f;
    out.insert(out.end(), {std::sin(h), 0, 0, std::cos(h)});
}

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

// Field sizes in cm: 120 yards by 53 1/3.
constexpr float FIELD_HALF_LENGTH = 5486.4f, FIELD_HALF_WIDTH = 2438.4f, YARD = 91.44f;

//! Cameras by id and target node; a camera without a target (an empty
//! name) looks along its own -z axis.
std::string cameraList(const std::vector<std::pair<std::string, std::string>>& cameras)
{
    std::string s = "  cameras [";
    for (const auto& c : cameras)
        s += " { id " + quoted(c.first) + " xfov 60 aspectRatio 1.5 target " +
             quoted(c.second.empty() ? "" : "#" + c.second) + " }";
    return s + " ]\n";
}

//! The quaternion (x, y, z, w) of a node whose -z axis points along d, with
//! no roll: a turn about y by the heading, then about x by the pitch. A
//! scene node turns by the transposed matrix of its quaternion, so the
//! quaternion written is the conjugate of that turn.
void facing(std::vector<float>& out, V3 d)
{
    const float yaw = std::atan2(-d.x, -d.z);
    const float pitchAngle = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    const float cy = std::cos(yaw / 2), sy = std::sin(yaw / 2);
    const float cp = std::cos(pitchAngle / 2), sp = std::sin(pitchAngle / 2);
    // (0, sy, 0, cy) times (sp, 0, 0, cp), conjugated.
    out.insert(out.end(), {-cy * sp, -sy * cp, sy * sp, cy * cp});
}

std::string stadiumScene(const Description& d, const Prop& p)
{
    const bool beta = p.variant >= 3;
    const int time = p.variant % 3;
    Mesh field, stands, roof, post, logo;
    const V3 up{0, 1, 0};
    const float L = FIELD_HALF_LENGTH, W = FIELD_HALF_WIDTH;
    const float playEnd = L - 10 * YARD;
    auto ground = [&](float x0, float z0, float x1, float z1, float y, int colour) {
        const V3 c[4] = {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}};
        field.paletteQuad(c, up, colour);
    };
    ground(-W - 1500, -L - 1500, W + 1500, L + 1500, -1, DARK);
    ground(-W, -playEnd, W, playEnd, 0, GRASS);
    ground(-W, -L, W, -playEnd, 0, ENDZONE);
    ground(-W, playEnd, W, L, 0, ENDZONE);
    // Yard lines every five yards, side lines and end lines.
    for (int y = -50; y <= 50; y += 5) {
        const float z = static_cast<float>(y) * YARD;
        ground(-W, z - 15, W, z + 15, 0.5f, WHITE);
    }
    ground(-W - 30, -L, -W, L, 0.5f, WHITE);
    ground(W, -L, W + 30, L, 0.5f, WHITE);
    ground(-W, -L - 30, W, -L, 0.5f, WHITE);
    ground(-W, L, W, L + 30, 0.5f, WHITE);
    // Stands along both sides and behind the ends, in steps.
    const int rows = beta ? 8 : 5;
    const int trim = time == 0 ? LIGHT : time == 1 ? EVENING : NIGHT;
    for (int r = 0; r < rows; ++r) {
        const float h = 150.0f + 250.0f * static_cast<float>(r), off = 900.0f + 400.0f * static_cast<float>(r);
        const int colour = r % 2 ? STAND : trim;
        stands.paletteBox({W + off, h / 2, 0}, {200, h / 2, L + off}, colour);
        stands.paletteBox({-W - off, h / 2, 0}, {200, h / 2, L + off}, colour);
        stands.paletteBox({0, h / 2, L + off}, {W + off, h / 2, 200}, colour);
        stands.paletteBox({0, h / 2, -L - off}, {W + off, h / 2, 200}, colour);
    }
    const float roofX = W + 900.0f + 400.0f * static_cast<float>(rows);
    roof.paletteBox({roofX - 800, 150.0f + 250.0f * static_cast<float>(rows) + 200, 0}, {1200, 40, L + 800}, DARK);
    // A goal post: base, upright, cross bar and two arms, 10 yards behind the goal line.
    post.paletteBox({0, 150, 0}, {10, 150, 10}, YELLOW);
    post.paletteBox({0, 300, 0}, {283, 8, 8}, YELLOW);
    post.paletteBox({-283, 600, 0}, {8, 300, 8}, YELLOW);
    post.paletteBox({283, 600, 0}, {8, 300, 8}, YELLOW);
    {
        // The home team's name in both end zones, each drawn from the whole
        // picture (the game puts the team's logo texture there) and reading
        // from the field, its top towards its end line: the match's cameras
        // stand behind the play and look at the end zone it goes to, so the
        // name ahead of them reads the right way up whichever way the play
        // goes (a single name on the field's centre reads upside down from
        // one of the two ends). The picture's top (v = 1) lies towards the
        // end line and its left edge (u = 0) on the left as seen from the
        // field, towards +x for the +z end zone.
        const float mid = (playEnd + L) / 2, half = 1500, deep = 440;
        for (const float end : {1.0f, -1.0f}) {
            const float x = half * end, z0 = end * (mid - deep), z1 = end * (mid + deep);
            const V3 c[4] = {{-x, 1, z1}, {x, 1, z1}, {x, 1, z0}, {-x, 1, z0}};
            const float uv[4][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
            logo.quad(c, up, uv);
        }
    }
    std::string body = textured({d.palette, d.palette});
    // The intro camera has no target: it looks along its own -z axis, so
    // that what the game hangs under it (the coin of the toss, ahead of it
    // along -z) is in its view.
    body += cameraList({{"camIntro", ""}, {"camEntrance", "Cam02_player_entrance_target"}});
    std::vector<Track> tracks;
    // The intro camera circles slowly over the field, facing its centre:
    // one loop of 20 s.
    Track orbit{"Cam01_intro", 1, {}, {}};
    Track face{"Cam01_intro", 5, {}, {}};
    for (int k = 0; k <= 8; ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 4.0f;
        const V3 eye{4000 * std::sin(a), 1800, -4000 * std::cos(a)};
        orbit.times.push_back(k * 2500);
        orbit.values.insert(orbit.values.end(), {eye.x, eye.y, eye.z});
        face.times.push_back(k * 2500);
        facing(face.values, {-eye.x, -eye.y, -eye.z});
    }
    tracks.push_back(orbit);
    tracks.push_back(face);
    body += animations(tracks) + "  clips [ { name \"intro\" start 0 end 20000 } ]\n";
    body += "  geometries [ " + field.geometry("field") + "\n " + stands.geometry("stands") + "\n " +
            roof.geometry("roof") + "\n " + post.geometry("post") + "\n " + logo.geometry("logo") + " ]\n";

    std::vector<Node> nodes;
    nodes.push_back(Node{"field", {0, 0, 0}, geometryInstance("field", 0), {}});
    nodes.push_back(Node{"stands", {0, 0, 0}, geometryInstance("stands", 0), {}});
    nodes.push_back(Node{"sector03", {0, 0, 0}, geometryInstance("roof", 0), {}});
    nodes.push_back(Node{"poto_nord", {0, 0, -L}, geometryInstance("post", 0), {}});
    nodes.push_back(Node{"poto_sud", {0, 0, L}, geometryInstance("post", 0), {}});
    nodes.push_back(Node{"teamlogo", {0, 0, 0}, geometryInstance("logo", 1), {}});
    nodes.push_back(Node{"Cam01_intro", {0, 1800, -4000}, cameraInstance("camIntro"), {}});
    nodes.push_back(Node{"Cam02_player_entrance", {W + 700, 350, -1500}, cameraInstance("camEntrance"), {}});
    nodes.push_back(Node{"Cam02_player_entrance_target", {W - 300, 100, 0}, "", {}});
    // The entrance: the home players run from the tunnel under the stands to
    // a line along the side line; every other one passes a middle point.
    for (int n = 1; n <= 11; ++n) {
        char name[32];
        const float z = (static_cast<float>(n) - 6.0f) * 150.0f;
        std::snprintf(name, sizeof name, "start_player%02d", n);
        nodes.push_back(Node{name, {W + 800, 0, -2500 + 60.0f * static_cast<float>(n)}, "", {}});
        if (n % 2) {
            std::snprintf(name, sizeof name, "middle_player%02d", n);
            nodes.push_back(Node{name, {W + 300, 0, z - 600}, "", {}});
        }
        std::snprintf(name, sizeof name, "end_player%02d", n);
        nodes.push_back(Node{name, {W - 300, 0, z}, "", {}});
    }
    return scene(p.file, body, nodes);
}

std::string ballScene(const Description& d, const Prop& p)
{
    // A prolate spheroid 22 cm long along z, 6 segments round, 6 along.
    Mesh m;
    float u, v;
    paletteCell(BROWN, u, v);
    const int ROUND = 6, ALONG = 6;
    std::vector<int> ring;
    for (int a = 0; a <= ALONG; ++a) {
        const float t = static_cast<float>(a) / ALONG * 3.14159265f;
        for (int r = 0; r < ROUND; ++r) {
            const float s = static_cast<float>(r) / ROUND * 2 * 3.14159265f;
            const V3 n{std::sin(t) * std::cos(s), std::sin(t) * std::sin(s), -std::cos(t)};
            m.vertex({8.5f * n.x, 8.5f * n.y, 11 * n.z}, n, u, v, 0);
        }
    }
    for (int a = 0; a < ALONG; ++a)
        for (int r = 0; r < ROUND; ++r) {
            const int i0 = a * ROUND + r, i1 = a * ROUND + (r + 1) % ROUND, i2 = i0 + ROUND, i3 = i1 + ROUND;
            m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
    std::string body = textured({d.palette});
    body += "  geometries [ " + m.geometry("ball") + " ]\n";
    return scene(p.file, body, {Node{"ball", {0, 0, 0}, geometryInstance("ball", 0), {}}});
}

std::string helmetScene(const Description& d, const Prop& p)
{
    // Two helmets meet head on in the middle over 1.2 s and bounce back; the
    // game textures each helmet's node with a team's logo. The camera looks
    // along +z, which shows +x on the left: the home helmet ("helmet_left",
    // under the home team's name on the left) comes from +x facing -x, the
    // other from -x facing +x. Each shell takes its logo whole on the side
    // the camera sees, upright and reading from left to right, and the
    // logo's plain colour at its left edge everywhere else. The face masks
    // are nodes of their own, so that the logo does not reach them, and each
    // shell has a material of its own, so that each keeps its own logo.
    Mesh shell;
    const float plain[4] = {0.05f, 0.5f, 0.05f, 0.5f};
    shell.box({0, 0, 0}, {14, 13, 11}, 0, 0, 0, plain);
    {
        // The -z side, drawn once more just outside the box.
        const V3 c[4] = {{-14, -13, -11.1f}, {-14, 13, -11.1f}, {14, 13, -11.1f}, {14, -13, -11.1f}};
        const float uv[4][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
        shell.quad(c, {0, 0, -1}, uv);
    }
    Mesh leftMask, rightMask;
    leftMask.paletteBox({-16, -4, 0}, {2, 5, 10}, SILVER);
    rightMask.paletteBox({16, -4, 0}, {2, 5, 10}, SILVER);
    std::string body = textured({d.palette, d.palette, d.palette});
    body += cameraList({{"camHelmet", "helmet_target"}});
    const std::vector<int> times{0, 1200, 2000};
    const std::vector<float> left{80, 0, 0, 18, 0, 0, 40, 0, 0}, right{-80, 0, 0, -18, 0, 0, -40, 0, 0};
    body += animations({Track{"helmet_left", 1, times, left}, Track{"mask_left", 1, times, left},
                        Track{"helmet_left01", 1, times, right}, Track{"mask_right", 1, times, right}}) +
            "  clips [ { name \"clash\" start 0 end 2000 } ]\n";
    body += "  geometries [ " + shell.geometry("shell_left") + "\n " + shell.geometry("shell_right") + "\n " +
            leftMask.geometry("mask_left") + "\n " + rightMask.geometry("mask_right") + " ]\n";
    return scene(p.file, body,
                 {Node{"helmet_left", {80, 0, 0}, geometryInstance("shell_left", 0), {}},
                  Node{"mask_left", {80, 0, 0}, geometryInstance("mask_left", 2), {}},
                  Node{"helmet_left01", {-80, 0, 0}, geometryInstance("shell_right", 1), {}},
                  Node{"mask_right", {-80, 0, 0}, geometryInstance("mask_right", 2), {}},
                  Node{"Camera01", {0, 10, -150}, cameraInstance("camHelmet"), {}},
                  Node{"helmet_target", {0, 0, 0}, "", {}}});
}

std::string coinScene(const Description& d, const Prop& p)
{
    // A gold coin standing on its edge, its faces towards -x (heads, an H)
    // and +x (tails, a T). The game turns the scene about y by 90 degrees
    // for heads, which shows the -x face to the camera it hangs under, or by
    // 270 for tails; the flip spins the coin about its z axis and ends on
    // whole turns, so that it lands on the face the turn chose. It leaves the
    // hand edge on (no face shows before it turns) and turns three and a
    // quarter times while it is thrown up and caught in 2.6 s, then rests for
    // the last 0.4 s the game shows it.
    Mesh m;
    float u, v;
    paletteCell(GOLD, u, v);
    const int SIDES = 16;
    const float R = 11, H = 1;
    auto rim = [&](int s) {
        const float a = static_cast<float>(s) / SIDES * 2 * 3.14159265f;
        return std::pair<float, float>{R * std::cos(a), R * std::sin(a)};
    };
    for (int face = 0; face < 2; ++face) {
        const float x = face ? H : -H;
        const int centre = m.vertex({x, 0, 0}, {x, 0, 0}, u, v, 0);
        for (int s = 0; s < SIDES; ++s)
            m.vertex({x, rim(s).first, rim(s).second}, {x, 0, 0}, u, v, 0);
        for (int s = 0; s < SIDES; ++s) {
            const int a = centre + 1 + s, b = centre + 1 + (s + 1) % SIDES;
            if (face)
                m.indices.insert(m.indices.end(), {centre, a, b});
            else
                m.indices.insert(m.indices.end(), {centre, b, a});
        }
    }
    for (int s = 0; s < SIDES; ++s) {
        const auto [y0, z0] = rim(s);
        const auto [y1, z1] = rim(s + 1);
        const V3 c[4] = {{-H, y0, z0}, {-H, y1, z1}, {H, y1, z1}, {H, y0, z0}};
        const float mid = (static_cast<float>(s) + 0.5f) / SIDES * 2 * 3.14159265f;
        m.flatQuad(c, {0, std::cos(mid), std::sin(mid)}, u, v);
    }
    // The marks stand a little proud of their faces.
    auto mark = [&](float x, V3 centre, V3 half) { m.paletteBox({x, centre.y, centre.z}, half, BROWN); };
    const float heads = -(H + 0.25f), tails = H + 0.25f;
    mark(heads, {0, 0, -4.5f}, {0.25f, 6, 1.2f});
    mark(heads, {0, 0, 4.5f}, {0.25f, 6, 1.2f});
    mark(heads, {0, 0, 0}, {0.25f, 1.1f, 3.3f});
    mark(tails, {0, 5, 0}, {0.25f, 1.2f, 5.5f});
    mark(tails, {0, -1.2f, 0}, {0.25f, 5, 1.2f});

    const int FLIGHT = 2600, QUARTERS = 13;
    Track rise{"coin", 1, {}, {}};
    for (int k = 0; k <= 8; ++k) {
        const float t = static_cast<float>(k) / 8;
        rise.times.push_back(k * FLIGHT / 8);
        rise.values.insert(rise.values.end(), {0, 36 * 4 * t * (1 - t), 0});
    }
    rise.times.push_back(3000);
    rise.values.insert(rise.values.end(), {0, 0, 0});
    // Quarter-turn keys up to the resting turn; the half angle runs on past
    // 180 degrees so that neighbouring keys stay close.
    Track spin{"coin", 5, {}, {}};
    for (int k = 0; k <= QUARTERS; ++k) {
        const float h = -static_cast<float>(QUARTERS - k) * 3.14159265f / 4;
        spin.times.push_back(k * FLIGHT / QUARTERS);
        spin.values.insert(spin.values.end(), {0, 0, std::sin(h), std::cos(h)});
    }
    spin.times.push_back(3000);
    spin.values.insert(spin.values.end(), {0, 0, 0, 1});
    std::string body = textured({d.palette});
    body += animations({rise, spin}) + "  clips [ { name \"flip\" start 0 end 3000 } ]\n";
    body += "  geometries [ " + m.geometry("coin") + " ]\n";
    return scene(p.file, body, {Node{"coin", {0, 0, 0}, geometryInstance("coin", 0), {}}});
}

// The play-call camera: at z = 275 looking at the origin, its 60 degrees
// widened for the landscape screen and turned with the device. A point at
// distance D in front of it moves FLOW_ACROSS / D pixels to the right per
// unit of x and FLOW_DOWN / D pixels down per unit of y: 160 / (1.5 tan 30)
// both ways, the turned picture having square pixels.
constexpr float FLOW_CAMERA_Z = 275, FLOW_ACROSS = 184.8f, FLOW_DOWN = 184.8f;
// The front card's distance and size on screen: 128 x 100 pixels shows the
// card picture's 16 x 32 glyph cells 16 x 25 pixels, clear of the title
// above (to y 62) and the buttons below (from y 250). A card |o| places from
// the front stands 1 + FLOW_RECEDE |o| times as far, FLOW_GAP pixels from
// its neighbour.
constexpr float FLOW_FRONT = 100, FLOW_WIDTH = 128, FLOW_HEIGHT = 100, FLOW_RECEDE = 0.43f, FLOW_GAP = 8;

//! The place of a card o places right of the front (left when negative).
V3 flowPlace(int o)
{
    const auto scale = [](int k) { return 1.0f / (1.0f + FLOW_RECEDE * static_cast<float>(k)); };
    const int n = o < 0 ? -o : o;
    float x = 0;
    for (int k = 1; k <= n; ++k)
        x += FLOW_WIDTH / 2 * (scale(k - 1) + scale(k)) + FLOW_GAP;
    const float distance = FLOW_FRONT / scale(n);
    const float across = (o < 0 ? -x : x) * distance / FLOW_ACROSS;
    return V3{across, 0, FLOW_CAMERA_Z - distance};
}

std::string coverflowScene(const Description& d, const Prop& p)
{
    // Seven cards in a row, card 3 in front, nearest the camera, the others
    // receding to both sides; the three layouts share the row. Clip 0 steps
    // every card to its left neighbour's place (the menu moves the entries
    // forward after it), clip 2 brings every card from that place back to
    // its own (the entries move back before it), clip 1 rests; time 0 is the
    // rest, which the menu holds between steps.
    auto slot = [](int k) { return flowPlace(k - 3); };
    Mesh card;
    // The camera shows +x to the right and +y downwards: the picture's top
    // row (v = 0) goes on the cards' low edge so that the cards read upright.
    const float w = FLOW_WIDTH / 2 * FLOW_FRONT / FLOW_ACROSS, h = FLOW_HEIGHT / 2 * FLOW_FRONT / FLOW_DOWN;
    const V3 c[4] = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    card.quad(c, {0, 0, 1}, uv, 0, true);
    std::vector<std::string> images(7, d.palette);
    std::string body = textured(images);
    std::vector<Track> tracks;
    std::vector<Node> nodes;
    for (int k = 0; k < 7; ++k) {
        char name[8];
        std::snprintf(name, sizeof name, "OBJ_%02d", k);
        const V3 here = slot(k), left = slot(k - 1);
        Track t{name, 1, {0, 500, 501, 600, 601, 1100}, {}};
        for (V3 q : {here, left, here, here, left, here})
            t.values.insert(t.values.end(), {q.x, q.y, q.z});
        tracks.push_back(t);
        nodes.push_back(Node{name, here, geometryInstance("card", k), {}});
    }
    body += animations(tracks) + "  clips [ { name \"forward\" start 0 end 500 } { name \"rest\" start 501 end 600 }"
                                 " { name \"backward\" start 601 end 1100 } ]\n";
    body += "  geometries [ " + card.geometry("card") + " ]\n";
    return scene(p.file, body, nodes);
}

} // namespace

std::map<std::string, std::string> sceneTexts(const Description& d)
{
    std::map<std::string, std::string> out;
    for (const Player& p : d.players)
        out[p.file] = playerScene(d, p);
    for (const Library& l : d.libraries)
        out[l.file] = libraryScene(d, l);
    for (const Prop& p : d.props) {
        switch (p.kind) {
        case Prop::Stadium:
            out[p.file] = stadiumScene(d, p);
            break;
        case Prop::Ball:
            out[p.file] = ballScene(d, p);
            break;
        case Prop::Helmet:
            out[p.file] = helmetScene(d, p);
            break;
        case Prop::Coin:
            out[p.file] = coinScene(d, p);
            break;
        case Prop::Coverflow:
            out[p.file] = coverflowScene(d, p);
            break;
        }
    }
    return out;
}

bool writeScenes(const Description& d, const std::string& folder, std::string& error)
{
    if (!checkDescription(d, error))
        return false;
    const std::map<std::string, std::string> texts = sceneTexts(d);
    if (texts.empty()) {
        error = "the description names no scene (player, library, stadium, ball, helmet, coin or coverflow)";
        return false;
    }
    std::vector<std::pair<std::string, bdae::BuiltImage>> images;
    for (const auto& s : texts) {
        bdae::BuiltImage image;
        std::string why;
        if (!bdae::write(s.second, image, why)) {
            error = s.first + ": " + why;
            return false;
        }
        images.emplace_back(s.first, std::move(image));
    }
    std::vector<std::string> paths;
    for (const auto& i : images)
        paths.push_back(folder + "/" + i.first);
    if (!cli::noInputAmong(paths, error))
        return false;
    for (std::size_t i = 0; i < images.size(); ++i)
        if (!cli::writeFile(paths[i], images[i].second.bytes.data(), images[i].second.bytes.size(), error))
            return false;
    return true;
}

} // namespace qbxscenes
