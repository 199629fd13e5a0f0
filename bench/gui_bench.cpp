// GUI widgets: drawing a table of 100 to 100,000 rows beside drawing only
// its visible cells directly, a header-click sort of 10,000 rows beside
// std::stable_sort of the same keys, and a keystroke in an edit box of
// 10,000 word-wrapped characters beside one breaking of its text. A null driver, the fixed-metric test
// font and a frozen clock keep the work to the widget's own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "CGUIEditBox.h"
#include "CGUIEnvironment.h"
#include "CGUITable.h"
#include "CNullDriver.h"
#include "GuiTestSupport.h"
#include "IGUISkin.h"
#include "os.h"
#include "alternate.h"
#include "ratio.h"

using namespace vdr;
using namespace vdr::gui;

namespace
{

//! An environment over a null driver with the test font as skin font.
struct Gui
{
    Gui()
    {
        os::Timer::stopTimer();
        os::Timer::setTime(1000);
        driver = new video::CNullDriver(nullptr, core::dimension2d<s32>(480, 320));
        env = new CGUIEnvironment(nullptr, driver, nullptr);
        font = new guitest::CharFont();
        env->getSkin()->setFont(font);
    }
    ~Gui()
    {
        env->drop();
        font->drop();
        driver->drop();
        os::Timer::startTimer();
    }
    //! A 300 x 200 table of three columns and the rows, with random keys
    //! of four to eight letters in the first column.
    CGUITable* table(u32 rows)
    {
        CGUITable* t = static_cast<CGUITable*>(env->addTable(core::rect<s32>(10, 10, 310, 210), nullptr, 1, true));
        t->addColumn(L"Name");
        t->addColumn(L"Team");
        t->addColumn(L"Yards");
        srand(7);
        for (u32 r = 0; r < rows; ++r) {
            t->addRow(r);
            core::stringw key;
            for (int n = 4 + rand() % 5; n > 0; --n)
                key += static_cast<wchar_t>(L'a' + rand() % 26);
            t->setCellText(r, 0, key);
            t->setCellText(r, 1, L"Team");
            t->setCellText(r, 2, core::stringw(static_cast<s32>(r)));
        }
        return t;
    }

    video::CNullDriver* driver;
    CGUIEnvironment* env;
    guitest::CharFont* font;
};

void BM_TableDraw(benchmark::State& state)
{
    Gui gui;
    CGUITable* t = gui.table(static_cast<u32>(state.range(0)));
    for (auto _ : state) {
        t->draw();
        gui.font->Draws.clear();
    }
}

//! The floor: the font draws the cells of the rows that meet the table.
void BM_VisibleCellsDirect(benchmark::State& state)
{
    Gui gui;
    CGUITable* t = gui.table(static_cast<u32>(state.range(0)));
    const core::rect<s32>& a = t->getAbsolutePosition();
    const s32 rowHeight = t->getRowHeight();
    const s32 top = a.UpperLeftCorner.Y + 1 + rowHeight + 1;
    const u32 visible = std::min<u32>(static_cast<u32>(t->getRowCount()),
                                      static_cast<u32>((a.LowerRightCorner.Y - top) / rowHeight + 1));
    const core::rect<s32> clip(a.UpperLeftCorner.X + 1, top, a.LowerRightCorner.X, a.LowerRightCorner.Y);
    for (auto _ : state) {
        for (u32 r = 0; r < visible; ++r) {
            s32 x = a.UpperLeftCorner.X + 1;
            for (u32 c = 0; c < 3; ++c) {
                const s32 w = static_cast<s32>(t->getColumn(c).Width);
                const s32 y = top + static_cast<s32>(r) * rowHeight;
                gui.font->draw(t->getCell(r, c).FittedText.c_str(), core::rect<s32>(x + 5, y, x + w - 5, y + rowHeight),
                               t->getCell(r, c).Color, false, true, &clip);
                x += w;
            }
        }
        gui.font->Draws.clear();
    }
}

BENCHMARK(BM_TableDraw)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_VisibleCellsDirect)->Arg(100)->Arg(10000)->Arg(100000);

//! Each iteration clicks the header of an ascending-descending column, so
//! the rows flip between the two orders.
void BM_HeaderSort(benchmark::State& state)
{
    Gui gui;
    CGUITable* t = gui.table(10000);
    t->setColumnOrdering(0, EGCO_FLIP_ASCENDING_DESCENDING);
    for (auto _ : state)
        t->setActiveColumn(0, true);
    benchmark::DoNotOptimize(t->getCellText(0, 0));
}

//! The peer: std::stable_sort of the same keys, flipping direction the same.
void BM_StableSortKeys(benchmark::State& state)
{
    Gui gui;
    CGUITable* t = gui.table(10000);
    std::vector<core::stringw> keys;
    for (s32 r = 0; r < t->getRowCount(); ++r)
        keys.push_back(t->getCellText(static_cast<u32>(r), 0));
    bool ascending = true;
    for (auto _ : state) {
        if (ascending)
            std::stable_sort(keys.begin(), keys.end());
        else
            std::stable_sort(keys.begin(), keys.end(),
                             [](const core::stringw& a, const core::stringw& b) { return b < a; });
        ascending = !ascending;
    }
    benchmark::DoNotOptimize(keys.data());
}

BENCHMARK(BM_HeaderSort);
BENCHMARK(BM_StableSortKeys);

//! Each iteration types a letter in the middle of 10,000 characters of
//! words in a multi-line, word-wrapped edit box, or takes it back with
//! Backspace, through the environment as the user's key; the peer breaks
//! the same text into lines once (turning word wrap on does just that).
void BM_EditKeystroke(benchmark::State& state)
{
    Gui gui;
    CGUIEditBox* box =
        static_cast<CGUIEditBox*>(gui.env->addEditBox(L"", core::rect<s32>(10, 10, 310, 210), true, nullptr, 2));
    box->setMultiLine(true);
    box->setWordWrap(true);
    box->setAutoScroll(true);
    core::stringw text;
    srand(11);
    while (text.size() < 10000) {
        for (int n = 2 + rand() % 8; n > 0; --n)
            text += static_cast<wchar_t>(L'a' + rand() % 26);
        text += L' ';
    }
    box->setText(text.c_str());
    gui.env->setFocus(box);
    // The cursor to the middle: Home, then half the text by arrow keys.
    for (u32 i = 0; i < 5000; ++i)
        gui.env->postEventFromUser(guitest::key(guitest::K_RIGHT));

    bool typeNext = true;
    qbxbench::time_alternately(
        state,
        [&] {
            if (typeNext)
                gui.env->postEventFromUser(guitest::typed(L'x', guitest::K_A));
            else
                gui.env->postEventFromUser(guitest::key(guitest::K_BACK));
            typeNext = !typeNext;
        },
        [&] { box->setWordWrap(true); }, "breakText", 1e6, "us");
    benchmark::DoNotOptimize(box->getText());
}

BENCHMARK(BM_EditKeystroke)->Iterations(2000);

} // namespace

QBX_RATIO("gui_table_draw_100", "BM_TableDraw/100", "BM_VisibleCellsDirect/100", 2);
QBX_RATIO("gui_table_draw_10000", "BM_TableDraw/10000", "BM_VisibleCellsDirect/10000", 2);
QBX_RATIO("gui_table_draw_100000", "BM_TableDraw/100000", "BM_VisibleCellsDirect/100000", 2);
QBX_RATIO("gui_table_header_sort_10000", "BM_HeaderSort", "BM_StableSortKeys", 3);
QBX_RATIO_COUNTER("gui_edit_keystroke_10000", "BM_EditKeystroke/iterations:2000", "ours/breakText", 2);
