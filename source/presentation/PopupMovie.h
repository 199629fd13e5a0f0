#ifndef QBX_POPUP_MOVIE_H_INCLUDED
#define QBX_POPUP_MOVIE_H_INCLUDED

#include "menulayer/RuduVA.h"

//! One instance of the pop-up movie "tutorial.swf" over the menu layer, with
//! its two screens "TouchDownPopUp" and "TutorialPopUp". The tutorial and the
//! touchdown pop-up each own one.
class PopupMovie
{
public:
    static constexpr const char* FILE = "tutorial.swf";
    static constexpr const char* TOUCHDOWN = "TouchDownPopUp";
    static constexpr const char* TUTORIAL = "TutorialPopUp";

    PopupMovie() = default;
    ~PopupMovie() { Unload(); }
    PopupMovie(const PopupMovie&) = delete;
    PopupMovie& operator=(const PopupMovie&) = delete;

    //! Loads the movie and registers the two screens; false (and nothing
    //! loaded) when the movie cannot be read.
    bool Load();
    //! Unloads the movie and deletes the screens; nothing when not loaded.
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    bool Push(const char* screen) { return m_loaded && m_menu.PushMenu(screen); }
    void Pop()
    {
        if (m_loaded)
            m_menu.PopMenu();
    }
    void Update(int32_t ms)
    {
        if (m_loaded)
            m_menu.Update(ms, false);
    }
    //! Draws the movie over the whole 320 by 480 screen.
    void Draw();
    RuduVA& Menu() { return m_menu; }

private:
    RuduVA m_menu;
    RuduVA::State* m_states[2] = {nullptr, nullptr};
    bool m_loaded = false;
};

#endif
