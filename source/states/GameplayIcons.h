#ifndef QBX_GAMEPLAY_ICONS_H_INCLUDED
#define QBX_GAMEPLAY_ICONS_H_INCLUDED

#include <cstdint>

#include <limits>

#include "presentation/SpriteIcon.h"
#include "position2d.h"
#include "app/QBXConstants.h"

class ASprite;
class GameplayManager;
class Player;

//! The touchable icons laid over the field during a match: one above each
//! eligible receiver of the user's pass play (a tap makes him the passer's
//! target) and up to three quick-time-event choices (a tap answers the event).
//! A member of the in-match state; main thread only.
class GameplayIcons
{
public:
    static constexpr int32_t RECEIVERS = QBXConstants::PLAYERS_PER_SIDE;
    static constexpr int32_t CHOICES = 3;
    //! The top-right corner the receiver icons keep out of (the score board):
    //! an icon anchored right of CORNER_X and at or above CORNER_Y is moved
    //! down out of it.
    static constexpr int32_t CORNER_X = 422;
    static constexpr int32_t CORNER_Y = 84;
    //! Animation base of a receiver by pass-target index, before the snap and
    //! after it; its coverage adds to it (MatchControls::RECEIVERS).
    static const int32_t PreSnapReceiverAnimID[5];
    static const int32_t LiveReceiverAnimID[5];
    //! By choice id: the icon's animation (MatchControls::CHOICES) and the
    //! result pop-up's frame (-1 none). A receiver is picked at less than its
    //! control's pick distance, a choice at most at it.
    static const int32_t ChoiceListAnimID[16][2];

    //! What the icons read of a receiver and the camera that the match does
    //! not answer itself. The program installs MatchView when it wires a
    //! match; tests put their own.
    class IView
    {
    public:
        virtual ~IView();
        //! 0 to 4, or -1 when the player is no pass target of the play.
        virtual int32_t GetPassTargetIndex(const Player* player) const = 0;
        //! The match camera's current mode.
        virtual int32_t GetCameraMode() const = 0;
    };
    //! The program's view: a receiver's pass-target index is the route
    //! class the play set-up gave him (0 to 4); the camera mode is the match
    //! camera's own.
    class MatchView : public IView
    {
    public:
        int32_t GetPassTargetIndex(const Player* player) const override;
        int32_t GetCameraMode() const override;
    };
    //! Borrowed; null puts back the one that sees no pass target and no camera.
    static void SetView(IView* view);
    //! The installed view; null when none is.
    static IView* GetView();

    GameplayIcons();
    ~GameplayIcons();
    GameplayIcons(const GameplayIcons&) = delete;
    GameplayIcons& operator=(const GameplayIcons&) = delete;

    void Load();
    void Unload();
    //! Re-arms the receiver icons for a new scrimmage play.
    void InitPassIcons();
    void Hide();
    //! One frame of `dt` ms (unscaled).
    void Update(int32_t dt);
    void Draw();
    //! The coverage a receiver's icon shows: his coverage score, and a
    //! receiver nobody stands near counts as loosely covered while a
    //! defender can reach the catch point of a pass thrown to him now as soon
    //! as he does, which the pass is played against.
    static int32_t PassCoverage(const Player& receiver);
    //! Draws the receiver icon of the slot alone, as Draw draws it; false
    //! when it is not shown over a receiver.
    bool DrawReceiver(int32_t slot);

    //! The camera mode of the coach view: 8 when the attacking quarterback
    //! hands off, else 6.
    static int32_t GetCurrentCamCoach();

    //! The slot of the nearest icon that can be hit, lower slot on a tie, or
    //! -1; dist gets its truncated squared distance (INT32_MAX without one).
    template <class Icon>
    static int32_t FindNearest(Icon* const* icons, int32_t count, const vdr::core::position2d<int>& p, int32_t& dist)
    {
        int32_t best = -1;
        dist = std::numeric_limits<int32_t>::max();
        for (int32_t i = 0; i < count; ++i) {
            const float d = icons[i]->getDistanceSQ(p);
            if (d < 0)
                continue;
            const int32_t whole = d >= static_cast<float>(dist) ? dist : static_cast<int32_t>(d);
            if (best == -1 || whole < dist) {
                best = i;
                dist = whole;
            }
        }
        return best;
    }

    bool passSelection;
    Scalable* scale;
    GameplayManager* match;
    SpriteIconTarget** targetIcons;
    SpriteIcon** choiceIcons;
    ASprite* sprite;

private:
    //! The scale each choice icon takes, written from the offered slot.
    Scalable m_choiceScales[CHOICES];

    void restartScale();
    void updateReceiver(int32_t slot, bool& anyVisible, int32_t dt);
    void spreadIcons();
    void pickReceiver(const vdr::core::position2d<int>& touch);
    void updateChoices(int32_t dt);
    //! True when the update ends at a button snap.
    bool snapByButton();
    void pickChoice(const vdr::core::position2d<int>& touch);
};

#endif
