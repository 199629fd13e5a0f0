// What the player sees when the game asks for the browser: no browser
// starts here; a notice naming the address it would open stands over the
// game's window for a few seconds, turned as the game's landscape screen is.
#ifndef QBX_BROWSER_NOTICE_H_INCLUDED
#define QBX_BROWSER_NOTICE_H_INCLUDED

namespace browsernotice
{
//! How long a notice stays up.
constexpr int SHOWN_MS = 3000;

//! Puts the notice for the address up over SDL's window, on a thread of its
//! own; one already up is taken down first. Nothing without an X window.
void Show(const char* url);
//! Takes a notice that is up down, and waits for its thread.
void Close();
//! Notices that have reached the screen since the program started.
int ShownCount();
} // namespace browsernotice

#endif
