// What the command lines of the tools share, so that each says the same
// thing the same way:
//   - exit 2 on a wrong command line, with what is wrong and the usage line;
//   - exit 1 when the work cannot be done, with what failed (the path, the
//     file that is not what it should be);
//   - a number is read whole: no word, no trailing character, no sign where
//     none fits, nothing out of range;
//   - an output is written to a temporary file beside it and renamed once it
//     is whole, so that a failure leaves the old file or none, and a signal
//     that stops the run (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE) removes
//     the temporary files before the run ends as the signal would end it;
//   - an input is a plain file (or standard input, "-", where a tool takes
//     it), never waited on: a pipe, a device or a folder in its place is
//     refused at once, with the reason in the words every tool uses;
//   - no output replaces a file the run reads: an input, a file the program
//     is built to read, or the program itself, by whatever name;
//   - an option is given once (one that repeats says so in the usage);
//   - a failed write to standard output (a full disk) fails the run;
//   - --help prints the usage text and the reference on standard output.
#ifndef QBX_TOOL_COMMAND_LINE_H_INCLUDED
#define QBX_TOOL_COMMAND_LINE_H_INCLUDED

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ReplaceFile.h"

namespace cli
{
enum
{
    STATUS_DONE = 0,
    STATUS_FAILED = 1,
    STATUS_USAGE = 2
};

//! Names the program in every message and gives its usage text (one line per
//! form, every option listed) and its reference, which --help prints after
//! the usage text: what every option and argument does, the output, the exit
//! statuses.
//! From then on every file the run opens to read is kept (openInput, the
//! engine's and the player's readers, noteInput), and so is the program
//! itself: no OutputFile replaces one of them.
void setProgram(const char* name, const char* usage, const char* reference);
const char* programName();

enum HelpForms
{
    HELP_LONG_AND_SHORT, //!< "--help" and "-h"
    HELP_LONG_ONLY       //!< "--help": the program's -h means something else
};

//! True when the command line is exactly "--help" (or "-h", where forms
//! allows it); the usage text and the reference are then on standard output
//! and the caller returns finish(STATUS_DONE).
bool helpAsked(int argc, char** argv, HelpForms forms = HELP_LONG_AND_SHORT);

//! A tool's whole main: setProgram, then help when asked, else run; the
//! status is finish()'s.
int runProgram(int argc, char** argv, const char* name, const char* usage, const char* reference,
               int (*run)(int argc, char** argv), HelpForms forms = HELP_LONG_AND_SHORT);

//! "NAME: message" and the usage text on standard error; returns STATUS_USAGE.
int wrongUsage(const char* format, ...) __attribute__((format(printf, 1, 2)));
//! The usage text alone on standard error; returns STATUS_USAGE.
int usage();
//! "NAME: message" on standard error; returns STATUS_FAILED.
int fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
//! A command line that is not one of the usage's forms: "unknown option 'X'"
//! for the first argument from argv[first] on that is an option ('-' and
//! more), else "N arguments, where the usage takes WANTED" (the arguments
//! counted from argv[first] on; wanted says how many and which: "1,
//! MOVIE.swf"), then the usage text.
int wrongArguments(int argc, char** argv, int first, const char* wanted);

//! A word of an input as a message shows it: a byte outside printable ASCII
//! as \xNN, and a word longer than limit cut there with "..." after it.
std::string shown(const std::string& word, std::size_t limit = 40);

//! Reads text as a whole decimal number within [low, high]: false for an
//! empty text, a word, a trailing character, a leading space or plus, a minus
//! when low >= 0, or a value out of range.
bool parseInteger(const char* text, long long low, long long high, long long& value);

//! The value of an option: the number, or a message naming the option and
//! the range; false after the message (the caller returns STATUS_USAGE).
bool numberOption(const char* option, const char* text, long long low, long long high, long long& value);

//! The value of an option in environment variable NAME; unset or empty leaves
//! value as it is. A bad value gets a message as numberOption's.
bool environmentNumber(const char* name, long long low, long long high, long long& value);

//! The rule for an option given twice: which of two values was meant
//! cannot be told, so a second one is refused with "OPTION given twice ('A'
//! and 'B')" (without a value for an option that takes none) and false; the
//! caller then returns usage(). An option its usage marks as one that
//! repeats ("[--clips CLIPS]...") is not asked.
bool givenOnce(const char* option, const char* value = nullptr);

//! Why path cannot be read as an input, in the words every tool uses: the
//! system's reason ("No such file or directory", "Too many levels of
//! symbolic links"), or what it names instead of a file ("it is a folder",
//! "it is a pipe, not a file"); "" when it is a plain file that can be read.
std::string whyUnreadable(const std::string& path);
//! "cannot read PATH: REASON": the reason given (a loader's), or else
//! whyUnreadable's, or else that it cannot be read.
std::string cannotRead(const std::string& path, const std::string& reason = "");

//! Whether an input may be standard input, named "-".
enum StandardInput
{
    NO_STANDARD_INPUT,
    STANDARD_INPUT_AS_DASH
};

//! Opens an input for reading by the rule above, and notes it (noteInput):
//! null with error set (cannotRead's words) when it is no plain file that
//! can be read. Standard input is taken as it is, for "-" where allowed.
std::FILE* openInput(const std::string& path, std::string& error, StandardInput dash = NO_STANDARD_INPUT);
//! The whole input through openInput; false with error set.
bool readInput(const std::string& path, std::string& bytes, std::string& error);
//! Whether openInput takes the input (which is then noted, and closed): for
//! one a library reads itself. False with error set.
bool checkInput(const std::string& path, std::string& error);

//! True when both paths name one existing file.
bool sameFile(const std::string& a, const std::string& b);
//! True when both paths would name one file once written: one existing
//! file, or one name in one folder (links followed, a link that leads to no
//! file yet too) for a file not there yet.
bool samePath(const std::string& a, const std::string& b);

//! Notes a file the run reads by other means than openInput (a library
//! that opens it itself, a file the program is built to read): no
//! OutputFile of the run replaces it. Every file opened through openInput,
//! or by the engine's and the player's readers, and the program itself are
//! noted without this.
void noteInput(const std::string& path);
//! What the run read that writing path would replace ("the program itself",
//! or the name it was read by), or empty.
std::string inputAt(const std::string& path);
//! "cannot write OUTPUT: it is INPUT, which the run reads (nothing
//! written)" when writing output would replace what the run read, else "".
std::string readByRun(const std::string& output);
//! False, with readByRun's error, when one of the outputs is read by the
//! run: checked before a tool writes any of several files.
bool noInputAmong(const std::vector<std::string>& outputs, std::string& error);

//! Runs the program args[0] (found on PATH) with the arguments and waits for
//! it: a signal that stops the tool while it runs is passed on to it, and it
//! is waited for before the temporary files go. No stop signal is taken
//! between its start and the moment it is known, nor between its end and the
//! moment it is forgotten, so that none goes to a process that is not yet,
//! or no longer, the tool's. False when it cannot be started; else status is
//! the wait status (-1 when it could not be waited for).
bool runChild(const std::vector<std::string>& args, int& status);
//! True when the path names an existing folder.
bool isFolder(const std::string& path);

//! An output file written under a temporary name in its folder and renamed
//! over the path by commit(); dropped without a commit, it leaves no trace.
//! A link is followed (its file is replaced, or made where a link leads to no
//! file yet; the link stays); a device or a pipe (/dev/stdout, /dev/full) is
//! written straight, as there is no file to replace.
class OutputFile
{
public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    //! False (with error() set) when the temporary file cannot be made: the
    //! folder is missing or not writable, the path is a folder or a loop of
    //! links, or it is a file the run reads (readByRun).
    bool open();
    std::FILE* file() const { return m_file; }
    //! Where the bytes go until commit(), for a program that writes the
    //! output itself: the temporary file, or the device.
    const std::string& writtenPath() const { return m_temporary.empty() ? m_path : m_temporary; }
    //! Writes the bytes; false (with error()) when they cannot be written.
    bool write(const void* data, std::size_t size);
    //! Flushes and closes the file, which waits under its temporary name for
    //! commit(); false (with error()) when any write or the close failed,
    //! and then the temporary file is gone.
    bool close();
    //! Closes (unless done) and renames; false (with error()) when any
    //! write, the close or the rename failed, or the file is one the run has
    //! read since open() (readByRun), and then the temporary file is gone.
    bool commit();
    const std::string& error() const { return m_error; }
    const std::string& path() const { return m_path; }

private:
    void discard();

    std::string m_path;
    QBXReplace_File m_replace = {}; //!< the file replaced (a link followed) and its temporary file
    std::string m_temporary;        //!< the temporary file's path, empty without one
    std::FILE* m_file = nullptr;
    bool m_closed = false; //!< closed whole, waiting for the rename
    std::string m_error;
    int m_slot = -1; //!< the temporary file's place among those a signal removes
};

//! A file of the tool's own beside an output (a program's partial result),
//! made empty under a name of its own; removed when dropped, and when a
//! signal stops the run.
class ScratchFile
{
public:
    ScratchFile() = default;
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    //! Makes "BESIDE.tmp-XXXXXX" + suffix; false with error set.
    bool make(const std::string& beside, const std::string& suffix, std::string& error);
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    int m_slot = -1;
};

//! One file of writeFiles: its path and its bytes.
struct FileBytes
{
    std::string path;
    const void* data;
    std::size_t size;
};

//! Writes the whole file through an OutputFile; false with error set.
bool writeFile(const std::string& path, const void* data, std::size_t size, std::string& error);
//! Writes the files whole, or none of them: each is written under its
//! temporary name and closed before the first is renamed into place, so that
//! an output that cannot take its file (a folder, no folder, a file the run
//! reads, a full disk) leaves every file as it was. False with error set.
bool writeFiles(const std::vector<FileBytes>& files, std::string& error);

//! Flushes standard output, for a tool that prints as it goes: false when it
//! cannot be written (a full disk), whose reason finish() then gives.
bool flushOutput();

//! The status to exit with: status itself, unless standard output cannot be
//! written whole (then a message with the reason and STATUS_FAILED).
int finish(int status);
} // namespace cli

#endif
