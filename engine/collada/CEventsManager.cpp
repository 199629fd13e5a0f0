/*
 * Checks a scene file's event table once, then walks it to hand the events of a stretch of
 * animation time to a callback. The constructor keeps the table pointer and key count only after
 * each key time, list and text proved to lie in the file image. Otherwise the count stays 0, which
 * is what keeps the later reads off the table.
 */
#include "CEventsManager.h"

#include <algorithm>
#include <cstdint>

#include "CColladaDatabase.h"
#include "os.h"

namespace vdr
{
namespace collada
{

void FxEchoNotHandledEvents(const STriggeredEvent& event, void* userData)
{
    (void)userData;
    os::Printer::log("Warning - Event not handled : See collada::CSceneNodeAnimator::setEventsCallback",
                     ELL_INFORMATION);
    os::Printer::log(event.Event ? event.Event : "", ELL_INFORMATION);
}

namespace
{

//! Whether the whole table lies inside the file: its key times, its event
//! lists and every text of them (a null text is allowed and never fired).
bool tableIsSound(const res::File& image, const SEventTable& table)
{
    const u64 n = table.KeyCount.get();
    if (n == 0)
        return true;
    // The cap comes before the products, so the byte sizes cannot wrap and the count fits the
    // 32-bit KeyCount.
    if (n > 0x7fffffffu || !image.reaches(table.KeyTimes, 4 * n) ||
        !image.reaches(table.Events, sizeof(SEventList) * n))
        return false;
    const SEventList* lists = table.Events.get();
    for (u64 k = 0; k < n; ++k) {
        // The check above covers only the list records; the texts a list points to need their own
        // check before the loop walks them.
        if (!image.holds(lists[k]))
            return false;
        for (const res::String& text : lists[k])
            if (!text.isNull() && !image.isText(text))
                return false;
    }
    return true;
}

} // namespace

CEventsManager::CEventsManager(const CColladaDatabase& database, EventsCallback callback, void* userData)
    : Table(nullptr), KeyCount(0), Callback(callback), UserData(userData)
{
    const CResFile* file = database.getResFile();
    const SCollada* root = database.getRoot();
    if (!file || !root || root->Events.isNull())
        return;
    const res::File& image = file->getImage();
    if (!image.reaches(root->Events, sizeof(SEventTable)) || !tableIsSound(image, *root->Events.get())) {
        os::Printer::log("Event table outside the scene file, no events", file->getName().c_str(), ELL_WARNING);
        return;
    }
    Table = root->Events.get();
    KeyCount = Table->KeyCount.get();
}

s32 CEventsManager::getKeyTime(u32 key) const
{
    return key < KeyCount ? Table->KeyTimes.get()[key].get() : 0;
}

void CEventsManager::fireEvents(s32 from, s32 to, s64 reference) const
{
    if (!Callback)
        return;
    for (u32 k = 0; k < KeyCount; ++k) {
        const s32 time = Table->KeyTimes.get()[k].get();
        // Keys need not be sorted, as the scan never stops early; from greater than to fires
        // nothing.
        if (time < from || time > to)
            continue;
        // Subtracted in 64 bits, then clamped: reference 1500 and key time 1200 give 300.
        const s32 delay = static_cast<s32>(std::clamp<s64>(reference - time, INT32_MIN, INT32_MAX));
        for (const res::String& text : Table->Events.get()[k]) {
            if (text.isNull())
                continue;
            const STriggeredEvent event = {delay, text.c_str()};
            Callback(event, UserData);
        }
    }
}

} // namespace collada
} // namespace vdr
