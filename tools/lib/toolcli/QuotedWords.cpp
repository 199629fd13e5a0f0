/*
 * Scans a line once from left to right: the character at the current position decides which kind
 * of word starts there, and each branch moves past what it took, appending words to the caller's
 * vector.
 */
#include "QuotedWords.h"

namespace cli
{
// An empty pair of quotes still gives a word, with empty text and quoted true.
bool quotedWords(const std::string& line, std::vector<Word>& words, const char* alone)
{
    words.clear();
    const std::string single(alone);
    const std::string ends = " \t\r#\"" + single;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos)
                return false;
            words.push_back({line.substr(i + 1, end - i - 1), true});
            i = end + 1;
        } else if (single.find(c) != std::string::npos) {
            words.push_back({std::string(1, c), false});
            ++i;
        } else {
            // The character at i is in none of the ending sets, so the word has at least one
            // character and the scan advances. A quote ends a bare word too: ab"c d" gives ab,
            // then c d.
            const std::size_t end = line.find_first_of(ends, i);
            words.push_back({line.substr(i, end == std::string::npos ? std::string::npos : end - i), false});
            i = end == std::string::npos ? line.size() : end;
        }
    }
    return true;
}
} // namespace cli
