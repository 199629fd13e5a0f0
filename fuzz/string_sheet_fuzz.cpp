// The string-sheet reader over untrusted bytes: the input is the sheet
// "menu.english" of the application folder. A sheet is taken whole or refused
// whole; a taken one serves every index below its count with a text that the
// file held (its bytes and a terminator), and "" beyond it.
// Seeds: a sheet of three texts (one in UTF-8, one with a backslash pair), an
// empty sheet, empty texts, and sheets cut in a text, cut in a length, and
// counting more texts than they hold.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/StringManager.h"
#include "support/FuzzAppFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* folder = fuzzAppFolder();
    if (size > (1u << 20) || !folder)
        return 0;
    FILE* out = std::fopen((std::string(folder) + "/menu.english").c_str(), "wb");
    if (!out)
        return 0;
    if (size)
        std::fwrite(data, 1, size, out);
    std::fclose(out);

    StringManager strings;
    const bool loaded = strings.loadPackSheet(0, 0);
    fuzzCheck(loaded == strings.isPackSheetLoaded(0, 0));
    if (!loaded)
        return 0;
    fuzzCheck(strings.switchPack(0));
    // Two bytes of count, then two of length before each text; an id reaches
    // the first 4096 texts of a sheet.
    const uint32_t count = data[0] | (data[1] << 8);
    const uint32_t reachable = count < 4096 ? count : 4096;
    uint64_t held = 2;
    for (uint32_t i = 0; i < reachable; ++i) {
        const char* text = strings.getString(static_cast<int32_t>(i));
        held += 2 + std::strlen(text);
        fuzzCheck(held <= size);
        StringManager::ToUpperFirstCharacter(text);
    }
    if (count < 4096)
        fuzzCheck(strings.getString(static_cast<int32_t>(count))[0] == 0);
    return 0;
}
