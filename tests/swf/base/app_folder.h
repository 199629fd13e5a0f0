/*
 * Gives a test a private application folder on disk for the lifetime of one object. The
 * constructor makes the folder and redirects the global path buffer to it, write and track record
 * file names, and the destructor uses that record to clean up before it puts the buffer back. A
 * failed creation leaves an empty path, which ok reports.
 */
#ifndef SWF_BASE_TEST_APP_FOLDER_H_INCLUDED
#define SWF_BASE_TEST_APP_FOLDER_H_INCLUDED

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "vdrAppPath.h"

// A temporary folder that stands in for the application folder while it
// lives: g_appPath points at it and is restored afterwards.
class app_folder
{
public:
    app_folder()
    {
        std::memcpy(m_saved, g_appPath, sizeof(m_saved));
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // array.
        char pattern[] = "/tmp/swf_base_XXXXXX";
        const char* made = mkdtemp(pattern);
        m_path = made ? std::string(made) + "/" : std::string();
        std::snprintf(g_appPath, sizeof(g_appPath), "%s", m_path.c_str());
    }
    ~app_folder()
    {
        // Files go first because rmdir removes only an empty folder.
        for (const std::string& name : m_files)
            std::remove((m_path + name).c_str());
        if (!m_path.empty())
            rmdir(m_path.c_str());
        std::memcpy(g_appPath, m_saved, sizeof(m_saved));
    }

    bool ok() const { return !m_path.empty(); }

    void write(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        FILE* f = std::fopen((m_path + name).c_str(), "wb");
        if (f) {
            if (!bytes.empty())
                std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        m_files.push_back(name);
    }

    // For files that the code under test creates.
    void track(const std::string& name) { m_files.push_back(name); }
    std::string full(const std::string& name) const { return m_path + name; }

private:
    char m_saved[sizeof(g_appPath)];
    std::string m_path;
    std::vector<std::string> m_files;
};

#endif
