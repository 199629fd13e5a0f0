#ifndef QBX_TEST_APP_FOLDER_H_INCLUDED
#define QBX_TEST_APP_FOLDER_H_INCLUDED

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/program/AppPath.h"

//! A fresh temporary folder used as the application folder (g_appPath) for
//! the life of the object; the previous g_appPath comes back afterwards and
//! the folder is removed with everything in it. The save folder
//! (QBX_SAVE_DIR) is the same folder for as long.
class TestAppFolder
{
public:
    TestAppFolder()
    {
        std::memcpy(m_saved, g_appPath, sizeof(m_saved));
        char tmpl[] = "/tmp/qbx-app-XXXXXX";
        if (mkdtemp(tmpl)) {
            m_dir = std::string(tmpl) + "/";
            SetAppPath(m_dir.c_str());
        }
        const char* saveDir = std::getenv("QBX_SAVE_DIR");
        m_hadSaveDir = saveDir != nullptr;
        if (saveDir)
            m_savedSaveDir = saveDir;
        setenv("QBX_SAVE_DIR", m_dir.c_str(), 1);
    }

    ~TestAppFolder()
    {
        std::memcpy(g_appPath, m_saved, sizeof(m_saved));
        if (m_hadSaveDir)
            setenv("QBX_SAVE_DIR", m_savedSaveDir.c_str(), 1);
        else
            unsetenv("QBX_SAVE_DIR");
        if (!m_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        }
    }

    TestAppFolder(const TestAppFolder&) = delete;
    TestAppFolder& operator=(const TestAppFolder&) = delete;

    bool ok() const { return !m_dir.empty(); }

    //! The folder, ending with its separator (what g_appPath holds).
    const std::string& dir() const { return m_dir; }

    std::string path(const std::string& name) const { return m_dir + name; }

    //! Writes a file below the folder, making the folders on its way.
    void write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    void write(const std::string& name, const std::string& text) const
    {
        write(name, std::vector<unsigned char>(text.begin(), text.end()));
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    //! The file's bytes; empty when it does not exist.
    std::string read(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool makeDir(const std::string& name) const { return std::filesystem::create_directory(path(name)); }

private:
    char m_saved[APP_PATH_SIZE];
    std::string m_dir;
    bool m_hadSaveDir = false;
    std::string m_savedSaveDir;
};

#endif
