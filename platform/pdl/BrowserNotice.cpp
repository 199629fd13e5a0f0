/*
 * Shows for a limited time a picture with the address a browser would open, over the game's
 * window, while the game goes on. Show looks up the window on the caller's thread; run then draws,
 * turns and shows the picture on a thread and X connection of its own, and waits. Closing sets
 * m_stop under m_lock and joins that thread, so there is one notice at a time. The thread object
 * itself has no lock: Show and Close belong on one thread.
 */
#include "BrowserNotice.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CinemaFrame.h"
#include "CinemaScreen.h"

namespace
{
// The game's landscape screen, on which the notice is laid out before it is
// turned onto the window.
constexpr int SCREEN_WIDTH = 480;
constexpr int SCREEN_HEIGHT = 320;

class Notices
{
public:
    // Destroying a std::thread that was not joined ends the program, so a notice still up at exit
    // is stopped first.
    ~Notices() { close(); }

    void show(const std::string& url)
    {
        // Assigning to a thread not yet joined would end the program.
        close();
        std::string display;
        unsigned long window = 0;
        if (!CinemaScreen::FindSdlWindow(&display, &window))
            return;
        // An X error on the notice's own connection (the game's window gone
        // under it) ends the notice, not the game.
        CinemaScreen::catchErrors();
        // Needs no lock: the former thread is joined and the new one not yet started.
        m_stop = false;
        m_thread = std::thread(&Notices::run, this, display, window, url);
    }

    void close()
    {
        // A thread whose run has already returned is still joinable, and is joined here as well.
        if (!m_thread.joinable())
            return;
        {
            // Under the lock, the flag cannot change between run's test of it and its sleep, where
            // the wake-up would be lost.
            std::lock_guard<std::mutex> lock(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    std::atomic<int> m_shown{0};

private:
    void run(std::string display, unsigned long window, std::string url)
    {
        CinemaScreen screen;
        if (!screen.open(display.c_str(), window))
            return;
        const std::string lines[] = {"The browser would open", url};
        std::vector<uint8_t> notice(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT * 3);
        if (!screen.drawText(lines, 2, SCREEN_WIDTH, SCREEN_HEIGHT, notice.data()))
            return;
        // Turned onto the window as the game's screen is, and scaled (to
        // the nearest pixel) when the window is not the game's size.
        const CinemaPlacement place = PlaceMovie(SCREEN_WIDTH, SCREEN_HEIGHT, screen.width(), screen.height());
        if (place.width <= 0 || place.height <= 0)
            return;
        std::vector<uint8_t> shown(static_cast<size_t>(screen.width()) * static_cast<size_t>(screen.height()) * 3);
        std::vector<uint8_t> scaled;
        const uint8_t* picture = notice.data();
        if (place.width != SCREEN_WIDTH || place.height != SCREEN_HEIGHT) {
            scaled.resize(static_cast<size_t>(place.width) * static_cast<size_t>(place.height) * 3);
            // Rounds down to a source pixel, which keeps it inside the notice: at a width of 960,
            // x = 959 gives 959 * 480 / 960 = 479, the last column.
            for (int y = 0; y < place.height; ++y)
                for (int x = 0; x < place.width; ++x)
                    for (int c = 0; c < 3; ++c)
                        scaled[(static_cast<size_t>(y) * place.width + x) * 3 + c] =
                            notice[(static_cast<size_t>(y * SCREEN_HEIGHT / place.height) * SCREEN_WIDTH +
                                    static_cast<size_t>(x * SCREEN_WIDTH / place.width)) *
                                       3 +
                                   c];
            picture = scaled.data();
        }
        ComposeFrame(place, picture, screen.width(), screen.height(), shown.data());
        if (!screen.show(shown.data()))
            return;
        ++m_shown;
        std::unique_lock<std::mutex> lock(m_lock);
        // The test of m_stop ends the wait at once when close came before it, and sends a spurious
        // wake-up back to waiting.
        m_wake.wait_for(lock, std::chrono::milliseconds(browsernotice::SHOWN_MS), [this] { return m_stop; });
    }

    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
};

Notices& notices()
{
    static Notices n;
    return n;
}
} // namespace

namespace browsernotice
{
void Show(const char* url)
{
    notices().show(url ? url : "");
}

void Close()
{
    notices().close();
}

int ShownCount()
{
    return notices().m_shown.load();
}
} // namespace browsernotice
