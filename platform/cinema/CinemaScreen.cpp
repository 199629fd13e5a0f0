#include "CinemaScreen.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{

// The open screens' connections, each with its screen's mark of a window
// gone, and the handler that was in place before the screens' own.
std::mutex g_screensLock;
std::vector<std::pair<Display*, bool*>> g_screens;
std::atomic<XErrorHandler> g_previousHandler{nullptr};

int onXError(Display* display, XErrorEvent* error)
{
    {
        std::lock_guard<std::mutex> hold(g_screensLock);
        for (const std::pair<Display*, bool*>& screen : g_screens)
            if (screen.first == display) {
                *screen.second = true;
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
    if (!mask)
        return;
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
    const unsigned long v = bits >= 8 ? static_cast<unsigned long>(c) << (bits - 8) : c >> (8 - bits);
    return v << shift;
}

bool littleEndianHost()
{
    const uint16_t one = 1;
    uint8_t first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

} // namespace

void CinemaScreen::catchErrors()
{
    const XErrorHandler before = XSetErrorHandler(onXError);
    if (before != onXError)
        g_previousHandler.store(before);
}

CinemaScreen::~CinemaScreen()
{
    close();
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
    watchConnection(m_display, &m_gone);
    XWindowAttributes below;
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
        forgetConnection(m_display);
    }
    m_display = nullptr;
    m_width = m_height = 0;
}

bool CinemaScreen::show(const uint8_t* rgb)
{
    if (!m_image || !rgb || m_gone)
        return false;
    const bool direct = m_image->bits_per_pixel == 32 && (m_image->byte_order == LSBFirst) == littleEndianHost();
    for (int y = 0; y < m_height; ++y) {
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
    XSync(m_display, False);
    return !m_gone;
}
