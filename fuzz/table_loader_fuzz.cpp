// The table loader and the named-constant reader over untrusted bytes. The
// first byte picks the file: 0 to 6 one of the seven table files, 7 a
// named-constant file; the rest is its content. The loader runs as at start
// (every queued file, then the deferred ones), and every list and text of the
// tables it filled must lie inside what was allocated for it.
// Seeds: byte i followed by the file that tools/qbxdata writes from
// data/tables/tables.txt (i = 0 to 6 in the order of FILES, 7 for
// "Gameplay_pycst.bin").
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/Arrays.h"
#include "data/PyDataArrays.h"
#include "data/PyDataConstants.h"
#include "support/FuzzAppFolder.h"

namespace
{
const char* const FILES[] = {"Playbook2_pyarray.bin", "Menu_pyarray.bin",  "Gameplay_pyarray.bin",
                             "Schedule_pyarray.bin",  "Stats_pyarray.bin", "Playbook_pyarray.bin",
                             "Res_pyarray.bin",       "Gameplay_pycst.bin"};
constexpr int FILE_COUNT = sizeof FILES / sizeof FILES[0];

volatile unsigned char g_sink;

// Reads the last byte of every element of a list, so that a count beyond its
// array shows.
template <class T>
void walk(uint32_t count, const T* items)
{
    fuzzCheck((count == 0) == (items == nullptr));
    for (uint32_t i = 0; i < count; ++i)
        g_sink = reinterpret_cast<const unsigned char*>(&items[i] + 1)[-1];
}

void text(uint32_t length, const char* s)
{
    if (s)
        fuzzCheck(s[length] == 0);
    else
        fuzzCheck(length == 0);
}

void walkTables()
{
    for (const Structs::Formation& f : Arrays::Playbook::members) {
        walk(f.postCount, f.posts);
        for (uint32_t p = 0; p < f.postCount; ++p) {
            const Structs::PlayerPost& post = f.posts[p];
            walk(post.playCallCount, post.playCalls);
            for (uint32_t c = 0; c < post.playCallCount; ++c) {
                const Structs::PlayCall& call = post.playCalls[c];
                walk(call.commandCount, call.commands);
                for (uint32_t k = 0; k < call.commandCount; ++k)
                    walk(call.commands[k].argCount, call.commands[k].args);
            }
        }
    }
    for (const Structs::ListFormation& l : Arrays::ComputerFormationAllowPerDifficultyLevel::members)
        walk(l.count, l.values);
    for (const Structs::List& l : Arrays::schedule::members)
        walk(l.count, l.values);
    for (const Structs::Match& m : Arrays::ListMatch::members)
        text(m.labelLength, m.label);
    for (const Arrays::Roster& r : Arrays::RostersInFileOrder) {
        for (uint32_t i = 0; i < r.count; ++i) {
            text(r.members[i].firstNameLength, r.members[i].firstName);
            text(r.members[i].lastNameLength, r.members[i].lastName);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* folder = fuzzAppFolder();
    if (size == 0 || size > (1u << 20) || !folder)
        return 0;
    for (const char* f : FILES)
        std::remove((std::string(folder) + "/" + f).c_str());
    const int pick = data[0] % FILE_COUNT;
    FILE* out = std::fopen((std::string(folder) + "/" + FILES[pick]).c_str(), "wb");
    if (!out)
        return 0;
    if (size > 1)
        std::fwrite(data + 1, 1, size - 1, out);
    std::fclose(out);

    if (pick == FILE_COUNT - 1) {
        PyDataConstants constants(nullptr, nullptr);
        constants.getConstant("ROLES", "QB");
        return 0;
    }
    PyDataArrays loader(nullptr, nullptr);
    loader.addPostLoadFile("Playbook_pyarray.bin");
    loader.addPostLoadFile("Stats_pyarray.bin");
    int steps = 0;
    while (loader.load() == 0)
        fuzzCheck(++steps <= 7);
    while (loader.postLoad() == 0)
        fuzzCheck(++steps <= 9);
    walkTables();
    return 0;
}
