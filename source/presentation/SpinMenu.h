#ifndef QBX_SPIN_MENU_H_INCLUDED
#define QBX_SPIN_MENU_H_INCLUDED

#include <cstdint>
#include <vector>

#include "app/IEvent.h"
#include "vector3d.h"

class ASprite;

namespace vdr
{
namespace scene
{
class ISceneNode;
class ISceneNodeAnimator;
class ITimelineController;
} // namespace scene
namespace video
{
class ITexture;
}
} // namespace vdr

//! One choice of a cover-flow list: a sprite frame id and a second value.
struct Pair
{
    int32_t first;
    int32_t second;
};

//! A 3D cover flow: up to seven textured cards of an animated layout with
//! card 3 in front; a tap on a side card or a sideways drag spins the row one
//! card per step; the owner reads the entry in front.
class SpinMenu : public ::IEventReceiver
{
public:
    static constexpr int CARDS = 7;
    static constexpr int FRONT = 3;
    static constexpr int32_t CARD_ID = 0x100000;
    //! The slide sound of a step.
    static const char* const s_QuadName[CARDS];
    static const char* const s_LayoutFiles[3];

    enum State
    {
        STATE_REST = 0,
        STATE_BACKWARD = 1,
        STATE_FORWARD = 2
    };

    struct Entry
    {
        vdr::video::ITexture* texture;
        int32_t value;
        int32_t value2;
    };

    //! Builds the three layouts under the parent (null: the scene root),
    //! hidden, then the entries. An empty list is refused: the menu stays
    //! without entries and every operation does nothing.
    SpinMenu(const std::vector<Pair>& entries, ASprite* sprite, vdr::scene::ISceneNode* parent);
    ~SpinMenu() override;
    SpinMenu(const SpinMenu&) = delete;
    SpinMenu& operator=(const SpinMenu&) = delete;

    //! False (and nothing changes) for an empty list.
    bool LoadAnims(const std::vector<Pair>& entries, ASprite* sprite);
    void UnloadAnims();

    void SetVisible(bool visible);
    void AttachEvents();
    void DetachEvents();
    void SetPosition(const vdr::core::vector3df& position);
    int GetSelectedIndex() const;
    int GetSelectedValue() const;
    int GetSelectedValue2() const;
    //! A negative index counts from the end (taken modulo the count).
    void SetSelectedIndex(int index);
    void SetSelectedValue(int value);
    bool IsMiddleNodeWasClicked() const { return false; }
    void Update();
    void onEvent(IEvent* event, const EventManager* manager) override;

    void SwitchNode(int kind);
    void LoadScene(const char* file, int kind, vdr::scene::ISceneNode* parent);
    static void InitNodeID(vdr::scene::ISceneNode* node, int depth, int32_t inheritedId);
    vdr::scene::ISceneNode* GetCollideNode(int x, int y) const;
    void SetAnim();
    void JumpTo(int32_t time);
    void JumpToEndOfAnim(int state);
    float GetPlayedAnimPercent() const;
    void SetQuadsTexture();
    void SetInitialVisibleNode();
    //! The visibility rule: at rest, or (backward) for the arrangement one
    //! step back; the two-card layout, whose entries stay, keeps card 3 and
    //! (with two entries) card 4.
    void UpdateVisibleNode(bool backward);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    int GetCardEntry(int card) const { return m_cardEntries[card]; }
    vdr::scene::ISceneNode* GetCard(int card) const { return m_cards[card]; }
    vdr::scene::ISceneNode* GetCurrentLayout() const { return m_pCurrentLayout; }
    vdr::scene::ITimelineController* GetTimeline() const;

    std::vector<Entry> m_entries;
    int m_state = STATE_REST;
    int m_request = 0;
    int m_side = -1;
    int m_cardEntries[CARDS] = {};
    vdr::scene::ISceneNode* m_pParent = nullptr;
    vdr::scene::ISceneNode* m_cards[CARDS] = {};
    vdr::scene::ISceneNode* m_pCurrentLayout = nullptr;
    vdr::scene::ISceneNodeAnimator* m_pCurrentAnimator = nullptr;
    vdr::scene::ISceneNode* m_pLayouts[3] = {};
    vdr::scene::ISceneNodeAnimator* m_pLayoutAnimators[3] = {};
    int m_drag = 0;
    float m_baseSpeed = 1.0f;
    bool m_enabled = false;
    bool m_dragged = false;
    int m_kind = 0;
    bool m_forwardAllowed = false;
    bool m_backwardAllowed = false;

    //! Set when a two-card layout is loaded, cleared by its first spin or selection.
    static bool s_first;

private:
    void FindCards();
    void TextureCards();
    //! Every card entry one step back (-1) or forward (+1), wrapped.
    void MoveEntries(int step);
    int Wrap(int index) const;
    void PlayClip(int state);
};

#endif
