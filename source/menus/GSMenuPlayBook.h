// The play call between two plays: four cover-flow menus stacked in front of
// the match camera (playbook kind, formation group, variant, play), the
// arrow and OK buttons, the computer coach's answer and the default plays
// that the play clock, a delay of game or the end of a period force.
#ifndef QBX_GS_MENU_PLAY_BOOK_H_INCLUDED
#define QBX_GS_MENU_PLAY_BOOK_H_INCLUDED

#include <cstdint>
#include <memory>
#include <vector>

#include "app/IEvent.h"
#include "data/MatchControls.h"
#include "app/Point2D.h"
#include "app/StateBase.h"

class ASprite;
class Camera;
class MotionProfile;
class SpinMenu;
class SpriteAnim;
struct Pair;

namespace vdr
{
namespace video
{
class ITexture;
} // namespace video
} // namespace vdr

class GSMenuPlayBook : public StateBase, public IEventReceiver
{
public:
    enum SpinMenuType
    {
        MENU_PLAYBOOK_KIND = 0,
        MENU_FORMATION = 1,
        MENU_VARIANT = 2,
        MENU_PLAY = 3,
        MENU_COUNT = 4
    };

    enum Direction
    {
        DIRECTION_DOWN = 0,
        DIRECTION_UP = 1
    };

    struct SpinMenuInfo
    {
        SpinMenu* menu = nullptr;
        MotionProfile* motion = nullptr;
        int32_t selectedIndex = -1;
    };

    //! Touch input waits this long after entering or resuming (ms).
    static constexpr int32_t INPUT_LOCK_MS = 250;
    //! The user defending is called automatically below this play clock (ms).
    static constexpr int32_t AUTO_CALL_THRESHOLD = 20000;
    //! Play clock of a normal start (ms).
    static constexpr int32_t PLAY_CLOCK_START = 40000;
    //! Distance between two levels in world units, and the slide's motion.
    static constexpr float LEVEL_SPACING = 400.0f;
    static constexpr float SLIDE_SPEED = 400.0f;
    static constexpr float SLIDE_ACCELERATION = 10000.0f;
    //! A vertical move beyond this many pixels is a swipe.
    static constexpr int32_t SWIPE_PIXELS = 10;

    // Sprite animations of sheet slot 0: the titles of the levels, each
    // drawing the buttons its level takes, and the buttons pressed
    // (MatchControls).
    static constexpr int32_t ANIM_TITLE_KIND = MatchControls::anims::TITLE_KIND;
    static constexpr int32_t ANIM_TITLE_FORMATION = MatchControls::anims::TITLE_FORMATION;
    static constexpr int32_t ANIM_TITLE_PLAY = MatchControls::anims::TITLE_PLAY;
    static constexpr int32_t ANIM_OK = MatchControls::anims::OK_PRESSED;
    static constexpr int32_t ANIM_BACK = MatchControls::anims::BACK_PRESSED;
    static constexpr int32_t ANIM_NEXT = MatchControls::anims::NEXT_PRESSED;
    static constexpr int32_t ANIM_TITLE_KICK_OFF = MatchControls::anims::TITLE_KICK_OFF;
    static constexpr int32_t ANIM_SIDE_OFFENCE = 410;
    static constexpr int32_t ANIM_SIDE_DEFENCE = 411;

    GSMenuPlayBook();
    ~GSMenuPlayBook() override;

    //! The sprite sheets of the menus, grabbed once per match (at its first
    //! play call) and let go with the menus when the match is unloaded.
    static void Init();
    static void UnInit();

    void ctor(const StateMachine* sm) override;
    void dtor(const StateMachine* sm) override;
    void pause(const StateMachine* sm) override;
    void resume(const StateMachine* sm) override;
    void update(StateMachine* sm, const FrameTime& frame) override;
    void drawBG(const StateMachine* sm) override;
    void drawHUD(const StateMachine* sm) override;
    void onEvent(IEvent* event, const EventManager* manager) override;

    void HandlePressEvent(IEvent* event, const EventManager* manager);
    void HandleMoveEvent(IEvent* event, const EventManager* manager);

    //! The user's default play of the play kind against the computer
    //! coach's answer to it, set up at once.
    static void SetDefaultFormation();

    // The menus (GSMenuPlayBookMenus.cpp).
    void CreateASpinMenu(SpinMenuType level, int32_t key, int32_t secondKey);
    void InitMotion(int32_t level, Direction direction);
    void UpdateSpinMenu(int32_t unused);
    void SlideDown();
    void SlideUp();
    void SetupCamera();
    static int32_t FindPlaybookOfType(int32_t side, int32_t kickOff);
    void SetSelectionTraversal();
    static int32_t GetFormation();
    static int32_t GetPlaycall(int32_t playKey);
    static void PreloadTextures();
    //! The entries of a level by the runs-of-equal-values rule.
    static std::vector<Pair> BuildEntries(SpinMenuType level, int32_t key, int32_t secondKey, int32_t side,
                                          bool kickOffPlay, int32_t mode);
    //! The selection and the four menus of a new play call (enter hook, step 8).
    void EnterPlayCall();

    SpinMenu* GetMenu(int32_t level) const;
    int32_t GetLevel() const { return m_level; }
    bool IsInMotion() const { return m_bInMotion; }
    //! The title of the level: the kind's, the formation's (also over the
    //! variants), the play's or the kick-off's.
    int32_t TitleAnim() const;

    int32_t m_elapsedTime;
    Camera* m_pCamera;
    int32_t m_level;
    bool m_bValidated;
    bool m_bConfirming;
    bool m_bSlidingUp;
    bool m_bSlidingDown;
    float m_motionTime;
    bool m_bInMotion;
    std::unique_ptr<SpriteAnim> m_pTitleAnim;
    std::unique_ptr<SpriteAnim> m_pArrowAnim;
    std::unique_ptr<SpriteAnim> m_pOkAnim;
    std::unique_ptr<SpriteAnim> m_pSideAnim;
    bool m_bSwiped;
    bool m_bSpecialPlay;
    bool m_bKickOff;
    bool m_bChainSlide;
    bool m_bRestoreVariantMenu;
    int32_t m_cpuDelay;
    vdr::video::ITexture* m_pBackground;
    Point2D<short> m_touchDown;

    static SpinMenuInfo m_spinMenuInfo[MENU_COUNT];
    static int32_t m_mode;
    static int32_t m_selFormation;
    static int32_t m_selVariant;
    static bool m_bFirsTime;
    static bool m_bForceChange;
    static bool m_bReset;
    static bool m_bIsOffence;
    static ASprite* m_pMenuSprite;

private:
    //! The automatic call after a reset request, then the state leaves.
    void AutoCall(StateMachine* sm);
    //! The user's confirmed play with the computer's answer, then the state leaves.
    void FinalCall(StateMachine* sm);
    void MotionStep();
    void ShowMenus(bool show);
    void SetMenusAcceptTouch(bool accept);
    bool UserAttacks() const;

    //! The end of the period closed this call: no play follows it, so the
    //! last play's recording stays for the next period's first call.
    bool m_bPeriodClosed = false;
};

#endif
