/*
 * Builds the stadium scene and the markers laid on its field: lines, rings with arrows, the ball's
 * shadow and the routes of a play. Load clears what was there, constructs the scene and creates
 * the markers under its root; the routes are built separately by the path methods. Most markers
 * carry an extra reference of this class, so hiding one takes it out of the tree without
 * destroying it and showing it attaches it again. Release gives that reference up, and the goal
 * posts are only borrowed from the scene tree.
 */
#include "Stadium.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/DataFiles.h"
#include "data/Arrays.h"
#include "Camera.h"
#include "FieldMesh.h"
#include "match/GameplayManager.h"
#include "Hud.h"
#include "ICameraSceneNode.h"
#include "IMeshSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "match/Player.h"
#include "SceneHelper.h"
#include "match/Team.h"
#include "data/TeamStatInfo.h"
#include "quaternion.h"
#include "vdrColladaScene.h"
#include "app/QBXConstants.h"

using namespace vdr;
using core::vector3df;
using scene::ISceneNode;

const char* const Stadium::s_SelectorTextures[SELECTORS] = {"blue_indicator_circle.tga", "blue_indicator_circle2.tga",
                                                            "neutral_indicator_circle.tga", "target.tga"};
const char* const Stadium::s_ArrowTextures[2] = {"arrow.tga", "arrow2.tga"};
const char* const Stadium::s_BallShadowTextures[1] = {"shadow.tga"};

namespace
{
const video::SColor OPAQUE_WHITE(255, 255, 255, 255);
constexpr float PI_F = 3.14159265358979f;

// The positions, and the texture coordinates if given, must hold at least as many elements as
// there are vertices. The normals point straight up, as these meshes lie flat on the field.
FieldMeshBuffer* NewBuffer(size_t vertices, video::SColor color, const vector3df* positions, const float (*uv)[2])
{
    FieldMeshBuffer* b = new FieldMeshBuffer();
    for (size_t i = 0; i < vertices; ++i)
        b->m_vertices.push_back(video::S3DVertex(positions[i].X, positions[i].Y, positions[i].Z, 0, 1, 0, color,
                                                 uv ? uv[i][0] : 0.0f, uv ? uv[i][1] : 0.0f));
    return b;
}

//! The unlit quad (0, 3, 2), (0, 2, 1) of four vertices.
ISceneNode* AddQuad(ISceneNode* parent, const vector3df* v, const float (*uv)[2], video::SColor color)
{
    FieldMeshBuffer* b = NewBuffer(4, color, v, uv);
    b->m_indices = {0, 3, 2, 0, 2, 1};
    scene::IMeshSceneNode* node = AddFieldMeshNode(b, parent);
    if (node)
        node->setMaterialFlag(video::EMF_LIGHTING, false);
    return node;
}

//! Discs and rings: unlit, never culled, blended.
ISceneNode* AddZoneNode(FieldMeshBuffer* b, ISceneNode* parent)
{
    scene::IMeshSceneNode* node = AddFieldMeshNode(b, parent);
    if (!node)
        return nullptr;
    node->setMaterialFlag(video::EMF_LIGHTING, false);
    node->setAutomaticCulling(scene::EAC_OFF);
    node->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    return node;
}

// The record is not checked against the table, so it must be a valid index. The colour constructor
// takes alpha first.
video::SColor TableColor(int record)
{
    const Structs::Color& c = Arrays::PathsColor::members[record];
    return video::SColor(c.alpha, c.red, c.green, c.blue);
}

float Degrees360(double radians)
{
    double d = radians * 180.0 / 3.14159265358979323846;
    // fmod keeps the sign, so -90 degrees stays negative here and becomes 270 below.
    d = std::fmod(d, 360.0);
    if (d < 0)
        d += 360.0;
    return static_cast<float>(d);
}

core::quaternion EulerDegrees(const vector3df& degrees)
{
    core::quaternion q;
    // The quaternion takes radians, the callers work in degrees.
    q.set(degrees * core::DEGTORAD);
    q.normalize();
    return q;
}

void Attach(ISceneNode* parent, ISceneNode* node)
{
    // A node that already hangs there is left alone, so showing a marker repeatedly costs nothing.
    if (parent && node && node->getParent() != parent)
        parent->addChild(node);
}
} // namespace

Stadium::~Stadium()
{
    Unload(true);
}

// Lays a flat strip from one point to the other. Its height comes from the start point alone, so
// the end's Y has no effect.
ISceneNode* Stadium::CreateLine(ISceneNode* parent, const vector3df& from, const vector3df& to, video::SColor color,
                                float width, video::E_MATERIAL_TYPE type)
{
    // The horizontal normal of the line. From x = -2440 to 2440 it normalizes to (0, 0, -1), so a
    // width of 50 covers z from -25 to 25. Two equal points leave it zero and the strip without
    // area.
    vector3df p(to.Z - from.Z, 0, from.X - to.X);
    if (p.getLength() != 0)
        p.normalize();
    const float h = width / 2;
    vector3df v[4] = {to - p * h, from - p * h, from + p * h, to + p * h};
    for (vector3df& x : v)
        x.Y = from.Y;
    static const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ISceneNode* node = AddQuad(parent, v, uv, color);
    if (!node)
        return nullptr;
    node->setAutomaticCulling(scene::EAC_OFF);
    // An opaque colour keeps the solid default.
    if (color.getAlpha() < 255)
        node->setMaterialType(type);
    return node;
}

// A disc of 16 rim points, 22.5 degrees apart, around the centre vertex 16.
ISceneNode* Stadium::CreateCircle(ISceneNode* parent, const vector3df& centre, float radius, video::SColor color)
{
    vector3df v[17];
    for (int k = 0; k < 16; ++k) {
        const float a = static_cast<float>(k) * 2 * PI_F / 16;
        v[k] = centre + vector3df(radius * std::sin(a), 0, radius * std::cos(a));
    }
    v[16] = centre;
    FieldMeshBuffer* b = NewBuffer(17, color, v, nullptr);
    for (int k = 1; k < 16; ++k)
        b->m_indices.insert(b->m_indices.end(), {static_cast<u16>(k), 16, static_cast<u16>(k - 1)});
    // The last triangle closes the fan between rim points 15 and 0.
    b->m_indices.insert(b->m_indices.end(), {0, 16, 15});
    return AddZoneNode(b, parent);
}

// A ring of 16 segments. An inner radius of 0 gives a disc; a negative one, or one not below the
// outer radius, gives null.
ISceneNode* Stadium::CreateCircle(ISceneNode* parent, const vector3df& centre, float inner, float outer,
                                  video::SColor color)
{
    if (inner >= outer || inner < 0)
        return nullptr;
    if (inner == 0)
        return CreateCircle(parent, centre, outer, color);
    vector3df v[32];
    // Inner points take the even indices and outer points the odd ones, which the triangles below
    // rely on.
    for (int k = 0; k < 16; ++k) {
        const float a = static_cast<float>(k) * 2 * PI_F / 16;
        v[2 * k] = centre + vector3df(inner * std::sin(a), 0, inner * std::cos(a));
        v[2 * k + 1] = centre + vector3df(outer * std::sin(a), 0, outer * std::cos(a));
    }
    FieldMeshBuffer* b = NewBuffer(32, color, v, nullptr);
    for (int k = 1; k < 16; ++k) {
        // Two triangles per segment: k = 1 gives i = 2 and the triangles (3, 2, 1) and (1, 2, 0).
        const u16 i = static_cast<u16>(2 * k);
        b->m_indices.insert(b->m_indices.end(), {static_cast<u16>(i + 1), i, static_cast<u16>(i - 1),
                                                 static_cast<u16>(i - 1), i, static_cast<u16>(i - 2)});
    }
    b->m_indices.insert(b->m_indices.end(), {1, 0, 31, 31, 0, 30});
    return AddZoneNode(b, parent);
}

// Makes a flat textured quad whose centre lies zOffset away from the node's origin. The node
// belongs to its parent alone, so a caller that keeps the pointer must grab it.
ISceneNode* Stadium::CreateSelector(ISceneNode* parent, const char* texture, float sizeX, float sizeZ, float height,
                                    float zOffset, video::SColor color)
{
    // A marker whose texture cannot be loaded is left out.
    SceneHelper::SetMipMapsFlag(false);
    video::IVideoDriver* driver = SceneHelper::GetDriver();
    video::ITexture* picture = driver && texture ? driver->getTexture(texture) : nullptr;
    if (!picture) {
        std::printf("Stadium: no texture \"%s\", its marker is left out\n", texture ? texture : "");
        return nullptr;
    }
    const float x = sizeX / 2, z = sizeZ / 2;
    const vector3df v[4] = {vector3df(x, height, zOffset - z), vector3df(x, height, zOffset + z),
                            vector3df(-x, height, zOffset + z), vector3df(-x, height, zOffset - z)};
    static const float uv[4][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    ISceneNode* node = AddQuad(parent, v, uv, color);
    if (!node)
        return nullptr;
    node->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    node->setMaterialTexture(0, picture);
    return node;
}

void Stadium::Release(ISceneNode*& node)
{
    SceneHelper::ReleaseNode(node);
}

// The grab lets the caller take the node out of the tree and still keep it; Release has to balance
// it.
ISceneNode* Stadium::AddHeldEmptyNode()
{
    scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    ISceneNode* node = smgr ? smgr->addEmptySceneNode(m_pRoot, -1) : nullptr;
    if (node)
        node->grab();
    return node;
}

// Builds the logo's file name from the team on side 0 at the time of the call. False means that
// the team or its short name is missing, and out is then untouched.
bool Stadium::LogoName(char* out, unsigned size)
{
    const TeamStatInfo* home = TeamStatInfos::Get(GameplayManager::GetInstance()->GetTeamID(0));
    if (!home || !home->shortName)
        return false;
    std::snprintf(out, size, "%s", DataFiles::format("stadium_logo_%s.tga", home->shortName).c_str());
    return true;
}

// Only a scene that cannot be built makes this fail; a missing marker or logo texture just leaves
// that piece out. Without a parent the root stays unattached.
bool Stadium::Load(const char* file, ISceneNode* parent)
{
    SceneHelper::SetMipMapsFlag(false);
    // The old scene and its markers go first, because the pointers below are overwritten.
    Unload(true);
    m_pRoot = collada::constructScene(file, true, collada::getDefaultFactory());
    if (!m_pRoot) {
        std::printf("Stadium: \"%s\" could not be built\n", file ? file : "");
        return false;
    }
    m_pRoot->setPosition(vector3df(0, -15, 0));
    SceneHelper::SetLightFlag(m_pRoot, false);
    if (parent)
        parent->addChild(m_pRoot);

    if (!m_pScrimmageLine)
        CreateScrimmageLine();
    if (!m_pFirstDownLine)
        CreateFirstDownLine();
    for (int i = 0; i < SELECTORS; ++i) {
        m_pSelectors[i] = CreateSelector(m_pRoot, s_SelectorTextures[i], 256, 256, 12, 0, OPAQUE_WHITE);
        if (m_pSelectors[i]) {
            // Grabbed before it is removed, since the parent held the only reference. The rings
            // thus start out of the tree, which is what hidden means for them.
            m_pSelectors[i]->grab();
            m_pSelectors[i]->remove();
        }
    }
    m_pBallShadow = CreateSelector(m_pRoot, s_BallShadowTextures[0], 100, 100, 0, 0, OPAQUE_WHITE);
    if (m_pBallShadow)
        m_pBallShadow->grab();
    // Must follow the rings, because each arrow becomes a child of its ring.
    if (!m_pArrows[0] || !m_pArrows[1])
        CreateDirectionArrow();
    // These pointers are not grabbed: they live as long as the root, and Unload clears them along
    // with it.
    m_pNorthGoal = SceneHelper::FindNodeByName(m_pRoot, "poto_nord", -1);
    m_pSouthGoal = SceneHelper::FindNodeByName(m_pRoot, "poto_sud", -1);

    char logo[96];
    scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    ISceneNode* logoNode = smgr ? smgr->getSceneNodeFromName("teamlogo", m_pRoot) : nullptr;
    video::IVideoDriver* driver = SceneHelper::GetDriver();
    if (logoNode && driver && LogoName(logo, sizeof logo))
        if (video::ITexture* texture = driver->getTexture(logo))
            SceneHelper::SetTexture(logoNode, texture);
    return true;
}

// Without all, only the scene, the ball's shadow and the goal pointers go. The lines, rings,
// arrows and paths stay held and can be attached to a later root.
void Stadium::Unload(bool all)
{
    if (all) {
        Release(m_pScrimmageLine);
        Release(m_pFirstDownLine);
        Release(m_pOffencePaths);
        Release(m_pDefencePaths);
        // The arrows hang under the rings: they go first.
        Release(m_pArrows[0]);
        Release(m_pArrows[1]);
        for (ISceneNode*& s : m_pSelectors)
            Release(s);
    }
    if (m_pRoot) {
        Release(m_pRoot);
        char logo[96];
        // The logo texture is unloaded after the root, whose node was using it.
        if (LogoName(logo, sizeof logo))
            SceneHelper::UnloadTexture(logo);
    }
    Release(m_pBallShadow);
    m_pNorthGoal = m_pSouthGoal = nullptr;
}

// Hiding detaches the line, which lives on through its own reference. Showing changes only z,
// because the strip already spans the field's width.
void Stadium::ShowLine(ISceneNode* line, bool show, float z)
{
    if (!line)
        return;
    if (!show) {
        line->remove();
        return;
    }
    Attach(m_pRoot, line);
    vector3df p = line->getPosition();
    p.Z = z;
    line->setPosition(p);
}

void Stadium::ShowScrimmageLine(bool show, float z)
{
    ShowLine(m_pScrimmageLine, show, z);
}

void Stadium::ShowFirstDownLine(bool show, float z)
{
    ShowLine(m_pFirstDownLine, show, z);
}

void Stadium::ShowSelector(int index, bool show, const vector3df& position)
{
    if (index < 0 || index >= SELECTORS || !m_pSelectors[index])
        return;
    ISceneNode* s = m_pSelectors[index];
    if (!show) {
        s->remove();
        return;
    }
    Attach(m_pRoot, s);
    // The ring lies at a fixed height of 12 whatever the Y passed in.
    s->setPosition(vector3df(position.X, 12, position.Z));
}

// Hidden rings are out of the tree, so having a parent means being shown.
bool Stadium::IsSelectorVisible(int index) const
{
    return index >= 0 && index < SELECTORS && m_pSelectors[index] && m_pSelectors[index]->getParent();
}

// A hidden ring still reports the place where it was last shown; a missing one reports the origin.
vector3df Stadium::GetSelectorPosition(int index) const
{
    return index >= 0 && index < SELECTORS && m_pSelectors[index] ? m_pSelectors[index]->getPosition() : vector3df();
}

void Stadium::ShowPlayerArrow(bool show, bool first, const vector3df& d)
{
    ISceneNode* arrow = m_pArrows[first ? 0 : 1];
    if (!arrow)
        return;
    arrow->setVisible(show);
    // A zero direction has no angle, so the arrow keeps its last rotation.
    if (!show || (d.X == 0 && d.Y == 0 && d.Z == 0))
        return;
    // Yaw is measured from +z towards +x: a direction along +x gives 90, along -x gives 270.
    const float yaw = Degrees360(std::atan2(static_cast<double>(d.X), static_cast<double>(d.Z)));
    const double flat = std::sqrt(static_cast<double>(d.X) * d.X + static_cast<double>(d.Z) * d.Z);
    // The angle from the vertical less a quarter turn: a level direction gives pitch 0, straight
    // up gives -90 and thus 270.
    const float pitch = Degrees360(std::atan2(flat, static_cast<double>(d.Y)) - 3.14159265358979323846 / 2);
    arrow->setRotation(EulerDegrees(vector3df(pitch, yaw, 0)));
}

// Places the shadow under the ball at a fixed height and shrinks it as the ball rises: a height of
// 1000 gives 0.5, and from 1250 on it stays at 0.4.
void Stadium::ShowBallShadow(bool show, const core::matrix4& rotation, bool fullWidth, const vector3df& p)
{
    if (!m_pBallShadow)
        return;
    if (!show) {
        m_pBallShadow->setVisible(false);
        return;
    }
    Attach(m_pRoot, m_pBallShadow);
    m_pBallShadow->setPosition(vector3df(p.X, 12, p.Z));
    core::quaternion q(rotation);
    q.normalize();
    m_pBallShadow->setRotation(q);
    // 500 / 0 is infinite and gives 1; below the ground the quotient is negative and gives 0.4.
    float s = 500.0f / p.Y;
    if (s > 1.0f)
        s = 1.0f;
    // Written as a negated comparison so that a NaN also ends up as 0.4.
    if (!(s >= 0.4f))
        s = 0.4f;
    // Without fullWidth only the x axis is narrowed: a scale of 0.5 gives 0.15 by 0.5.
    m_pBallShadow->setScale(vector3df(fullWidth ? s : 0.3f * s, s, s));
    m_pBallShadow->setVisible(true);
}

void Stadium::ShowNorthFieldGoal(bool show)
{
    if (m_pNorthGoal)
        m_pNorthGoal->setVisible(show);
}

void Stadium::ShowSouthFieldGoal(bool show)
{
    if (m_pSouthGoal)
        m_pSouthGoal->setVisible(show);
}

// Shows the goal the camera looks towards and hides the other. On a punt or field goal the one
// chosen by the offence's direction is shown as well, so both can be visible. Without a camera
// nothing changes.
void Stadium::ShowDefaultFieldGoal()
{
    const scene::ICameraSceneNode* camera = GetMatchCameraNode();
    if (!camera)
        return;
    const bool facesMinusZ = camera->getTarget().Z <= camera->getPosition().Z;
    ShowNorthFieldGoal(facesMinusZ);
    ShowSouthFieldGoal(!facesMinusZ);
    const GameplayManager* gm = GameplayManager::GetInstance();
    if (gm->m_kickingKind != GameplayManager::KICKING_PUNT && gm->m_kickingKind != GameplayManager::KICKING_FIELD_GOAL)
        return;
    const Team* offence = gm->m_sides[gm->m_offence].team;
    if (offence && offence->GetDirection() < 0)
        ShowNorthFieldGoal(true);
    else
        ShowSouthFieldGoal(true);
}

// The node is looked up by name on each call; a scene without it is left unchanged.
void Stadium::SetRoofVisible(bool visible)
{
    if (ISceneNode* roof = SceneHelper::FindNodeByName(m_pRoot, "sector03", -1))
        roof->setVisible(visible);
}

// Builds the strip at z = 0 under a held empty node, so ShowLine can place it by moving that node.
// The blend type only matters for a colour that is not opaque.
void Stadium::CreateFieldLine(ISceneNode*& line, int colorRecord, video::E_MATERIAL_TYPE type)
{
    Release(line);
    line = AddHeldEmptyNode();
    if (!line)
        return;
    // Taken out of the tree at once: the line stays hidden until ShowLine attaches it.
    line->remove();
    // The field's full width; the node's z places it.
    CreateLine(line, vector3df(-2440, 6, 0), vector3df(2440, 6, 0), TableColor(colorRecord), 50, type);
}

void Stadium::CreateScrimmageLine()
{
    CreateFieldLine(m_pScrimmageLine, 3, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
}

void Stadium::CreateFirstDownLine()
{
    CreateFieldLine(m_pFirstDownLine, 1, video::EMT_TRANSPARENT_ADD_COLOR);
}

void Stadium::CreateDirectionArrow()
{
    Release(m_pArrows[0]);
    Release(m_pArrows[1]);
    for (int i = 0; i < 2; ++i) {
        // Each arrow moves and hides with its ring: none without the ring.
        if (!m_pSelectors[i])
            continue;
        // The quad lies 83 to 211 units from its own origin, beyond the ring's half size of 128.
        // Turning the node therefore swings the arrow around the ring's centre.
        m_pArrows[i] = CreateSelector(m_pRoot, s_ArrowTextures[i], 128, 128, 5, 147, OPAQUE_WHITE);
        if (!m_pArrows[i])
            continue;
        // The grab comes before the move to the ring, so the arrow is held throughout and outlasts
        // the ring's release.
        m_pArrows[i]->grab();
        m_pSelectors[i]->addChild(m_pArrows[i]);
        m_pArrows[i]->setVisible(true);
    }
}

void Stadium::UnloadOffencePaths()
{
    Release(m_pOffencePaths);
}

void Stadium::UnloadDefencePaths()
{
    Release(m_pDefencePaths);
}

void Stadium::UnloadScrimmageLine()
{
    Release(m_pScrimmageLine);
}

void Stadium::UnloadFirstDownLine()
{
    Release(m_pFirstDownLine);
}

void Stadium::UnloadDirectionArrow()
{
    Release(m_pArrows[0]);
    Release(m_pArrows[1]);
}

void Stadium::UnloadSelectors()
{
    for (ISceneNode*& s : m_pSelectors)
        Release(s);
}

void Stadium::CreateOffencePaths(int row, int play, bool visible)
{
    CreatePaths(m_pOffencePaths, GameplayManager::GetInstance()->m_offence, row, play, visible);
}

void Stadium::CreateDefencePaths(int row, int play, bool visible)
{
    CreatePaths(m_pDefencePaths, GameplayManager::GetInstance()->m_defence, row, play, visible);
}

// Replaces one side's routes with those of a playbook row and play. The node is filled even when
// not visible, so ShowPaths can attach it later. Without a team or with a row out of range it
// stays empty.
void Stadium::CreatePaths(ISceneNode*& paths, int side, int row, int play, bool visible)
{
    Release(paths);
    paths = AddHeldEmptyNode();
    if (!paths)
        return;
    if (!visible)
        paths->remove();
    const GameplayManager* gm = GameplayManager::GetInstance();
    const Team* team = side >= 0 && side < 2 ? gm->m_sides[side].team : nullptr;
    Hud* hud = Hud::GetInstance();
    // Runs on each call for either side, before the flags of the side being built are set below.
    hud->ResetPlayerShowNameFlag();
    if (!team || row < 0 || row >= static_cast<int>(Arrays::Playbook::COUNT))
        return;
    // A team that attacks towards +z is mirrored.
    const float m = team->GetDirection() > 0 ? -1.0f : 1.0f;
    const Structs::Formation& formation = Arrays::Playbook::members[row];
    for (uint32_t w = 0; w < formation.postCount && w < QBXConstants::PLAYERS_PER_SIDE; ++w) {
        Player* player = team->GetPlayListPlayer(static_cast<int32_t>(w));
        if (!player || !player->IsValidReceiverRole())
            continue;
        // Set before the play is checked, so a receiver without a call in this play still gets the
        // flag.
        hud->SetPlayerShowNameFlag(static_cast<int32_t>(w), true, team->IsLocalTeam());
        const Structs::PlayerPost& post = formation.posts[w];
        if (play < 0 || static_cast<uint32_t>(play) >= post.playCallCount)
            continue;
        const Structs::PlayCall& call = post.playCalls[play];
        const bool red = call.routeHighlight != 0;
        vector3df s = player->m_vSnapPosition;
        s.Y = 18;
        vector3df e = s, previous = s;
        // Commands are walked from the last to the first, so index 0 is the end of the route. The
        // decrement inside the test lets the unsigned counter reach 0 and skips an empty list.
        for (uint32_t k = call.commandCount; k-- > 0;) {
            const Structs::Command& c = call.commands[k];
            // Arguments the command does not have count as 0.
            const float p0 = c.argCount > 0 ? c.args[0] : 0, p1 = c.argCount > 1 ? c.args[1] : 0;
            if (c.type == 1 || c.type == 14) {
                previous = e;
                // Offsets count from the snap position, not from the previous point. From (50, 0),
                // arguments 200 and 300 lead to (250, 300), or to (-150, -300) when mirrored.
                e = vector3df(s.X + m * p0, 18, s.Z + m * p1);
                CreateLine(paths, previous, e, red ? video::SColor(0x80FF0000) : video::SColor(0x800000FF), 30,
                           video::EMT_TRANSPARENT_ALPHA_CHANNEL);
            } else if (c.type == 2) {
                const float radius = c.argCount > 2 ? c.args[2] : 0;
                CreateCircle(paths, vector3df(s.X + m * p0, 18, s.Z + m * p1), radius, video::SColor(0x80FFFF00));
            }
            // The arrow head marks the route's end. Type 16 draws no line of its own, so its head
            // sits at the end of the last line drawn, or at the snap position if there was none.
            if (k == 0 && (c.type == 1 || c.type == 14 || c.type == 16)) {
                ISceneNode* head = CreateSelector(paths, red ? "redArrowHead.tga" : "blueArrowHead.tga", 128, 128, 1, 0,
                                                  video::SColor(0x80FFFFFF));
                if (head) {
                    // The head points along the last segment. With no segment both points are
                    // equal, and atan2(0, 0) gives a turn of 0.
                    const float turn = static_cast<float>(
                        std::atan2(static_cast<double>(e.X - previous.X), static_cast<double>(e.Z - previous.Z)) *
                        180.0 / 3.14159265358979323846);
                    head->setRotation(EulerDegrees(vector3df(0, turn, 0)));
                    // The head's own quad is 1 unit up, which puts it at 19, just above the lines
                    // at 18.
                    head->setPosition(e);
                    head->setVisible(true);
                }
            }
        }
    }
}

void Stadium::ShowPaths(ISceneNode* paths, bool show)
{
    if (!paths)
        return;
    if (show)
        Attach(m_pRoot, paths);
    else
        paths->remove();
}

void Stadium::ShowOffencePaths(bool show)
{
    ShowPaths(m_pOffencePaths, show);
}

void Stadium::ShowDefencePaths(bool show)
{
    ShowPaths(m_pDefencePaths, show);
}

// Each axis gets one of 1000 steps from -max to just under max: with max 10, a draw of 0 gives
// -10, 500 gives 0 and 999 gives 9.98. The wind has no vertical part.
void Stadium::RandomizeWindSpeed(float max)
{
    const float x = static_cast<float>(std::rand() % 1000) * max / 500 - max;
    const float z = static_cast<float>(std::rand() % 1000) * max / 500 - max;
    m_wind = vector3df(x, 0, z);
}

// Adds the share k of the wind to a velocity. A k of 0 or less does nothing, and one above 1
// counts as 1.
void Stadium::ApplyWindSpeed(vector3df& v, float k) const
{
    if ((m_wind.X == 0 && m_wind.Y == 0 && m_wind.Z == 0) || k <= 0)
        return;
    if (k > 1)
        k = 1;
    float* axes[3] = {&v.X, &v.Y, &v.Z};
    const float wind[3] = {m_wind.X, m_wind.Y, m_wind.Z};
    for (int c = 0; c < 3; ++c) {
        // Each axis is pushed only while it is slower than the wind in the wind's direction. Wind
        // 10 and k = 0.5 turn 4 into 9 but leave 12 alone; the sum is not capped, so 9 becomes 14.
        if ((wind[c] > 0 && wind[c] > *axes[c]) || (wind[c] < 0 && wind[c] < *axes[c]))
            *axes[c] += k * wind[c];
    }
}
