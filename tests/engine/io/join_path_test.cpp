/*
 * Runs joinPath over a table of folders, names and buffer sizes, checking both the verdict and the
 * text left behind, then covers a null buffer and a size of zero on their own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vdrAppPath.h"

using vdr::io::joinPath;

TEST(JoinPath, JoinsWhatFitsAndRefusesWhatDoesNotWhole)
{
    struct Case
    {
        const char* folder;
        const char* name;
        size_t size;
        bool fits;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/", "Res.array", 64, true, "/data/Res.array"},
        {"/data/", "abcd", 11, true, "/data/abcd"}, // exactly the buffer, terminator included
        {"/data/", "abcde", 11, false, ""},         // one over: refused, not cut to "/data/abcd"
        {nullptr, "name", 8, true, "name"},
        {"/data/", nullptr, 8, true, "/data/"},
        {"", "", 1, true, ""},
        {"/", "x", 1, false, ""},
    };
    for (const Case& c : cases) {
        char out[64];
        // The fill holds no terminator, so a refused join has to write one itself to compare equal
        // to "".
        std::memset(out, 'z', sizeof(out));
        SCOPED_TRACE(std::string(c.folder ? c.folder : "(null)") + " + " + (c.name ? c.name : "(null)"));
        EXPECT_EQ(joinPath(c.folder, c.name, out, c.size), c.fits);
        EXPECT_STREQ(out, c.expected);
    }
    EXPECT_FALSE(joinPath("a", "b", nullptr, 8));
    // With a size of 0 not even the terminator has room, so the byte must stay as it was.
    char one = 'z';
    EXPECT_FALSE(joinPath("a", "b", &one, 0));
    EXPECT_EQ(one, 'z');
}
