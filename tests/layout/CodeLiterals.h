#ifndef QBX_TEST_CODE_LITERALS_H_INCLUDED
#define QBX_TEST_CODE_LITERALS_H_INCLUDED

#include <filesystem>
#include <string>
#include <vector>

namespace qbxlayout
{

//! A bare number where the code names one of its shared codes.
struct CodeLiteral
{
    std::string File; //!< relative to the tree
    int Line = 0;     //!< 1-based
    std::string Kind; //!< "sound id", "warning", "play result", "AI event", "tag code"
    std::string Text; //!< the literal as written
};

//! The bare numbers of one source text (comments and strings do not count):
//! - sound ids: the id argument of the sound calls (playEx, PlayEx,
//!   PlayExVolume, PlayVoice, IsSoundPlaying, ClipPlays, PlayMenuSound, a function of the
//!   file that hands its int parameter on to one of these, and Stop, Pause, Resume, SetVolume, SetPitch, setSourcePos
//!   called on the sound manager), the clips of SetPhrase, the entries of an array named after sounds, music, voices,
//!   clips, cheers or the crowd, and a SOUND/MUSIC constant given a number; the ids' own header
//!   (source/Audio/SoundIds.h) is where the numbers live;
//! - warnings: Team::s_warningList.push_back, AddWarning and
//!   TryToWarnPlayerOf calls, and inside a TryToWarnPlayerOf or AddWarning
//!   body the comparisons and case labels of its code parameter;
//! - play results: what m_playResult (or a local copied from it) is compared
//!   with, assigned or switched on;
//! - AI events: EvAI::Raise and EvAI construction, and the comparisons and
//!   case labels of the code in a HandleAIEvent body;
//! - tag codes: register_tag_loader and tag_type comparisons.
//! A number counts where it is the whole value: the argument, a branch of a
//! ?: or an operand of the comparison, not a part of a larger expression.
std::vector<CodeLiteral> findCodeLiterals(const std::string& file, const std::string& text);

//! findCodeLiterals over every source file below source/, tools/, tests/ and bench/.
std::vector<CodeLiteral> findCodeLiteralsInTree(const std::filesystem::path& root);

//! "file:line: bare <kind> <text>".
std::string describe(const CodeLiteral& c);

} // namespace qbxlayout

#endif
