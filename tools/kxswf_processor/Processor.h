// The movie preprocessor: plays movies through and writes their cache files
// (kxswf::main). Its copy of a movie is ProcessSwf.h's.
#ifndef QBX_PROCESSOR_H_INCLUDED
#define QBX_PROCESSOR_H_INCLUDED

namespace kxswf
{
class kx_file;

//! The preprocessor's command line; 0, or 1 on a failure.
int main(int argc, char** argv);
//! The player's log: errors to standard error (and standard output when
//! verbose), messages to standard output when verbose.
void processor_log_callback(bool error, const char* message);
} // namespace kxswf

#endif
