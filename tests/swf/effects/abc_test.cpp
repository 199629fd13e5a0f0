/*
 * Assembles small ActionScript 3 bytecode blocks by hand, reads them through the player and checks
 * the parsed tables, the instructions that run and the listing. Abc builds the bytes, and
 * ReadBlock and MethodRun wrap them in a tag and read them against a one-frame movie served from
 * memory. MethodRun then either calls the method or runs its code on bare registers and stacks.
 * Native calls land in a static list in Recorded, which a test must clear before it runs code, and
 * log lines are seen only while a LogCapture is alive. The last test compiles real movies with
 * Haxe and runs them in the command-line player.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "ToolRun.h"
#include "abc_def.h"
#include "action_buffer.h"
#include "as_3_function.h"
#include "as_environment.h"
#include "avm2_disasm.h"
#include "movie_def_impl.h"
#include "player.h"
#include "../player/player_test_support.h"
#include "root.h"

using namespace kxswf;
using player_test::ByteStream;
using player_test::Bytes;
using player_test::LogCapture;
using player_test::MemoryFiles;
namespace sw = swfwriter;

namespace
{
// ABC bytes: u30 integers, counted pools and records, as the block carries
// them. Pools are given without their implied entry 0.
struct Abc
{
    Bytes b;
    // Every append returns the builder, so a record can be written as one chain in the order of
    // its fields.
    Abc& u8(int v)
    {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    // Seven bits go into each byte, lowest first, and the top bit says that more follow. 128
    // becomes 80 01.
    Abc& u30(uint32_t v)
    {
        sw::BitWriter w;
        w.vu32(v);
        return raw(w.data());
    }
    Abc& raw(const Bytes& bytes)
    {
        b.insert(b.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // The length is a count of bytes and the text has no terminator, so the reader relies on the
    // count alone.
    Abc& str(const std::string& s)
    {
        u30(static_cast<uint32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // The two version numbers are 16-bit and low byte first: minor 16, then major 46.
    Abc& version() { return u8(16).u8(0).u8(46).u8(0); }
    //! Integer, uint and double pools empty; strings; no namespaces or sets;
    //! one QName per string after the first (multiname i names string i).
    Abc& pools(const std::vector<std::string>& strings)
    {
        u30(0).u30(0).u30(0);
        // A pool's count is one more than the entries written, because entry 0 is implied. Two
        // strings are written with the count 3.
        u30(static_cast<uint32_t>(strings.size() + 1));
        for (const std::string& s : strings)
            str(s);
        u30(0).u30(0);
        u30(static_cast<uint32_t>(strings.size() + 1));
        // Every name uses namespace 0, so an operand can use the same index for a string and for
        // its multiname. With "trace" and "ev", index 2 means "ev" in both pools.
        for (size_t i = 1; i <= strings.size(); ++i)
            u8(0x07).u30(0).u30(static_cast<uint32_t>(i));
        return *this;
    }
    //! One method with the code as its body, one class whose instance
    //! initialiser it is, one script.
    Abc& one_method_class(const Bytes& code, int local_count = 1)
    {
        u30(1).u30(0).u30(0).u30(0).u8(0);        // method 0: no params, no name
        u30(0);                                   // metadata
        u30(1);                                   // classes
        // The class takes multiname 1 as its name, so the pools written before this must hold at
        // least one string, and the first string becomes the class name.
        u30(1).u30(0).u8(0).u30(0).u30(0).u30(0); // instance: name 1, no traits
        u30(0).u30(0);                            // class: cinit 0, no traits
        u30(1).u30(0).u30(0);                     // script
        // One body, for method 0, with a stack of 2, the given register count and scope depths
        // from 0 to 1. The code length and the code come next.
        u30(1).u30(0).u30(2).u30(static_cast<uint32_t>(local_count)).u30(0).u30(1);
        u30(static_cast<uint32_t>(code.size()));
        raw(code);
        // The two zeros close the body with no exception handlers and no traits.
        return u30(0).u30(0);
    }
};

struct ReadBlock
{
    // The player must be declared before the block, since members are set up in this order and the
    // block takes the player's pointer.
    smart_ptr<player> p = new player;
    smart_ptr<abc_def> abc = new abc_def(p.get_ptr());
    bool ok = false;
    movie_def_impl* def = nullptr;

    explicit ReadBlock(const Bytes& block)
    {
        sw::Movie m;
        m.show_frame();
        MemoryFiles::reset().files["a.swf"] = m.fws();
        def = p->create_movie("a.swf");
        ByteStream s(sw::tag(82, block, true));
        // The tag has to be opened first, so that the reader starts at the block's own bytes and
        // knows where they end.
        s.in.open_tag();
        ok = abc->read(&s.in, def);
    }
};

struct Recorded
{
    static std::vector<std::string>& calls()
    {
        static std::vector<std::string> c;
        return c;
    }
    static void native(const fn_call& fn)
    {
        // A line starts with the kind of receiver and goes on with the arguments, as in "global
        // hi". This shows on which object the name was found as well as what was passed.
        std::string line = fn.this_object == fn.get_player()->get_global() ? "global" : "other";
        for (int i = 0; i < fn.arg_count; ++i)
            line += std::string(" ") + fn.arg(i).to_string();
        calls().push_back(line);
    }
};
} // namespace

TEST(AbcReader, PoolsAndRecordsAsTheFormatLaysThemOut)
{
    Abc a;
    a.version();
    // Five bytes carry -1: four times seven set bits make 28, and the low four bits of 0F fill up
    // 32.
    a.u30(3).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).u8(0x7F); // ints: -1, 127
    a.u30(1);                                              // uints: only entry 0
    a.u30(0);                                              // doubles: empty
    a.u30(3).str("x").str("name");
    a.u30(2).u8(0x16).u30(1);               // namespace
    a.u30(2).u30(1).u30(1);                 // namespace set {1}
    a.u30(7);                               // multinames
    a.u8(0x07).u30(1).u30(2);               // 1 QName name
    a.u8(0x09).u30(2).u30(1);               // 2 Multiname name
    a.u8(0x1B).u30(1);                      // 3 MultinameL
    a.u8(0x0F).u30(1);                      // 4 RTQName
    a.u8(0x11);                             // 5 RTQNameL
    a.u8(0x1D).u30(1).u30(2).u30(1).u30(2); // 6 TypeName
    // Methods: one with options and parameter names.
    a.u30(1).u30(2).u30(0).u30(1).u30(1).u30(1).u8(0x88).u30(1).u30(0).u8(0x0C).u30(1).u30(2);
    a.u30(1).u30(1).u30(1).u30(1).u30(2); // metadata: name, one key/value pair
    a.u30(2);                             // two classes
    // Both instances are the same, so a record read too short or too long in the first one would
    // throw off the second.
    for (int i = 0; i < 2; ++i) {
        a.u30(1).u30(0).u8(0).u30(0); // no protected namespace, no interfaces
        a.u30(0);                     // iinit
        a.u30(2);
        // The kind byte holds the kind in its low four bits and the attributes in its high four.
        // 0x41 is kind 1 with attribute 4, which says that a metadata list follows the trait.
        a.u30(1).u8(0x41).u30(1).u30(0).u30(1).u30(0); // method with metadata [0]
        // With a value index of 0 no value kind byte follows. Reading one anyway would shift
        // everything after it.
        a.u30(2).u8(0x00).u30(1).u30(0).u30(0);        // slot, value index 0
    }
    a.u30(0).u30(0).u30(0).u30(0); // classes
    a.u30(0);                      // scripts
    a.u30(0);                      // bodies
    LogCapture log;
    ReadBlock r(a.b);
    // The first log line is shown as the reason for a failure, but only if there is one, as the
    // list may be empty.
    ASSERT_TRUE(r.ok) << (LogCapture::lines().empty() ? "" : LogCapture::lines()[0]);
    const abc_def& d = *r.abc;
    // Sizes include the implied entry 0. A count of 3 gives two written integers at 1 and 2, a
    // count of 1 leaves just entry 0, and a count of 0 leaves the pool empty.
    EXPECT_EQ(d.m_integer.size(), 3);
    EXPECT_EQ(d.m_integer[1], -1);
    EXPECT_EQ(d.m_integer[2], 127);
    EXPECT_EQ(d.m_uinteger.size(), 1);
    EXPECT_EQ(d.m_double.size(), 0);
    EXPECT_STREQ(d.get_string(0).c_str(), "");
    EXPECT_STREQ(d.get_multiname_name(1).c_str(), "name");
    EXPECT_STREQ(d.get_multiname_name(2).c_str(), "name");
    // This kind takes its name from the stack at run time, so the name index stays 0.
    EXPECT_EQ(d.m_multiname[3].m_name, 0);
    EXPECT_EQ(d.m_multiname[3].m_ns, 0);
    EXPECT_EQ(d.m_ns_set[0].size(), 0);
    ASSERT_EQ(d.m_method.size(), 1);
    EXPECT_EQ(d.m_method[0]->m_options.size(), 1);
    ASSERT_EQ(d.m_instance.size(), 2);
    const instance_info& ii = *d.m_instance[0];
    EXPECT_EQ(ii.m_protectedNs, 0);
    ASSERT_EQ(ii.m_trait.size(), 2);
    EXPECT_EQ(ii.m_trait[0]->m_kind, 1);
    EXPECT_EQ(ii.m_trait[0]->m_attr, 4);
    EXPECT_EQ(ii.m_trait[0]->m_metadata.size(), 1);
    EXPECT_EQ(ii.m_trait[1]->m_vkind, 0);
    // The name is in neither string of the pool, yet the answer is method 0, the initialiser of
    // both instances.
    kx_string any("Whatever");
    EXPECT_EQ(d.get_class_constructor(any), d.m_method[0].get_ptr());
}

TEST(AbcReader, BadBlocksAreDroppedWithALogLine)
{
    // Puts the version in front of each tail, so a block is refused for what its case writes and
    // not for a missing header.
    auto block = [](auto tail) {
        Abc a;
        a.version();
        tail(a);
        return a.b;
    };
    const struct
    {
        const char* what;
        Bytes block;
    } cases[] = {
        {"count past the end", block([](Abc& a) { a.u30(1000000); })},
        {"unknown multiname kind", block([](Abc& a) { a.u30(0).u30(0).u30(0).u30(0).u30(0).u30(0).u30(2).u8(0x42); })},
        {"string index out of its pool",
         block([](Abc& a) { a.u30(0).u30(0).u30(0).u30(2).str("a").u30(0).u30(0).u30(2).u8(0x07).u30(0).u30(5); })},
        {"body of a missing method",
         block([](Abc& a) { a.pools({}).u30(0).u30(0).u30(0).u30(0).u30(1).u30(3).u30(0).u30(0).u30(0).u30(0); })},
        {"truncated", block([](Abc& a) { a.pools({"a"}).u30(1); })},
        {"register count too large", block([](Abc& a) {
             // The body is complete apart from its register count, so that number is the only
             // thing left to refuse.
             a.pools({}).u30(1).u30(0).u30(0).u30(0).u8(0).u30(0).u30(0).u30(0).u30(1).u30(0).u30(1).u30(0x3FFFFFFF);
             a.u30(0).u30(0).u30(0).u30(0).u30(0);
         })},
    };
    for (const auto& c : cases) {
        LogCapture log;
        ReadBlock r(c.block);
        EXPECT_FALSE(r.ok) << c.what;
        // Exactly one line is expected, so a refused block must be reported, and not once per
        // nested record.
        EXPECT_EQ(log.count("DoABC block not read"), 1) << c.what;
    }
    // A block without classes answers no constructor.
    ReadBlock empty(block([](Abc& a) { a.pools({}).u30(0).u30(0).u30(0).u30(0).u30(0); }));
    EXPECT_TRUE(empty.ok);
    kx_string name("A");
    EXPECT_EQ(empty.abc->find_instance(name), nullptr);
    EXPECT_EQ(empty.abc->get_class_constructor(name), nullptr);
}

namespace
{
struct MethodRun
{
    smart_ptr<player> p = new player;
    smart_ptr<abc_def> abc;
    // Starts as a marker text, which tells a method that returned undefined from one that never
    // set a result.
    as_value result = as_value("unset");
    std::vector<std::string> log;

    MethodRun(const Bytes& code, const std::vector<std::string>& strings = {"trace", "ev"}, int locals = 1)
    {
        Abc a;
        a.version().pools(strings).one_method_class(code, locals);
        abc = new abc_def(p.get_ptr());
        sw::Movie m;
        m.show_frame();
        MemoryFiles::reset().files["a.swf"] = m.fws();
        movie_def_impl* def = p->create_movie("a.swf");
        ByteStream s(sw::tag(82, a.b, true));
        s.in.open_tag();
        EXPECT_TRUE(abc->read(&s.in, def));
    }
    void call(as_object* this_obj = nullptr)
    {
        // The capture must be in place before the call, and its lines are copied out before it
        // goes away at the end of this function.
        LogCapture capture;
        as_environment env(p.get_ptr());
        const fn_call fn(&result, this_obj, as_value(this_obj), &env, 0, 0);
        (*abc->m_method[0])(fn);
        log = LogCapture::lines();
    }
    // Runs the code directly, without the call wrapper, and returns what is left on the stack,
    // bottom first.
    std::vector<as_value> stack_after(int locals_this = 0)
    {
        (void)locals_this;
        array<as_value> regs, stack, scope;
        // There are two registers: 0 holds 42 and 1 stays undefined. Any higher register number is
        // past the list.
        regs.resize(2);
        regs[0] = as_value(42);
        // Name lookups walk the scope stack, so the global object is put there as the place to
        // search.
        scope.push_back(as_value(p->get_global()));
        abc->m_method[0]->execute(regs, stack, scope, &result);
        std::vector<as_value> out;
        for (int i = 0; i < stack.size(); ++i)
            out.push_back(stack[i]);
        return out;
    }
};
} // namespace

TEST(As3Interpreter, InstructionEdges)
{
    {
        MethodRun r({0x47});
        r.call();
        EXPECT_TRUE(r.result.is_undefined());
        EXPECT_TRUE(r.abc->m_method[0]->is(AS_3_FUNCTION) && r.abc->m_method[0]->is(AS_FUNCTION) &&
                    r.abc->m_method[0]->is(AS_OBJECT));
        EXPECT_FALSE(r.abc->m_method[0]->is(AS_CHARACTER));
    }
    {
        MethodRun r({});
        r.call();
        EXPECT_STREQ(r.result.to_string(), "unset");
    }
    {
        // The unhandled opcode is logged and ends the method. The return after it is never
        // reached, which is why the result keeps its marker text.
        MethodRun r({0x24, 0x05, 0x26, 0x47});
        r.call();
        EXPECT_STREQ(r.result.to_string(), "unset");
        ASSERT_EQ(r.log.size(), 1u);
        EXPECT_EQ(r.log[0], "M TODO opcode 0x26\n");
    }
    struct StackCase
    {
        const char* what;
        Bytes code;
        std::vector<std::string> stack;
    };
    // Where a case ends the method early, a push after the bad instruction must not show up in the
    // stack. For constructsuper, four values are pushed and two arguments and the receiver are
    // taken off, so only the 1 stays. The string index cut by the code's end has its continuation
    // bit set with no byte to follow.
    const StackCase cases[] = {
        {"pushbyte is one signed byte", {0x24, 0x7F, 0x24, 0xFF, 0x47}, {"127", "-1"}},
        {"getlocal_0 and an unset register", {0xD0, 0xD1}, {"42", "undefined"}},
        {"a register past the list ends the method", {0x24, 1, 0xD3, 0x24, 2}, {"1"}},
        {"findpropstrict and getlex of a missing name", {0x5D, 2, 0x60, 2}, {"null", "undefined"}},
        {"getproperty on a number", {0x24, 3, 0x66, 1}, {"undefined"}},
        {"constructsuper 2 removes three", {0x24, 1, 0x24, 2, 0x24, 3, 0x24, 4, 0x49, 2}, {"1"}},
        {"callpropvoid on a receiver without the member", {0x24, 9, 0x5D, 2, 0x24, 5, 0x4F, 2, 1}, {"9"}},
        {"a string index past the pool ends the method", {0x24, 1, 0x2C, 9, 0x24, 2}, {"1"}},
        {"a multiname past the pool ends the method", {0x24, 1, 0x60, 40, 0x24, 2}, {"1"}},
        {"an operand cut by the code's end", {0x24, 1, 0x2C, 0x80}, {"1"}},
        {"pushscope and pops of an empty stack", {0x30, 0x66, 1}, {"undefined"}},
    };
    for (const StackCase& c : cases) {
        MethodRun r(c.code);
        std::vector<std::string> got;
        for (const as_value& v : r.stack_after())
            got.push_back(v.to_string());
        EXPECT_EQ(got, c.stack) << c.what;
    }
}

TEST(As3Interpreter, CallsFoundAlongTheScopeStack)
{
    // findpropstrict "trace"; pushstring "hi"; callpropvoid "trace" 1.
    MethodRun r({0x5D, 1, 0x2C, 3, 0x4F, 1, 1, 0x47}, {"trace", "ev", "hi"});
    Recorded::calls().clear();
    as_object* global = r.p->get_global();
    // The native goes in after the block is read, which is early enough because the name is looked
    // up when the code runs.
    global->set_member("trace", as_value(Recorded::native));
    r.call();
    EXPECT_EQ(Recorded::calls(), (std::vector<std::string>{"global hi"}));

    // A name on flash.Events is found before the global object.
    as_object* flash = new as_object(r.p.get_ptr());
    as_object* events = new as_object(r.p.get_ptr());
    global->set_member("flash", as_value(flash));
    flash->set_member("Events", as_value(events));
    // The same method runs again, but the receiver is now the Events object, so the recorded line
    // starts with "other".
    events->set_member("trace", as_value(Recorded::native));
    Recorded::calls().clear();
    r.call();
    EXPECT_EQ(Recorded::calls(), (std::vector<std::string>{"other hi"}));
}

TEST(As3Interpreter, TheActionLimitBoundsARun)
{
    Bytes code;
    for (int i = 0; i < 50; ++i)
        code.insert(code.end(), {0x24, static_cast<uint8_t>(i)});
    MethodRun r(code);
    // The limit is not tied to one player, so it is put back before the check and other tests keep
    // the usual value.
    const int64_t saved = get_action_limit();
    set_action_limit(10);
    const size_t pushed = r.stack_after().size();
    set_action_limit(saved);
    // Each push counts as one action, so a limit of 10 leaves ten of the fifty values on the
    // stack.
    EXPECT_EQ(pushed, 10u);
}

TEST(As3Binding, SymbolClassInitialiserCallsANativeAtTheFirstAdvance)
{
    Abc a;
    a.version().pools({"Main", "nativeFn", "hello"});
    // Pushes the receiver as a scope, finds "nativeFn" (name 2), pushes "hello" (string 3) and
    // calls the name with one argument.
    a.one_method_class({0xD0, 0x30, 0x5D, 2, 0x2C, 3, 0x4F, 2, 1, 0x47});
    sw::Movie m;
    m.add(69, sw::file_attributes(0x08));
    m.add(82, sw::do_abc(1, "frame1", a.b));
    // Symbol 0 is the main timeline in the SWF format. The name must equal the first pool string,
    // which one_method_class uses for its class.
    m.add(76, sw::symbol_class({{0, "Main"}}));
    m.show_frame();
    m.show_frame();
    MemoryFiles::reset().files["as3.swf"] = m.fws();
    Recorded::calls().clear();
    smart_ptr<player> p = new player;
    // The native has to be on the global object before the movie loads and advances, or the
    // initialiser would not find it.
    p->get_global()->set_member("nativeFn", as_value(Recorded::native));
    smart_ptr<root> r = p->load_file("as3.swf");
    ASSERT_NE(r, nullptr);
    r->advance(0.1f);
    EXPECT_EQ(Recorded::calls(), (std::vector<std::string>{"global hello"}));
}

TEST(Avm2Listing, NamesOperandsAndTheTable)
{
    // The switch operands are three bytes each, low byte first. A count of 1 is followed by two
    // offsets, as the list always holds one more than its count.
    MethodRun r({0x5D, 1, 0x2C, 3, 0x4F, 1, 1, 0x1B, 1, 0, 0, 1, 2, 0, 0, 3, 0, 0, 0xFE, 0x47}, {"trace", "ev", "hi"});
    clear_disasm();
    EXPECT_EQ(get_avm2_instruction_count(), 0);
    // Instruction names go to standard output and operands to the log, so the two are captured and
    // compared separately.
    testing::internal::CaptureStdout();
    LogCapture log;
    log_disasm_avm2(r.abc->m_method[0]->m_code, r.abc.get_ptr());
    const std::string out = testing::internal::GetCapturedStdout();
    // The instruction table is filled by the first listing, so the count goes from 0 to 141 here
    // and back to 0 after the clear.
    EXPECT_EQ(get_avm2_instruction_count(), 141);
    EXPECT_EQ(out, ":\tfindpropstrict\n:\tpushstring\n:\tcallpropvoid\n:\tlookupswitch\n:\treturnvoid\n");
    EXPECT_EQ(LogCapture::lines(),
              (std::vector<std::string>{"M \t\tmultiname: trace\n", "M \t\tstring: hi\n", "M \t\tmultiname: trace\n",
                                        "M \t\tcount: 1\n", "M \t\tdefault offset: 1\n", "M \t\toffset 0: 2\n",
                                        "M \t\toffset 1: 3\n", "M :\tunknown opcode 0xFE\n"}));
    clear_disasm();
    EXPECT_EQ(get_avm2_instruction_count(), 0);
    // Clearing twice in a row covers the case of a table that is already empty.
    clear_disasm();

    // read_vu30 of the forms the format allows.
    const struct
    {
        Bytes bytes;
        int value, used;
    } forms[] = {{{0x05}, 5, 1}, {{0x80, 0x01}, 128, 2}, {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, -1, 5}, {{0x7F}, 127, 1}};
    for (const auto& f : forms) {
        int v = 0;
        // The return value is the number of bytes taken, by which a caller moves on. 80 01 gives
        // 128 and takes 2.
        EXPECT_EQ(read_vu30(v, f.bytes.data()), f.used);
        EXPECT_EQ(v, f.value);
    }
}

TEST(As3Binding, HaxeMoviesLoadAndRunTheirInitialisers)
{
    if (access(HAXE_TOOL, X_OK) != 0)
        GTEST_SKIP() << "haxe is not installed";
    // mkdtemp writes the chosen name over the X letters, so this must be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/qbx-haxe-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::string dir = tmpl;
    const struct
    {
        const char* name;
        const char* source;
    } classes[] = {
        {"Hello", "class Hello extends flash.display.MovieClip {\n"
                  "    public function new() { super(); trace(\"hello\"); }\n"
                  "    static function main() {}\n}\n"},
        {"Fields", "class Fields extends flash.display.Sprite {\n"
                   "    var count:Int = 3;\n    public var label:String;\n"
                   "    public function new() { super(); label = \"x\" + count; }\n"
                   "    public function bump(n:Float):Float { return n * 2.5; }\n"
                   "    static function main() {}\n}\n"},
    };
    for (const auto& c : classes) {
        const std::string src = dir + "/" + c.name + ".hx", swf = dir + "/" + c.name + ".swf";
        // The unnamed stream closes at the end of this statement, so the source is on disk before
        // the compiler starts.
        std::ofstream(src) << c.source;
        const toolrun::result built = toolrun::run(
            HAXE_TOOL, {"-cp", dir, "-swf", swf, "-swf-version", "10", "-main", c.name}, dir + "/haxe", 120);
        ASSERT_EQ(built.status, 0) << built.err << built.out;

        // Every block reads whole, to its tag's end.
        const std::string bytes = toolrun::read_file(swf);
        MemoryFiles::reset().files["h.swf"] = Bytes(bytes.begin(), bytes.end());
        {
            LogCapture log;
            smart_ptr<player> p = new player;
            ASSERT_NE(p->create_movie("h.swf"), nullptr);
            // This prefix also matches the line for a block that was not read, so a count of 0
            // means that none was refused.
            EXPECT_EQ(log.count("DoABC block"), 0) << c.name;
        }
        const toolrun::result run = toolrun::run(SWFRUN_TOOL, {swf}, dir + "/run", 120);
        EXPECT_EQ(run.status, 0) << c.name;
        // The run is expected to meet an opcode the interpreter does not handle and to name it on
        // the error output, while still exiting with status 0. Once these movies run without such
        // an opcode, this check no longer holds.
        EXPECT_NE(run.err.find("TODO opcode 0x"), std::string::npos) << c.name << ": " << run.err;
    }
    // A failed ASSERT above returns from the test before this point, which leaves the directory
    // and its files in place.
    std::filesystem::remove_all(dir);
}
