// The words of a line of the tools' descriptions: split at spaces and tabs, a
// word in double quotes keeping its spaces (no escapes), '#' starting a
// comment to the end of the line.
#ifndef QBX_TOOL_QUOTED_WORDS_H_INCLUDED
#define QBX_TOOL_QUOTED_WORDS_H_INCLUDED

#include <string>
#include <vector>

namespace cli
{
struct Word
{
    std::string text;
    //! Written in double quotes.
    bool quoted;
};

//! The words of the line, in place of what words held; each character of
//! alone is a word of its own wherever it stands outside quotes (";:" makes
//! "a;b" three words). False for a quote that does not end, with the words
//! before it.
bool quotedWords(const std::string& line, std::vector<Word>& words, const char* alone = "");
} // namespace cli

#endif
