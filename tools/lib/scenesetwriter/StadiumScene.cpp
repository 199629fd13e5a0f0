// The stadiums: the field, its lines and end zones, the stands, the goal
// posts, the home team's name, the intro's and the entrance's cameras and
// the players' entrance (SceneText.h).
#include "SceneText.h"

#include <cmath>
#include <cstdio>

namespace qbxscenes
{
namespace
{
// Field sizes in cm: 120 yards by 53 1/3.
constexpr float FIELD_HALF_LENGTH = 5486.4f, FIELD_HALF_WIDTH = 2438.4f, YARD = 91.44f;
// The intro camera's orbit about the field's centre, in cm.
constexpr float INTRO_RADIUS = 5000, INTRO_HEIGHT = 1400;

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
} // namespace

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
        // field, towards +x for the +z end zone. The name keeps the
        // picture's proportions (twice as wide as deep), so that its letters
        // are not drawn stretched and it stays whole in the close view of a
        // touchdown.
        const float mid = (playEnd + L) / 2, deep = 440, half = 2 * deep;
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
    // one loop of 20 s. Wide enough that the home team, lined up along the
    // side line after its entrance, stays whole in its view all round (the
    // coin toss is watched from it), and low enough to pass under the first
    // stadium's roof and over the stands beneath it.
    Track orbit{"Cam01_intro", 1, {}, {}};
    Track face{"Cam01_intro", 5, {}, {}};
    for (int k = 0; k <= 8; ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 4.0f;
        const V3 eye{INTRO_RADIUS * std::sin(a), INTRO_HEIGHT, -INTRO_RADIUS * std::cos(a)};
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
    nodes.push_back(Node{"Cam01_intro", {0, INTRO_HEIGHT, -INTRO_RADIUS}, cameraInstance("camIntro"), {}});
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
} // namespace qbxscenes
