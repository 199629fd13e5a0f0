// The recording OpenGL ES 1.1 library; see RecordingGL.h. The entry points
// after the query interface were written from the prototypes of GLES/gl.h.

#include "RecordingGL.h"

#include <GLES/gl.h>
#include <SDL/SDL.h>
#include <cstring>
#include <deque>
#include <map>
#include <sstream>
#include <type_traits>

namespace recgl
{

namespace
{

// Holds the log of calls, the answers a test has planted, and the little GL state that later
// queries or recordings depend on. The initial values are those of a new GL context, for example
// blend factors GL_ONE and GL_ZERO, so code that reads state before setting it gets the usual
// answer. reset assigns a new SState, so a field added here goes back to its initial value there
// without further work.
struct SState
{
    // In order of arrival, queries included.
    std::vector<Call> Calls;
    std::map<unsigned, std::string> Strings;
    // Marks the names for which glGetString returns null, which a std::string in Strings cannot
    // express.
    std::map<unsigned, bool> NullStrings;
    // Planted by setInteger; these win over the tracked fields below.
    std::map<unsigned, int> Integers;
    std::deque<unsigned> Errors;
    // Capabilities and client arrays share this map, since their enum values differ. A missing
    // entry means disabled, and there is one flag per enum, whichever texture unit is active.
    std::map<unsigned, bool> Enabled;
    unsigned ArrayBuffer = 0;
    unsigned ElementArrayBuffer = 0;
    // The last name bound, whatever the target or the active unit.
    unsigned BoundTexture = 0;
    unsigned ActiveTexture = GL_TEXTURE0;
    unsigned ClientActiveTexture = GL_TEXTURE0;
    unsigned char DepthMask = GL_TRUE;
    unsigned BlendSrc = GL_ONE;
    unsigned BlendDst = GL_ZERO;
    int PackAlignment = 4;
    // Shared by textures and buffers, so until a reset one number never names both. It starts at 1
    // because 0 means no object in GL.
    unsigned NextName = 1;
};

// The static is built on first use, so a call made during the construction of other static objects
// finds it ready. There is no lock around its contents: threads that make GL calls or read the log
// must take turns.
SState& state()
{
    static SState s;
    return s;
}

// The reference points into the Calls vector and may dangle once another call is recorded, so a
// caller has to finish filling it before anything else reaches record.
Call& record(const char* name)
{
    state().Calls.emplace_back();
    Call& c = state().Calls.back();
    c.name = name;
    return c;
}

// A double holds every 32-bit integer and every GLfloat exactly, so a test can compare arguments
// without a tolerance. The enable_if keeps pointers out of this overload.
template <class T, std::enable_if_t<std::is_arithmetic<T>::value, int> = 0>
void push(Call& c, T value)
{
    c.args.push_back(static_cast<double>(value));
}

// A pointer leaves two traces: its address in ptrs and, at its own place in args, 1 or 0 for set
// or null. Positions in args thus still match the GL prototype, and the printed log does not vary
// with addresses. A call glVertexPointer(3, GL_FLOAT, 0, p) prints as glVertexPointer(3, 5126, 0,
// 1).
template <class T>
void push(Call& c, T* pointer)
{
    c.ptrs.push_back(pointer);
    c.args.push_back(pointer ? 1.0 : 0.0);
}

//! Records a call with its arguments.
template <class... A>
Call& rec(const char* name, A... args)
{
    // The comma fold below runs left to right and picks the overload for each argument, so args[i]
    // is the i-th parameter of the GL call.
    Call& c = record(name);
    (push(c, args), ...);
    // Handed back so that an entry point can add the contents of an array argument.
    return c;
}

//! Values of a parameter array by its name.
int valueCount(GLenum pname)
{
    // The result bounds how far copyValues reads behind the caller's pointer. A number larger than
    // GL itself reads for that name would run past the caller's array: GL_DIFFUSE has 4 values,
    // GL_SPOT_DIRECTION 3, and a scalar such as GL_SHININESS 1.
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION:
    case GL_AMBIENT_AND_DIFFUSE:
    case GL_POSITION:
    case GL_LIGHT_MODEL_AMBIENT:
    case GL_FOG_COLOR:
    case GL_TEXTURE_ENV_COLOR:
        return 4;
    case GL_SPOT_DIRECTION:
    case GL_POINT_DISTANCE_ATTENUATION:
        return 3;
    default:
        return 1;
    }
}

// Copies at the time of the call, because the caller may reuse or free its array as soon as the GL
// function returns. Fixed-point input is stored unscaled, so a GLfixed 1.0 appears as 65536.
template <class T>
void copyValues(Call& c, const T* p, int n)
{
    // A null array is still visible as the 0 in args; only the values stay empty. A zero or
    // negative n copies nothing either.
    if (!p)
        return;
    for (int i = 0; i < n; ++i)
        c.values.push_back(static_cast<double>(p[i]));
}

// Adds the indices of a draw to its recorded call when they lie in the caller's memory. It depends
// on the element buffer binding that bindBuffer tracks.
void copyIndices(Call& c, GLsizei count, GLenum type, const void* indices)
{
    // Indices from an element-array buffer are an offset, not memory.
    if (!indices || state().ElementArrayBuffer != 0 || count <= 0)
        return;
    // The type gives the width of one index. With a type other than these three the call keeps its
    // arguments but gets no values.
    if (type == GL_UNSIGNED_SHORT)
        copyValues(c, static_cast<const GLushort*>(indices), count);
    else if (type == GL_UNSIGNED_BYTE)
        copyValues(c, static_cast<const GLubyte*>(indices), count);
    else if (type == 0x1405 /* GL_UNSIGNED_INT */)
        copyValues(c, static_cast<const GLuint*>(indices), count);
}

void setEnabled(GLenum cap, bool on)
{
    state().Enabled[cap] = on;
}

// Other targets change nothing here. The element-array binding matters beyond queries: copyIndices
// uses it to tell an offset from a real pointer.
void bindBuffer(GLenum target, GLuint buffer)
{
    if (target == GL_ARRAY_BUFFER)
        state().ArrayBuffer = buffer;
    else if (target == GL_ELEMENT_ARRAY_BUFFER)
        state().ElementArrayBuffer = buffer;
}

// Serves the names for which the test has set nothing. Names without a case get a valid C string
// rather than null, so a caller may search the result without a check.
const char* defaultString(GLenum name)
{
    switch (name) {
    case GL_VERSION:
        return "OpenGL ES-CM 1.1";
    case GL_VENDOR:
        return "QBX";
    case GL_RENDERER:
        return "recording GL";
    default:
        return "";
    }
}

//! The answer to an integer query: what the test set, else the tracked state,
//! else a plausible default.
int integerAnswer(GLenum pname)
{
    SState& s = state();
    // Looked up first, so a planted value hides the tracked one: after
    // setInteger(GL_ARRAY_BUFFER_BINDING, 7) the query says 7 whatever glBindBuffer does, until
    // reset.
    const auto it = s.Integers.find(pname);
    if (it != s.Integers.end())
        return it->second;
    switch (pname) {
    case GL_MAX_TEXTURE_UNITS:
        return 4;
    case GL_MAX_LIGHTS:
        return 8;
    case GL_MAX_TEXTURE_SIZE:
        return 2048;
    case GL_MAX_CLIP_PLANES:
        return 6;
    // From here to the pack alignment the answers follow the calls made so far, so code that saves
    // a value, changes it and restores it gets its own value back.
    case GL_ACTIVE_TEXTURE:
        return static_cast<int>(s.ActiveTexture);
    case GL_CLIENT_ACTIVE_TEXTURE:
        return static_cast<int>(s.ClientActiveTexture);
    case GL_ARRAY_BUFFER_BINDING:
        return static_cast<int>(s.ArrayBuffer);
    case GL_ELEMENT_ARRAY_BUFFER_BINDING:
        return static_cast<int>(s.ElementArrayBuffer);
    case GL_TEXTURE_BINDING_2D:
        return static_cast<int>(s.BoundTexture);
    case GL_BLEND_SRC:
        return static_cast<int>(s.BlendSrc);
    case GL_BLEND_DST:
        return static_cast<int>(s.BlendDst);
    case GL_DEPTH_WRITEMASK:
        return s.DepthMask;
    case GL_PACK_ALIGNMENT:
        return s.PackAlignment;
    // A test that needs something other than 0 for another name plants it with setInteger.
    default:
        return 0;
    }
}

//! How many values a state query writes.
int queryCount(GLenum pname)
{
    // This is how many elements answer writes to the caller's array, so each number must match
    // what GL writes for the name; a larger one would overrun the array.
    switch (pname) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX:
    case GL_TEXTURE_MATRIX:
        return 16;
    case GL_COLOR_CLEAR_VALUE:
    case GL_COLOR_WRITEMASK:
    case GL_CURRENT_COLOR:
    case GL_CURRENT_TEXTURE_COORDS:
    case GL_FOG_COLOR:
    case GL_LIGHT_MODEL_AMBIENT:
    case GL_SCISSOR_BOX:
    case GL_VIEWPORT:
        return 4;
    case GL_CURRENT_NORMAL:
        return 3;
    case GL_ALIASED_LINE_WIDTH_RANGE:
    case GL_ALIASED_POINT_SIZE_RANGE:
    case GL_DEPTH_RANGE:
    case GL_MAX_VIEWPORT_DIMS:
    case GL_SMOOTH_LINE_WIDTH_RANGE:
    case GL_SMOOTH_POINT_SIZE_RANGE:
        return 2;
    default:
        return 1;
    }
}

// Shared by the four typed state queries, which differ only in the element type they write. A null
// destination is left alone.
template <class T>
void answer(GLenum pname, T* data)
{
    if (!data)
        return;
    const int n = queryCount(pname);
    const int value = integerAnswer(pname);
    // Only single-value queries use integerAnswer: GL_MAX_LIGHTS gives 8 unless planted otherwise.
    // For GL_VIEWPORT n is 4 and four zeros are written, even if a value was planted. The colour
    // write mask gives four ones, since a new context writes all channels.
    for (int i = 0; i < n; ++i)
        data[i] = static_cast<T>(n == 1 ? value : (pname == GL_COLOR_WRITEMASK ? 1 : 0));
}

} // namespace

// Prints the name, the arguments in parentheses and, only if an array was copied, its values in
// braces. Deleting textures 5 and 6 in one call reads glDeleteTextures(2, 1) {5, 6}, where the 1
// stands for a pointer that is not null.
std::string Call::str() const
{
    std::ostringstream o;
    o << name << '(';
    // The stream keeps its default six digits, so 1234567 prints as 1.23457e+06. Compare args
    // rather than the text where large or precise numbers matter.
    for (size_t i = 0; i < args.size(); ++i)
        o << (i ? ", " : "") << args[i];
    o << ')';
    if (!values.empty()) {
        o << " {";
        for (size_t i = 0; i < values.size(); ++i)
            o << (i ? ", " : "") << values[i];
        o << '}';
    }
    return o.str();
}

// Drops planted answers, queued errors and bindings along with the log. Names start again at 1, so
// a name given out before the reset can be given out once more.
void reset()
{
    state() = SState();
}

// Forgets the log but keeps bindings, enabled flags, planted answers and the name counter, so a
// test can look at the calls of one step in the middle of a run.
void clearCalls()
{
    state().Calls.clear();
}

// This is the live log, not a copy: further GL calls grow it and may move its elements, and
// clearCalls empties it. Copy it to compare two moments.
const std::vector<Call>& calls()
{
    return state().Calls;
}

// Returns copies, which outlast clearCalls and reset. The whole name must match, so glFogf does
// not find glFogfv.
std::vector<Call> callsNamed(const std::string& name)
{
    std::vector<Call> out;
    for (const Call& c : state().Calls)
        if (c.name == name)
            out.push_back(c);
    return out;
}

size_t count(const std::string& name)
{
    size_t n = 0;
    for (const Call& c : state().Calls)
        n += c.name == name ? 1 : 0;
    return n;
}

// One line per call in order, each ended by a newline, in the form Call::str gives.
std::string dump()
{
    std::string out;
    for (const Call& c : state().Calls)
        out += c.str() + "\n";
    return out;
}

// A null value makes glGetString return null for the name, which differs from an empty string.
void setString(unsigned name, const char* value)
{
    // Written on every call, so that a later text for the same name lifts an earlier null.
    state().NullStrings[name] = value == nullptr;
    state().Strings[name] = value ? value : "";
}

// Stays in force until reset, clearCalls included. It reaches only queries that write one value.
void setInteger(unsigned pname, int value)
{
    state().Integers[pname] = value;
}

// Errors queue up and glGetError hands out one per call. The library raises none by itself, so
// without this glGetError reports GL_NO_ERROR.
void pushError(unsigned error)
{
    state().Errors.push_back(error);
}

// Unlike glIsEnabled this leaves no entry in the log, so a test can ask without disturbing what it
// checks.
bool isEnabled(unsigned cap)
{
    const auto it = state().Enabled.find(cap);
    // Uses find because the index operator would add an entry for each name asked about.
    return it != state().Enabled.end() && it->second;
}

// Reads the tracked binding and not a value planted with setInteger. Targets other than the two
// give 0.
unsigned boundBuffer(unsigned target)
{
    return target == GL_ARRAY_BUFFER ? state().ArrayBuffer
                                     : (target == GL_ELEMENT_ARRAY_BUFFER ? state().ElementArrayBuffer : 0);
}

// Gives the enum, such as GL_TEXTURE1, not the unit's index. The client unit below is tracked
// separately, as GL does.
unsigned activeTexture()
{
    return state().ActiveTexture;
}

unsigned clientActiveTexture()
{
    return state().ClientActiveTexture;
}

} // namespace recgl

using namespace recgl;

// --- queries ---

GL_API const GLubyte* GL_APIENTRY glGetString(GLenum name)
{
    Call& c = record("glGetString");
    c.args.push_back(name);
    SState& s = state();
    // Has to come before the lookup in Strings, because setString leaves an entry there for a null
    // as well.
    if (s.NullStrings.count(name) && s.NullStrings[name])
        return nullptr;
    const auto it = s.Strings.find(name);
    // The pointer belongs to the stored string and holds until the test sets that name again or
    // resets.
    return reinterpret_cast<const GLubyte*>(it != s.Strings.end() ? it->second.c_str() : defaultString(name));
}

GL_API GLenum GL_APIENTRY glGetError(void)
{
    record("glGetError");
    SState& s = state();
    // The query itself is already in the log at this point, whether or not an error was waiting.
    if (s.Errors.empty())
        return GL_NO_ERROR;
    // The oldest error goes first, and it is read before pop_front destroys it.
    const GLenum e = s.Errors.front();
    s.Errors.pop_front();
    return e;
}

GL_API void GL_APIENTRY glGetIntegerv(GLenum pname, GLint* data)
{
    // Only the name is logged here, not the destination pointer, so args has one entry for each of
    // the state queries written this way.
    record("glGetIntegerv").args.push_back(pname);
    answer(pname, data);
}

GL_API void GL_APIENTRY glGetFloatv(GLenum pname, GLfloat* data)
{
    record("glGetFloatv").args.push_back(pname);
    answer(pname, data);
}

GL_API void GL_APIENTRY glGetFixedv(GLenum pname, GLfixed* params)
{
    record("glGetFixedv").args.push_back(pname);
    answer(pname, params);
}

GL_API void GL_APIENTRY glGetBooleanv(GLenum pname, GLboolean* data)
{
    record("glGetBooleanv").args.push_back(pname);
    answer(pname, data);
}

GL_API void GL_APIENTRY glGetPointerv(GLenum pname, void** params)
{
    // The answer is null even after a gl*Pointer call; the pointers given there are found in the
    // log's ptrs.
    record("glGetPointerv").args.push_back(pname);
    if (params)
        *params = nullptr;
}

GL_API GLboolean GL_APIENTRY glIsEnabled(GLenum cap)
{
    record("glIsEnabled").args.push_back(cap);
    return recgl::isEnabled(cap) ? GL_TRUE : GL_FALSE;
}

GL_API GLboolean GL_APIENTRY glIsBuffer(GLuint buffer)
{
    record("glIsBuffer").args.push_back(buffer);
    // Issued names are not remembered, so any nonzero number counts as a buffer; glIsTexture
    // follows the same rule.
    return buffer != 0 ? GL_TRUE : GL_FALSE;
}

GL_API GLboolean GL_APIENTRY glIsTexture(GLuint texture)
{
    record("glIsTexture").args.push_back(texture);
    return texture != 0 ? GL_TRUE : GL_FALSE;
}

GL_API void GL_APIENTRY glGenTextures(GLsizei n, GLuint* textures)
{
    Call& c = record("glGenTextures");
    c.args.push_back(n);
    // With a null array the loop does not run and no names are used up. The reference c stays
    // valid through it, because nothing in the loop records a call.
    for (GLsizei i = 0; textures && i < n; ++i) {
        textures[i] = state().NextName++;
        // The names go into the log as well, so a test can learn which ones the driver received.
        c.values.push_back(textures[i]);
    }
}

GL_API void GL_APIENTRY glGenBuffers(GLsizei n, GLuint* buffers)
{
    Call& c = record("glGenBuffers");
    c.args.push_back(n);
    for (GLsizei i = 0; buffers && i < n; ++i) {
        // Draws on the same counter as glGenTextures: after a reset, two textures get 1 and 2 and
        // the next buffer gets 3.
        buffers[i] = state().NextName++;
        c.values.push_back(buffers[i]);
    }
}

GL_API void GL_APIENTRY glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                                     void* pixels)
{
    Call& c = record("glReadPixels");
    // Filled by hand in the layout rec would give, the pointer as 1 or 0 at the end. No pixels are
    // written, so the caller's memory keeps what it held.
    c.args = {double(x), double(y), double(width), double(height), double(format), double(type), pixels ? 1.0 : 0.0};
    c.ptrs.push_back(pixels);
}

// The window system's buffer swap, which the driver calls to present.
DECLSPEC void SDLCALL SDL_GL_SwapBuffers(void)
{
    // Stands in the same log as the GL calls, so a test can see which of them came before the end
    // of a frame.
    record("SDL_GL_SwapBuffers");
}

// --- every other entry point ---

GL_API void GL_APIENTRY glAlphaFunc(GLenum func, GLfloat ref)
{
    // The entry points from here on log their arguments first; a few then update the tracked
    // state. None of them draws, rejects a value or raises an error.
    rec("glAlphaFunc", func, ref);
}

GL_API void GL_APIENTRY glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    rec("glClearColor", red, green, blue, alpha);
}

GL_API void GL_APIENTRY glClearDepthf(GLfloat d)
{
    rec("glClearDepthf", d);
}

GL_API void GL_APIENTRY glClipPlanef(GLenum p, const GLfloat* eqn)
{
    // A plane equation has four coefficients whatever the plane. rec has finished before
    // copyValues starts, so the values join the call just logged.
    copyValues(rec("glClipPlanef", p, eqn), eqn, 4);
}

GL_API void GL_APIENTRY glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    rec("glColor4f", red, green, blue, alpha);
}

GL_API void GL_APIENTRY glDepthRangef(GLfloat n, GLfloat f)
{
    rec("glDepthRangef", n, f);
}

GL_API void GL_APIENTRY glFogf(GLenum pname, GLfloat param)
{
    rec("glFogf", pname, param);
}

GL_API void GL_APIENTRY glFogfv(GLenum pname, const GLfloat* params)
{
    // GL_FOG_COLOR brings four values; another name, such as GL_FOG_DENSITY, brings one.
    copyValues(rec("glFogfv", pname, params), params, valueCount(pname));
}

GL_API void GL_APIENTRY glFrustumf(GLfloat l, GLfloat r, GLfloat b, GLfloat t, GLfloat n, GLfloat f)
{
    rec("glFrustumf", l, r, b, t, n, f);
}

GL_API void GL_APIENTRY glGetClipPlanef(GLenum plane, GLfloat* equation)
{
    // Logs the request without writing an answer, as do the light, material, texture and buffer
    // parameter queries. The caller's array keeps its contents, so it should be initialised
    // beforehand.
    rec("glGetClipPlanef", plane, equation);
}

GL_API void GL_APIENTRY glGetLightfv(GLenum light, GLenum pname, GLfloat* params)
{
    rec("glGetLightfv", light, pname, params);
}

GL_API void GL_APIENTRY glGetMaterialfv(GLenum face, GLenum pname, GLfloat* params)
{
    rec("glGetMaterialfv", face, pname, params);
}

GL_API void GL_APIENTRY glGetTexEnvfv(GLenum target, GLenum pname, GLfloat* params)
{
    rec("glGetTexEnvfv", target, pname, params);
}

GL_API void GL_APIENTRY glGetTexParameterfv(GLenum target, GLenum pname, GLfloat* params)
{
    rec("glGetTexParameterfv", target, pname, params);
}

GL_API void GL_APIENTRY glLightModelf(GLenum pname, GLfloat param)
{
    rec("glLightModelf", pname, param);
}

GL_API void GL_APIENTRY glLightModelfv(GLenum pname, const GLfloat* params)
{
    copyValues(rec("glLightModelfv", pname, params), params, valueCount(pname));
}

GL_API void GL_APIENTRY glLightf(GLenum light, GLenum pname, GLfloat param)
{
    rec("glLightf", light, pname, param);
}

GL_API void GL_APIENTRY glLightfv(GLenum light, GLenum pname, const GLfloat* params)
{
    copyValues(rec("glLightfv", light, pname, params), params, valueCount(pname));
}

GL_API void GL_APIENTRY glLineWidth(GLfloat width)
{
    rec("glLineWidth", width);
}

GL_API void GL_APIENTRY glLoadMatrixf(const GLfloat* m)
{
    // The 16 values keep the caller's order, which GL reads column by column. No matrix stack is
    // kept: a query for a matrix gives zeros whatever was loaded.
    copyValues(rec("glLoadMatrixf", m), m, 16);
}

GL_API void GL_APIENTRY glMaterialf(GLenum face, GLenum pname, GLfloat param)
{
    rec("glMaterialf", face, pname, param);
}

GL_API void GL_APIENTRY glMaterialfv(GLenum face, GLenum pname, const GLfloat* params)
{
    copyValues(rec("glMaterialfv", face, pname, params), params, valueCount(pname));
}

GL_API void GL_APIENTRY glMultMatrixf(const GLfloat* m)
{
    copyValues(rec("glMultMatrixf", m), m, 16);
}

GL_API void GL_APIENTRY glMultiTexCoord4f(GLenum target, GLfloat s, GLfloat t, GLfloat r, GLfloat q)
{
    rec("glMultiTexCoord4f", target, s, t, r, q);
}

GL_API void GL_APIENTRY glNormal3f(GLfloat nx, GLfloat ny, GLfloat nz)
{
    rec("glNormal3f", nx, ny, nz);
}

GL_API void GL_APIENTRY glOrthof(GLfloat l, GLfloat r, GLfloat b, GLfloat t, GLfloat n, GLfloat f)
{
    rec("glOrthof", l, r, b, t, n, f);
}

GL_API void GL_APIENTRY glPointParameterf(GLenum pname, GLfloat param)
{
    rec("glPointParameterf", pname, param);
}

GL_API void GL_APIENTRY glPointParameterfv(GLenum pname, const GLfloat* params)
{
    // Distance attenuation brings three values, the size limits one.
    copyValues(rec("glPointParameterfv", pname, params), params, valueCount(pname));
}

GL_API void GL_APIENTRY glPointSize(GLfloat size)
{
    rec("glPointSize", size);
}

GL_API void GL_APIENTRY glPolygonOffset(GLfloat factor, GLfloat units)
{
    rec("glPolygonOffset", factor, units);
}

GL_API void GL_APIENTRY glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    rec("glRotatef", angle, x, y, z);
}

GL_API void GL_APIENTRY glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    rec("glScalef", x, y, z);
}

GL_API void GL_APIENTRY glTexEnvf(GLenum target, GLenum pname, GLfloat param)
{
    rec("glTexEnvf", target, pname, param);
}

GL_API void GL_APIENTRY glTexEnvfv(GLenum target, GLenum pname, const GLfloat* params)
{
    // Four values for GL_TEXTURE_ENV_COLOR, one for a mode or scale.
    copyValues(rec("glTexEnvfv", target, pname, params), params, valueCount(pname));
}

GL_API void GL_APIENTRY glTexParameterf(GLenum target, GLenum pname, GLfloat param)
{
    rec("glTexParameterf", target, pname, param);
}

GL_API void GL_APIENTRY glTexParameterfv(GLenum target, GLenum pname, const GLfloat* params)
{
    // One value is copied whatever the name, here and in the integer and fixed-point forms.
    copyValues(rec("glTexParameterfv", target, pname, params), params, 1);
}

GL_API void GL_APIENTRY glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    rec("glTranslatef", x, y, z);
}

GL_API void GL_APIENTRY glActiveTexture(GLenum texture)
{
    rec("glActiveTexture", texture);
    // Kept only to answer queries; the texture binding is not stored per unit.
    state().ActiveTexture = texture;
}

GL_API void GL_APIENTRY glAlphaFuncx(GLenum func, GLfixed ref)
{
    rec("glAlphaFuncx", func, ref);
}

GL_API void GL_APIENTRY glBindBuffer(GLenum target, GLuint buffer)
{
    rec("glBindBuffer", target, buffer);
    // Takes effect for later calls: a nonzero element-array binding stops glDrawElements from
    // reading its index pointer.
    bindBuffer(target, buffer);
}

GL_API void GL_APIENTRY glBindTexture(GLenum target, GLuint texture)
{
    rec("glBindTexture", target, texture);
    // Each bind replaces the last: after name 5 on one unit and 7 on another,
    // GL_TEXTURE_BINDING_2D answers 7.
    state().BoundTexture = texture;
}

GL_API void GL_APIENTRY glBlendFunc(GLenum sfactor, GLenum dfactor)
{
    rec("glBlendFunc", sfactor, dfactor);
    // Both factors are kept so that GL_BLEND_SRC and GL_BLEND_DST answer with the last pair set.
    state().BlendSrc = sfactor;
    state().BlendDst = dfactor;
}

GL_API void GL_APIENTRY glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    // The contents are not copied, only the size and the address. By the time a test looks, that
    // memory may be gone, so ptrs is for comparing addresses, not for reading through. A null
    // pointer, which reserves storage without filling it, shows as 0 in args[2].
    rec("glBufferData", target, size, data, usage);
}

GL_API void GL_APIENTRY glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
{
    rec("glBufferSubData", target, offset, size, data);
}

GL_API void GL_APIENTRY glClear(GLbitfield mask)
{
    rec("glClear", mask);
}

GL_API void GL_APIENTRY glClearColorx(GLfixed red, GLfixed green, GLfixed blue, GLfixed alpha)
{
    rec("glClearColorx", red, green, blue, alpha);
}

GL_API void GL_APIENTRY glClearDepthx(GLfixed depth)
{
    rec("glClearDepthx", depth);
}

GL_API void GL_APIENTRY glClearStencil(GLint s)
{
    rec("glClearStencil", s);
}

GL_API void GL_APIENTRY glClientActiveTexture(GLenum texture)
{
    rec("glClientActiveTexture", texture);
    // Separate from the unit glActiveTexture selects; this one tells which unit later texture
    // coordinate arrays belong to.
    state().ClientActiveTexture = texture;
}

GL_API void GL_APIENTRY glClipPlanex(GLenum plane, const GLfixed* equation)
{
    copyValues(rec("glClipPlanex", plane, equation), equation, 4);
}

GL_API void GL_APIENTRY glColor4ub(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha)
{
    // The bytes are logged as numbers from 0 to 255, not scaled to the 0 to 1 of glColor4f, so a
    // test must expect the form the driver used.
    rec("glColor4ub", red, green, blue, alpha);
}

GL_API void GL_APIENTRY glColor4x(GLfixed red, GLfixed green, GLfixed blue, GLfixed alpha)
{
    // Fixed-point arguments are logged unscaled: full red is 65536 here, against 1 in glColor4f.
    rec("glColor4x", red, green, blue, alpha);
}

GL_API void GL_APIENTRY glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha)
{
    rec("glColorMask", red, green, blue, alpha);
}

GL_API void GL_APIENTRY glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    // Logs the address, not the vertices. While an array buffer is bound the pointer is an offset
    // into it, and offset 0 then shows as 0 in args, just like null.
    rec("glColorPointer", size, type, stride, pointer);
}

GL_API void GL_APIENTRY glCompressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLsizei width,
                                               GLsizei height, GLint border, GLsizei imageSize, const void* data)
{
    // The data is represented by its size in args[6] and its address in ptrs; the compressed bytes
    // are not kept.
    rec("glCompressedTexImage2D", target, level, internalformat, width, height, border, imageSize, data);
}

GL_API void GL_APIENTRY glCompressedTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset,
                                                  GLsizei width, GLsizei height, GLenum format, GLsizei imageSize,
                                                  const void* data)
{
    rec("glCompressedTexSubImage2D", target, level, xoffset, yoffset, width, height, format, imageSize, data);
}

GL_API void GL_APIENTRY glCopyTexImage2D(GLenum target, GLint level, GLenum internalformat, GLint x, GLint y,
                                         GLsizei width, GLsizei height, GLint border)
{
    rec("glCopyTexImage2D", target, level, internalformat, x, y, width, height, border);
}

GL_API void GL_APIENTRY glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                                            GLsizei width, GLsizei height)
{
    rec("glCopyTexSubImage2D", target, level, xoffset, yoffset, x, y, width, height);
}

GL_API void GL_APIENTRY glCullFace(GLenum mode)
{
    rec("glCullFace", mode);
}

GL_API void GL_APIENTRY glDeleteBuffers(GLsizei n, const GLuint* buffers)
{
    // The deleted names land in values, where a test can match them against those glGenBuffers
    // logged. NextName only counts up, so they are not issued again before a reset.
    copyValues(rec("glDeleteBuffers", n, buffers), buffers, n);
}

GL_API void GL_APIENTRY glDeleteTextures(GLsizei n, const GLuint* textures)
{
    copyValues(rec("glDeleteTextures", n, textures), textures, n);
}

GL_API void GL_APIENTRY glDepthFunc(GLenum func)
{
    rec("glDepthFunc", func);
}

GL_API void GL_APIENTRY glDepthMask(GLboolean flag)
{
    rec("glDepthMask", flag);
    // Answers later GL_DEPTH_WRITEMASK queries.
    state().DepthMask = flag;
}

GL_API void GL_APIENTRY glDepthRangex(GLfixed n, GLfixed f)
{
    rec("glDepthRangex", n, f);
}

GL_API void GL_APIENTRY glDisable(GLenum cap)
{
    rec("glDisable", cap);
    setEnabled(cap, false);
}

GL_API void GL_APIENTRY glDisableClientState(GLenum array)
{
    rec("glDisableClientState", array);
    // Uses the same map as glDisable, so recgl::isEnabled answers for client arrays too.
    setEnabled(array, false);
}

GL_API void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    // Reads no vertex data. To learn what was drawn, a test looks back in the log for the latest
    // gl*Pointer and bind calls.
    rec("glDrawArrays", mode, first, count);
}

GL_API void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    // With no element buffer bound, six GL_UNSIGNED_SHORT indices drawn as triangles print as
    // glDrawElements(4, 6, 5123, 1) {0, 1, 2, 2, 1, 3}. With one bound, the braces are missing and
    // the last argument is 0 for offset 0.
    copyIndices(rec("glDrawElements", mode, count, type, indices), count, type, indices);
}

GL_API void GL_APIENTRY glEnable(GLenum cap)
{
    rec("glEnable", cap);
    setEnabled(cap, true);
}

GL_API void GL_APIENTRY glEnableClientState(GLenum array)
{
    rec("glEnableClientState", array);
    setEnabled(array, true);
}

GL_API void GL_APIENTRY glFinish(void)
{
    rec("glFinish");
}

GL_API void GL_APIENTRY glFlush(void)
{
    rec("glFlush");
}

GL_API void GL_APIENTRY glFogx(GLenum pname, GLfixed param)
{
    rec("glFogx", pname, param);
}

GL_API void GL_APIENTRY glFogxv(GLenum pname, const GLfixed* param)
{
    // The count depends on the name alone, so the fixed-point form uses the same table as glFogfv.
    copyValues(rec("glFogxv", pname, param), param, valueCount(pname));
}

GL_API void GL_APIENTRY glFrontFace(GLenum mode)
{
    rec("glFrontFace", mode);
}

GL_API void GL_APIENTRY glFrustumx(GLfixed l, GLfixed r, GLfixed b, GLfixed t, GLfixed n, GLfixed f)
{
    rec("glFrustumx", l, r, b, t, n, f);
}

GL_API void GL_APIENTRY glGetBufferParameteriv(GLenum target, GLenum pname, GLint* params)
{
    rec("glGetBufferParameteriv", target, pname, params);
}

GL_API void GL_APIENTRY glGetClipPlanex(GLenum plane, GLfixed* equation)
{
    rec("glGetClipPlanex", plane, equation);
}

GL_API void GL_APIENTRY glGetLightxv(GLenum light, GLenum pname, GLfixed* params)
{
    rec("glGetLightxv", light, pname, params);
}

GL_API void GL_APIENTRY glGetMaterialxv(GLenum face, GLenum pname, GLfixed* params)
{
    rec("glGetMaterialxv", face, pname, params);
}

GL_API void GL_APIENTRY glGetTexEnviv(GLenum target, GLenum pname, GLint* params)
{
    rec("glGetTexEnviv", target, pname, params);
}

GL_API void GL_APIENTRY glGetTexEnvxv(GLenum target, GLenum pname, GLfixed* params)
{
    rec("glGetTexEnvxv", target, pname, params);
}

GL_API void GL_APIENTRY glGetTexParameteriv(GLenum target, GLenum pname, GLint* params)
{
    rec("glGetTexParameteriv", target, pname, params);
}

GL_API void GL_APIENTRY glGetTexParameterxv(GLenum target, GLenum pname, GLfixed* params)
{
    rec("glGetTexParameterxv", target, pname, params);
}

GL_API void GL_APIENTRY glHint(GLenum target, GLenum mode)
{
    rec("glHint", target, mode);
}

GL_API void GL_APIENTRY glLightModelx(GLenum pname, GLfixed param)
{
    rec("glLightModelx", pname, param);
}

GL_API void GL_APIENTRY glLightModelxv(GLenum pname, const GLfixed* param)
{
    copyValues(rec("glLightModelxv", pname, param), param, valueCount(pname));
}

GL_API void GL_APIENTRY glLightx(GLenum light, GLenum pname, GLfixed param)
{
    rec("glLightx", light, pname, param);
}

GL_API void GL_APIENTRY glLightxv(GLenum light, GLenum pname, const GLfixed* params)
{
    copyValues(rec("glLightxv", light, pname, params), params, valueCount(pname));
}

GL_API void GL_APIENTRY glLineWidthx(GLfixed width)
{
    rec("glLineWidthx", width);
}

GL_API void GL_APIENTRY glLoadIdentity(void)
{
    // Only the log shows that the matrix was replaced; nothing is tracked.
    rec("glLoadIdentity");
}

GL_API void GL_APIENTRY glLoadMatrixx(const GLfixed* m)
{
    copyValues(rec("glLoadMatrixx", m), m, 16);
}

GL_API void GL_APIENTRY glLogicOp(GLenum opcode)
{
    rec("glLogicOp", opcode);
}

GL_API void GL_APIENTRY glMaterialx(GLenum face, GLenum pname, GLfixed param)
{
    rec("glMaterialx", face, pname, param);
}

GL_API void GL_APIENTRY glMaterialxv(GLenum face, GLenum pname, const GLfixed* param)
{
    copyValues(rec("glMaterialxv", face, pname, param), param, valueCount(pname));
}

GL_API void GL_APIENTRY glMatrixMode(GLenum mode)
{
    // The mode is not tracked, so the matrix that a later load or multiply applies to is found
    // from the last glMatrixMode before it in the log.
    rec("glMatrixMode", mode);
}

GL_API void GL_APIENTRY glMultMatrixx(const GLfixed* m)
{
    copyValues(rec("glMultMatrixx", m), m, 16);
}

GL_API void GL_APIENTRY glMultiTexCoord4x(GLenum texture, GLfixed s, GLfixed t, GLfixed r, GLfixed q)
{
    rec("glMultiTexCoord4x", texture, s, t, r, q);
}

GL_API void GL_APIENTRY glNormal3x(GLfixed nx, GLfixed ny, GLfixed nz)
{
    rec("glNormal3x", nx, ny, nz);
}

GL_API void GL_APIENTRY glNormalPointer(GLenum type, GLsizei stride, const void* pointer)
{
    rec("glNormalPointer", type, stride, pointer);
}

GL_API void GL_APIENTRY glOrthox(GLfixed l, GLfixed r, GLfixed b, GLfixed t, GLfixed n, GLfixed f)
{
    rec("glOrthox", l, r, b, t, n, f);
}

GL_API void GL_APIENTRY glPixelStorei(GLenum pname, GLint param)
{
    rec("glPixelStorei", pname, param);
    // Only the pack alignment, which governs glReadPixels, is kept for queries. Other names, the
    // unpack alignment among them, are just logged.
    if (pname == GL_PACK_ALIGNMENT)
        state().PackAlignment = param;
}

GL_API void GL_APIENTRY glPointParameterx(GLenum pname, GLfixed param)
{
    rec("glPointParameterx", pname, param);
}

GL_API void GL_APIENTRY glPointParameterxv(GLenum pname, const GLfixed* params)
{
    copyValues(rec("glPointParameterxv", pname, params), params, valueCount(pname));
}

GL_API void GL_APIENTRY glPointSizex(GLfixed size)
{
    rec("glPointSizex", size);
}

GL_API void GL_APIENTRY glPolygonOffsetx(GLfixed factor, GLfixed units)
{
    rec("glPolygonOffsetx", factor, units);
}

GL_API void GL_APIENTRY glPopMatrix(void)
{
    rec("glPopMatrix");
}

GL_API void GL_APIENTRY glPushMatrix(void)
{
    // The depth is not counted; a test that wants pushes and pops balanced compares the counts of
    // the two names.
    rec("glPushMatrix");
}

GL_API void GL_APIENTRY glRotatex(GLfixed angle, GLfixed x, GLfixed y, GLfixed z)
{
    rec("glRotatex", angle, x, y, z);
}

GL_API void GL_APIENTRY glSampleCoverage(GLfloat value, GLboolean invert)
{
    rec("glSampleCoverage", value, invert);
}

GL_API void GL_APIENTRY glSampleCoveragex(GLclampx value, GLboolean invert)
{
    rec("glSampleCoveragex", value, invert);
}

GL_API void GL_APIENTRY glScalex(GLfixed x, GLfixed y, GLfixed z)
{
    rec("glScalex", x, y, z);
}

GL_API void GL_APIENTRY glScissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    // The box is not tracked: a GL_SCISSOR_BOX query still gives zeros, as GL_VIEWPORT does after
    // glViewport.
    rec("glScissor", x, y, width, height);
}

GL_API void GL_APIENTRY glShadeModel(GLenum mode)
{
    rec("glShadeModel", mode);
}

GL_API void GL_APIENTRY glStencilFunc(GLenum func, GLint ref, GLuint mask)
{
    rec("glStencilFunc", func, ref, mask);
}

GL_API void GL_APIENTRY glStencilMask(GLuint mask)
{
    rec("glStencilMask", mask);
}

GL_API void GL_APIENTRY glStencilOp(GLenum fail, GLenum zfail, GLenum zpass)
{
    rec("glStencilOp", fail, zfail, zpass);
}

GL_API void GL_APIENTRY glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    // The texture unit is not among the arguments; it is the one named by the last
    // glClientActiveTexture before this call.
    rec("glTexCoordPointer", size, type, stride, pointer);
}

GL_API void GL_APIENTRY glTexEnvi(GLenum target, GLenum pname, GLint param)
{
    rec("glTexEnvi", target, pname, param);
}

GL_API void GL_APIENTRY glTexEnvx(GLenum target, GLenum pname, GLfixed param)
{
    rec("glTexEnvx", target, pname, param);
}

GL_API void GL_APIENTRY glTexEnviv(GLenum target, GLenum pname, const GLint* params)
{
    copyValues(rec("glTexEnviv", target, pname, params), params, valueCount(pname));
}

GL_API void GL_APIENTRY glTexEnvxv(GLenum target, GLenum pname, const GLfixed* params)
{
    copyValues(rec("glTexEnvxv", target, pname, params), params, valueCount(pname));
}

GL_API void GL_APIENTRY glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                                     GLint border, GLenum format, GLenum type, const void* pixels)
{
    // Null pixels, which allocate a texture without filling it, show as 0 in args[8]. Otherwise
    // only the address is kept and not the image.
    rec("glTexImage2D", target, level, internalformat, width, height, border, format, type, pixels);
}

GL_API void GL_APIENTRY glTexParameteri(GLenum target, GLenum pname, GLint param)
{
    rec("glTexParameteri", target, pname, param);
}

GL_API void GL_APIENTRY glTexParameterx(GLenum target, GLenum pname, GLfixed param)
{
    rec("glTexParameterx", target, pname, param);
}

GL_API void GL_APIENTRY glTexParameteriv(GLenum target, GLenum pname, const GLint* params)
{
    copyValues(rec("glTexParameteriv", target, pname, params), params, 1);
}

GL_API void GL_APIENTRY glTexParameterxv(GLenum target, GLenum pname, const GLfixed* params)
{
    copyValues(rec("glTexParameterxv", target, pname, params), params, 1);
}

GL_API void GL_APIENTRY glTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                                        GLsizei height, GLenum format, GLenum type, const void* pixels)
{
    // Offsets and size tell which part of the texture was replaced; the pixels themselves are not
    // copied.
    rec("glTexSubImage2D", target, level, xoffset, yoffset, width, height, format, type, pixels);
}

GL_API void GL_APIENTRY glTranslatex(GLfixed x, GLfixed y, GLfixed z)
{
    rec("glTranslatex", x, y, z);
}

GL_API void GL_APIENTRY glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    rec("glVertexPointer", size, type, stride, pointer);
}

GL_API void GL_APIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    rec("glViewport", x, y, width, height);
}

GL_API void GL_APIENTRY glPointSizePointerOES(GLenum type, GLsizei stride, const void* pointer)
{
    rec("glPointSizePointerOES", type, stride, pointer);
}
