// The play call's four cover-flow menus: their contents from the formation
// tables, the selection remembered between play calls, their placement and
// slides in front of the camera, and the lookups of the final choice.
#include <cstdio>

#include "menulayer/AbstractMenu.h"
#include "data/Arrays.h"
#include "presentation/Camera.h"
#include "GSMenuPlayBook.h"
#include "match/GameplayManager.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "presentation/MotionProfile.h"
#include "data/PlayCallGroups.h"
#include "presentation/SceneHelper.h"
#include "presentation/SpinMenu.h"
#include "data/SpriteManager.h"

using vdr::core::vector3df;

namespace
{
constexpr int32_t SLOT_PLAYBOOK = 2;
// These two must match the default formations that SetDefaultFormation uses for a try.
constexpr int32_t FORMATION_TRY_ATTACK = 34;
constexpr int32_t FORMATION_TRY_DEFEND = 37;
constexpr int32_t PICTURE_COUNT = 316;

using Info = Structs::FormationInfo;

const Info* fullTable()
{
    return Arrays::FormationInfoArray::members;
}

// The formation record a table entry names, or null for a number outside the playbook.
const Structs::Formation* formationOf(const Info& info)
{
    if (info.formation < 0 || info.formation >= static_cast<int32_t>(Arrays::Playbook::COUNT))
        return nullptr;
    return &Arrays::Playbook::members[info.formation];
}

// Index of the first matching record, or -1. The test is a plain function pointer, so the lambdas
// passed in cannot capture; what they compare with comes through a and b.
int32_t findFull(bool (*match)(const Info&, int32_t, int32_t), int32_t a, int32_t b)
{
    for (uint32_t i = 0; i < Arrays::FormationInfoArray::COUNT; ++i)
        if (match(fullTable()[i], a, b))
            return static_cast<int32_t>(i);
    return -1;
}

// The last entry of a menu with the value, or -1.
int32_t lastIndexOf(const SpinMenu* menu, int32_t value)
{
    int32_t found = -1;
    if (menu)
        for (std::size_t i = 0; i < menu->m_entries.size(); ++i)
            if (menu->m_entries[i].value == value)
                found = static_cast<int32_t>(i);
    return found;
}

GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}
} // namespace

// Entries follow the order of the table, and a value is dropped only when it equals the last one
// kept. Qualifying records with 5, 5, 7, 7, 5 give 5, 7, 5; a record that does not qualify leaves
// the run unbroken.
std::vector<Pair> GSMenuPlayBook::BuildEntries(SpinMenuType level, int32_t key, int32_t secondKey, int32_t side,
                                               bool kickOffPlay, int32_t mode)
{
    std::vector<Pair> entries;
    if (level == MENU_PLAYBOOK_KIND) {
        // The values are the modes: SlideDown turns 0 into the basic table and 1 into the full
        // one.
        entries.push_back({0, -1});
        entries.push_back({1, -1});
        return entries;
    }
    const Info* table = mode == 1 ? fullTable() : Arrays::BasicFormationInfoArray::members;
    const uint32_t count = mode == 1 ? Arrays::FormationInfoArray::COUNT : Arrays::BasicFormationInfoArray::COUNT;
    int32_t last = -1;
    for (uint32_t i = 0; i < count; ++i) {
        const Info& r = table[i];
        const int32_t value = level == MENU_FORMATION ? r.menuFormation
                              : level == MENU_VARIANT ? r.menuVariant
                                                      : r.playPicture;
        // -1 marks a record with nothing to show at this level.
        if (value == last || value == -1)
            continue;
        const Structs::Formation* f = formationOf(r);
        // A record without a formation fails here, which also keeps the kind test below from
        // reading through a null pointer.
        bool qualifies = f && f->side == side;
        if (level == MENU_FORMATION)
            qualifies = qualifies && (f->kind == 1) == kickOffPlay;
        else if (level == MENU_VARIANT)
            qualifies = qualifies && r.menuFormation == key;
        else
            qualifies = qualifies && r.menuFormation == key && r.menuVariant == secondKey;
        if (!qualifies)
            continue;
        // The second value is the formation that FinalCall reads for a basic play; elsewhere it
        // stays -1.
        entries.push_back({value, level == MENU_PLAY && mode != 1 ? static_cast<int32_t>(r.formation) : -1});
        last = value;
    }
    return entries;
}

// Fills one level's menu, building it on first use and exchanging its entries afterwards, so
// pointers to the menu stay valid until UnInit.
void GSMenuPlayBook::CreateASpinMenu(SpinMenuType level, int32_t key, int32_t secondKey)
{
    if (level < 0 || level >= MENU_COUNT)
        return;
    SceneHelper::SetMipMapsFlag(false);
    const GameplayManager* g = gm();
    // Remembers the side of these entries; EnterPlayCall must make its comparison before it gets
    // here.
    m_bIsOffence = UserAttacks();
    const int32_t side = m_bIsOffence ? 0 : 1;
    const std::vector<Pair> entries =
        BuildEntries(level, key, secondKey, side, g->m_playKind == GameplayManager::KIND_KICKOFF, m_mode);
    SpriteManager* sprites = SpriteManager::GetInstance();
    // Held while the entries load and dropped again below, which leaves the count taken by Init as
    // it was.
    ASprite* sheet = sprites->Grab(SLOT_PLAYBOOK);
    SpinMenuInfo& info = m_spinMenuInfo[level];
    if (!info.menu) {
        info.menu = new SpinMenu(entries, sheet, nullptr);
        info.menu->m_baseSpeed = 2.5f;
        delete info.motion;
        info.motion = new MotionProfile();
    } else {
        info.menu->UnloadAnims();
        info.menu->LoadAnims(entries, sheet);
    }
    sprites->Drop(SLOT_PLAYBOOK);
    // Starts in the middle, so 5 entries select index 2. With one or two entries the selection is
    // not touched here.
    if (info.menu->GetCount() > 2)
        info.menu->SetSelectedIndex(info.menu->GetCount() / 2);
}

void GSMenuPlayBook::EnterPlayCall()
{
    const GameplayManager* g = gm();
    const bool attacks = UserAttacks();
    const int32_t side = attacks ? 0 : 1;
    const int32_t kind = g->m_playKind;
    const bool special = kind == GameplayManager::KIND_KICKOFF || kind == GameplayManager::KIND_TRY;
    // The remembered selection is good only for an ordinary call on the same side as the last one;
    // otherwise everything goes back to the default record.
    if (m_bFirsTime || m_bReset || m_bForceChange || m_bIsOffence != attacks || special) {
        int32_t i = -1;
        // A try looks for its exact formation and falls back to the first special record of the
        // side when the table lacks it.
        if (kind == GameplayManager::KIND_TRY)
            i = findFull([](const Info& r, int32_t f, int32_t) { return r.formation == f; },
                         attacks ? FORMATION_TRY_ATTACK : FORMATION_TRY_DEFEND, 0);
        if (i < 0)
            i = FindPlaybookOfType(side, special ? 1 : 0);
        m_bForceChange = false;
        m_mode = 1;
        // Without a default record the selection names no group: the menus
        // below the first then list nothing until the user chooses.
        m_selFormation = i >= 0 ? fullTable()[i].menuFormation : -1;
        m_selVariant = i >= 0 ? fullTable()[i].menuVariant : -1;
        m_level = MENU_PLAYBOOK_KIND;
    } else {
        // The table was chosen at an earlier call and m_mode still holds it, so the first menu is
        // passed over.
        m_level = MENU_FORMATION;
    }
    if (special) {
        // Set after the reset above has cleared it, so it takes effect at the next call and not at
        // this one.
        m_bForceChange = true;
        m_level = MENU_PLAY;
    }
    // All four are built whatever the level, because InitMotion places the whole stack and the
    // user may slide up from the plays.
    CreateASpinMenu(MENU_PLAYBOOK_KIND, 0, 0);
    CreateASpinMenu(MENU_FORMATION, 0, 0);
    CreateASpinMenu(MENU_VARIANT, m_selFormation, 0);
    CreateASpinMenu(MENU_PLAY, m_selFormation, m_selVariant);
    // The menus above the plays were never passed through, so their remembered entries are worked
    // out from the selected play.
    if (kind == GameplayManager::KIND_TRY)
        SetSelectionTraversal();
    SpinMenu* groups = m_spinMenuInfo[MENU_FORMATION].menu;
    // An attacking user starts on the groups at fourth down, with the group for it selected. Its
    // value depends on the table the menu was filled from.
    if (g->m_down == 4 && attacks && kind != GameplayManager::KIND_KICKOFF) {
        m_level = MENU_FORMATION;
        if (groups)
            groups->SetSelectedValue(m_mode == 1 ? PlayCallGroups::FOURTH_DOWN_FULL
                                                 : PlayCallGroups::FOURTH_DOWN_BASIC);
    } else if (!special && !attacks && m_mode == 1 && groups) {
        // The variants and plays built above may belong to another group, but sliding down fills
        // both again from what is selected then.
        groups->SetSelectedValue(PlayCallGroups::DEFENCE);
    }
}

// Works backwards from the selected play to its group and variant, so that sliding up lands on the
// entries that lead to it. An entry not found gives -1, which SlideUp leaves unselected.
void GSMenuPlayBook::SetSelectionTraversal()
{
    const SpinMenu* plays = m_spinMenuInfo[MENU_PLAY].menu;
    const int32_t key = plays ? plays->GetSelectedValue() : -1;
    const int32_t i = findFull([](const Info& r, int32_t k, int32_t) { return r.playPicture == k; }, key, 0);
    const int32_t group = i >= 0 ? fullTable()[i].menuFormation : -1;
    const int32_t variant = i >= 0 ? fullTable()[i].menuVariant : -1;
    m_spinMenuInfo[MENU_VARIANT].selectedIndex = lastIndexOf(m_spinMenuInfo[MENU_VARIANT].menu, variant);
    m_spinMenuInfo[MENU_FORMATION].selectedIndex = lastIndexOf(m_spinMenuInfo[MENU_FORMATION].menu, group);
    // The entry of the full table, in keeping with the m_mode of 1 that a special play sets.
    m_spinMenuInfo[MENU_PLAYBOOK_KIND].selectedIndex = 1;
}

// The index is into the full table, not the playbook; the first record of that side and kind wins,
// and -1 means there is none.
int32_t GSMenuPlayBook::FindPlaybookOfType(int32_t side, int32_t kickOff)
{
    for (uint32_t i = 0; i < Arrays::FormationInfoArray::COUNT; ++i) {
        const Structs::Formation* f = formationOf(fullTable()[i]);
        if (f && f->side == side && f->kind == kickOff)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t GSMenuPlayBook::GetFormation()
{
    // In basic mode the play entry itself carries the formation, so there is nothing to look up.
    if (m_mode != 1)
        return -1;
    const int32_t i =
        findFull([](const Info& r, int32_t g, int32_t v) { return r.menuFormation == g && r.menuVariant == v; },
                 m_selFormation, m_selVariant);
    return i >= 0 ? fullTable()[i].formation : -1;
}

// Searches the full table in both modes. A picture missing from it gives -1, which sends FinalCall
// to the default plays.
int32_t GSMenuPlayBook::GetPlaycall(int32_t playKey)
{
    const int32_t i = findFull([](const Info& r, int32_t k, int32_t) { return r.playPicture == k; }, playKey, 0);
    return i >= 0 ? fullTable()[i].play : -1;
}

void GSMenuPlayBook::PreloadTextures()
{
    vdr::video::IVideoDriver* driver = MenuVideoDriver();
    if (!driver)
        return;
    for (int32_t i = 0; i < PICTURE_COUNT; ++i) {
        char name[16];
        // Runs from "pb000.tga" to "pb315.tga"; with its terminator a name takes 10 of the 16
        // bytes.
        std::snprintf(name, sizeof name, "pb%03d.tga", static_cast<int>(i));
        driver->getTexture(name);
    }
}

// Places the current level at the origin with the others 400 apart. For level 1 the menus rest at
// y = 400, 0, -400 and -800; a slide down ends at 800, 400, 0 and -400, which brings level 2 to
// the origin.
void GSMenuPlayBook::InitMotion(int32_t level, Direction direction)
{
    const float step = direction == DIRECTION_DOWN ? LEVEL_SPACING : -LEVEL_SPACING;
    for (int32_t k = 0; k < MENU_COUNT; ++k) {
        SpinMenuInfo& info = m_spinMenuInfo[k];
        const vector3df rest(0, static_cast<float>(level - k) * LEVEL_SPACING, 0);
        if (info.menu)
            info.menu->SetPosition(rest);
        if (!info.motion)
            continue;
        info.motion->SetPositions(rest, rest + vector3df(0, step, 0));
        info.motion->SetSpeed(SLIDE_SPEED);
        info.motion->SetAcceleration(SLIDE_ACCELERATION);
        info.motion->Setup();
    }
}

// Positions come from the total time since the slide began, not from the last position, so a step
// can be repeated without drifting. Requests are cleared so that no menu starts to spin while it
// moves.
void GSMenuPlayBook::MotionStep()
{
    for (SpinMenuInfo& info : m_spinMenuInfo) {
        if (!info.menu || !info.motion)
            continue;
        info.menu->m_request = 0;
        info.motion->Update(m_motionTime);
        info.menu->SetPosition(info.motion->m_currentPosition);
        info.menu->Update();
    }
}

void GSMenuPlayBook::UpdateSpinMenu(int32_t)
{
    MotionStep();
}

// Refused on the last level, during a slide and while the current menu has a request pending. What
// is selected is stored and the next menu is filled from it before the motion is seen.
void GSMenuPlayBook::SlideDown()
{
    SpinMenu* current = GetMenu(m_level);
    if (m_level > MENU_VARIANT || m_level < 0 || m_bInMotion || (current && current->m_request != 0))
        return;
    m_motionTime = 0;
    m_bSlidingDown = true;
    InitMotion(m_level, DIRECTION_DOWN);
    m_bInMotion = true;
    const int32_t index = current ? current->GetSelectedIndex() : -1;
    const int32_t value = current ? current->GetSelectedValue() : -1;
    if (m_level == MENU_PLAYBOOK_KIND) {
        m_spinMenuInfo[MENU_PLAYBOOK_KIND].selectedIndex = index;
        // A missing menu reads as -1 and so counts as the full table.
        m_mode = value != 0 ? 1 : 0;
        CreateASpinMenu(MENU_FORMATION, 0, 0);
    } else if (m_level == MENU_FORMATION) {
        m_selFormation = value;
        m_spinMenuInfo[MENU_FORMATION].selectedIndex = index;
        CreateASpinMenu(MENU_VARIANT, m_selFormation, 0);
        SpinMenu* variants = GetMenu(MENU_VARIANT);
        // A single variant leaves nothing to choose: its menu is hidden and update slides on to
        // the plays by itself.
        if (variants && variants->GetCount() == 1) {
            variants->SetVisible(false);
            m_bChainSlide = true;
        }
    } else {
        m_spinMenuInfo[MENU_VARIANT].selectedIndex = index;
        m_selVariant = value;
        CreateASpinMenu(MENU_PLAY, m_selFormation, m_selVariant);
    }
}

// The counterpart of SlideDown: it fills the menu above again and selects the entry the user left
// it on.
void GSMenuPlayBook::SlideUp()
{
    SpinMenu* current = GetMenu(m_level);
    if (m_level <= MENU_PLAYBOOK_KIND || m_level >= MENU_COUNT || m_bInMotion || (current && current->m_request != 0))
        return;
    m_motionTime = 0;
    m_bSlidingUp = true;
    InitMotion(m_level, DIRECTION_UP);
    m_bInMotion = true;
    const int32_t value = current ? current->GetSelectedValue() : -1;
    // Selects the remembered entry of a level, when one is remembered.
    auto reselect = [](int32_t level) {
        SpinMenu* menu = m_spinMenuInfo[level].menu;
        if (menu && m_spinMenuInfo[level].selectedIndex >= 0)
            menu->SetSelectedIndex(m_spinMenuInfo[level].selectedIndex);
    };
    // The variants are filled from the group still in m_selFormation; a lone variant is passed
    // over upwards too.
    if (m_level == MENU_PLAY) {
        CreateASpinMenu(MENU_VARIANT, m_selFormation, 0);
        reselect(MENU_VARIANT);
        SpinMenu* variants = GetMenu(MENU_VARIANT);
        if (variants && variants->GetCount() == 1) {
            variants->SetVisible(false);
            m_bChainSlide = true;
        }
    } else if (m_level == MENU_VARIANT) {
        m_selVariant = value;
        CreateASpinMenu(MENU_FORMATION, 0, 0);
        reselect(MENU_FORMATION);
    } else {
        // The first menu's two entries never change, so it needs no refill.
        reselect(MENU_PLAYBOOK_KIND);
    }
}

void GSMenuPlayBook::SetupCamera()
{
    m_pCamera = gm()->m_pCamera;
    if (!m_pCamera)
        return;
    m_pCamera->SetState(Camera::STATE_IDLE);
    vdr::scene::ICameraSceneNode* node = m_pCamera->m_pCameraNode;
    if (node) {
        // Looks at the origin, where InitMotion puts the current level's menu.
        node->setPosition(vector3df(0, 0, 275));
        node->setTarget(vector3df(0, 0, 0));
        node->setNearValue(1.0f);
        node->setFarValue(1000.0f);
    }
    m_pCamera->SetFOV(60.0f);
    m_pCamera->SetupOrientation();
    if (vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager())
        if (node)
            smgr->setActiveCamera(node);
}
