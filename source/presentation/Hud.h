#ifndef QBX_HUD_H_INCLUDED
#define QBX_HUD_H_INCLUDED

#include <cstddef>
#include <cstdint>

#include "position2d.h"

class ASprite;
class HudNumber;
class HudString;
class Player;
class SpriteAnim;
class SpriteAnimEx;

namespace vdr
{
namespace video
{
class ITexture;
class IVideoDriver;
} // namespace video
} // namespace vdr

//! The in-match heads-up display: the score board, the quick-time pop-up, the
//! pause button and the pad; the play-result and first-down pop-ups, the TV
//! presentation and the player names (HudPopups.cpp); outside the match the
//! loading animation, the splash and the loading tips. It reads the match
//! manager every frame and never changes it. One instance.
class Hud
{
public:
    enum FONT_SIZE
    {
        FONT_SMALL = 0,  //!< font sheet, glyphs from 259
        FONT_MEDIUM = 1, //!< text sheet, glyphs from 94
        FONT_LARGE = 2   //!< text sheet, glyphs from 0
    };
    struct FontInfo
    {
        ASprite* sprite;
        int32_t firstGlyph;
        int32_t spacing;
    };

    //! Pop-up states.
    enum
    {
        POPUP_HIDDEN = 0,
        POPUP_OPENING = 1,
        POPUP_SHOWN = 2,
        POPUP_CLOSING = 3
    };
    //! The pop-ups' pill on the font sheet: opening, shown and closing
    //! animations, each played once. Their text is drawn in the large font.
    static constexpr int32_t ANIM_POPUP_OPEN = 188;
    static constexpr int32_t ANIM_POPUP_SHOWN = 189;
    static constexpr int32_t ANIM_POPUP_CLOSE = 190;

    static Hud* GetInstance();

    void Load();
    void Unload();
    bool IsLoaded() const { return m_pFontSprite != nullptr; }
    void HideAll();
    //! Draws what is shown and advances its animations by dt, the frame's
    //! unscaled time in ms.
    void DrawHUD(int32_t dt);
    void Update() {}
    void DrawBG() {}

    void DrawScoreBoardHUD();
    void SetScoreBoardPosition(int32_t x, int32_t y);
    void SetScoreBoardVisible(bool shown) { m_scoreBoardShown = shown; }

    void StartPopupQTE(int32_t loopAnim, int32_t durationMs, int32_t iconAnim);
    void DrawPopupQTE(int32_t dt);

    void SetPauseMenuVisible(bool shown) { m_pauseState = shown ? 1 : 0; }
    void MakePauseMenuFlash();
    void DrawPauseMenu(int32_t dt);
    bool IsPointInsidePauseMenu(const vdr::core::position2d<int32_t>& p) const;

    void SetDPadVisible(bool shown) { m_padShown = shown; }
    void DrawDPad();

    //! Advances the loading animation by dt (the frame's unscaled time in ms)
    //! and draws it, inside a 2D pass of its own when ownFrame is set.
    void UpdateLoadingAnim(bool ownFrame, int32_t dt);
    //! Advances the loading animation by dt without drawing it, for a caller
    //! whose frame draws it later.
    void AdvanceLoadingAnim(int32_t dt);
    void LoadSplash();
    void UnloadSplash();
    void SetSplashAnim(int32_t anim);
    void LoadTips();
    void UnloadTips();

    FontInfo GetFontInfo(FONT_SIZE size) const;
    void DrawString(int32_t x, int32_t y, const char* text, FONT_SIZE size);
    void DrawStringCenter(int32_t x, int32_t y, const char* text, FONT_SIZE size, uint8_t alpha, float scale);
    void DrawHudAnim(int32_t x, int32_t y, int32_t anim, int32_t frame);

    // Pop-ups, TV presentation and player names.
    void SetTextPopupVisible(bool show, bool flagA, bool flagB);
    void DrawTextPopup(int32_t dt);
    void SetFirstDownPopupVisible(bool show);
    void DrawFirstDownPopup(int32_t dt);
    void SetTVPresNames(const char* const names[4]);
    void SetTVPresRoles(const char* const roles[4]);
    void SetTVPresNumbers(const int32_t numbers[4]);
    void SetTVPresHeadshots(const char* const pictures[4]);
    vdr::video::ITexture* LoadTVPresPicture(const char* picture);
    void SetTVPresVisible(bool shown);
    bool IsTVPresVisible() const { return m_tvPresShown != 0; }
    void UnLoadTVPresPicture();
    void DrawTVPres();
    bool IsPointInsideTVPres(const vdr::core::position2d<int32_t>& p) const;
    bool IsPointInsideNthTVPres(const vdr::core::position2d<int32_t>& p, int32_t card) const;
    bool IsPointInsideTVPresBar(const vdr::core::position2d<int32_t>& p) const;
    void SetPlayerShowNameFlag(int32_t slot, bool show, bool side);
    void ResetPlayerShowNameFlag();
    void ShowPlayersName();
    void DrawPlayerName(Player* player);
    int32_t GetPlayerNameFontHeight() const;
    //! The width of a player's name in the player-name font.
    int32_t MeasurePlayerName(const char* name) const;

    //! The text the text pop-up shows for the match's current result, written
    //! into buffer; false when the result has no text (the pop-up closes).
    bool ChooseTextPopupText(char* buffer, std::size_t size);
    //! The same for the first-down pop-up.
    void ChooseFirstDownText(char* buffer, std::size_t size);

    //! The game clock text of the remaining ms: whole seconds rounded up.
    static void FormatClock(char* buffer, std::size_t size, int32_t remainingMs);
    //! The scrimmage line's yard line (50 at midfield, 0 at a goal line).
    static int32_t YardLine(float z);
    //! The yards to go that the board and the first-down pop-up show for the
    //! first-down line and the distance (cm): TO_GO_GOAL for goal to go, 0 for
    //! inches, else whole yards.
    static constexpr int32_t TO_GO_GOAL = -1;
    static int32_t ToGoShown(float firstDownZ, float distance);

    //! An animation player is hit when the point, taken relative to its
    //! position, lies inside its current frame.
    static bool IsPointInsideAnim(const SpriteAnim* anim, const vdr::core::position2d<int32_t>& p);

    //! Seam to the match manager's touchdown pop-up, shown for a touchdown
    //! result in place of a text. Null: nothing is shown.
    static void (*s_showTouchdownAnim)();
    //! Seams to the match camera and to the players' label rectangles:
    //! whether the camera shows the match state's coach view and is not in an
    //! eased transition (null: never, so no names before the snap), and the
    //! update of a player's label rectangle on the screen (null: the
    //! rectangle as it stands).
    static bool (*s_isCoachViewSettled)();
    static void (*s_updateNameRect)(Player* player);

    ASprite* m_pFontSprite = nullptr;
    ASprite* m_pTextSprite = nullptr;
    bool m_showPlayerName[22] = {};
    HudNumber* m_pHomeScore = nullptr;
    HudNumber* m_pAwayScore = nullptr;
    HudNumber* m_pPlayClock = nullptr;
    SpriteAnim* m_pScoreBoard = nullptr;
    int32_t m_boardX = 0, m_boardY = 0;
    bool m_scoreBoardShown = false;

    int32_t m_qteState = 0;
    int32_t m_qteTimeLeft = 0;
    int32_t m_qteLoopAnim = -1;
    int32_t m_qteIconAnim = -1;
    SpriteAnimEx* m_pQTEAnim = nullptr;

    SpriteAnimEx* m_pPopupAnim = nullptr;
    HudString* m_pPopupText = nullptr;
    int32_t m_textPopupState = -1;
    bool m_textPopupFlagA = false, m_textPopupFlagB = false;
    int32_t m_firstDownPopupState = 0;

    ASprite* m_pManeuverSprite = nullptr;
    bool m_padShown = false;

    ASprite* m_pTVPresSprite = nullptr;
    SpriteAnim* m_pTVPresBar = nullptr;
    SpriteAnim* m_pTVPresCards[4] = {};
    vdr::video::ITexture* m_pTVPresHeadshots[4] = {};
    HudString* m_pTVPresNames[4] = {};
    HudString* m_pTVPresRoles[4] = {};
    HudNumber* m_pTVPresNumbers[4] = {};
    int32_t m_tvPresShown = 0;

    SpriteAnim* m_pPauseAnim = nullptr;
    int32_t m_pauseState = 0;

    ASprite* m_pSplashSprite = nullptr;
    ASprite* m_pTipSprite = nullptr;
    SpriteAnim* m_pLoadingAnim = nullptr;
    int32_t m_playerNameSize = 0;

    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

private:
    Hud();
    ~Hud();

    void setPopupVisible(int32_t& state, bool show);
    void startPopupText(int32_t anchorY, bool firstDown);
    void popupFrame(int32_t& state, bool firstDown, int32_t dt);
    //! Draws the down ordinal and the distance or goal mark from x.
    void drawDownAndDistance(int32_t x, int32_t y);
};

//! The video driver of the application's device, or null.
vdr::video::IVideoDriver* hudVideoDriver();

#endif
