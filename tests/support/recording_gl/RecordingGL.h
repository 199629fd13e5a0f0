// A stand-in for the OpenGL ES 1.1 library: every entry point records its
// call with its arguments, and the queries answer from settable values. A
// test folder whose name ends in "_recgl" links it ahead of the real library,
// so that the engine's GL calls land here and such tests need no X server.
#ifndef QBX_TESTS_RECORDING_GL_H_INCLUDED
#define QBX_TESTS_RECORDING_GL_H_INCLUDED

#include <cstddef>
#include <string>
#include <vector>

namespace recgl
{

//! One recorded call.
struct Call
{
    std::string name;
    //! Every argument in order as a number; a pointer argument counts as 1
    //! when it is not null, else 0.
    std::vector<double> args;
    //! The pointer arguments in order.
    std::vector<const void*> ptrs;
    //! What the call's array argument held: the 16 floats of a matrix, the
    //! values of a colour, position or plane, the names given to a delete,
    //! the indices of a glDrawElements from client memory.
    std::vector<double> values;

    double arg(size_t i) const { return i < args.size() ? args[i] : -1.0; }
    //! "glTexEnvi(8960, 8704, 8448)" for test output.
    std::string str() const;
};

//! Forgets the calls, the answers and the tracked state.
void reset();
//! Forgets the calls only.
void clearCalls();

const std::vector<Call>& calls();
std::vector<Call> callsNamed(const std::string& name);
size_t count(const std::string& name);
//! The recorded calls, one per line.
std::string dump();

//! glGetString's answer for the name; null makes it answer null.
void setString(unsigned name, const char* value);
//! glGetIntegerv's (and glGetFloatv's, glGetBooleanv's) answer for the name.
void setInteger(unsigned pname, int value);
//! Queues an error for glGetError; it answers queued errors first, then
//! GL_NO_ERROR.
void pushError(unsigned error);

//! Tracked state.
bool isEnabled(unsigned cap);
unsigned boundBuffer(unsigned target);
unsigned activeTexture();
unsigned clientActiveTexture();

} // namespace recgl

#endif
