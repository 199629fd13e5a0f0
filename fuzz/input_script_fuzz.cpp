// Input scripts from untrusted bytes: every line is kept or skipped with a
// log line, what is kept is in frame order and within the ranges the replay
// pushes to SDL, and each kept line formats and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "InputScript.h"
#include "support/FuzzAppFolder.h"

namespace
{
void quiet(void*, const char*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    QBXInput_SetLogHook(&quiet, nullptr);
    const char* text = reinterpret_cast<const char*>(data);
    const int kept = QBXInput_LoadScript(text, size);
    fuzzCheck(kept >= 0 && kept == QBXInput_GetPendingCount());

    // Every line on its own, checked against the ranges.
    int lastFrame = 0, sound = 0;
    size_t at = 0;
    while (at <= size) {
        const void* nl = at < size ? std::memchr(text + at, '\n', size - at) : nullptr;
        const size_t end = nl ? static_cast<size_t>(static_cast<const char*>(nl) - text) : size;
        QBXInput_Line l;
        const char* why = nullptr;
        if (QBXInput_ParseLine(text + at, end - at, &l, &why)) {
            fuzzCheck(why == nullptr && l.frame >= 0);
            if (l.kind != QBX_INPUT_TILT) {
                fuzzCheck(l.x >= 0 && l.x <= 65535 && l.y >= 0 && l.y <= 65535);
                fuzzCheck(l.button >= 0 && l.button <= 8 && l.finger >= 0 && l.finger <= 7);
                fuzzCheck(l.kind == QBX_INPUT_MOVE || l.button >= 1);
            }
            if (l.frame >= lastFrame) {
                lastFrame = l.frame;
                ++sound;
            }
            char line[128];
            const int n = QBXInput_FormatLine(&l, line, sizeof line);
            fuzzCheck(n > 0);
            QBXInput_Line back;
            fuzzCheck(QBXInput_ParseLine(line, static_cast<size_t>(n - 1), &back, nullptr) == 1);
            fuzzCheck(back.frame == l.frame && back.kind == l.kind && back.x == l.x && back.y == l.y &&
                      back.button == l.button && back.finger == l.finger && back.tx == l.tx && back.ty == l.ty &&
                      back.tz == l.tz);
        } else {
            fuzzCheck(why != nullptr);
        }
        if (!nl)
            break;
        at = end + 1;
    }
    fuzzCheck(sound == kept);
    QBXInput_Reset();
    return 0;
}
