// The pieces of a scene description in the bdae writer's text
// (SceneText.h).
#include "SceneText.h"

#include <cmath>
#include <cstdio>

#include "lib/bdaewriter/Bdae.h"

namespace qbxscenes
{
V3 operator+(V3 a, V3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// Keeps six significant digits. A magnitude below 1e-6 becomes a plain 0, which also drops the
// sign of -0 or of a tiny negative remainder.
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

// Cell 6 is column 2 of row 1, so u = 0.125 + 0.5 = 0.625 and v = 0.875 - 0.25 = 0.625. Indices
// run from 0 to 15.
void paletteCell(int c, float& u, float& v)
{
    u = 0.125f + 0.25f * static_cast<float>(c % 4);
    v = 0.875f - 0.25f * static_cast<float>(c / 4);
}

std::string geometryInstance(const std::string& geometry, int material)
{
    return "{ type 3 instance { reference " + quoted("#" + geometry) + " materials [ { index " +
           std::to_string(material) + " } ] } }";
}

std::string cameraInstance(const std::string& camera)
{
    return "{ type 1 instance { reference " + quoted("#" + camera) + " } }";
}

// Image, effect and material i belong together, so the material index given to geometryInstance is
// the position in this list. A picture named twice still gives two separate materials.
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

// Both source counts are the number of keys: a position track of 9 keys writes count 9 for its 27
// floats. So values must hold the same number of floats for each key.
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

// body goes in unchanged, so it must already consist of whole sections. The id "vs" and the
// reference "#vs" at the end have to stay the same name.
std::string scene(const std::string& name, const std::string& body, const std::vector<Node>& nodes)
{
    std::string s =
        "{ version \"0,0,0,257\"\n" + body + "  visualScenes [ { id \"vs\" name " + quoted(name) + " nodes [";
    for (const Node& n : nodes)
        s += "\n  " + n.text();
    return s + " ] } ]\n  scene [ { type 6 instance { reference \"#vs\" } } ]\n}\n";
}

// The '#' is added only to a name that is there, so that a camera without a target gets an empty
// string and not a lone '#'.
std::string cameraList(const std::vector<std::pair<std::string, std::string>>& cameras)
{
    std::string s = "  cameras [";
    for (const auto& c : cameras)
        s += " { id " + quoted(c.first) + " xfov 60 aspectRatio 1.5 target " +
             quoted(c.second.empty() ? "" : "#" + c.second) + " }";
    return s + " ]\n";
}
} // namespace qbxscenes
