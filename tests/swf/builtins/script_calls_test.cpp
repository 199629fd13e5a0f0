// The classes as bytecode reaches them: methods of primitive values, global
// objects and the flash packages, called and constructed by the interpreter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptTestEnv.h"
#include "lib/swfwriter/SwfWriter.h"
#include "action_buffer.h"
#include "kxswf_log.h"

using namespace kxswftest;
using swfwriter::Actions;
typedef Actions::Push P;

namespace
{
std::vector<std::string> g_traces;

void record_trace(const char* text)
{
    g_traces.push_back(text);
}

// Arguments go on the stack last first, then their count, then the receiver and the method name.
// Math.max(1, 2) therefore pushes 2, 1, the count 2 and "Math", and pushes "max" once the object
// is found.
TEST(ScriptCalls, InterpreterReachesTheBuiltInClasses)
{
    ScriptTestEnv s;
    set_trace_sink(record_trace);
    Actions a;
    // "a,b".split(",").length
    a.push({P::str(","), P::integer(1), P::str("a,b"), P::str("split")}).op(0x52);
    a.push({P::str("length")}).op(0x4E).trace();
    // (255).toString(16)
    a.push({P::integer(16), P::integer(1), P::integer(255), P::str("toString")}).op(0x52).trace();
    // Math.max(1, 2)
    a.push({P::integer(2), P::integer(1), P::integer(2), P::str("Math")}).op(0x1C);
    a.push({P::str("max")}).op(0x52).trace();
    // new flash.geom.Point(3, 4).length
    a.push({P::integer(4), P::integer(3), P::integer(2), P::str("flash")}).op(0x1C);
    a.push({P::str("geom")}).op(0x4E).push({P::str("Point")}).op(0x53);
    a.push({P::str("length")}).op(0x4E).trace();
    // "\xC3\xA9".length counts bytes
    a.push({P::str("\xC3\xA9"), P::str("length")}).op(0x4E).trace();
    // parseInt("12", 10) + 1
    a.push({P::integer(10), P::str("12"), P::integer(2), P::str("parseInt")}).op(0x3D);
    a.push({P::integer(1)}).op(0x47).trace();
    swfwriter::Bytes bytes = a.bytes();
    // A zero byte ends an action list in the SWF format, so it is added after the written actions.
    bytes.push_back(0);
    action_buffer buf;
    buf.set_bytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    g_traces.clear();
    buf.execute(&s.movie()->m_env);
    // The sink is taken out before the check, so later traces no longer reach this list.
    set_trace_sink(nullptr);
    // The last value is 13 and not "121", because parseInt yields a number and the addition stays
    // numeric. The 5 is the distance of (3, 4) from the origin.
    EXPECT_EQ(g_traces, (std::vector<std::string>{"2", "FF", "2", "5", "2", "13"}));
}
} // namespace
