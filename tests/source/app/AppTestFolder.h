/*
 * Gives a test its own application folder on disk and builds the bytes of a resource list.
 * Constructing AppTestFolder redirects g_appPath and destroying it restores the saved path, so
 * objects that overlap must end in reverse order of creation. The file helpers take names relative
 * to the folder.
 */
#ifndef QBX_TEST_APP_TEST_FOLDER_H_INCLUDED
#define QBX_TEST_APP_TEST_FOLDER_H_INCLUDED

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "AppPath.h"

//! A fresh temporary folder used as the application folder (g_appPath) for
//! the life of the object; the previous g_appPath comes back afterwards.
class AppTestFolder
{
public:
    AppTestFolder()
    {
        std::memcpy(m_saved, g_appPath, sizeof(m_saved));
        char tmpl[] = "/tmp/qbx-app-XXXXXX";
        m_dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        SetAppPath((m_dir + "/").c_str());
    }
    ~AppTestFolder()
    {
        std::memcpy(g_appPath, m_saved, sizeof(m_saved));
        // The error_code overload reports a failed removal through ec; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    AppTestFolder(const AppTestFolder&) = delete;
    AppTestFolder& operator=(const AppTestFolder&) = delete;

    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    // Creates missing parent folders and replaces existing content. The temporary stream closes at
    // the end of its statement, so a later read sees the bytes.
    void write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::ofstream(path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    void write(const std::string& name, const std::string& text) const
    {
        write(name, std::vector<unsigned char>(text.begin(), text.end()));
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    // A file that cannot be opened reads as an empty string; exists tells that apart from an empty
    // file.
    std::string read(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    char m_saved[APP_PATH_SIZE];
    std::string m_dir;
};

//! The bytes of a "Res.array": big-endian count, then per resource the path
//! and the short name, each with a big-endian 32-bit length.
inline std::vector<unsigned char> resArrayBytes(const std::vector<std::pair<std::string, std::string>>& entries)
{
    // One entry {"ab", "c"} gives 15 bytes: 0 0 0 1, then 0 0 0 2 a b, then 0 0 0 1 c.
    std::vector<unsigned char> out;
    auto be32 = [&out](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<unsigned char>(v >> shift));
    };
    be32(static_cast<uint32_t>(entries.size()));
    for (const auto& e : entries)
        for (const std::string* s : {&e.first, &e.second}) {
            be32(static_cast<uint32_t>(s->size()));
            out.insert(out.end(), s->begin(), s->end());
        }
    return out;
}

#endif
