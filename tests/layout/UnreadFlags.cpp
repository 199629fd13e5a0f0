#include "UnreadFlags.h"

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace qbxlayout
{
namespace
{
const char* const MANAGER = "source/match/GameplayManager.h";

bool flagNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string wholeFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    return whole.str();
}
} // namespace

std::vector<std::string> findUnreadFlags(const fs::path& root)
{
    std::vector<std::string> out;
    const std::string header = wholeFile(root / MANAGER);
    const std::regex declaration(R"(\n[ \t]*bool[ \t]+(m_\w+)[^;\n]*;)");
    std::vector<std::string> flags;
    for (std::sregex_iterator it(header.begin(), header.end(), declaration), end; it != end; ++it)
        flags.push_back((*it)[1]);
    if (flags.empty())
        return out;

    std::vector<std::string> texts;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root / "source", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file(ec) && (ext == ".cpp" || ext == ".h"))
            texts.push_back(wholeFile(it->path()));
    }
    const std::regex declared(R"(\bbool[ \t]+$)");
    for (const std::string& flag : flags) {
        // A mention that is not in a comment, not the declaration and not a
        // plain store ("m_flag = ", "m_flag[i] = ", but not "==") reads it.
        const std::regex store("^" + flag + R"((\[[^\]]*\])?[ \t]*=[^=])");
        bool read = false;
        for (auto text = texts.begin(); text != texts.end() && !read; ++text)
            for (std::size_t at = text->find(flag); at != std::string::npos && !read;
                 at = text->find(flag, at + flag.size())) {
                const std::size_t past = at + flag.size();
                if ((at > 0 && flagNameChar((*text)[at - 1])) || (past < text->size() && flagNameChar((*text)[past])))
                    continue;
                const std::size_t lineStart = text->rfind('\n', at) + 1;
                const std::string before = text->substr(lineStart, at - lineStart);
                const std::string after = text->substr(at, text->find('\n', at) - at);
                read = before.find("//") == std::string::npos && !std::regex_search(before, declared) &&
                       !std::regex_search(after, store);
            }
        if (!read)
            out.push_back(flag + " (" + MANAGER + "): no code of the game reads it; drop it, or give it its reader");
    }
    return out;
}

} // namespace qbxlayout
