// The props: the ball, the helmet clash, the coin of the toss and the
// play call's cover flow (SceneText.h).
#include "SceneText.h"

#include <cmath>
#include <cstdio>

namespace qbxscenes
{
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

namespace
{
// The play-call camera: at z = 275 looking at the origin, its 60 degrees
// widened for the landscape screen and turned with the device. A point at
// distance D in front of it moves FLOW_ACROSS / D pixels to the right per
// unit of x and FLOW_DOWN / D pixels down per unit of y: 160 / (1.5 tan 30)
// both ways, the turned picture having square pixels.
constexpr float FLOW_CAMERA_Z = 275, FLOW_ACROSS = 184.8f, FLOW_DOWN = 184.8f;
// The front card's distance and size on screen: 128 x 100 pixels shows the
// card picture's 14 x 32 glyph cells 14 x 25 pixels, clear of the title
// above (to y 62) and the buttons below (from y 250). A card |o| places from
// the front stands 1 + FLOW_RECEDE |o| times as far, FLOW_GAP pixels from
// its neighbour: the five cards a row shows at rest span 460 of the screen's
// 480 pixels, the outer two clear of its edges. The cards three places out
// wait FLOW_OUT_GAP pixels beyond those, off the screen, until a step
// brings them in.
constexpr float FLOW_FRONT = 100, FLOW_WIDTH = 128, FLOW_HEIGHT = 100, FLOW_RECEDE = 0.43f, FLOW_GAP = 4,
                FLOW_OUT_GAP = 16;

//! The place of a card o places right of the front (left when negative).
V3 flowPlace(int o)
{
    const auto scale = [](int k) { return 1.0f / (1.0f + FLOW_RECEDE * static_cast<float>(k)); };
    const int n = o < 0 ? -o : o;
    float x = 0;
    for (int k = 1; k <= n; ++k)
        x += FLOW_WIDTH / 2 * (scale(k - 1) + scale(k)) + (k < 3 ? FLOW_GAP : FLOW_OUT_GAP);
    const float distance = FLOW_FRONT / scale(n);
    const float across = (o < 0 ? -x : x) * distance / FLOW_ACROSS;
    return V3{across, 0, FLOW_CAMERA_Z - distance};
}
} // namespace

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
} // namespace qbxscenes
