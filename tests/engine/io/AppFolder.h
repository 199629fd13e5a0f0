/*
 * Gives each test an application folder of its own on disk and points the global path at it for as
 * long as the test runs. SetUp saves the old path before switching, and TearDown puts it back
 * before the folder is deleted. The helpers take names relative to that folder and use the C
 * library directly, so they check the engine's file code independently. Captured output can be
 * compared with the trace line an open is expected to print.
 */
#ifndef QBX_TESTS_APP_FOLDER_H_INCLUDED
#define QBX_TESTS_APP_FOLDER_H_INCLUDED

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>

#include "AppPath.h"

//! A fresh temporary application folder for the length of a test; g_appPath
//! points at it (with its separator) and is restored afterwards.
class AppFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::strcpy(savedAppPath, g_appPath);
        // mkdtemp writes the chosen name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/qbx_io_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        folder = tmpl;
        // Names are appended with no separator of their own, so the folder has to end in one.
        folder += '/';
        ASSERT_TRUE(SetAppPath(folder.c_str()));
    }

    void TearDown() override
    {
        SetAppPath(savedAppPath);
        const std::string cmd = "rm -rf '" + folder + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }

    //! Writes a file under the application folder.
    void writeFile(const std::string& name, const std::string& content)
    {
        FILE* f = std::fopen((folder + name).c_str(), "wb");
        ASSERT_NE(f, nullptr) << name;
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }

    void makeDir(const std::string& name) { ASSERT_EQ(mkdir((folder + name).c_str(), 0755), 0) << name; }

    std::string readFile(const std::string& name)
    {
        std::string out;
        FILE* f = std::fopen((folder + name).c_str(), "rb");
        // The marker tells an absent file from an empty one, which reads as "".
        if (!f)
            return "<missing>";
        char buf[256];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0)
            out.append(buf, n);
        std::fclose(f);
        return out;
    }

    //! What f printed on standard output.
    static std::string printed(const std::function<void()>& f)
    {
        // Google Test allows one capture of standard output at a time, so f must not call printed
        // itself.
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }

    std::string traceLine(const std::string& name) const { return "try to open file " + folder + name + "\n"; }

    std::string folder;

private:
    char savedAppPath[APP_PATH_SIZE];
};

#endif
