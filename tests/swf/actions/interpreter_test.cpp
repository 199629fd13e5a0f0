// The ActionScript 1/2 interpreter on bytecode from the writer's assembler:
// every script reports through trace(), which the tests read from the
// trace sink.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <string>
#include <vector>

#include "ScriptTestEnv.h"
#include "lib/swfwriter/SwfWriter.h"
#include "action_buffer.h"
#include "as_array.h"
#include "as_function.h"
#include "call_depth.h"
#include "kxswf_log.h"
#include "kx_file.h"
#include "movie_def_impl.h"
#include "kx_loadlib.h"
#include "kx_value_memory.h"
#include "movie_library.h"

using namespace kxswftest;
using swfwriter::Actions;
typedef Actions::Push P;

namespace
{
std::vector<std::string> g_traces;
std::vector<std::string> g_errors;

void record_trace(const char* text)
{
    g_traces.push_back(text);
}

void record_log(bool error, const char* text)
{
    if (error)
        g_errors.push_back(text);
}

int count_errors(const std::string& part)
{
    int n = 0;
    for (const std::string& e : g_errors)
        n += e.find(part) != std::string::npos;
    return n;
}

class Interpreter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_traces.clear();
        g_errors.clear();
        set_trace_sink(record_trace);
        set_log_sink(record_log);
    }
    void TearDown() override
    {
        set_trace_sink(nullptr);
        set_log_sink(nullptr);
        set_action_limit(DEFAULT_ACTION_LIMIT);
    }

    as_environment* env() { return &m_env.movie()->m_env; }

    //! Runs the actions (an end code appended) in the root movie's
    //! environment and gives what they traced.
    std::vector<std::string> run(const Actions& a)
    {
        g_traces.clear();
        action_buffer buf;
        load(&buf, a);
        buf.execute(env());
        return g_traces;
    }
    static void load(action_buffer* buf, const Actions& a)
    {
        swfwriter::Bytes bytes = a.bytes();
        bytes.push_back(0);
        buf->set_bytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    std::vector<std::string> run_raw(const swfwriter::Bytes& bytes)
    {
        g_traces.clear();
        action_buffer buf;
        buf.set_bytes(bytes.data(), static_cast<int32_t>(bytes.size()));
        buf.execute(env());
        return g_traces;
    }

    ScriptTestEnv m_env;
};

typedef std::vector<std::string> Lines;

struct ValueCase
{
    const char* what;
    std::vector<P> operands;
    uint8_t code;
    const char* expected;
};

TEST_F(Interpreter, ArithmeticAndConversionsFollowTheTable)
{
    const ValueCase cases[] = {
        {"add", {P::integer(2), P::dbl(0.5)}, 0x0A, "2.5"},
        {"sub", {P::integer(2), P::integer(5)}, 0x0B, "-3"},
        {"mul", {P::str("3"), P::integer(4)}, 0x0C, "12"},
        {"0/0", {P::integer(0), P::integer(0)}, 0x0D, "NaN"},
        {"mod", {P::integer(7), P::integer(3)}, 0x3F, "1"},
        {"mod by 0", {P::integer(7), P::integer(0)}, 0x3F, "undefined"},
        {"floor -1.5", {P::dbl(-1.5)}, 0x18, "-2"},
        {"floor saturates", {P::dbl(3e10)}, 0x18, "2147483647"},
        {"shl 33", {P::integer(1), P::integer(33)}, 0x63, "0"},
        {"asr -8 by 40", {P::integer(-8), P::integer(40)}, 0x64, "-1"},
        {"lsr -1 by 0", {P::integer(-1), P::integer(0)}, 0x65, "0"},
        {"lsr 2^32-1 by 0", {P::dbl(4294967295.0), P::integer(0)}, 0x65, "-1"},
        {"bit_xor", {P::integer(6), P::integer(3)}, 0x62, "5"},
        {"ord signed", {P::str("\xE9t\xC3\xA9")}, 0x32, "-23"},
        {"ord empty", {P::str("")}, 0x32, "0"},
        {"chr", {P::integer(65 + 256)}, 0x33, "A"},
        {"random 0", {P::integer(0)}, 0x30, "0"},
        {"random -5", {P::integer(-5)}, 0x30, "0"},
        {"str_len counts characters", {P::str("h\xC3\xA9")}, 0x14, "2"},
        {"substr counts bytes", {P::str("\xC3\xA9x"), P::integer(1), P::integer(1)}, 0x15, "\xC3"},
        {"substr negative count", {P::str("hello"), P::integer(2), P::integer(-1)}, 0x15, "ello"},
        {"substr index 0", {P::str("hello"), P::integer(0), P::integer(2)}, 0x15, "he"},
        {"str_lt", {P::str("a"), P::str("b")}, 0x29, "true"},
        {"gt_str", {P::str("a"), P::str("b")}, 0x68, "false"},
        {"str_eq", {P::str("a"), P::str("a")}, 0x13, "true"},
        {"add_t strings", {P::str("1"), P::integer(2)}, 0x47, "12"},
        {"add_t numbers", {P::integer(1), P::integer(2)}, 0x47, "3"},
        {"lt NaN", {P::dbl(std::nan("")), P::integer(2)}, 0x0F, "false"},
        {"typeof", {P::null()}, 0x44, "null"},
        {"and short", {P::boolean(false), P::integer(1)}, 0x10, "false"},
        {"not", {P::integer(0)}, 0x12, "true"},
    };
    for (const ValueCase& c : cases) {
        Actions a;
        a.push(c.operands).op(c.code).trace();
        // The operation leaves exactly one value: a second trace sees the
        // stack empty below it.
        EXPECT_EQ(run(a), Lines{c.expected}) << c.what;
    }
    // Division by zero gives the infinities.
    Actions inf;
    inf.push({P::integer(1), P::integer(0)}).op(0x0D).push({P::dbl(1e308)}).op(0x67).trace();
    inf.push({P::integer(-1), P::integer(0)}).op(0x0D).push({P::dbl(-1e308)}).op(0x0F).trace();
    EXPECT_EQ(run(inf), (Lines{"true", "true"}));
}

TEST_F(Interpreter, PushDataReadsEveryItemType)
{
    Actions a;
    a.push({P::flt(1.5f)}).trace();
    a.op(0x96, {6, 0x00, 0x00, 0xF8, 0x3F, 0x00, 0x00, 0x00, 0x00}).trace();
    a.push({P::undef()}).trace().push({P::boolean(true)}).trace();
    a.push({P::reg(7)}).trace(); // no such global register
    EXPECT_EQ(run(a), (Lines{"1.5", "1.5", "undefined", "true", "undefined"}));
    EXPECT_EQ(count_errors("push register[7] -- register out of bounds!"), 1);
}

TEST_F(Interpreter, BranchesLoopAndEndTheRun)
{
    // i = 0; while (i < 3) { trace(i); i++ }
    Actions a;
    a.push({P::str("i"), P::integer(0)}).op(0x1D);
    a.label("top").push({P::str("i")}).op(0x1C).push({P::integer(3)}).op(0x0F).op(0x12).branch_if("done");
    a.push({P::str("i")}).op(0x1C).trace();
    a.push({P::str("i"), P::str("i")}).op(0x1C).op(0x50).op(0x1D).jump("top");
    a.label("done").push({P::str("end")}).trace();
    EXPECT_EQ(run(a), (Lines{"0", "1", "2", "end"}));

    // A taken branch past the stretch ends the run with a message; a false
    // condition only pops.
    Actions b;
    b.push({P::boolean(false)}).op(0x9D, {0x00, 0x10}).push({P::str("on")}).trace();
    b.push({P::boolean(true)}).op(0x9D, {0x00, 0x10}).push({P::str("never")}).trace();
    EXPECT_EQ(run(b), Lines{"on"});
    EXPECT_EQ(count_errors("this section only runs to"), 1);

    // A branch before the start of the buffer ends the run too.
    Actions c;
    c.push({P::str("once")}).trace().op(0x99, {0x00, 0x80});
    EXPECT_EQ(run(c), Lines{"once"});
}

TEST_F(Interpreter, WithNestsEightDeepAndTheNinthRunsWithoutItsScope)
{
    for (int i = 0; i < 9; ++i) {
        as_object* o = m_env.make_object();
        o->set_member(kx_stringi("v"), as_value(i));
        m_env.movie()->set_member(kx_stringi(("o" + std::to_string(i)).c_str()), as_value(o));
    }
    Actions inner;
    inner.push({P::str("v")}).op(0x1C).trace();
    Actions body = inner;
    for (int i = 8; i >= 0; --i) {
        Actions outer;
        outer.push({P::str("o" + std::to_string(i))}).op(0x1C).with(body);
        body = outer;
    }
    body.push({P::str("v")}).op(0x1C).trace(); // the blocks have expired
    EXPECT_EQ(run(body), (Lines{"7", "undefined"}));
}

TEST_F(Interpreter, ConstantPoolsFeedPushesAndBadEntriesAreRefused)
{
    Actions a;
    a.constant_pool({"alpha", "beta"}).push({P::constant(1)}).trace().push({P::constant(5)}).trace();
    // A later pool replaces the first.
    a.constant_pool({"gamma"}).push({P::constant(0)}).trace();
    EXPECT_EQ(run(a), (Lines{"beta", "0", "gamma"}));
    EXPECT_EQ(count_errors("dict_lookup(5) is out of bounds"), 1);

    // A pool whose second string runs past its record.
    swfwriter::Bytes bytes = {0x88, 5, 0, 2, 0, 'a', 0, 'b'};
    bytes.push_back(0x96);
    bytes.insert(bytes.end(), {4, 0, 8, 0, 8, 1});
    bytes.insert(bytes.end(), {0x26, 0x26, 0});
    EXPECT_EQ(run_raw(bytes), (Lines{"<invalid>", "a"}));
    EXPECT_EQ(count_errors("dict length exceeded"), 1);
}

TEST_F(Interpreter, RecursiveFunction2FactorialRestoresRegistersAndLocals)
{
    // function fact(n) { var keep = n; if (n <= 1) return 1;
    //   var r = n * fact(n - 1); trace(keep); return r; }  with n in r1
    Actions body;
    body.push({P::str("keep"), P::reg(1)}).op(0x3C);
    body.push({P::reg(1), P::integer(1)}).op(0x67).branch_if("more");
    body.push({P::integer(1)}).op(0x3E);
    body.label("more");
    body.push({P::reg(1), P::integer(1)}).op(0x0B).push({P::integer(1), P::str("fact")}).op(0x3D);
    body.push({P::reg(1)}).op(0x0C).store_register(2).op(0x17);
    body.push({P::str("keep")}).op(0x1C).trace();
    body.push({P::reg(2)}).op(0x3E);
    Actions a;
    a.define_function_2("fact", 3, 0, {{1, "n"}}, body);
    a.push({P::integer(5), P::integer(1), P::str("fact")}).op(0x3D).trace();
    EXPECT_EQ(run(a), (Lines{"2", "3", "4", "5", "120"}));
}

TEST_F(Interpreter, Function2PreloadsThisArgumentsAndRoot)
{
    Actions body;
    body.push({P::reg(1)}).trace();
    body.push({P::reg(2), P::str("length")}).op(0x4E).trace();
    body.push({P::reg(3), P::reg(1)}).op(0x0E).trace();
    Actions a;
    a.define_function_2("f", 4, 0x0045, {}, body);
    a.push({P::str("x"), P::str("y"), P::integer(2), P::str("f")}).op(0x3D).op(0x17);
    // Called as a method of the root movie: this and _root are the same.
    const Lines out = run(a);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1], "2");
    EXPECT_EQ(out[2], "true");
}

TEST_F(Interpreter, FunctionsAreCalledThroughCallAndMethods)
{
    // function f(a) { trace(this.name); trace(a); }  o = {name: "o"}; f.call(o, 1, 2)
    Actions body;
    body.push({P::str("this")}).op(0x1C).push({P::str("name")}).op(0x4E).trace();
    body.push({P::str("a")}).op(0x1C).trace();
    Actions a;
    a.define_function("f", {"a"}, body);
    a.push({P::str("o"), P::str("name"), P::str("o"), P::integer(1)}).op(0x43).op(0x1D);
    a.push({P::integer(2), P::integer(1), P::str("o")}).op(0x1C).push({P::integer(3), P::str("f")}).op(0x1C);
    a.push({P::str("call")}).op(0x52).op(0x17);
    // o.m = f; o.m(7)
    a.push({P::str("o")}).op(0x1C).push({P::str("m"), P::str("f")}).op(0x1C).op(0x4F);
    a.push({P::integer(7), P::integer(1), P::str("o")}).op(0x1C).push({P::str("m")}).op(0x52).op(0x17);
    EXPECT_EQ(run(a), (Lines{"o", "1", "o", "7"}));
}

TEST_F(Interpreter, ConstructorsPrototypesAndSuper)
{
    // function A(x) { this.x = x; }  A.prototype.who = function() { return "A" + this.x; }
    Actions ctor_a;
    ctor_a.push({P::str("this")}).op(0x1C).push({P::str("x"), P::str("x")}).op(0x1C).op(0x4F);
    Actions who;
    who.push({P::str("A"), P::str("this")}).op(0x1C).push({P::str("x")}).op(0x4E).op(0x47).op(0x3E);
    // function B(x) { super(x * 2); }  B extends A
    Actions ctor_b;
    ctor_b.push({P::str("x")}).op(0x1C).push({P::integer(2)}).op(0x0C).push({P::integer(1), P::str("super")});
    ctor_b.op(0x1C).push({P::undef()}).op(0x52).op(0x17);
    Actions a;
    a.define_function("A", {"x"}, ctor_a);
    a.push({P::str("A")}).op(0x1C).push({P::str("prototype")}).op(0x4E).push({P::str("who")});
    a.define_function("", {}, who).op(0x4F);
    a.define_function("B", {"x"}, ctor_b);
    a.push({P::str("B")}).op(0x1C).push({P::str("A")}).op(0x1C).op(0x69);
    // trace(new A(3).who()); trace(new B(5).who())
    a.push({P::integer(0), P::integer(3), P::integer(1), P::str("A")}).op(0x40).push({P::str("who")}).op(0x52).trace();
    a.push({P::integer(0), P::integer(5), P::integer(1), P::str("B")}).op(0x40).push({P::str("who")}).op(0x52).trace();
    // new_method: o.K = A; new o.K(4)
    a.push({P::str("o"), P::integer(0)}).op(0x43).op(0x1D);
    a.push({P::str("o")}).op(0x1C).push({P::str("K"), P::str("A")}).op(0x1C).op(0x4F);
    a.push({P::integer(4), P::integer(1), P::str("o")}).op(0x1C).push({P::str("K")}).op(0x53);
    a.push({P::str("x")}).op(0x4E).trace();
    // Unknown classes make nothing.
    a.push({P::integer(0), P::str("NoSuchClass")}).op(0x40).trace();
    EXPECT_EQ(run(a), (Lines{"A3", "A10", "4", "undefined"}));
    EXPECT_EQ(count_errors("can't create object with unknown class 'NoSuchClass'"), 1);
}

int s_opened_files = 0;

kx_file* counting_opener(const char*)
{
    ++s_opened_files;
    return nullptr;
}

TEST_F(Interpreter, UnknownClassesEnterThePluginTableOnceAndOpenNothing)
{
    const file_opener_callback before = get_file_opener_callback();
    register_file_opener_callback(counting_opener);
    s_opened_files = 0;
    clear_shared_libs();

    const std::string hostile = "../../lib/" + std::string(300, 'x') + "/evil";
    Actions a;
    a.push({P::str("arg"), P::integer(1), P::str("Plugin")}).op(0x40).trace();
    a.push({P::integer(0), P::str("Plugin")}).op(0x40).trace();
    a.push({P::integer(0), P::str(hostile)}).op(0x40).trace();
    EXPECT_EQ(run(a), (Lines{"undefined", "undefined", "undefined"}));
    EXPECT_EQ(count_errors("can't create object with unknown class 'Plugin'"), 2);
    EXPECT_EQ(count_errors("can't create object with unknown class '" + hostile + "'"), 1);
    shared_lib_table* libs = get_shared_libs();
    EXPECT_EQ(libs->size(), 2);
    kx_loadlib* lib = nullptr;
    EXPECT_TRUE(libs->get(kx_string("Plugin"), &lib));
    EXPECT_NE(lib, nullptr);
    EXPECT_TRUE(libs->get(kx_string(hostile.c_str()), &lib));

    // Ever new names: each logs, the table stops growing at its bound.
    Actions many;
    many.push({P::str("i"), P::integer(0)}).op(0x1D);
    many.label("loop");
    many.push({P::integer(0), P::str("C"), P::str("i")}).op(0x1C).op(0x47).op(0x40).op(0x17);
    many.push({P::str("i"), P::str("i")}).op(0x1C).op(0x50).op(0x1D);
    many.push({P::str("i")}).op(0x1C).push({P::integer(2000)}).op(0x48).branch_if("loop");
    run(many);
    EXPECT_EQ(libs->size(), MAX_PLUGIN_LIBRARIES);
    EXPECT_EQ(count_errors("can't create object with unknown class 'C1999'"), 1);
    EXPECT_EQ(s_opened_files, 0);

    array<as_value> args;
    args.push_back(as_value(1));
    EXPECT_EQ(action_buffer::load_as_plugin(m_env.get_player(), kx_string("Plugin"), args), nullptr);
    clear_shared_libs();
    register_file_opener_callback(before);
}

TEST_F(Interpreter, InitArrayStoresEveryMemberAndReadsNothingBelowTheRun)
{
    m_env.movie()->m_env.push(as_value("below the run"));
    struct
    {
        const char* what;
        std::vector<P> operands; // the values, then the count
        const char* text;
        const char* length;
    } cases[] = {
        {"literal", {P::str("c"), P::str("b"), P::str("a"), P::integer(3)}, "a,b,c", "3"},
        {"short stack", {P::str("b"), P::str("a"), P::integer(4)}, "a,b,undefined,undefined", "4"},
        {"fraction counts up", {P::str("z"), P::str("b"), P::str("a"), P::dbl(2.5)}, "a,b,z", "3"},
        {"negative", {P::integer(-2)}, "", "0"},
        {"NaN", {P::dbl(NAN)}, "", "0"},
    };
    for (const auto& c : cases) {
        Actions a;
        a.push(c.operands).op(0x42).store_register(0).trace();
        a.push({P::reg(0), P::str("length")}).op(0x4E).trace().op(0x17);
        EXPECT_EQ(run(a), (Lines{c.text, c.length})) << c.what;
        ASSERT_EQ(env()->m_stack.size(), 1) << c.what;
        EXPECT_STREQ(env()->m_stack[0].to_string(), "below the run") << c.what;
    }
}

TEST_F(Interpreter, FunctionCallsStartFromTheirDefinitionsPool)
{
    // function f() { trace(pool[0]); <pool "inner"> trace(pool[0]);
    //   function g() { trace(pool[0]); } }
    Actions g_body;
    g_body.push({P::constant(0)}).trace();
    Actions body;
    body.push({P::constant(0)}).trace().constant_pool({"inner"}).push({P::constant(0)}).trace();
    body.define_function("g", {}, g_body);
    Actions a;
    a.constant_pool({"outer"});
    a.define_function("f", {}, body);
    a.push({P::integer(0), P::str("f")}).op(0x3D).op(0x17);
    a.push({P::integer(0), P::str("f")}).op(0x3D).op(0x17);
    a.push({P::integer(0), P::str("g")}).op(0x3D).op(0x17);
    a.push({P::constant(0)}).trace();
    EXPECT_EQ(run(a), (Lines{"outer", "inner", "outer", "inner", "inner", "outer"}));
    EXPECT_EQ(count_errors("already processed"), 0);
}

TEST_F(Interpreter, DamagedPoolsInsideFunctionBodiesReadNothingOutside)
{
    // Pool records inside a body: empty, cut short in its header, without
    // a payload, and one whose strings run past the record; an index past
    // the pool pushes 0.
    const struct
    {
        swfwriter::Bytes payload;
        Lines traced; // entries 0 and 2
    } cases[] = {
        {{0, 0}, {"0", "0"}},
        {{7}, {"0", "0"}},
        {{}, {"0", "0"}},
        {{3, 0, 'a', 0}, {"a", "<invalid>"}},
    };
    for (const auto& c : cases) {
        Actions body;
        body.op(0x88, c.payload);
        body.push({P::constant(0)}).trace().push({P::constant(2)}).trace();
        Actions a;
        a.constant_pool({"outer"});
        a.define_function("f", {}, body);
        a.push({P::integer(0), P::str("f")}).op(0x3D).op(0x17);
        EXPECT_EQ(run(a), c.traced) << c.payload.size();
    }
    EXPECT_EQ(count_errors("dict length exceeded"), 1);
}

TEST_F(Interpreter, ResolveAnswersMissingMembers)
{
    Actions resolver;
    resolver.push({P::str("got "), P::str("name")}).op(0x1C).op(0x47).op(0x3E);
    Actions a;
    a.push({P::str("o"), P::integer(0)}).op(0x43).op(0x1D);
    a.push({P::str("o")}).op(0x1C).push({P::str("__resolve")}).define_function("", {"name"}, resolver).op(0x4F);
    a.push({P::str("o")}).op(0x1C).push({P::str("missing")}).op(0x4E).trace();
    a.push({P::str("o")}).op(0x1C).push({P::str("__resolve")}).op(0x4E).op(0x44).trace();
    EXPECT_EQ(run(a), (Lines{"got missing", "function"}));
}

TEST_F(Interpreter, UnderflowReadsUndefinedAndCountsAreClamped)
{
    m_env.movie()->m_env.push(as_value("below the run"));
    Actions a;
    a.op(0x0A).trace();                                       // add of nothing
    a.push({P::integer(1000), P::str("f")}).op(0x3D).trace(); // call with too many args
    a.push({P::integer(99)}).op(0x43).op(0x17);               // decl_obj counts beyond the stack
    a.push({P::integer(50)}).op(0x42).push({P::str("length")}).op(0x4E).trace();
    a.op(0x17).op(0x17).op(0x17);
    EXPECT_EQ(run(a), (Lines{"NaN", "undefined", "50"}));
    ASSERT_EQ(env()->m_stack.size(), 1);
    EXPECT_STREQ(env()->m_stack[0].to_string(), "below the run");
    EXPECT_GE(count_errors("empty stack"), 1);
}

TEST_F(Interpreter, DamagedRecordsEndTheRun)
{
    // A record whose length passes the buffer end, and a function body
    // longer than the buffer.
    EXPECT_EQ(run_raw({0x96, 0x05, 0x00, 0x00, 'a', 0x00}), Lines{});
    EXPECT_EQ(run_raw({0x9B, 0x05, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x26, 0x00}), Lines{});
    // An unterminated string reads "<invalid>".
    EXPECT_EQ(run_raw({0x96, 0x03, 0x00, 0x00, 'a', 'b', 0x26, 0x00}), Lines{"<invalid>"});
}

as_object* g_fs_movie = nullptr;
std::string g_fs_command;
std::string g_fs_arg;
void record_fscommand(character* movie, const char* command, const char* arg)
{
    g_fs_movie = movie;
    g_fs_command = command;
    g_fs_arg = arg;
}

TEST_F(Interpreter, FSCommandReachesTheHandler)
{
    register_fscommand_callback(record_fscommand);
    Actions a;
    a.get_url("FSCommand:quit", "now");
    run(a);
    EXPECT_EQ(g_fs_command, "quit");
    EXPECT_EQ(g_fs_arg, "now");
    EXPECT_EQ(g_fs_movie, m_env.movie());

    g_fs_command.clear();
    Actions b;
    b.push({P::str("fscommand:quit"), P::str("now")}).get_url_2(0);
    b.push({P::str("FSCommand:menu"), P::str("main")}).get_url_2(0);
    run(b);
    EXPECT_EQ(g_fs_command, "menu"); // the lower-case prefix went to load_file
    register_fscommand_callback(nullptr);
}

// A script whose values outgrow their bounds is stopped as a runaway one
// is, with its line, and the movie's next script runs.
TEST_F(Interpreter, ValuesPastTheirBoundsStopTheScriptAndTheNextEntryRuns)
{
    Actions next;
    next.push({P::str("next frame")}).trace();

    // s = "x"; for (;;) s = s + s;
    Actions doubling;
    doubling.push({P::str("s"), P::str("x")}).op(0x1D).label("top");
    doubling.push({P::str("s"), P::str("s")}).op(0x1C).push({P::str("s")}).op(0x1C).op(0x47).op(0x1D).jump("top");
    run(doubling);
    EXPECT_TRUE(action_limit_reached());
    EXPECT_EQ(count_errors("string limit reached in '': a string of more than 1048575 bytes"), 1);
    as_value s;
    ASSERT_TRUE(env()->get_member(kx_stringi("s"), &s));
    EXPECT_EQ(s.to_kx_string().length(), 1 << 19);
    // The sum was refused where it would have grown past the longest text:
    // the stopped script's stack holds it as its left side was.
    ASSERT_GE(env()->m_stack.size(), 1);
    const as_value& sum = env()->m_stack[env()->m_stack.size() - 1];
    ASSERT_TRUE(sum.is_string());
    EXPECT_EQ(sum.to_kx_string().length(), 1 << 19) << "the sum grew before it was refused";
    EXPECT_EQ(run(next), Lines{"next frame"});

    // a = []; for (i = 0;; ++i) a[i] = "a long text ..." + i: every element
    // a string of its own.
    value_account* account = m_env.get_player()->get_value_account();
    account->set_limit(account->get_bytes() + (4 << 20));
    Actions filling;
    filling.push({P::str("a"), P::integer(0)}).op(0x42).op(0x1D);
    filling.push({P::str("i"), P::integer(0)}).op(0x1D).label("top");
    filling.push({P::str("a")}).op(0x1C).push({P::str("i")}).op(0x1C);
    filling.push({P::str("a text long enough to be kept on the heap "), P::str("i")}).op(0x1C).op(0x47).op(0x4F);
    filling.push({P::str("i"), P::str("i")}).op(0x1C).op(0x50).op(0x1D).jump("top");
    run(filling);
    EXPECT_EQ(count_errors("memory limit reached in ''"), 1);
    // Past the bound by no more than the member table's last doubling.
    EXPECT_LT(account->get_bytes(), account->get_limit() + (4 << 20));
    // While the values hold it, each script stops at once; once they are
    // let go and collected, scripts run again.
    EXPECT_EQ(run(next), Lines{});
    EXPECT_EQ(count_errors("memory limit reached in ''"), 2);
    env()->set_member(kx_stringi("a"), as_value());
    m_env.collect();
    EXPECT_EQ(run(next), Lines{"next frame"});
}

TEST_F(Interpreter, RunawayScriptsStopAtTheBudgetAndTheNextEntryRuns)
{
    set_action_limit(10000);
    Actions loop;
    loop.label("top").jump("top");
    run(loop);
    EXPECT_TRUE(action_limit_reached());
    EXPECT_EQ(count_errors("action limit reached"), 1);

    Actions next;
    next.push({P::str("next frame")}).trace();
    EXPECT_EQ(run(next), Lines{"next frame"});

    // a = []; for (;;) a.push(1): each push counts the elements to name the
    // next, so the work grows with the square of the pushes. It is charged
    // to the budget, so the loop stops as soon as a plain loop would have
    // done that much work, not after the budget's 7-action pushes.
    set_action_limit(200000);
    Actions pushing;
    pushing.push({P::str("a"), P::integer(0)}).op(0x42).op(0x1D).label("top");
    pushing.push({P::integer(1), P::integer(1), P::str("a")}).op(0x1C).push({P::str("push")}).op(0x52).op(0x17);
    pushing.jump("top");
    run(pushing);
    EXPECT_EQ(count_errors("action limit reached"), 2);
    as_value array;
    ASSERT_TRUE(env()->get_member(kx_stringi("a"), &array));
    ASSERT_TRUE(array.to_object() && array.to_object()->is(AS_ARRAY));
    const int pushed = static_cast<as_array*>(array.to_object())->size();
    EXPECT_GT(pushed, 1000);
    EXPECT_LT(pushed, 10000) << "the pushes' counting of the elements is not charged to the budget";
    EXPECT_EQ(run(next), Lines{"next frame"});

    // s = 64 KiB of "x"; for (i = 0;; ++i) s: every read copies the text.
    Actions copying;
    copying.push({P::str("s"), P::str("x")}).op(0x1D);
    for (int i = 0; i < 16; ++i)
        copying.push({P::str("s"), P::str("s")}).op(0x1C).push({P::str("s")}).op(0x1C).op(0x47).op(0x1D);
    copying.push({P::str("i"), P::integer(0)}).op(0x1D).label("top");
    copying.push({P::str("s")}).op(0x1C).op(0x17);
    copying.push({P::str("i"), P::str("i")}).op(0x1C).op(0x50).op(0x1D).jump("top");
    run(copying);
    EXPECT_EQ(count_errors("action limit reached"), 3);
    as_value copies;
    ASSERT_TRUE(env()->get_member(kx_stringi("i"), &copies));
    EXPECT_GT(copies.to_number(), 1000);
    EXPECT_LT(copies.to_number(), 15000) << "the bytes of the copies are not charged to the budget";
    EXPECT_EQ(run(next), Lines{"next frame"});

    // Unbounded recursion ends at the call depth limit, and aborts every
    // script of the player for good: the frame script goes no further and
    // later runs do nothing.
    set_action_limit(DEFAULT_ACTION_LIMIT);
    Actions body;
    body.push({P::str("depth"), P::str("depth")}).op(0x1C).op(0x50).op(0x1D);
    body.push({P::integer(0), P::str("r")}).op(0x3D).op(0x17);
    Actions a;
    a.push({P::str("depth"), P::integer(0)}).op(0x1D).define_function("r", {}, body);
    a.push({P::integer(0), P::str("r")}).op(0x3D).op(0x17).push({P::str("depth")}).op(0x1C).trace();
    EXPECT_EQ(run(a), Lines{});
    as_value depth;
    ASSERT_TRUE(env()->get_member(kx_stringi("depth"), &depth));
    EXPECT_EQ(depth.to_number(), MAX_CALL_DEPTH - 1);
    EXPECT_EQ(run(next), Lines{});
}

TEST_F(Interpreter, NamedFunctionFromTheSameRecordIsKept)
{
    Actions a;
    a.define_function("g", {}, Actions());
    action_buffer buf;
    load(&buf, a);
    buf.execute(env());
    as_value first;
    ASSERT_TRUE(env()->get_member(kx_stringi("g"), &first));
    buf.execute(env());
    as_value second;
    env()->get_member(kx_stringi("g"), &second);
    EXPECT_EQ(first.to_object(), second.to_object());
}

const char* parsed(as_environment* env, const char* method, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const char* r = call_method_parsed(env, nullptr, method, fmt, args);
    va_end(args);
    return r;
}

TEST_F(Interpreter, NativeCallsByNameAndFormat)
{
    // function join(a, b) { return a + "|" + b + "|" + typeof(a); }
    Actions body;
    body.push({P::str("a")}).op(0x1C).push({P::str("|")}).op(0x47).push({P::str("b")}).op(0x1C).op(0x47);
    body.push({P::str("|")}).op(0x47).push({P::str("a")}).op(0x1C).op(0x44).op(0x47).op(0x3E);
    Actions a;
    a.define_function("join", {"a", "b"}, body);
    run(a);
    const int size = env()->m_stack.size();
    EXPECT_STREQ(parsed(env(), "join", "%d, %s", 5, "five"), "5|five|number");
    EXPECT_STREQ(parsed(env(), "join", ""), "undefined|undefined|undefined");
    EXPECT_STREQ(parsed(env(), "join", "%x%ls", L"w\u00e9"), "w\xC3\xA9|undefined|string");
    EXPECT_EQ(count_errors("invalid fmt '%x'"), 1);
    EXPECT_STREQ(parsed(env(), "join", "%f%", 1.5), "1.5|undefined|number");
    EXPECT_STREQ(parsed(env(), "nothing", "%d", 1), "undefined");
    const as_value args[] = {as_value("p"), as_value("q")};
    EXPECT_STREQ(kxswf::call_method(env(), nullptr, "join", args, 2).c_str(), "p|q|string");
    EXPECT_EQ(env()->m_stack.size(), size);
}

TEST(ReadVu30, DecodesOneToFiveBytes)
{
    struct
    {
        std::vector<unsigned char> in;
        int value, used;
    } cases[] = {{{0x05}, 5, 1}, {{0x80, 0x01}, 128, 2}, {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, -1, 5}};
    for (const auto& c : cases) {
        int v = 0;
        EXPECT_EQ(read_vu30(v, c.in.data()), c.used);
        EXPECT_EQ(v, c.value);
    }
}
} // namespace

namespace
{
std::string g_listing;
void record_listing(bool, const char* text)
{
    g_listing += text;
}

TEST(Disasm, ListsRecordsByTheirArgumentFormat)
{
    set_log_sink(record_listing);
    const struct
    {
        std::vector<unsigned char> record;
        const char* listing;
    } cases[] = {
        {{0x0A}, "add            \n"},
        {{0x96, 0x07, 0x00, 0x00, 'h', 'i', 0x00, 0x05, 0x01, 0x02},
         "push_data      \n\t\t\"hi\"\n\t\tbool(1)\n\t\tNULL\n"},
        {{0x99, 0x02, 0x00, 0xFE, 0xFF}, "goto            -2\n"},
        {{0x88, 0x06, 0x00, 0x02, 0x00, 'a', 0x00, 'b', 'c'},
         "decl_dict       [2]\n\t\t\"a\"\n\t\t\"bc<disasm error -- length exceeded>\n"},
        {{0xC5, 0x02, 0x00, 0x01, 0xAB}, "<unknown>[0xC5] 0x01 0xAB\n"},
        {{0x8E, 0x0C, 0x00, 'f', 0x00, 0x01, 0x00, 0x03, 0x45, 0x00, 0x01, 'n', 0x00, 0x04, 0x00},
         "function2      \n\t\tname = 'f', arg_count = 1, reg_count = 3\n\t\t        pg = 0\n\t\t        pp = 0\n"
         "\t\t        pr = 1\n\t\tss = 0, ps = 0\n\t\tsa = 0, pa = 1\n\t\tst = 0, pt = 1\n"
         "\t\targ[0] - reg[1] - 'n'\n\t\tfunction length = 4\n"},
    };
    for (const auto& c : cases) {
        g_listing.clear();
        log_disasm(c.record.data());
        EXPECT_EQ(g_listing, c.listing);
    }
    set_log_sink(nullptr);
}
} // namespace

namespace
{
swfwriter::Bytes s_movie_file;
kx_file* open_movie_file(const char*)
{
    return new kx_file(kx_file::memory_buffer, static_cast<int32_t>(s_movie_file.size()), s_movie_file.data());
}

// The movie's first action tag after loading it in the player; null when
// the first frame does not start with one.
const action_buffer* first_action_tag(ScriptTestEnv& env, const swfwriter::Movie& movie, movie_def_impl** loaded)
{
    s_movie_file = movie.fws();
    register_file_opener_callback(open_movie_file);
    movie_def_impl* m = env.get_player()->create_movie("actions.swf");
    register_file_opener_callback(nullptr);
    *loaded = m;
    if (!m || m->get_playlist(0).size() < 1 || !m->get_playlist(0)[0]->is_action_tag())
        return nullptr;
    return &static_cast<do_action*>(m->get_playlist(0)[0])->m_buf;
}

// DoAction and DoInitAction tags become action tags of their frames; a list
// that its tag cuts off gets an end code.
TEST_F(Interpreter, ActionTagsLoadIntoTheirFrames)
{
    Actions a;
    a.push({P::str("frame")}).trace();
    swfwriter::Bytes cut = a.bytes(); // no end code
    swfwriter::Movie movie;
    movie.add(59, swfwriter::do_init_action(5, a));
    movie.add(12, cut);
    movie.show_frame();
    movie.end();
    movie_def_impl* m = nullptr;
    const action_buffer* buf = first_action_tag(m_env, movie, &m);
    ASSERT_TRUE(buf != nullptr);
    EXPECT_EQ(m->get_playlist(0).size(), 1);
    EXPECT_EQ(buf->get_length(), static_cast<int>(cut.size()) + 1);
    g_traces.clear();
    buf->execute(env());
    EXPECT_EQ(g_traces, Lines{"frame"});
    const array<execute_tag*>* init = m->get_init_actions(0);
    ASSERT_TRUE(init && init->size() == 1);
    EXPECT_TRUE((*init)[0]->is_action_tag());
}

// A record longer than what is left of its tag keeps the bytes the tag holds
// and zeros for the rest; the next tag's bytes are not taken.
TEST_F(Interpreter, RecordPastItsTagIsZeroFilled)
{
    swfwriter::Movie movie;
    movie.add(12, swfwriter::Bytes{0x96, 10, 0, 0, 'a', 'b'});
    movie.add(43, swfwriter::frame_label("zzzz"));
    movie.show_frame();
    movie.end();
    movie_def_impl* m = nullptr;
    const action_buffer* buf = first_action_tag(m_env, movie, &m);
    ASSERT_TRUE(buf != nullptr);
    const std::vector<unsigned char> got(buf->get_bytes(), buf->get_bytes() + buf->get_length());
    const std::vector<unsigned char> want = {0x96, 10, 0, 0, 'a', 'b', 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(got, want);
    EXPECT_EQ(m->get_frame_count(), 1);
}
} // namespace
