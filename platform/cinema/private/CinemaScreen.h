// A window of our own over the whole of another window of an X server,
// through a connection of its own, on which pictures of its size are put.
// It takes no input: presses and motion over it go to the window below. An
// X error on its connection (its window destroyed with the one below, say)
// marks it as gone, once catchErrors has put the screens' handler in place.
#ifndef QBX_CINEMA_SCREEN_H_INCLUDED
#define QBX_CINEMA_SCREEN_H_INCLUDED

#include <cstdint>
#include <string>

struct _XDisplay;
struct _XGC;
struct _XImage;

class CinemaScreen
{
public:
    CinemaScreen() = default;
    ~CinemaScreen();
    CinemaScreen(const CinemaScreen&) = delete;
    CinemaScreen& operator=(const CinemaScreen&) = delete;

    //! Puts the screens' handler of X errors in front of the one there is.
    //! An error on a screen's own connection then marks that screen as gone
    //! instead of ending the program, as Xlib's default handler does; an
    //! error on any other connection goes on to the handler that was there
    //! (SDL's, which goes on to Xlib's). Xlib has one handler for the whole
    //! process: call it on the thread that uses the other connections,
    //! before a screen opens on another thread.
    static void catchErrors();
    //! The X display and window of SDL's video mode; false, with both
    //! emptied, without one (no video mode, or not on X).
    static bool FindSdlWindow(std::string* display, unsigned long* window);

    //! Connects to the display of that name and puts the window over the
    //! given one, black. False, holding nothing, when either cannot be done
    //! or the display's colours are not true colours.
    bool open(const char* display, unsigned long over);
    void close();

    int width() const { return m_width; }
    int height() const { return m_height; }
    //! Puts a picture of the window's size (3 bytes a pixel: red, green,
    //! blue; rows from the top) on it; returns once the server has drawn it.
    //! False when the window is gone (an X error came on the connection).
    bool show(const uint8_t* rgb);
    //! Lines of text in the display's own font, centred one under the other
    //! in white on a dark blue panel, as a picture of the given size (3
    //! bytes a pixel); a line wider than the picture is broken where it
    //! runs out. False when nothing could be drawn (no connection, no font).
    bool drawText(const std::string* lines, int count, int width, int height, uint8_t* rgb) const;

private:
    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    _XGC* m_gc = nullptr;
    _XImage* m_image = nullptr;
    int m_width = 0;
    int m_height = 0;
    //! Set by the error handler, on the thread that uses the connection.
    bool m_gone = false;
    //! Each colour's place in a pixel: the shift of its lowest bit, and its
    //! number of bits.
    int m_shift[3] = {0, 0, 0};
    int m_bits[3] = {0, 0, 0};
};

#endif
