/*
 * Shows a list of sprite frames as a spinning row of cards, animated by the clips of one of three
 * Collada layouts. LoadAnims turns the list into textured entries and picks the layout by their
 * number; m_cardEntries maps cards to entries, so a spin moves entry numbers across cards and then
 * textures them again. onEvent only records a signed number of steps in m_request, and Update
 * works it off, one clip per step. The two-card layout differs: its entries stay on their cards
 * and m_side tells which card is in front. s_first is static, so all menus share it.
 */
#include "SpinMenu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/ASprite.h"
#include "app/Application.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"
#include "IVideoDriver.h"
#include "SceneHelper.h"
#include "Audio/SoundIds.h"
#include "Audio/SoundManager.h"
#include "app/TouchScreenSDL.h"
#include "app/UIOrientationBase.h"
#include "vdrColladaScene.h"

using namespace vdr;
using scene::ISceneNode;

// The position in this table is the card number: it gives the card its node in m_cards and its id
// CARD_ID + k, so the order matters.
const char* const SpinMenu::s_QuadName[CARDS] = {"OBJ_00", "OBJ_01", "OBJ_02", "OBJ_03", "OBJ_04", "OBJ_05", "OBJ_06"};
// Indexed by m_kind: 0 serves five or more entries, 1 three or four, 2 one or two.
const char* const SpinMenu::s_LayoutFiles[3] = {"playbook_coverflow.bdae", "playbook_coverflow_2.bdae",
                                                "playbook_coverflow_3.bdae"};
bool SpinMenu::s_first = true;

namespace
{
//! The clip of each state: rest, backward step, forward step.
const int STATE_CLIP[3] = {1, 2, 0};

int CardNumber(const char* name)
{
    for (int k = 0; k < SpinMenu::CARDS; ++k)
        if (name && std::strcmp(name, SpinMenu::s_QuadName[k]) == 0)
            return k;
    return -1;
}
} // namespace

SpinMenu::SpinMenu(const std::vector<Pair>& entries, ASprite* sprite, ISceneNode* parent)
{
    scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    m_pParent = parent ? parent : (smgr ? smgr->getRootSceneNode() : nullptr);
    // All three layouts are built up front and hidden, so a later LoadAnims with another number of
    // entries only has to switch between them.
    for (int kind = 0; kind < 3; ++kind) {
        LoadScene(s_LayoutFiles[kind], kind, m_pParent);
        if (m_pLayouts[kind])
            m_pLayouts[kind]->setVisible(false);
    }
    // LoadScene leaves the layout it built last as the current one. Clearing it here means that a
    // refused empty list ends with no current layout.
    m_pCurrentLayout = nullptr;
    m_pCurrentAnimator = nullptr;
    LoadAnims(entries, sprite);
}

SpinMenu::~SpinMenu()
{
    // Detaching comes first, so that no touch event reaches a menu that is being torn down.
    DetachEvents();
    for (ISceneNode*& layout : m_pLayouts) {
        if (!layout)
            continue;
        layout->removeAll();
        // remove() ends the parent's hold and drop() gives up the reference kept since
        // constructScene, so the node must not be used after that.
        layout->remove();
        layout->drop();
        layout = nullptr;
    }
    UnloadAnims();
}

// Replaces the layout of one kind. A scene that cannot be built leaves its slot null. A built one
// becomes current, but m_cards is not looked up again here; SwitchNode does that.
void SpinMenu::LoadScene(const char* file, int kind, ISceneNode* parent)
{
    if (kind < 0 || kind > 2)
        return;
    if (m_pLayouts[kind]) {
        m_pLayouts[kind]->removeAll();
        m_pLayouts[kind]->remove();
        m_pLayouts[kind]->drop();
        m_pLayouts[kind] = nullptr;
        m_pLayoutAnimators[kind] = nullptr;
    }
    ISceneNode* layout = collada::constructScene(file, true, collada::getDefaultFactory());
    if (!layout) {
        std::printf("SpinMenu: \"%s\" could not be built\n", file ? file : "");
        return;
    }
    m_pLayouts[kind] = layout;
    // Only the first animator is used. A layout without one is still shown, but the clip and
    // timeline calls then do nothing.
    m_pLayoutAnimators[kind] = layout->getAnimators().empty() ? nullptr : *layout->getAnimators().begin();
    SceneHelper::SetLightFlag(layout, false);
    if (parent)
        parent->addChild(layout);
    m_pCurrentLayout = layout;
    m_pCurrentAnimator = m_pLayoutAnimators[kind];
}

bool SpinMenu::LoadAnims(const std::vector<Pair>& entries, ASprite* sprite)
{
    // Checked before UnloadAnims, so a refused list leaves the old entries in place, and n below
    // is never zero.
    if (entries.empty()) {
        std::printf("SpinMenu: an empty list is refused\n");
        return false;
    }
    UnloadAnims();
    for (const Pair& p : entries) {
        video::ITexture* texture = sprite ? sprite->CreateAFrameTexture(-1, p.first, 0) : nullptr;
        m_entries.push_back({texture, p.first, p.second});
    }
    const int n = GetCount();
    // Seven entries take layout 0, four take layout 1, two take layout 2. The switch must come
    // before InitNodeID, which numbers the nodes of the current layout.
    SwitchNode(n > 4 ? 0 : (n >= 3 ? 1 : 2));
    InitNodeID(m_pCurrentLayout, 0, 0);
    // The front card starts with entry 6 % n. Three entries fill the cards with 0, 1, 2, 0, 1, 2,
    // 0, so entry 0 is in front; with five entries it is entry 1.
    for (int k = 0; k < CARDS; ++k)
        m_cardEntries[k] = (k + 3) % n;
    m_state = STATE_REST;
    m_request = 0;
    // The two-card row rests at time 0 with entry 0 in front, and s_first makes Update hold it
    // there until the first step or selection.
    if (m_kind == 2) {
        JumpTo(0);
        m_side = -1;
        s_first = true;
    } else {
        PlayClip(STATE_REST);
    }
    TextureCards();
    SetInitialVisibleNode();
    return true;
}

void SpinMenu::UnloadAnims()
{
    video::IVideoDriver* driver = SceneHelper::GetDriver();
    for (Entry& e : m_entries)
        if (e.texture && driver)
            driver->removeTexture(e.texture);
    // With the list cleared, a second call finds nothing to remove.
    m_entries.clear();
}

void SpinMenu::SwitchNode(int kind)
{
    if (kind < 0 || kind > 2)
        return;
    if (m_pCurrentLayout)
        m_pCurrentLayout->setVisible(false);
    m_kind = kind;
    m_pCurrentLayout = m_pLayouts[kind];
    m_pCurrentAnimator = m_pLayoutAnimators[kind];
    if (m_pCurrentLayout)
        m_pCurrentLayout->setVisible(true);
    // The card pointers belong to one layout, so they are looked up again after each switch.
    FindCards();
}

void SpinMenu::FindCards()
{
    for (int k = 0; k < CARDS; ++k)
        m_cards[k] = SceneHelper::FindNodeByName(m_pCurrentLayout, s_QuadName[k], -1);
}

// Numbers the nodes below the given one. A card's descendants inherit its id, so a touch that hits
// any part of card 5 reads 0x100005; nodes outside the cards get 0. The depth is only passed
// along.
void SpinMenu::InitNodeID(ISceneNode* node, int depth, int32_t inheritedId)
{
    if (!node)
        return;
    const ISceneNode::ChildList children = node->getChildren();
    for (ISceneNode* child : children) {
        child->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
        int32_t id = inheritedId;
        if (inheritedId == 0) {
            const int k = CardNumber(child->getName());
            id = k >= 0 ? CARD_ID + k : 0;
        }
        InitNodeID(child, depth + 1, id);
        child->setID(id);
    }
}

void SpinMenu::SetVisible(bool visible)
{
    if (m_pCurrentLayout)
        m_pCurrentLayout->setVisible(visible);
    // A hidden menu receives no touches. A shown one still ignores them until m_enabled is set.
    if (visible)
        AttachEvents();
    else
        DetachEvents();
}

void SpinMenu::AttachEvents()
{
    if (EventManager* events = Application::GetInstance()->m_eventManager) {
        events->attach(EV_TOUCH_SCREEN_PRESS, this);
        events->attach(EV_TOUCH_SCREEN_MOVE, this);
    }
}

void SpinMenu::DetachEvents()
{
    if (EventManager* events = Application::GetInstance()->m_eventManager) {
        events->detach(EV_TOUCH_SCREEN_PRESS, this);
        events->detach(EV_TOUCH_SCREEN_MOVE, this);
    }
}

// Moves the current layout only; another one shown later by SwitchNode has its own position.
void SpinMenu::SetPosition(const core::vector3df& position)
{
    if (m_pCurrentLayout)
        m_pCurrentLayout->setPosition(position);
}

int SpinMenu::Wrap(int index) const
{
    const int n = GetCount();
    // The second modulo brings negative indices into range: with five entries, -1 gives (-1 + 5) %
    // 5 = 4. An empty list gives 0 instead of dividing by zero.
    return n ? ((index % n) + n) % n : 0;
}

int SpinMenu::GetSelectedIndex() const
{
    // Once the two-card row has turned forward, card 4 is in front although the entries have not
    // moved.
    if (m_kind == 2 && !s_first && m_side > 0)
        return m_cardEntries[FRONT + 1];
    return m_cardEntries[FRONT];
}

int SpinMenu::GetSelectedValue() const
{
    return m_entries.empty() ? -1 : m_entries[GetSelectedIndex()].value;
}

int SpinMenu::GetSelectedValue2() const
{
    return m_entries.empty() ? -1 : m_entries[GetSelectedIndex()].value2;
}

void SpinMenu::SetSelectedIndex(int index)
{
    if (m_entries.empty())
        return;
    // Two cards cannot be reassigned, so the row jumps to the end of the clip that brings the
    // wanted card to the front.
    if (m_kind == 2) {
        if (Wrap(index) == 0) {
            m_side = -1;
            JumpToEndOfAnim(STATE_BACKWARD);
        } else {
            m_side = 1;
            JumpToEndOfAnim(STATE_FORWARD);
        }
        s_first = false;
    } else {
        // Fills outwards from the front card: with five entries and index 0, cards 3 to 6 get 0,
        // 1, 2, 3 and cards 2 to 0 get 4, 3, 2.
        for (int k = FRONT; k < CARDS; ++k)
            m_cardEntries[k] = Wrap(index + k - FRONT);
        for (int k = FRONT - 1; k >= 0; --k)
            m_cardEntries[k] = Wrap(m_cardEntries[k + 1] - 1);
    }
    TextureCards();
    UpdateVisibleNode(false);
}

// The first entry with the value wins; an unknown value leaves the selection as it is.
void SpinMenu::SetSelectedValue(int value)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].value == value) {
            SetSelectedIndex(static_cast<int>(i));
            return;
        }
}

scene::ITimelineController* SpinMenu::GetTimeline() const
{
    return m_pCurrentAnimator ? m_pCurrentAnimator->getTimelineCtrl() : nullptr;
}

void SpinMenu::PlayClip(int state)
{
    if (m_pCurrentAnimator && m_pCurrentAnimator->getTimelineCtrl())
        m_pCurrentAnimator->setAnimationClip(STATE_CLIP[state]);
}

void SpinMenu::SetAnim()
{
    // The range check protects the STATE_CLIP lookup, which PlayClip does unchecked.
    if (m_state >= STATE_REST && m_state <= STATE_FORWARD)
        PlayClip(m_state);
}

void SpinMenu::JumpTo(int32_t time)
{
    if (scene::ITimelineController* t = GetTimeline())
        t->jumpTo(time);
}

void SpinMenu::JumpToEndOfAnim(int state)
{
    if (state < STATE_REST || state > STATE_FORWARD)
        return;
    PlayClip(state);
    // One unit before the clip's end is the time from which Update counts a step as finished.
    if (scene::ITimelineController* t = GetTimeline())
        t->jumpTo(t->getCurrentClipEnd() - 1);
}

// The played share of the running step: a clip from 100 to 200 at time 150 gives 0.5. Rest counts
// as complete, and -1 means there is no timeline to ask.
float SpinMenu::GetPlayedAnimPercent() const
{
    if (m_state == STATE_REST)
        return 1.0f;
    const scene::ITimelineController* t = GetTimeline();
    if ((m_state != STATE_BACKWARD && m_state != STATE_FORWARD) || !t)
        return -1.0f;
    const int32_t length = t->getCurrentClipLength();
    return length ? static_cast<float>(t->CurrentTime - t->getCurrentClipStart()) / static_cast<float>(length) : 1.0f;
}

void SpinMenu::TextureCards()
{
    if (m_entries.empty())
        return;
    for (int k = 0; k < CARDS; ++k)
        if (m_cards[k])
            SceneHelper::SetTexture(m_cards[k], m_entries[m_cardEntries[k]].texture);
}

void SpinMenu::SetQuadsTexture()
{
    if (!m_entries.empty() && m_cards[0])
        SceneHelper::SetTexture(m_cards[0], m_entries[m_cardEntries[0]].texture);
}

void SpinMenu::SetInitialVisibleNode()
{
    UpdateVisibleNode(false);
}

void SpinMenu::UpdateVisibleNode(bool backward)
{
    // The two-card layout never moves its entries: it turns its row between
    // card 3 and card 4 in front, so its cards are always those of entry 0 in
    // front (card 3, and card 4 when there is a second entry).
    const bool moves = m_kind != 2;
    // f counts the entries before the front one, r those from the front one on. With five entries
    // and entry 1 in front, f = 1 and r = 4: cards 0 and 1 are hidden, so the row ends instead of
    // showing wrapped entries.
    int f = moves ? GetSelectedIndex() : m_cardEntries[FRONT];
    int r = GetCount() - f;
    if (backward && moves) {
        --f;
        ++r;
    }
    const bool shown[CARDS] = {f >= 3, f >= 2, f >= 1, true, r >= 2, r >= 3, r >= 4};
    for (int k = 0; k < CARDS; ++k)
        if (m_cards[k])
            m_cards[k]->setVisible(shown[k]);
    // onEvent reads these flags to drop a spin past either end of the list.
    m_forwardAllowed = r >= 2;
    m_backwardAllowed = f >= 1;
}

void SpinMenu::MoveEntries(int step)
{
    for (int& e : m_cardEntries)
        e = Wrap(e + step);
    TextureCards();
}

// Called once per frame. From rest it starts a requested step; at the end of a clip it either
// chains the next step or returns to rest.
void SpinMenu::Update()
{
    scene::ITimelineController* t = GetTimeline();
    if (m_entries.empty())
        return;
    if (m_state == STATE_REST && m_request != 0) {
        // The wanted card is already in front, so the request is dropped.
        if (m_kind == 2 && m_request == m_side) {
            m_request = 0;
        } else {
            m_state = m_request < 0 ? STATE_BACKWARD : STATE_FORWARD;
            SetAnim();
            m_side = m_request;
            s_first = false;
            SoundManager::GetInstance()->playEx(SoundId::MENU_SLIDE, nullptr, false, 1.0f, 0, 1.0f, nullptr);
            // A backward step shifts the entries before its clip plays, a forward step after it.
            // The visibility must be worked out first, because it derives the coming arrangement
            // from the present front entry.
            if (m_state == STATE_BACKWARD) {
                UpdateVisibleNode(true);
                if (m_kind != 2)
                    MoveEntries(-1);
            }
        }
    } else if (m_state != STATE_REST && t && t->CurrentTime >= t->getCurrentClipEnd() - 1) {
        m_request += m_request < 0 ? 1 : -1;
        // A request of -2 shifts once at the start and once here when one step is left, but not at
        // the end. A request of +2 shifts here both times.
        if (m_kind != 2 && (m_state == STATE_FORWARD || m_request != 0))
            MoveEntries(m_state == STATE_BACKWARD ? -1 : 1);
        if (m_request != 0) {
            SetAnim();
        } else {
            m_state = STATE_REST;
            m_request = 0;
            // The two-card row stays at the end of the clip it has just played, since that pose is
            // what keeps the chosen card in front.
            if (m_kind != 2) {
                PlayClip(STATE_REST);
                UpdateVisibleNode(false);
            }
        }
    } else if (m_state == STATE_REST && m_request == 0 && (m_kind != 2 || s_first)) {
        JumpTo(0);
    }
    if (t) {
        const int steps = std::abs(m_request);
        // Longer spins run faster and slow down as the steps are used up: three steps left give
        // 1.8 times the base speed, two give 1.4, one gives 1.
        t->setScale(steps < 2 ? m_baseSpeed : m_baseSpeed * (1.0f + 0.4f * static_cast<float>(steps - 1)));
    }
}

ISceneNode* SpinMenu::GetCollideNode(int x, int y) const
{
    Point2D<short> p(static_cast<short>(x), static_cast<short>(y));
    if (const UIOrientationIPhone* orientation = Application::GetInstance()->m_orientation)
        orientation->InverseConvertCoord(p);
    scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    scene::ISceneCollisionManager* collision = smgr ? smgr->getSceneCollisionManager() : nullptr;
    return collision ? collision->getSceneNodeFromScreenCoordinatesBB(core::position2d<s32>(p.x, p.y), CARD_ID)
                     : nullptr;
}

void SpinMenu::onEvent(IEvent* event, const EventManager*)
{
    // A pending request blocks further input, so a spin always finishes before the next touch
    // counts.
    if (!event || !m_enabled || m_request != 0 || m_entries.empty())
        return;
    if (event->getEventID() == EV_TOUCH_SCREEN_PRESS) {
        const EvTouchScreenPress* press = static_cast<const EvTouchScreenPress*>(event);
        m_drag = 0;
        // Only a release without a drag is a tap. A new press also clears m_dragged, which is
        // still set when the release came during the spin and was ignored above.
        if (!press->m_pressed && !m_dragged) {
            ISceneNode* node = GetCollideNode(press->m_x, press->m_y);
            const int32_t id = node ? node->getID() : 0;
            // The distance from the front card is the number of steps: card 5 gives +2, card 1
            // gives -2, card 3 gives 0. Other menus use the same ids, hence the check that the
            // node hangs under this layout.
            if ((id & CARD_ID) && SceneHelper::IsNodeChildOf(m_pCurrentLayout, node))
                m_request = (id - CARD_ID) - FRONT;
        } else {
            m_dragged = false;
        }
    } else if (event->getEventID() == EV_TOUCH_SCREEN_MOVE) {
        const EvTouchScreenMove* move = static_cast<const EvTouchScreenMove*>(event);
        const ISceneNode* node = GetCollideNode(move->m_x, move->m_y);
        const TouchScreenBase* touch = Application::GetInstance()->m_touchScreen;
        // An id of -1 has all bits set and would pass the mask test, so negative ids are ruled out
        // first.
        if (node && node->getID() >= 0 && (node->getID() & CARD_ID) && touch) {
            m_drag += touch->getTouchDisplacement(move->m_touchID).x;
            // Movement adds up over several events until it exceeds one unit, so slow drags count
            // as well.
            if (std::abs(m_drag) > 1) {
                // A drag to the left moves forward.
                m_request = m_drag < 0 ? 1 : -1;
                m_drag = 0;
                m_dragged = true;
            }
        }
    } else {
        return;
    }
    if (m_kind != 2) {
        if (m_request > 0 && !m_forwardAllowed)
            m_request = 0;
        if (m_request < 0 && !m_backwardAllowed)
            m_request = 0;
    } else if (GetCount() < 2) {
        // A single card has nothing to turn to: a step would only carry it
        // out of the front.
        m_request = 0;
    }
}
