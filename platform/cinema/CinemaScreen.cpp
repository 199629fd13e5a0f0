/*
 * Covers an X11 window with a child window of the same size and paints RGB frames into it, over an
 * X connection of its own. FindSdlWindow supplies the display name and window that open takes;
 * show then converts each frame to the server's pixel layout and sends it. drawText only fills a
 * caller's buffer with lettering, which needs an open screen for its fonts. X errors reach a
 * screen through a shared list that maps its connection to its m_gone mark, so catchErrors has to
 * be called before a window can vanish.
 */
#include "CinemaScreen.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{

// The open screens' connections, each with its screen's mark of a window
// gone, and the handler that was in place before the screens' own.
std::mutex g_screensLock;
// The marks are borrowed from their screens, so an entry has to be removed before its screen goes
// away.
std::vector<std::pair<Display*, bool*>> g_screens;
std::atomic<XErrorHandler> g_previousHandler{nullptr};

int onXError(Display* display, XErrorEvent* error)
{
    {
        // The lock is held only for the search, so the earlier handler below runs without it and
        // may take as long as it likes.
        std::lock_guard<std::mutex> hold(g_screensLock);
        for (const std::pair<Display*, bool*>& screen : g_screens)
            if (screen.first == display) {
                *screen.second = true;
                // Returning keeps the program running, where Xlib's default handler would end it.
                return 0;
            }
    }
    const XErrorHandler previous = g_previousHandler.load();
    return previous ? previous(display, error) : 0;
}

void watchConnection(Display* display, bool* gone)
{
    std::lock_guard<std::mutex> hold(g_screensLock);
    g_screens.emplace_back(display, gone);
}

void forgetConnection(Display* display)
{
    std::lock_guard<std::mutex> hold(g_screensLock);
    g_screens.erase(std::remove_if(g_screens.begin(), g_screens.end(),
                                   [display](const std::pair<Display*, bool*>& s) { return s.first == display; }),
                    g_screens.end());
}

// Larger windows are not covered.
constexpr int MAX_SIDE = 8192;

void maskPlace(unsigned long mask, int* shift, int* bits)
{
    *shift = 0;
    *bits = 0;
    // Without this return the first loop would not end, since a zero mask has no set bit to reach.
    // With both results 0, colourBits yields 0 for that channel.
    if (!mask)
        return;
    // A mask of 0xF800 gives shift 11 and 5 bits.
    while (!(mask & 1)) {
        mask >>= 1;
        ++*shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++*bits;
    }
}

// An 8-bit colour at its place in a pixel.
unsigned long colourBits(uint8_t c, int shift, int bits)
{
    // Narrow channels lose their low bits and wide ones are filled with zeros: 200 in 5 bits is
    // 200 >> 3 = 25, and in 10 bits 200 << 2 = 800.
    const unsigned long v = bits >= 8 ? static_cast<unsigned long>(c) << (bits - 8) : c >> (8 - bits);
    return v << shift;
}

bool littleEndianHost()
{
    // The first byte in memory is 1 only where the low byte comes first.
    const uint16_t one = 1;
    uint8_t first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

} // namespace

void CinemaScreen::catchErrors()
{
    const XErrorHandler before = XSetErrorHandler(onXError);
    // On a second call the handler in place is already onXError; storing it would make it call
    // itself without end.
    if (before != onXError)
        g_previousHandler.store(before);
}

CinemaScreen::~CinemaScreen()
{
    close();
}

bool CinemaScreen::FindSdlWindow(std::string* display, unsigned long* window)
{
    display->clear();
    *window = 0;
    if (!SDL_GetVideoSurface())
        return false;
    SDL_SysWMinfo info;
    std::memset(&info, 0, sizeof(info));
    // SDL fills the structure only when it carries the version the caller was built with, so this
    // comes before the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return false;
    // The name, not SDL's connection, is handed out, so that open can make a connection of its
    // own.
    const char* name = DisplayString(info.info.x11.display);
    *display = name ? name : "";
    *window = info.info.x11.window;
    return *window != 0;
}

bool CinemaScreen::open(const char* display, unsigned long over)
{
    close();
    if (!display || !over)
        return false;
    m_display = XOpenDisplay(display);
    if (!m_display)
        return false;
    m_gone = false;
    // Registered before the first request that names the window, since a window that no longer
    // exists raises its error there.
    watchConnection(m_display, &m_gone);
    XWindowAttributes below;
    // This call waits for the server's answer, so m_gone is up to date when it is tested. The two
    // visual classes accepted are those whose pixels are made of red, green and blue masks, as
    // show needs.
    if (!XGetWindowAttributes(m_display, over, &below) || m_gone || !below.visual ||
        (below.visual->c_class != TrueColor && below.visual->c_class != DirectColor) || below.width <= 0 ||
        below.height <= 0 || below.width > MAX_SIDE || below.height > MAX_SIDE) {
        close();
        return false;
    }
    m_width = below.width;
    m_height = below.height;
    XSetWindowAttributes attributes;
    std::memset(&attributes, 0, sizeof(attributes));
    attributes.background_pixel = 0;
    attributes.border_pixel = 0;
    // Same depth and visual as the window below, so that its colour map
    // serves; no events are selected, so input passes on to it.
    m_window = XCreateWindow(m_display, over, 0, 0, static_cast<unsigned>(m_width), static_cast<unsigned>(m_height), 0,
                             CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWBorderPixel, &attributes);
    m_gc = m_window ? XCreateGC(m_display, m_window, 0, nullptr) : nullptr;
    // Created without data first, because Xlib works out bytes_per_line itself when given 0, and
    // the buffer's size depends on it.
    m_image = m_gc ? XCreateImage(m_display, below.visual, static_cast<unsigned>(below.depth), ZPixmap, 0, nullptr,
                                  static_cast<unsigned>(m_width), static_cast<unsigned>(m_height), 32, 0)
                   : nullptr;
    if (m_image && m_image->bytes_per_line > 0) {
        // Freed by XDestroyImage.
        m_image->data = static_cast<char*>(
            std::calloc(static_cast<size_t>(m_image->bytes_per_line), static_cast<size_t>(m_height)));
    }
    if (!m_image || !m_image->data) {
        close();
        return false;
    }
    maskPlace(m_image->red_mask, &m_shift[0], &m_bits[0]);
    maskPlace(m_image->green_mask, &m_shift[1], &m_bits[1]);
    maskPlace(m_image->blue_mask, &m_shift[2], &m_bits[2]);
    XMapRaised(m_display, m_window);
    // Waits until the server has handled the requests above, so that their errors have set m_gone
    // before it is read.
    XSync(m_display, False);
    // The window below may have gone meanwhile.
    if (m_gone) {
        close();
        return false;
    }
    return true;
}

void CinemaScreen::close()
{
    // Also serves a partly finished open: each resource is tested, and they go in reverse order of
    // creation while the connection still stands.
    if (m_image)
        XDestroyImage(m_image);
    m_image = nullptr;
    if (m_gc)
        XFreeGC(m_display, m_gc);
    m_gc = nullptr;
    if (m_window)
        XDestroyWindow(m_display, m_window);
    m_window = 0;
    if (m_display) {
        // Errors of the calls above come in here, still for this screen.
        XCloseDisplay(m_display);
        // Only the pointer's value is compared here; the connection itself is already closed.
        forgetConnection(m_display);
    }
    m_display = nullptr;
    m_width = m_height = 0;
}

bool CinemaScreen::show(const uint8_t* rgb)
{
    if (!m_image || !rgb || m_gone)
        return false;
    // A pixel can be copied as a whole when it is 32 bits wide and the image's byte order is the
    // host's. XPutPixel handles other layouts, at the price of a call for each pixel.
    const bool direct = m_image->bits_per_pixel == 32 && (m_image->byte_order == LSBFirst) == littleEndianHost();
    for (int y = 0; y < m_height; ++y) {
        // The frame has to be exactly m_width by m_height, with rows following one another without
        // padding.
        const uint8_t* in = rgb + static_cast<size_t>(y) * static_cast<size_t>(m_width) * 3;
        char* row = m_image->data + static_cast<size_t>(y) * static_cast<size_t>(m_image->bytes_per_line);
        for (int x = 0; x < m_width; ++x, in += 3) {
            const unsigned long pixel = colourBits(in[0], m_shift[0], m_bits[0]) |
                                        colourBits(in[1], m_shift[1], m_bits[1]) |
                                        colourBits(in[2], m_shift[2], m_bits[2]);
            if (direct) {
                const uint32_t p = static_cast<uint32_t>(pixel);
                std::memcpy(row + static_cast<size_t>(x) * 4, &p, 4);
            } else {
                XPutPixel(m_image, x, y, pixel);
            }
        }
    }
    XPutImage(m_display, m_window, m_gc, m_image, 0, 0, 0, 0, static_cast<unsigned>(m_width),
              static_cast<unsigned>(m_height));
    // Brings in any error of this drawing before returning, so a false result tells the caller at
    // once that the window is gone.
    XSync(m_display, False);
    return !m_gone;
}

namespace
{
// The fonts a notice is written in, the first the server has.
const char* const NOTICE_FONTS[] = {"-*-helvetica-bold-r-normal--18-*-*-*-*-*-iso8859-1",
                                    "-*-dejavu sans-bold-r-normal--18-*-*-*-*-*-iso8859-1", "10x20", "9x15", "fixed"};
// Kept free on both sides, so lines are broken to the width less 32.
constexpr int NOTICE_MARGIN = 16;

// The text cut into lines no wider than the room: at the last space that
// fits, else after the last mark of an address ('/', '?', '&') that fits,
// else where the room runs out.
std::vector<std::string> breakLines(XFontStruct* font, const std::string& text, int room)
{
    std::vector<std::string> out;
    std::string rest = text;
    while (!rest.empty()) {
        size_t fit = rest.size();
        // Stops at one character even if that is too wide, so each round takes something from the
        // text and the loop ends.
        while (fit > 1 && XTextWidth(font, rest.c_str(), static_cast<int>(fit)) > room)
            --fit;
        if (fit < rest.size()) {
            // The search includes the character just past the fit, since a space there is dropped
            // and needs no room. A mark stays on its line, so its search stops one earlier.
            const size_t space = rest.rfind(' ', fit);
            const size_t mark = rest.find_last_of("/?&", fit - 1);
            if (space != std::string::npos && space > 0)
                fit = space;
            else if (mark != std::string::npos && mark > 0)
                fit = mark + 1;
        }
        // An empty text never gets here and so yields no line.
        out.push_back(rest.substr(0, fit));
        rest.erase(0, fit);
        if (!rest.empty() && rest[0] == ' ')
            rest.erase(0, 1);
    }
    return out;
}
} // namespace

bool CinemaScreen::drawText(const std::string* lines, int count, int width, int height, uint8_t* rgb) const
{
    if (!m_display || !m_window || width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE)
        return false;
    XFontStruct* font = nullptr;
    // Tried in order until the server has one; without a font nothing is drawn.
    for (const char* name : NOTICE_FONTS)
        if ((font = XLoadQueryFont(m_display, name)))
            break;
    if (!font)
        return false;
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i)
        for (const std::string& l : breakLines(font, lines[i], width - 2 * NOTICE_MARGIN))
            shown.push_back(l);
    const int screen = DefaultScreen(m_display);
    const unsigned depth = static_cast<unsigned>(DefaultDepth(m_display, screen));
    // Drawn off screen, so the covering window keeps its picture meanwhile. The depth is the
    // default screen's, to which the black and white pixel values below belong.
    const Pixmap pixmap =
        XCreatePixmap(m_display, m_window, static_cast<unsigned>(width), static_cast<unsigned>(height), depth);
    GC gc = XCreateGC(m_display, pixmap, 0, nullptr);
    XSetFont(m_display, gc, font->fid);
    // Two shades only: the panel and the letters, read back by their bit.
    XSetForeground(m_display, gc, BlackPixel(m_display, screen));
    XFillRectangle(m_display, pixmap, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSetForeground(m_display, gc, WhitePixel(m_display, screen));
    const int lineHeight = font->ascent + font->descent + 4;
    // Centres the block and gives the first baseline, as XDrawString places text by baseline. With
    // height 240, ascent 14, descent 4 and two lines, a line takes 22 and y starts at (240 - 44) /
    // 2 + 14 = 112.
    int y = (height - lineHeight * static_cast<int>(shown.size())) / 2 + font->ascent;
    for (const std::string& l : shown) {
        const int w = XTextWidth(font, l.c_str(), static_cast<int>(l.size()));
        XDrawString(m_display, pixmap, gc, (width - w) / 2, y, l.c_str(), static_cast<int>(l.size()));
        y += lineHeight;
    }
    XImage* image = XGetImage(m_display, pixmap, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    const unsigned long white = WhitePixel(m_display, screen);
    if (image) {
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px) {
                uint8_t* out =
                    rgb + (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 3;
                // Reading back pixel by pixel hides the server's layout: white becomes a white
                // letter, and anything else the panel colour.
                const bool letter = XGetPixel(image, px, py) == white;
                out[0] = letter ? 0xFF : 0x1C;
                out[1] = letter ? 0xFF : 0x3A;
                out[2] = letter ? 0xFF : 0x66;
            }
        XDestroyImage(image);
    }
    XFreeGC(m_display, gc);
    XFreePixmap(m_display, pixmap);
    XFreeFont(m_display, font);
    // The pointer is only tested, as the image was destroyed above; when it is null, rgb was left
    // untouched.
    return image != nullptr;
}
