/*
 * Finds where each shown receiver icon really paints by comparing two pictures: a frame cleared to
 * one colour, and the same frame with that icon alone drawn on it. PrintReceiverPlacement leads:
 * it reads the empty frame once, then for each icon clears, draws, reads back and takes the box of
 * changed pixels. That box is printed beside the icon's own rectangle and its receiver's projected
 * points. The driver's back buffer is shared by all these steps, so each drawing needs its own
 * clear before it.
 */
#include "IconPlacement.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "AnimatedModel.h"
#include "AnimatedModelScene.h"
#include "Application.h"
#include "DriveRaster.h"
#include "GSGameplay.h"
#include "GameplayIcons.h"
#include "GameplayManager.h"
#include "IImage.h"
#include "ILODSceneNode.h"
#include "ISceneNode.h"
#include "ITargetable.h"
#include "IVideoDriver.h"
#include "Player.h"
#include "SceneHelper.h"
#include "Team.h"
#include "UIOrientationBase.h"

namespace
{

//! The head joint of the player's model as it is shown now, or null.
const vdr::scene::ISceneNode* headJoint(const Player* player)
{
    // A null or a model of another class at any link makes the rest null, so callers need only one
    // test.
    const AnimatedModel* model = player ? dynamic_cast<const AnimatedModel*>(player->m_pModel) : nullptr;
    const AnimatedModelScene* scene = model ? dynamic_cast<const AnimatedModelScene*>(model->GetChannels()) : nullptr;
    const DynamicLODSceneNode* lod = scene ? scene->GetLODNode() : nullptr;
    return lod ? SceneHelper::FindNodeByName(lod->GetCurrentModel(), "Bip01_Head", -1) : nullptr;
}

//! The frame as the screen holds it now.
std::vector<unsigned char> readBack(vdr::video::IVideoDriver* driver, int& width, int& height)
{
    std::vector<unsigned char> rgb;
    vdr::video::IImage* image = driver->createScreenShot();
    // The caller's width and height stay as they were, and the empty vector tells of the failure.
    if (!image)
        return rgb;
    width = static_cast<int>(image->getDimension().Width);
    height = static_cast<int>(image->getDimension().Height);
    const unsigned char* p = static_cast<const unsigned char*>(image->lock());
    // Three bytes a pixel with no padding between rows: 480 x 320 gives 460800 bytes. They are
    // copied because the image is dropped below.
    if (p)
        rgb.assign(p, p + static_cast<size_t>(width) * height * 3);
    image->unlock();
    image->drop();
    return rgb;
}

void clear()
{
    // glClear obeys the colour mask, so a channel left masked would keep old pixels, which would
    // then count as the icon's.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

//! The landscape box of the pixels that differ between the two frames; false
//! when none does.
bool changedBox(const std::vector<unsigned char>& before, const std::vector<unsigned char>& after, int width,
                int height, IconRect& out)
{
    // The bounds start inside out, so the first differing pixel sets them all, and c1 still at -1
    // means that nothing differed.
    int c0 = width, c1 = -1, r0 = height, r1 = -1;
    const size_t pitch = static_cast<size_t>(width) * 3;
    for (int r = 0; r < height; ++r) {
        const unsigned char* a = before.data() + r * pitch;
        const unsigned char* b = after.data() + r * pitch;
        // Untouched rows are passed over whole; only a row with a difference is searched pixel by
        // pixel.
        if (std::memcmp(a, b, pitch) == 0)
            continue;
        r0 = std::min(r0, r);
        r1 = r;
        for (int c = 0; c < width; ++c)
            if (std::memcmp(a + c * 3, b + c * 3, 3) != 0) {
                c0 = std::min(c0, c);
                c1 = std::max(c1, c);
            }
    }
    if (c1 < 0)
        return false;
    // The screen's pixels are turned to the landscape screen the way touches
    // and projections are: the box's two outer corners.
    Point2D<short> a(static_cast<short>(c0), static_cast<short>(r0));
    // One past the last pixel: changed columns 10 to 19 give 10 and 20, a width of 10.
    Point2D<short> b(static_cast<short>(c1 + 1), static_cast<short>(r1 + 1));
    if (const UIOrientationIPhone* orientation = Application::GetInstance()->m_orientation) {
        orientation->ConvertCoord(a);
        orientation->ConvertCoord(b);
    }
    // Turning the corners can swap which is the lesser, so left, top, right and bottom are sorted
    // out again.
    out = IconRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return true;
}

} // namespace

void PrintReceiverPlacement(GameplayIcons& icons)
{
    vdr::video::IVideoDriver* driver = SceneHelper::GetDriver();
    const GameplayManager* gm = GameplayManager::GetInstance();
    const Team* team = gm->m_sides[gm->m_offence & 1].team;
    if (!driver || !icons.targetIcons || !team)
        return;
    // MatchFrame may have turned rasterising off for a frame not asked for, and the pictures read
    // below need it on.
    RasteriseFrame(true);
    int width = 0, height = 0;
    clear();
    const std::vector<unsigned char> empty = readBack(driver, width, height);
    for (int32_t i = 0; i < GameplayIcons::RECEIVERS; ++i) {
        SpriteIconTarget* icon = icons.targetIcons[i];
        const Player* receiver = team->GetPlayListPlayer(i);
        // Such a slot is passed over without a printed line; the target is used further down
        // without another test.
        if (!icon->m_visible || icon->getAnimID() < 0 || !icon->m_pTarget || !receiver)
            continue;
        clear();
        driver->beginScene2D(true);
        icon->Draw();
        driver->endScene2D();
        int w = 0, h = 0;
        const std::vector<unsigned char> drawn = readBack(driver, w, h);
        IconRect box;
        // Equal sizes keep the comparison inside both buffers. A failed read also ends here as not
        // painted.
        const bool painted = !empty.empty() && drawn.size() == empty.size() && changedBox(empty, drawn, w, h, box);
        const vdr::scene::ISceneNode* head = headJoint(receiver);
        // The box is filled only when something was painted, so it must not be printed past this
        // point otherwise. With both missing, "drawn nothing" is the one reported.
        if (!painted || !head) {
            std::printf("qbxdrive: receiver %d %s\n", static_cast<int>(i),
                        painted ? "without a head" : "drawn nothing");
            continue;
        }
        const vdr::core::position2d<int> at =
            SceneHelper::GetScreenCoordinatesFrom3DPosition(head->getAbsolutePosition());
        const vdr::core::position2d<int> feet = SceneHelper::GetScreenCoordinatesFrom3DPosition(receiver->m_vPosition);
        // Where the icon's update anchors it before the icons keep out of the
        // corner and out of each other's way.
        const vdr::core::vector3df* target = icon->m_pTarget->GetPosition();
        // Without a target position the icon's own m_pos is printed as the anchor.
        const vdr::core::position2d<int> anchor =
            target ? SceneHelper::GetScreenCoordinatesFrom3DPosition(*target + icon->m_offset) : icon->m_pos;
        const IconRect& r = icon->m_boundingRect;
        std::printf("qbxdrive: receiver %d at %d %d %d %d drawn %d %d %d %d head %d %d feet %d %d anchor %d %d\n",
                    static_cast<int>(i), r.left, r.top, r.right, r.bottom, box.left, box.top, box.right, box.bottom,
                    at.X, at.Y, feet.X, feet.Y, anchor.X, anchor.Y);
    }
}
