/*
 * Gives each test that derives from the fixture its own temporary folder through TestAppFolder,
 * with helpers that write and read files there and a capture of standard output to compare with
 * expected trace lines.
 */
#ifndef QBX_TESTS_APP_FOLDER_H_INCLUDED
#define QBX_TESTS_APP_FOLDER_H_INCLUDED

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "TestAppFolder.h"

//! Test fixture over a fresh temporary application folder.
class AppFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = std::make_unique<TestAppFolder>();
        // A failed assertion here leaves folder empty; GoogleTest then skips the test body but
        // still runs TearDown.
        ASSERT_TRUE(app->ok());
        folder = app->dir();
    }

    void TearDown() override { app.reset(); }

    void writeFile(const std::string& name, const std::string& content) { app->write(name, content); }

    void makeDir(const std::string& name) { ASSERT_TRUE(app->makeDir(name)) << name; }

    std::string readFile(const std::string& name) { return app->exists(name) ? app->read(name) : "<missing>"; }

    //! What f printed on standard output.
    static std::string printed(const std::function<void()>& f)
    {
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }

    std::string traceLine(const std::string& name) const { return "try to open file " + folder + name + "\n"; }

    std::unique_ptr<TestAppFolder> app;
    std::string folder;
};

#endif
