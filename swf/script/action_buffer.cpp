// Action buffers, the action tags and the ActionScript 1/2 interpreter loop.
#include "action_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "as_array.h"
#include "as_function.h"
#include "builtin_natives.h"
#include "call_depth.h"
#include "character.h"
#include "kx_loadlib.h"
#include "kx_random.h"
#include "kx_timer.h"
#include "kx_value_memory.h"
#include "kxswf_log.h"
#include "movie_definition.h"
#include "movie_library.h"
#include "player.h"
#include "root.h"
#include "sound_handler.h"
#include "standard_members.h"
#include "stream.h"
#include "vdrAssert.h"
#include "vdrTypes.h"

namespace kxswf
{
namespace
{
// The budget of the running top-level entry, and how deeply runs nest.
thread_local int64_t s_action_limit = DEFAULT_ACTION_LIMIT;
// The outermost action_entry fills this from s_action_limit. spend_action takes one off per
// action, and charge_actions takes off more for costly work. Once an entry has been stopped it is
// pinned at -1, so every later spend_action of the same entry fails too.
thread_local int64_t s_actions_left = DEFAULT_ACTION_LIMIT;
// Counts the action_entry objects alive on this thread. At 0 no script is running, so
// charge_actions takes nothing and the next entry starts with a fresh budget.
thread_local int32_t s_run_depth = 0;
// Set by the first failing spend_action of an entry, so that its message is logged once. It keeps
// its value after the entry ends, until the next outermost entry clears it, which lets the host
// ask about the run that has just finished.
thread_local bool s_limit_reached = false;

// Takes actions off the running entry's budget, down to none; outside a
// script nothing is counted: the host's calls have no budget.
void charge_actions(int64_t actions)
{
    // The min stops the budget at 0 rather than below it: with 5 actions left, a charge of 8
    // leaves 0. The run does not end here but at its next spend_action, which takes the count to
    // -1.
    if (s_run_depth > 0 && s_actions_left > 0)
        s_actions_left -= std::min(s_actions_left, actions);
}

bool scripts_aborted(as_environment* env)
{
    // An environment without a player has nothing that could have aborted it, so it counts as
    // still running.
    const player* p = env->get_player();
    return p && p->scripts_aborted();
}

int32_t to_int(double d)
{
    return vdr::core::sat_cast<int32_t>(d);
}

int32_t to_int(const as_value& v)
{
    return to_int(v.to_number());
}

uint16_t read_u16_at(const unsigned char* p)
{
    // Low byte first: the bytes 34 12 (hex) give 0x1234. There is no bounds check here, so the
    // caller must already know that two bytes can be read.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t read_u32_at(const unsigned char* p)
{
    // Low byte first, like read_u16_at, with four readable bytes required. The top byte is made
    // unsigned before its shift, because a byte of 0x80 or more moved up by 24 does not fit a
    // signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Length of the zero-terminated string at pos when its terminator lies
// before end; -1 when it does not.
int string_length_before(const unsigned char* bytes, int pos, int end)
{
    for (int i = pos; i < end; ++i) {
        if (bytes[i] == 0)
            return i - pos;
    }
    return -1;
}

// A string of a record's payload, in place; "<invalid>" when it runs past
// end. Moves pos past the terminator (to end when there is none).
const char* payload_string(const unsigned char* bytes, int* pos, int end)
{
    const int len = string_length_before(bytes, *pos, end);
    if (len < 0) {
        *pos = end;
        return "<invalid>";
    }
    // The result points into the buffer itself and lives no longer than those bytes do. For "ab"
    // at position 10 the pointer is to byte 10 and pos becomes 13, the byte after the terminator.
    const char* s = reinterpret_cast<const char*>(bytes + *pos);
    *pos += len + 1;
    return s;
}

kx_string read_payload_string(const unsigned char* bytes, int* pos, int end)
{
    return kx_string(payload_string(bytes, pos, end));
}

bool is_fscommand(const char* url)
{
    // The match is case-sensitive and covers the first ten characters. get_url passes on url + 10
    // as the command, so the prefix and that offset must change together.
    return std::strncmp(url, "FSCommand:", 10) == 0;
}

// A getURL: a script command for the host, or a load into the target.
void get_url(as_environment* env, const char* url, const char* target_text, const as_value& target)
{
    // A script command stops here whether or not the host has installed a handler; it does not
    // fall through to load_file as if it were an address. The handler gets null for the movie when
    // there is no root movie or when that is not a character.
    if (is_fscommand(url)) {
        if (fscommand_callback handler = get_fscommand_callback()) {
            root* r = env->get_root();
            as_object* movie = r ? r->get_root_movie() : nullptr;
            handler(movie && movie->is(AS_CHARACTER) ? static_cast<character*>(movie) : nullptr, url + 10, target_text);
        }
        return;
    }
    env->load_file(url, target);
}

// The run of one stretch of a buffer: its operands, with-stack copy and
// positions.
class action_run
{
public:
    // m_base records the stack height at this moment, so whatever the caller had on the stack lies
    // below it and is out of reach of drop(). The with-stack is copied into the run, which can
    // then pop finished blocks without changing the caller's. The original target is held by
    // reference count because the script may remove it while it runs.
    action_run(const action_buffer& ab, as_environment* env, as_value* retval, const with_stack& scope,
               bool is_function2)
        : m_ab(ab), m_bytes(ab.get_bytes()), m_size(ab.get_length()), m_env(env), m_retval(retval), m_with(scope),
          m_function2(is_function2), m_base(env->m_stack.size()), m_original_target(env->get_target_object()),
          m_pool(&ab.m_decl_dict), m_pool_at(ab.m_decl_dict_processed_at)
    {}

    void run(int start, int length);

private:
    // Operands. need(k) makes sure k values lie above the run's base, adding
    // undefined values below the existing ones when the script underflows.
    void need(int k)
    {
        // Every action calls this before it touches at(). With the base at 4 and a stack of 5
        // values, need(2) inserts one undefined at index 4: the existing value stays on top as
        // at(0), and the filler becomes at(1).
        if (m_env->m_stack.size() - m_base < k)
            fill_below(k);
    }
    // Rare: kept out of line so that need() stays small.
    __attribute__((noinline)) void fill_below(int k)
    {
        const int have = m_env->m_stack.size() - m_base;
        for (int i = 0; i < k - have; ++i)
            m_env->m_stack.insert(m_base, as_value());
    }
    // A new undefined value on top, for the caller to set.
    as_value& grow()
    {
        // The reference goes into the stack's storage, so it has to be used before anything else
        // is pushed.
        m_env->m_stack.resize(m_env->m_stack.size() + 1);
        return m_env->m_stack[m_env->m_stack.size() - 1];
    }
    // Operand n from the top, n below the count the action made sure of.
    as_value& at(int n)
    {
        // n counts down from the top: at(0) was pushed last. The result is a reference into the
        // stack, so it must be fetched again after any call that may run script code, since a push
        // can move the storage.
        VDR_ASSERT(n >= 0 && n < available());
        return m_env->m_stack[m_env->m_stack.size() - 1 - n];
    }
    void drop(int n)
    {
        VDR_ASSERT(n >= 0);
        // Stops at the base, so that dropping more than the run holds cannot take the caller's
        // values.
        const int keep = m_env->m_stack.size() - n;
        m_env->m_stack.resize(keep < m_base ? m_base : keep);
    }
    int available() const { return m_env->m_stack.size() - m_base; }
    // A count operand clamped to the values the stack holds beyond the
    // others the action takes.
    int clamp_count(int n, int others) const
    {
        // With 5 values held and 2 of them being the action's own operands, a count of 10 becomes
        // 3. A negative count becomes 0, and so does any count when the stack holds fewer values
        // than the others need. This bounds the loops and drops that use a script's count.
        const int most = available() - others;
        if (n > most)
            n = most;
        return n < 0 ? 0 : n;
    }
    int top_index() const { return m_env->m_stack.size() - 1; }

    // Returns false when the run ends.
    bool do_simple(int code);
    // pos is the offset of the record's code byte, payload that of its first data byte, three
    // further on. m_next already points past the record when this is called, and a case may move
    // it to branch. The result has the same meaning as that of do_simple.
    bool do_payload(int code, int pos, int payload, int length);

    void push_data(int payload, int length);
    void binary_number(int code);
    void swfnew();
    void get_member();
    void call_method_action();
    void new_method();
    void define_function(int code, int pos, int payload, int length);
    void goto_frame_exp(int flags);
    character* target() { return m_env->get_target(); }

    const action_buffer& m_ab;
    const unsigned char* m_bytes;
    int m_size;
    as_environment* m_env;
    as_value* m_retval;
    with_stack m_with;
    bool m_function2;
    int m_base;
    // Besides being put back at the end of the run, this is the base handed to set_target by
    // actions 0x20 and 0x8B.
    smart_ptr<as_object> m_original_target;
    // The constant pool the run reads: the buffer's own, or, once a pool
    // record inside a function body has run, the run's own copy, so that
    // the function's next call starts again from its definition's pool.
    const array<kx_string>* m_pool;
    // Offset of the record the pool in use came from. A loop that passes the same pool record
    // again compares against it and does not fill the pool a second time.
    int32_t m_pool_at;
    array<kx_string> m_own_pool;
    // Offset of the record to run next. run() sets it before it calls a handler; jumps, taken
    // branches and function definitions then change it.
    int m_next;
    // End offset of the stretch, clamped to the buffer. A function body shares its buffer with the
    // code around it, so this is usually less than m_size.
    int m_stop;
    // Cleared by an end code (0) and by nothing else, in which case the target the script selected
    // stays in the environment after the run.
    bool m_restore_target = true;
};

// Walks the records from start until the stretch ends, the budget is spent, a handler returns
// false or a record does not fit. Each turn pays for the action, closes finished with blocks, sets
// m_next, runs the handler and then checks where m_next has ended up. The order matters because
// handlers branch by changing m_next.
void action_run::run(int start, int length)
{
    m_stop = start + length;
    if (m_stop > m_size)
        m_stop = m_size;
    if (start < 0)
        start = 0;
    int pc = start;
    while (pc < m_stop) {
        // Every nested run of the entry ends here once it is spent, and
        // every run of the player once a runaway recursion aborted them.
        if (!spend_action(m_env->get_target_object()) || scripts_aborted(m_env))
            break;
        // The innermost block is last, so blocks are popped from the end while their end offset
        // has been reached. This happens before the action runs, so the first action after a block
        // no longer sees its object; several blocks that end at the same offset all go in one
        // turn.
        while (m_with.size() && m_with[m_with.size() - 1].m_block_end_pc <= pc)
            m_with.resize(m_with.size() - 1);

        const int code = m_bytes[pc];
        if (code & 0x80) {
            // A code with its high bit set is followed by a two-byte length. Those two bytes must
            // lie in the buffer before they are read, and the second check below then covers the
            // payload. Both compare with the buffer size and not with m_stop.
            if (pc + 3 > m_size) {
                log_error("error: action record at %d passes the buffer end\n", pc);
                break;
            }
            const int length_field = read_u16_at(m_bytes + pc + 1);
            // A record at offset 10 with a length of 4 has its payload at 13 and its successor at
            // 17. Branch offsets, with blocks and function bodies are all measured from this
            // value, so it has to be set before do_payload.
            m_next = pc + 3 + length_field;
            if (m_next > m_size) {
                log_error("error: action record at %d passes the buffer end\n", pc);
                break;
            }
            if (!do_payload(code, pc, pc + 3, length_field))
                break;
        } else {
            m_next = pc + 1;
            if (code == 0) {
                m_restore_target = false;
                break;
            }
            if (!do_simple(code))
                break;
        }
        // Catches a backward branch that leaves the stretch, such as one from a function body into
        // the code before it. A forward jump to m_stop or beyond needs no check here, since the
        // loop condition ends the run.
        if (m_next < start) {
            log_error("branch to offset %d -- this section starts at %d\n", m_next, start);
            break;
        }
        pc = m_next;
    }
    // Nothing the run called took values from below its base.
    VDR_ASSERT(m_env->m_stack.size() >= m_base);
    if (m_restore_target)
        m_env->m_target = m_original_target;
}

// The deeper operand is the left one: pushing 7, then 2, then running 0x0B gives 5. The result
// replaces the deeper value and the top one is dropped. Division by zero is not treated specially
// and follows floating-point rules, giving an infinity or NaN.
void action_run::binary_number(int code)
{
    need(2);
    const double b = at(0).to_number();
    const double a = at(1).to_number();
    double r = 0;
    switch (code) {
    case 0x0A:
        r = a + b;
        break;
    case 0x0B:
        r = a - b;
        break;
    case 0x0C:
        r = a * b;
        break;
    case 0x0D:
        r = a / b;
        break;
    }
    at(1).set_double(r);
    drop(1);
}

// Most cases share one pattern: need(k) guarantees the operands, they are read with at(), the
// result is written over the deepest of them and drop() removes the rest. A new case must keep
// that balance, because later actions find their operands by position. Codes without a case are
// ignored and the run goes on.
bool action_run::do_simple(int code)
{
    switch (code) {
    case 0x04:
        if (character* t = target())
            t->goto_frame(t->get_current_frame() + 1);
        break;
    case 0x05:
        if (character* t = target())
            t->goto_frame(t->get_current_frame() - 1);
        break;
    case 0x06:
    case 0x07:
        if (character* t = target())
            t->set_play_state(code == 0x06 ? 0 : 1);
        break;
    case 0x09:
        if (sound_handler* s = get_sound_handler())
            s->stop_all_sounds();
        break;
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
        binary_number(code);
        break;
    case 0x0E:
    case 0x49:
    case 0x66: {
        need(2);
        const bool eq = at(1) == at(0);
        at(1).set_bool(eq);
        drop(1);
        break;
    }
    case 0x0F: {
        need(2);
        const bool lt = at(1).to_number() < at(0).to_number();
        at(1).set_bool(lt);
        drop(1);
        break;
    }
    case 0x10: {
        need(2);
        const bool r = at(1).to_bool() && at(0).to_bool();
        at(1).set_bool(r);
        drop(1);
        break;
    }
    case 0x11: {
        need(2);
        const bool r = at(1).to_bool() || at(0).to_bool();
        at(1).set_bool(r);
        drop(1);
        break;
    }
    case 0x12:
        need(1);
        at(0).set_bool(!at(0).to_bool());
        break;
    case 0x13:
    case 0x29:
    case 0x68: {
        need(2);
        // strcmp orders by byte value and stops at a zero byte, so "Z" comes before "a". The three
        // codes ask for equal, less and greater, with the deeper operand on the left.
        const int c = std::strcmp(at(1).to_string(), at(0).to_string());
        at(1).set_bool(code == 0x13 ? c == 0 : code == 0x29 ? c < 0 : c > 0);
        drop(1);
        break;
    }
    case 0x14: {
        need(1);
        const kx_string& s = at(0).to_kx_string();
        // s may refer to text held by the value in at(0), so the count has to be finished before
        // set_double replaces that value, as it is here: arguments are evaluated before the call.
        at(0).set_double(kx_string::utf8_char_count(s.c_str(), s.length()));
        break;
    }
    case 0x15: {
        need(3);
        const int count = to_int(at(0));
        // The script's index counts from 1. For the text "hello", index 2 and count 3, index
        // becomes 1, four characters remain and k is cut to 3, giving "ell". An index below 1
        // starts at the beginning, one past the end gives an empty text, and a negative count
        // takes everything that remains.
        const int index = to_int(at(1)) - 1;
        const kx_string text = at(2).to_kx_string();
        const int n = text.length();
        const int start = index < 0 ? 0 : index > n ? n : index;
        int k = n - start;
        if (count >= 0 && count < k)
            k = count;
        kx_string part;
        part.resize(k);
        if (k > 0)
            std::memcpy(const_cast<char*>(part.c_str()), text.c_str() + start, k);
        drop(2);
        at(0).set_kx_string(part);
        break;
    }
    case 0x17:
        // Unlike the other actions this one does not call need(): on an empty run there is nothing
        // to pop, and adding an undefined value just to remove it again would hide the underflow
        // from the log.
        if (available() <= 0)
            log_error("error: empty stack\n");
        else
            drop(1);
        break;
    case 0x18:
        need(1);
        at(0).set_double(to_int(std::floor(at(0).to_number())));
        break;
    case 0x1C: {
        need(1);
        // Looked up into a local first, and at(0) is fetched afresh for the assignment, so no
        // reference into the stack is held across the lookup.
        const as_value v = m_env->get_variable(at(0).to_kx_string(), m_with);
        at(0) = v;
        break;
    }
    case 0x1D: {
        need(2);
        const kx_string name = at(1).to_kx_string();
        const as_value val = at(0); // a setter may grow the stack
        m_env->set_variable(name, val, m_with);
        drop(2);
        break;
    }
    case 0x20: {
        need(1);
        const as_value t = at(0);
        // The second argument is the target the run began with, not the one an earlier action of
        // this kind selected. It is null when the run began on something that is not a character,
        // which also makes the downcast valid.
        m_env->set_target(t, static_cast<character*>(m_original_target.get_ptr() && m_original_target->is(AS_CHARACTER)
                                                         ? m_original_target.get_ptr()
                                                         : nullptr));
        drop(1);
        break;
    }
    case 0x21: {
        need(2);
        kx_string s = at(1).to_kx_string();
        s += at(0).to_kx_string();
        at(1).set_kx_string(s);
        drop(1);
        break;
    }
    case 0x22: {
        need(2);
        // at(0) is the property number and at(1) names the target. Anything that does not resolve
        // to a character gives undefined, and one value is left on the stack in either case.
        as_object* obj = m_env->find_target(at(1));
        if (obj && obj->is(AS_CHARACTER))
            at(1) = get_property(obj, to_int(at(0)));
        else
            at(1).set_undefined();
        drop(1);
        break;
    }
    case 0x23: {
        need(3);
        as_object* obj = m_env->find_target(at(2));
        // The value is passed as a copy, so it stays valid if setting the property runs code that
        // grows the stack.
        if (obj && obj->is(AS_CHARACTER))
            set_property(obj, to_int(at(1)), as_value(at(0)));
        drop(3);
        break;
    }
    case 0x24: {
        need(3);
        // The source may be a character itself or the name of a variable that holds one. When
        // neither yields a character nothing is cloned, but the three operands are still consumed.
        as_object* src = at(2).to_object();
        if (!src || !src->is(AS_CHARACTER)) {
            const as_value v = m_env->get_variable(at(2).to_kx_string(), m_with);
            src = v.to_object();
            if (src && !src->is(AS_CHARACTER))
                src = nullptr;
        }
        if (src)
            static_cast<character*>(src)->clone_display_object(at(1).to_kx_string(), to_int(at(0)));
        drop(3);
        break;
    }
    case 0x25: {
        need(1);
        as_object* obj = m_env->find_target(at(0));
        if (obj && obj->is(AS_CHARACTER)) {
            character* ch = static_cast<character*>(obj);
            character* parent = ch->get_parent();
            if (parent && parent->is(AS_SPRITE))
                parent->remove_display_object(ch);
            else if (!parent)
                ch->set_parent(nullptr);
        }
        drop(1);
        break;
    }
    case 0x26: {
        need(1);
        // The function is called directly with one argument, found at the top of the stack. That
        // is why the value is dropped after the call and not before it; the result is not pushed.
        as_value result;
        fn_call fn(&result, static_cast<as_object*>(nullptr), as_value(), m_env, 1, top_index());
        as_global_trace(fn);
        drop(1);
        break;
    }
    case 0x27: {
        need(3);
        as_object* obj = m_env->find_target(at(0));
        character* dragged = obj && obj->is(AS_CHARACTER) ? static_cast<character*>(obj) : nullptr;
        if (!dragged)
            log_error("error: start_drag of invalid target '%s'.\n", at(0).to_string());
        character::drag_state ds;
        ds.m_character = dragged;
        ds.m_lock_center = at(1).to_bool();
        ds.m_bound = at(2).to_bool();
        if (ds.m_bound) {
            // A bounded drag takes four more operands, pushed before the other three: x0, y0, x1,
            // y1 end up at at(6) down to at(3). They are asked for after the flag has been read,
            // so that an unbounded drag consumes three values and leaves the ones below alone.
            need(7);
            ds.m_bound_x0 = static_cast<float>(at(6).to_number());
            ds.m_bound_y0 = static_cast<float>(at(5).to_number());
            ds.m_bound_x1 = static_cast<float>(at(4).to_number());
            ds.m_bound_y1 = static_cast<float>(at(3).to_number());
            drop(7);
        } else {
            drop(3);
        }
        character* t = target();
        character* root_movie = t ? t->get_root_movie() : nullptr;
        if (root_movie && dragged)
            root_movie->set_drag_state(ds);
        break;
    }
    case 0x28: {
        character* t = target();
        if (character* root_movie = t ? t->get_root_movie() : nullptr)
            root_movie->stop_drag();
        break;
    }
    case 0x2B: {
        need(2);
        as_object* obj = at(0).to_object();
        const as_function* f = at(1).to_function();
        if (obj && !obj->is_instance_of(f))
            obj = nullptr;
        // The stack slot dropped next may hold the last reference to the object; this one keeps it
        // alive until the result has been stored. An object that is not an instance of the
        // function gives a null object.
        smart_ptr<as_object> hold(obj);
        drop(1);
        at(0).set_as_object(obj);
        break;
    }
    case 0x30: {
        need(1);
        const int bound = to_int(at(0));
        // A bound below 1 is raised to 1, so the remainder below never divides by zero and such a
        // call gives 0. A bound of 6 gives 0 to 5.
        const uint32_t max = bound < 1 ? 1 : static_cast<uint32_t>(bound);
        at(0).set_double(kx_random::next_random() % max);
        break;
    }
    case 0x32: {
        need(1);
        const signed char c = static_cast<signed char>(at(0).to_kx_string().c_str()[0]);
        at(0).set_double(c);
        break;
    }
    case 0x33: {
        need(1);
        // Keeps the low eight bits of the code: 321 is 0x141, which leaves 0x41, the letter A. A
        // code whose low byte is 0 gives an empty text.
        char text[2] = {static_cast<char>(to_int(at(0)) & 0xFF), 0};
        at(0).set_string(text);
        break;
    }
    case 0x34: {
        player* p = m_env->get_player();
        const uint64_t start = p ? p->get_start_time() : 0;
        m_env->push(as_value(static_cast<double>(kx_timer::get_ticks() - start)));
        break;
    }
    case 0x3A: {
        need(2);
        const kx_string name = at(0).to_kx_string();
        smart_ptr<as_object> obj(at(1).to_object());
        drop(1);
        bool done = false;
        as_value old;
        // The answer is true when the object has the member, which is then overwritten with
        // undefined. The object is held in a smart pointer because set_member may run code that
        // releases it.
        if (obj.get_ptr() && obj->get_member(to_stringi(name), &old)) {
            obj->set_member(to_stringi(name), as_value());
            done = true;
        }
        at(0).set_bool(done);
        break;
    }
    case 0x3B: {
        need(1);
        const kx_string name = at(0).to_kx_string();
        const as_value v = m_env->get_variable_raw(name, m_with);
        bool done = false;
        if (!v.is_undefined()) {
            // Reached when the name resolves to something other than undefined. A local variable
            // takes precedence over a member of the environment, so a local that hides a member of
            // the same name is the one cleared and the member keeps its value.
            const int local = m_env->find_local(name, true);
            as_value member;
            if (local >= 0) {
                m_env->m_locals[local].m_value.set_undefined();
                done = true;
            } else if (m_env->get_member(to_stringi(name), &member)) {
                m_env->set_member(to_stringi(name), as_value());
                done = true;
            }
        }
        at(0).set_bool(done);
        break;
    }
    case 0x3C: {
        need(2);
        const kx_string name = at(1).to_kx_string();
        m_env->set_local(name, at(0));
        drop(2);
        break;
    }
    case 0x3D: {
        need(2);
        as_value func = at(0);
        const kx_string name = at(0).to_kx_string();
        // A string operand is taken as a variable name. If that variable holds an object that is
        // not itself a function but has a constructor function, the constructor is called in its
        // place. Operands that are not strings are called as they are.
        if (at(0).is_string()) {
            func = m_env->get_variable(name, m_with);
            as_object* obj = func.to_object();
            as_value ctor;
            if (obj && !func.is_function() && obj->get_ctor(&ctor) && ctor.is_function())
                func = ctor;
        }
        if (!func.is_function())
            log_error("error in call_function: '%s' is not a function\n", name.c_str());
        // From the top the stack holds the function, the count and then the arguments, first
        // argument uppermost. Two operands are set aside, so the first argument lies at
        // top_index() - 2. For two arguments, drop(n + 2) then removes four values and one result
        // is pushed.
        const int n = clamp_count(to_int(at(1)), 2);
        const as_value result = call_method(func, m_env, as_value(false), n, top_index() - 2);
        drop(n + 2);
        m_env->push(result);
        break;
    }
    case 0x3E:
        need(1);
        // m_retval is null for a run whose caller wants no result, as in the one-argument
        // execute(). The operand is consumed either way, and the false below ends the run, after
        // which run() restores the target.
        if (m_retval)
            *m_retval = at(0);
        drop(1);
        return false;
    case 0x3F: {
        need(2);
        const double b = at(0).to_number();
        const double a = at(1).to_number();
        drop(2);
        // A zero divisor gives undefined. Otherwise fmod keeps the sign of the dividend: -7 and 3
        // give -1.
        if (b == 0)
            m_env->push(as_value());
        else
            m_env->push(as_value(std::fmod(a, b)));
        break;
    }
    case 0x40:
        swfnew();
        break;
    case 0x41:
        need(1);
        m_env->declare_local(at(0).to_kx_string());
        drop(1);
        break;
    case 0x42: {
        need(1);
        // n members for a count n (2.5 counts 3); those past the stack's
        // bottom are undefined. The constructor pops only what the run
        // holds, and a count past the stack adds at most the constructor's
        // own length limit of undefined members.
        const double count = at(0).to_number();
        const int held = available() - 1;
        int wanted = 0;
        if (count > held)
            wanted = count - held > MAX_ARRAY_CONSTRUCT_LENGTH ? held + MAX_ARRAY_CONSTRUCT_LENGTH
                                                               : to_int(std::ceil(count));
        else if (count > 0)
            wanted = to_int(std::ceil(count));
        // held does not include the count itself. With 2 values held and a count of 5, wanted is
        // 5, the constructor is told 2, and the loop below adds members 2 to 4 as undefined. A
        // count that is NaN fails both comparisons above and gives an empty array.
        at(0).set_double(wanted < held ? wanted : held);
        as_value result;
        fn_call fn(&result, static_cast<as_object*>(nullptr), as_value(false), m_env, -1, -1);
        as_global_array_ctor(fn);
        if (as_object* a = result.to_object())
            for (int i = held; i < wanted; ++i)
                a->set_member(kx_stringi(number_to_string(i)), as_value());
        m_env->push(result);
        break;
    }
    case 0x43: {
        need(1);
        const int wanted = to_int(at(0));
        drop(1);
        // Pairs past the stack's bottom take undefined for their missing
        // name and value; every value there is consumed. Pairs wholly past
        // it all write the same member, so one stands for them all.
        const int held = (available() + 1) / 2;
        const int c = wanted < 0 ? 0 : (wanted > held ? held + 1 : wanted);
        smart_ptr<as_object> obj(new (swf::MEMHINT_DEFAULT) as_object(m_env->get_player()));
        for (int i = 0; i < c; ++i) {
            need(2);
            // Pairs are taken from the top down, the value above its name, so of two pairs with
            // the same name the one pushed first is written last.
            obj->builtin_member(at(1).to_kx_stringi(), at(0));
            drop(2);
        }
        m_env->push(as_value(obj.get_ptr()));
        break;
    }
    case 0x44: {
        need(1);
        const char* type = at(0)._typeof();
        at(0).set_string(type ? type : "undefined");
        break;
    }
    case 0x46: {
        need(1);
        const as_value v = m_env->get_variable(at(0).to_kx_string(), m_with);
        drop(1);
        smart_ptr<as_object> obj(v.to_object());
        action_buffer::enumerate(m_env, obj.get_ptr());
        break;
    }
    case 0x47: {
        need(2);
        // One string operand is enough to make this a concatenation: "1" and 2 give "12", whereas
        // 1 and 2 give 3. The deeper operand comes first in the text.
        if (at(0).is_string() || at(1).is_string()) {
            kx_string s = at(1).to_kx_string();
            s += at(0).to_kx_string();
            at(1).set_kx_string(s);
        } else {
            at(1).set_double(at(1).to_number() + at(0).to_number());
        }
        drop(1);
        break;
    }
    case 0x48:
    case 0x67: {
        need(2);
        bool r;
        if (at(1).is_string()) {
            const int c = std::strcmp(at(1).to_string(), at(0).to_string());
            r = code == 0x48 ? c < 0 : c > 0;
        } else {
            r = code == 0x48 ? at(1).to_number() < at(0).to_number() : at(1).to_number() > at(0).to_number();
        }
        at(1).set_bool(r);
        drop(1);
        break;
    }
    case 0x4A:
        need(1);
        at(0).set_double(at(0).to_number());
        break;
    case 0x4B:
        need(1);
        at(0).set_kx_string(at(0).to_kx_string());
        break;
    case 0x4C: {
        need(1);
        // Pushing at(0) directly would hand push() a reference into the very storage it may be
        // about to grow, hence the copy.
        const as_value v = at(0);
        m_env->push(v);
        break;
    }
    case 0x4D: {
        need(2);
        const as_value v = at(0);
        at(0) = at(1);
        at(1) = v;
        break;
    }
    case 0x4E:
        get_member();
        break;
    case 0x4F: {
        need(3);
        if (as_object* obj = at(2).to_object()) {
            smart_ptr<as_object> hold(obj);
            const kx_string name = at(1).to_kx_string();
            const as_value val = at(0); // a setter may grow the stack
            obj->set_member(to_stringi(name), val);
        }
        drop(3);
        break;
    }
    case 0x50:
    case 0x51:
        need(1);
        at(0).set_double(at(0).to_number() + (code == 0x50 ? 1 : -1));
        break;
    case 0x52:
        call_method_action();
        break;
    case 0x53:
        new_method();
        break;
    case 0x54: {
        need(2);
        const bool r = at(1).is_instance_of(at(0).to_function());
        at(1).set_bool(r);
        drop(1);
        break;
    }
    case 0x55: {
        need(1);
        smart_ptr<as_object> obj(at(0).to_object());
        drop(1);
        action_buffer::enumerate(m_env, obj.get_ptr());
        break;
    }
    case 0x60:
    case 0x61:
    case 0x62:
    case 0x63:
    case 0x64:
    case 0x65: {
        need(2);
        const int32_t b = to_int(at(0));
        // The shift count is the low byte of the operand, 0 to 255. C++ leaves shifts of a 32-bit
        // value by 32 or more undefined, so those are decided by hand: 0x63 and 0x65 give 0, and
        // 0x64 shifts by 31, which leaves 0 for a positive value and -1 for a negative one.
        const int c = b & 0xFF;
        int32_t r = 0;
        if (code == 0x65) {
            const uint32_t u = vdr::core::sat_cast<uint32_t>(at(1).to_number());
            r = static_cast<int32_t>(c < 32 ? u >> c : 0);
        } else {
            const int32_t a = to_int(at(1));
            switch (code) {
            case 0x60:
                r = a & b;
                break;
            case 0x61:
                r = a | b;
                break;
            case 0x62:
                r = a ^ b;
                break;
            case 0x63:
                // Shifted as unsigned because bits moved into or past the sign bit are well
                // defined there.
                r = c < 32 ? static_cast<int32_t>(static_cast<uint32_t>(a) << c) : 0;
                break;
            case 0x64:
                r = a >> (c < 32 ? c : 31);
                break;
            }
        }
        at(1).set_double(r);
        drop(1);
        break;
    }
    case 0x69: {
        need(2);
        as_object* super_ctor = at(0).to_object();
        as_object* sub_ctor = at(1).to_object();
        if (super_ctor && sub_ctor) {
            // The subclass gets a prototype object of its own, linked to the superclass's
            // prototype and carrying the superclass as its constructor. Members later added to the
            // subclass's prototype therefore do not appear in the superclass. If either operand is
            // not an object nothing is linked, but both are consumed.
            smart_ptr<as_object> proto(new (swf::MEMHINT_DEFAULT) as_object(m_env->get_player()));
            as_value super_proto;
            super_ctor->get_member(kx_stringi("prototype"), &super_proto);
            proto->set_proto(super_proto.to_object());
            proto->set_ctor(at(0));
            sub_ctor->set_member(kx_stringi("prototype"), as_value(proto.get_ptr()));
        }
        drop(2);
        break;
    }
    case 0x08:
    case 0x2A:
    case 0x2C:
    case 0x31:
    case 0x35:
    case 0x37:
    case 0x45:
        if (code != 0x2A && code != 0x2C)
            log_error("todo opcode: %02X\n", code);
        break;
    default:
        break;
    }
    return true;
}

// run() has already checked that the whole payload lies inside the buffer. What is left to each
// case is to check that its own fixed fields fit in length, so that a short record does not read
// into the one after it. Operands on the stack are consumed even when the record is too short to
// act on.
bool action_run::do_payload(int code, int pos, int payload, int length)
{
    const int end = payload + length;
    switch (code) {
    case 0x81:
        if (length >= 2)
            if (character* t = target())
                t->goto_frame(read_u16_at(m_bytes + payload));
        break;
    case 0x83: {
        int p = payload;
        const kx_string url = read_payload_string(m_bytes, &p, end);
        const kx_string target_text = read_payload_string(m_bytes, &p, end);
        get_url(m_env, url.c_str(), target_text.c_str(), as_value(target_text));
        break;
    }
    case 0x87: {
        if (length < 1)
            break;
        need(1);
        const int r = m_bytes[payload];
        // A run flagged as function2 has its own registers in the environment; every other run
        // shares the four global ones, 0 to 3. The value is stored but not popped, so scripts that
        // do not want to keep it follow this with a pop.
        if (m_function2)
            m_env->set_register(r, at(0));
        else if (r <= 3)
            m_env->m_global_registers[r] = at(0);
        else
            log_error("store_register[%d] -- register out of bounds!", r);
        break;
    }
    case 0x88:
        // A buffer that does not keep its pool has its own dictionary refilled, and m_pool, which
        // points at that dictionary, sees the new strings. Otherwise the run switches to its
        // private copy, unless the pool in use already came from this record.
        if (!m_ab.m_keeps_pool) {
            m_ab.process_decl_dict(pos, m_next);
        } else if (m_pool_at != pos) {
            m_ab.fill_pool(pos, m_next, &m_own_pool);
            m_pool = &m_own_pool;
            m_pool_at = pos;
        }
        break;
    case 0x8B: {
        int p = payload;
        const kx_string name = read_payload_string(m_bytes, &p, end);
        as_object* orig = m_original_target.get_ptr();
        m_env->set_target(as_value(name), orig && orig->is(AS_CHARACTER) ? static_cast<character*>(orig) : nullptr);
        break;
    }
    case 0x8C: {
        int p = payload;
        const kx_string label = read_payload_string(m_bytes, &p, end);
        if (character* t = target())
            t->goto_labeled_frame(label.c_str());
        break;
    }
    case 0x8D:
        need(1);
        drop(1);
        break;
    case 0x8E:
    case 0x9B:
        define_function(code, pos, payload, length);
        break;
    case 0x94: {
        need(1);
        // At most eight blocks nest. Past that, no entry is added and the block's code runs in the
        // scope around it; the operand is dropped all the same. The entry stores an absolute end
        // offset: with m_next at 40 and a size of 12, run() removes it once pc reaches 52.
        if (length >= 2 && m_with.size() < 8)
            m_with.push_back(with_stack_entry(at(0).to_object(), m_next + read_u16_at(m_bytes + payload)));
        drop(1);
        break;
    }
    case 0x96:
        push_data(payload, length);
        break;
    case 0x99:
        if (length >= 2)
            m_next += static_cast<int16_t>(read_u16_at(m_bytes + payload));
        break;
    case 0x9A: {
        need(2);
        const kx_string target_text = at(0).to_kx_string();
        const kx_string url = at(1).to_kx_string();
        const as_value target_value = at(0);
        drop(2);
        get_url(m_env, url.c_str(), target_text.c_str(), target_value);
        break;
    }
    case 0x9D: {
        need(1);
        const bool cond = at(0).to_bool();
        drop(1);
        if (cond && length >= 2) {
            m_next += static_cast<int16_t>(read_u16_at(m_bytes + payload));
            // Landing exactly on m_stop is a normal end of the stretch; one byte further is
            // reported and ends the run. The condition has been popped by then, so the stack is
            // the same whether or not the branch is taken.
            if (m_next > m_stop) {
                log_error("branch to offset %d -- this section only runs to %d\n", m_next, m_stop);
                return false;
            }
        }
        break;
    }
    case 0x9E: {
        need(1);
        const as_value frame = at(0);
        drop(1);
        if (character* t = target())
            t->call_frame_actions(frame);
        break;
    }
    case 0x9F:
        goto_frame_exp(length >= 1 ? m_bytes[payload] : 0);
        break;
    default:
        break;
    }
    return true;
}

void action_run::goto_frame_exp(int flags)
{
    need(1);
    const as_value frame = at(0);
    drop(1);
    character* t = target();
    if (!t)
        return;
    // State 0 is what action 0x06 sets and 1 what 0x07 sets, so a nonzero flags byte means play on
    // from the frame. A record without a flags byte is treated as 0.
    const int state = flags ? 0 : 1;
    if (frame.is_number()) {
        const double d = frame.to_number();
        if (d != d)
            return;
        // Script frame numbers start at 1 and those of goto_frame at 0, so 5 goes to 4. NaN has
        // been turned away above because it names no frame.
        t->goto_frame(to_int(d) - 1);
        t->set_play_state(state);
    } else if (frame.is_string()) {
        // A label is tried before the text is read as a number, so a frame labelled "10" wins over
        // frame 10.
        if (t->goto_labeled_frame(frame.to_string())) {
            t->set_play_state(state);
            return;
        }
        const char* text = frame.to_string();
        char* tail = nullptr;
        const double d = std::strtod(text, &tail);
        // The whole text must be a number: "12" is accepted, while "12a" leaves the tail on the a
        // and is ignored, as is an empty text. When neither reading works, both the frame and the
        // play state stay as they were.
        if (*text && tail && *tail == 0 && d == d) {
            t->goto_frame(to_int(d) - 1);
            t->set_play_state(state);
        }
    }
}

// One record may hold many values, each a type byte followed by its data, pushed in order so that
// the last one ends on top. A value whose data would pass the record's end stops the action, and
// the values pushed before it stay.
void action_run::push_data(int payload, int length)
{
    const int end = payload + length;
    int p = payload;
    while (p < end) {
        const int type = m_bytes[p++];
        switch (type) {
        case 0:
            grow().set_string(payload_string(m_bytes, &p, end));
            break;
        case 1: {
            if (p + 4 > end)
                return;
            const uint32_t bits = read_u32_at(m_bytes + p);
            float f;
            std::memcpy(&f, &bits, 4);
            grow().set_double(f);
            p += 4;
            break;
        }
        case 2:
            m_env->push(as_value(static_cast<as_object*>(nullptr)));
            break;
        case 3:
            grow();
            break;
        case 4: {
            if (p + 1 > end)
                return;
            const int r = m_bytes[p++];
            if (m_function2) {
                as_value* reg = m_env->get_register(r);
                m_env->push(reg ? *reg : as_value());
            } else if (r <= 3) {
                m_env->push(m_env->m_global_registers[r]);
            } else {
                log_error("push register[%d] -- register out of bounds!\n", r);
                m_env->push(as_value());
            }
            break;
        }
        case 5:
            if (p + 1 > end)
                return;
            grow().set_bool(m_bytes[p++] != 0);
            break;
        case 6: {
            if (p + 8 > end)
                return;
            // The high half of the double comes first, with each half low byte first. 1.0, whose
            // bits are 0x3FF00000 and 0, is stored as 00 00 F0 3F 00 00 00 00.
            const uint64_t bits =
                (static_cast<uint64_t>(read_u32_at(m_bytes + p)) << 32) | read_u32_at(m_bytes + p + 4);
            double d;
            std::memcpy(&d, &bits, 8);
            grow().set_double(d);
            p += 8;
            break;
        }
        case 7: {
            if (p + 4 > end)
                return;
            grow().set_double(static_cast<int32_t>(read_u32_at(m_bytes + p)));
            p += 4;
            break;
        }
        case 8:
        case 9: {
            // Type 8 has a one-byte index and type 9 a two-byte one, needed for pools of more than
            // 256 strings. An index outside the pool still pushes a value, so the operands after
            // it keep their positions.
            const int width = type == 8 ? 1 : 2;
            if (p + width > end)
                return;
            const int index = type == 8 ? m_bytes[p] : read_u16_at(m_bytes + p);
            p += width;
            if (index < m_pool->size()) {
                grow().set_kx_string((*m_pool)[index]);
            } else {
                log_error("error: dict_lookup(%d) is out of bounds!\n", index);
                m_env->push(as_value(0));
            }
            break;
        }
        default:
            break;
        }
    }
}

// Operands from the top are the class name, the argument count and the arguments. A native
// constructor returns its object through new_obj; a script constructor runs on an object created
// here and its return value is ignored; any other name is tried as a plugin. The arguments stay on
// the stack until the object exists, then give way to it, or to undefined if nothing could be
// made.
void action_run::swfnew()
{
    need(2);
    const kx_string classname = at(0).to_kx_string();
    drop(1);
    const int n = clamp_count(to_int(at(0)), 1);
    drop(1);
    const as_value ctor = m_env->get_variable(classname, m_with);
    as_value new_obj;
    as_function* func = ctor.to_function();
    if (func && func->is(AS_C_FUNCTION)) {
        fn_call fn(&new_obj, static_cast<as_object*>(nullptr), as_value(false), m_env, n, top_index());
        // Keeps the function alive through its own call, during which a script could overwrite the
        // variable that holds it.
        smart_ptr<as_function> hold(func);
        (*func)(fn);
    } else if (func && func->is(AS_S_FUNCTION)) {
        smart_ptr<as_object> obj(new (swf::MEMHINT_DEFAULT) as_object(m_env->get_player()));
        // The prototype is told which object is being built. call_method_action reads that link
        // through get_this_ptr() when a constructor calls its super constructor, so it has to be
        // set before the constructor runs.
        as_object* proto = obj->create_proto(ctor);
        if (proto)
            proto->set_this_ptr(obj.get_ptr());
        call_method(ctor, m_env, as_value(obj.get_ptr()), n, top_index());
        obj->set_ctor(ctor);
        new_obj.set_as_object(obj.get_ptr());
    } else {
        // Arguments from the top downwards: the first argument first.
        array<as_value> args;
        args.resize(n);
        for (int i = 0; i < n; ++i)
            args[i] = at(i);
        smart_ptr<as_object> made(action_buffer::load_as_plugin(m_env->get_player(), classname, args));
        if (made != nullptr)
            new_obj.set_as_object(made.get_ptr());
        else
            log_error("can't create object with unknown class '%s'\n", classname.c_str());
    }
    if (as_object* obj = new_obj.to_object())
        if (player* p = m_env->get_player())
            p->set_alive(obj);
    drop(n);
    m_env->push(new_obj);
}

void action_run::get_member()
{
    need(2);
    const kx_string name = at(0).to_kx_string();
    if (as_object* raw = at(1).to_object()) {
        // Held before its stack slot is cleared, because that slot may have been the last owner
        // and the getter below still needs the object.
        smart_ptr<as_object> obj(raw);
        at(1).set_undefined();
        // A getter may grow the stack: the member is read into a local.
        as_value member;
        const bool found = obj->get_member(to_stringi(name), &member);
        at(1) = member;
        if (!found) {
            as_value resolve;
            // An object may supply unknown members through a function named __resolve. Its single
            // argument is the member name, which is still on top of the stack; this is why the
            // drop comes at the very end. Without such a function the result stays undefined.
            if (obj->get_member(kx_stringi("__resolve"), &resolve) && resolve.is_function()) {
                as_value result;
                as_function* f = resolve.to_function();
                smart_ptr<as_function> hold(f);
                (*f)(fn_call(&result, obj.get_ptr(), as_value(obj.get_ptr()), m_env, 1, top_index()));
                at(1) = result;
            }
        }
    } else {
        as_value val;
        const as_value holder = at(1);
        // Values that are not objects can have members too. When the member is a property its
        // getter is run with the value as the holder, so that the script receives the result and
        // not the property itself.
        if (holder.get_member(name, &val)) {
            if (val.is_property()) {
                as_value read;
                val.get_property(holder, &read);
                val = read;
            }
        }
        at(1) = val;
    }
    drop(1);
}

void action_run::call_method_action()
{
    need(3);
    const kx_string name = at(0).to_kx_string();
    const as_value holder = at(1);
    const int n = clamp_count(to_int(at(2)), 3);
    // Operands from the top are the method name, the holder, the count and then the arguments, so
    // the first argument is three below the top. Nothing is dropped before the call, and this
    // index stays right throughout.
    const int first = top_index() - 3;
    as_value result;
    as_value method;
    if (holder.get_member(name, &method)) {
        result = call_method(method, m_env, holder, n, first);
    } else if (name.length() && name != "undefined") {
        log_error("error: can't find method %s\n", name.c_str());
    } else {
        // The super constructor: the object's construction link names the
        // object being built, whose constructor runs on it.
        as_object* obj = holder.to_object();
        as_object* built = obj ? obj->get_this_ptr() : nullptr;
        as_value ctor;
        if (obj && built) {
            if (obj->get_ctor(&ctor) && ctor.is_function()) {
                obj->create_proto(ctor);
                result = call_method(ctor, m_env, holder, n, first);
            }
        } else {
            if (obj)
                obj->set_this_ptr(nullptr);
            log_error("error: call_method can't call constructor %p.%s\n", static_cast<void*>(obj), name.c_str());
        }
    }
    // n + 3 values were taken, counting the name, the holder and the count. Dropping one fewer
    // leaves a slot for the result.
    drop(n + 2);
    at(0) = result;
}

void action_run::new_method()
{
    need(3);
    const as_value method = at(0);
    smart_ptr<as_object> obj(at(1).to_object());
    const int n = clamp_count(to_int(at(2)), 3);
    // Dropped before the call, unlike in call_method_action, since all three operands are in
    // locals by now. The count had to be clamped first, while the three still counted as held. The
    // first argument is then at the top itself.
    drop(3);
    const int first = top_index();
    smart_ptr<as_object> made;
    as_value m = method;
    // The top operand may be the constructor itself or the name of a member of the object that
    // holds it. A name that is not found becomes undefined, neither kind of function matches
    // below, and a null object is pushed.
    if (!m.is_function() && obj.get_ptr()) {
        as_value member;
        if (obj->get_member(method.to_kx_stringi(), &member))
            m = member;
        else
            m.set_undefined();
    }
    as_function* func = m.to_function();
    if (func && func->is(AS_C_FUNCTION)) {
        const as_value r = call_method(m, m_env, as_value(false), n, first);
        made = r.to_object();
    } else if (func && func->is(AS_S_FUNCTION)) {
        // A script constructor gets a fresh object, linked through its prototype as in swfnew; a
        // native one, in the branch above, returns an object it has made itself.
        made = new (swf::MEMHINT_DEFAULT) as_object(m_env->get_player());
        as_object* proto = made->create_proto(m);
        if (proto)
            proto->set_this_ptr(made.get_ptr());
        call_method(m, m_env, as_value(made.get_ptr()), n, first);
    }
    if (made.get_ptr())
        if (player* p = m_env->get_player())
            p->set_alive(made.get_ptr());
    drop(n);
    m_env->push(as_value(made.get_ptr()));
}

// The payload holds the name, the parameter count, for 0x8E a register count and flags, then the
// parameters and the body length. The body itself follows the record, so m_next must be moved past
// it on every path that accepts the record; otherwise the body would run as part of the
// surrounding code.
void action_run::define_function(int code, int pos, int payload, int length)
{
    (void)pos;
    const int end = payload + length;
    int p = payload;
    const kx_string name = read_payload_string(m_bytes, &p, end);
    if (p + 2 > end)
        return;
    const int nargs = read_u16_at(m_bytes + p);
    p += 2;
    int register_count = 0;
    int flags = 0;
    if (code == 0x8E) {
        if (p + 3 > end)
            return;
        register_count = m_bytes[p];
        flags = read_u16_at(m_bytes + p + 1);
        p += 3;
    }
    struct param
    {
        int reg;
        kx_string name;
    };
    array<param> params;
    // The claimed count is not trusted alone: the loop also stops at the payload's end, and the
    // check for the body length after it then rejects the record. For 0x8E each name is preceded
    // by the register that receives the parameter.
    for (int i = 0; i < nargs && p < end; ++i) {
        param a;
        a.reg = 0;
        if (code == 0x8E)
            a.reg = m_bytes[p++];
        a.name = read_payload_string(m_bytes, &p, end);
        params.push_back(a);
    }
    if (p + 2 > end)
        return;
    const int body = read_u16_at(m_bytes + p);
    const int start = m_next;
    // m_next is already past the record, so start is the first byte of the body. Moving m_next to
    // the buffer's end stops the run, because nothing after an impossible length can be located.
    if (start + body > m_size) {
        log_error("error: function body at %d passes the buffer end\n", start);
        m_next = m_size;
        return;
    }
    if (name.length()) {
        as_value existing;
        if (m_env->get_member(to_stringi(name), &existing)) {
            as_function* f = existing.to_function();
            if (f && f->is(AS_S_FUNCTION)) {
                as_s_function* sf = static_cast<as_s_function*>(f);
                // The same definition run again, as in a frame that loops, finds the function it
                // made before: same buffer, same start. That object is kept, so members set on it,
                // such as its prototype, survive.
                if (sf->m_action_buffer.m_buf == m_ab.m_buf && sf->m_start_pc == start) {
                    m_next = start + body;
                    return;
                }
            }
        }
    }
    smart_ptr<as_s_function> func(new (swf::MEMHINT_DEFAULT) as_s_function(m_env->get_player(), &m_ab, start, m_with));
    func->set_target(m_env->get_target_object());
    // A function defined after a pool record of the running body carries
    // the pool in use.
    if (m_pool != &m_ab.m_decl_dict) {
        func->m_action_buffer.m_decl_dict = *m_pool;
        func->m_action_buffer.m_decl_dict_processed_at = m_pool_at;
    }
    if (code == 0x8E) {
        func->set_is_function2();
        func->set_local_register_count(static_cast<uint8_t>(register_count));
        func->set_function2_flags(static_cast<uint16_t>(flags));
    }
    for (int i = 0; i < params.size(); ++i)
        func->add_arg(params[i].reg, params[i].name);
    func->set_length(body);
    // A named function becomes a member of the environment and leaves the stack unchanged; an
    // unnamed one is an expression, whose value is pushed for the next action.
    if (name.length())
        m_env->set_member(to_stringi(name), as_value(func.get_ptr()));
    else
        m_env->push(as_value(func.get_ptr()));
    m_next = start + body;
}
} // namespace

void set_action_limit(int64_t limit)
{
    // Takes effect at the next outermost entry, as a running one has already copied its budget.
    // The limit is per thread, so it applies to scripts run on the calling thread.
    s_action_limit = limit;
}

int64_t get_action_limit()
{
    return s_action_limit;
}

bool action_limit_reached()
{
    return s_limit_reached;
}

action_entry::action_entry()
{
    // Nested entries share the budget of the outermost one. If each refilled it, a script could
    // run without end by calling itself through the host.
    if (s_run_depth == 0) {
        s_actions_left = s_action_limit;
        s_limit_reached = false;
        // Texts the host made between entries are no script's work.
        kx_string::pay_bytes_made(kx_string::bytes_made());
        // A string refused outside scripts is no script's doing.
        kx_string::clear_refused_growth();
    }
    ++s_run_depth;
}

action_entry::~action_entry()
{
    --s_run_depth;
}

// Called before each action; false ends the run that asked. The decision uses three things: the
// action budget, whether a string was refused, and the bytes of values charged to the current
// account.
bool spend_action(as_object* target)
{
    // The values a script makes are bounded as its actions are: a string
    // past its longest (refused where it would grow), or the movies' values
    // past their bound, stops the entry at its next action as a spent budget
    // does, and the movie plays on.
    const bool refused = kx_string::growth_refused();
    value_account* account = current_value_account();
    const int64_t memory = account->get_bytes();
    // Copying a long text costs as the actions that would copy it a piece at
    // a time: a loop that copies a string of half a megabyte at every action
    // ends within seconds, not hours.
    const int64_t made = kx_string::bytes_made();
    if (made >= BYTES_PER_ACTION) {
        // Only whole actions are paid for and the remainder stays on the account. If two and a
        // half times BYTES_PER_ACTION have been made, two actions are charged and the half counts
        // towards the next call, so many small copies add up as well.
        charge_actions(made / BYTES_PER_ACTION);
        kx_string::pay_bytes_made(made - made % BYTES_PER_ACTION);
    }
    if (--s_actions_left >= 0 && !refused && memory <= account->get_limit())
        return true;
    // Makes the stop final for the entry. Memory might fall below its bound again as runs unwind,
    // but with the budget at -1 each enclosing run fails here too.
    s_actions_left = -1;
    if (!s_limit_reached) {
        s_limit_reached = true;
        const char* name = "";
        if (target && target->is(AS_CHARACTER))
            name = static_cast<character*>(target)->get_name().c_str();
        if (refused)
            log_limit(account->first_said(value_account::STRING_LIMIT),
                      "string limit reached in '%s': a string of more than %d bytes\n", name, kx_string::MAX_LENGTH);
        else if (memory > account->get_limit())
            log_limit(account->first_said(value_account::MEMORY_LIMIT),
                      "memory limit reached in '%s': values of %lld bytes, more than %lld\n", name,
                      static_cast<long long>(memory), static_cast<long long>(account->get_limit()));
        else
            log_limit(account->first_said(value_account::ACTION_LIMIT), "action limit reached in '%s'\n", name);
    }
    return false;
}

void spend_work(int64_t steps)
{
    // Rounds down, so a call with fewer than WORK_PER_ACTION steps costs nothing.
    charge_actions(steps / WORK_PER_ACTION);
}

void spend_actions(int64_t actions)
{
    charge_actions(actions);
}

void action_buffer::read(stream* in, int32_t expected)
{
    // The records are walked in memory, over the rest of the tag read in
    // pieces (the first one expected bytes when that is given), as they
    // would be walked byte by byte: bytes the data lacks read as 0, and the
    // stream is left after the list.
    array<unsigned char>& bytes = m_buf->m_buffer;
    const int32_t start = in->get_position();
    // A tag that is already at or past its end gives no room; the loop below then ends at once and
    // the buffer receives a lone end code.
    const int32_t room = std::max(0, in->get_tag_end_position() - start);
    // The list is appended after whatever the buffer already holds. All offsets below count from
    // here, while the stream positions count from start.
    const int32_t base = bytes.size();
    int32_t held = 0; // bytes of the rest at base on (zeros past the data)
    int32_t got = 0;  // of which the data gave
    // Makes the bytes before offset `until` (at most room) held.
    auto fetch = [&](int32_t until) {
        // The first piece is the expected size, a later one the rest of the
        // tag; each goes beyond what is needed by at most as much again
        // (256 bytes to 16 kB). A list that ends early has then read little
        // more than itself, and steps back no further than a decompressing
        // file keeps decoded; a tag that claims more than the data holds
        // grows no buffer to the claim.
        const bool first = held == 0 && expected > 0;
        const int32_t ahead = std::clamp(first ? std::max(expected, until) : until, 256, 16384);
        int32_t target = first ? expected : room;
        // For a first piece with expected = 100 and until = 1, ahead is 256 and the target 100. An
        // expected size of 100000 is cut to 16385. A later call for 5000 bytes reads up to 10000,
        // or to the end of the tag if that comes first.
        target = std::min(std::max(target, until), std::min(room, until + ahead));
        if (bytes.capacity() < base + target)
            bytes.reserve(base + target);
        bytes.resize(base + target);
        // Once a read has come back short, got stays behind held and the stream is not asked
        // again; further pieces are zeros alone.
        if (got == held)
            got += in->read_available(&bytes[base + held], target - held);
        const int32_t from = std::max(got, held);
        if (from < target)
            std::memset(&bytes[base + from], 0, static_cast<std::size_t>(target - from));
        held = target;
    };
    if (room > 0)
        fetch(1);
    int32_t at = 0;
    int32_t length = 0; // of the list as kept, without its end code
    for (;;) {
        if (at >= room) {
            length = at;
            break;
        }
        if (at + 1 > held)
            fetch(at + 1);
        const int code = bytes[base + at];
        ++at;
        if (code & 0x80) {
            if (at + 2 > room) {
                // No room for the record's length: the list ends instead.
                length = at - 1;
                break;
            }
            if (at + 2 > held)
                fetch(at + 2);
            const int size = bytes[base + at] | bytes[base + at + 1] << 8;
            at += 2;
            // A record that claims 50 bytes with 30 left in the tag takes 30, and the list is then
            // kept 20 bytes longer than the tag. Those 20 are zeros, so the record still has its
            // full length when action_run checks it.
            const int32_t take = std::min(size, room - at);
            if (at + take > held)
                fetch(at + take);
            at += take;
            if (take < size) {
                // The body runs past the tag: the rest of it is zero, and the
                // list ends after it.
                length = at + (size - take);
                break;
            }
        } else if (code == 0) {
            length = at - 1;
            break;
        }
    }
    // The list as kept, with its end code.
    bytes.resize(base + length + 1);
    // The kept list can be longer than what was fetched, when its last record passed the tag or
    // when the tag was empty. The bytes in between are cleared here rather than left to the
    // resize.
    if (length + 1 > held)
        std::memset(&bytes[base + held], 0, static_cast<std::size_t>(length + 1 - held));
    bytes[base + length] = 0;
    if (bytes.capacity() > bytes.size())
        bytes.reserve(bytes.size());
    // A walk that ran into missing data found the data's end as a byte-wise
    // read would; one that stopped short of what was read steps back.
    if (at > got) {
        unsigned char none;
        in->read_bytes(&none, 1);
    } else if (at < got) {
        in->set_position(start + at);
    }
}

void action_buffer::process_decl_dict(int start, int stop) const
{
    // A pool record inside a loop is met on every pass; comparing its offset avoids building the
    // same strings again.
    if (m_decl_dict_processed_at == start)
        return;
    m_decl_dict_processed_at = start;
    fill_pool(start, stop, &m_decl_dict);
}

void action_buffer::fill_pool(int start, int stop, array<kx_string>* pool) const
{
    const unsigned char* bytes = get_bytes();
    const int size = get_length();
    if (stop > size)
        stop = size;
    // Five bytes are needed before any string: the code, the two-byte length and the two-byte
    // count. Anything shorter gives an empty pool.
    if (start < 0 || start + 5 > stop) {
        pool->resize(0);
        return;
    }
    const int n = read_u16_at(bytes + start + 3);
    pool->resize(n);
    int i = start + 5;
    for (int k = 0; k < n; ++k) {
        const int len = string_length_before(bytes, i, stop);
        if (len < 0) {
            log_error("error: action buffer dict length exceeded\n");
            // The first string without a terminator makes the position of all later ones unknown,
            // so it and the rest become "<invalid>". The pool still has n entries, and indexes
            // below n keep finding one.
            for (; k < n; ++k)
                (*pool)[k] = "<invalid>";
            return;
        }
        (*pool)[k] = reinterpret_cast<const char*>(bytes + i);
        i += len + 1;
    }
}

as_object* action_buffer::load_as_plugin(player* player_ptr, const kx_string& classname, const array<as_value>& args)
{
    shared_lib_table* libs = get_shared_libs();
    kx_loadlib* lib = nullptr;
    if (!libs->get(classname, &lib)) {
        // Libraries are kept by class name and loaded once. The bound matters because the name
        // comes from the script: a movie that asks for ever new classes would otherwise add an
        // entry for each. A name already in the table still works when it is full.
        if (libs->size() >= MAX_PLUGIN_LIBRARIES)
            return nullptr;
        lib = new kx_loadlib(classname.c_str());
        libs->add(classname, lib);
    }
    void* entry = lib ? lib->get_function("kxswf_module_init") : nullptr;
    if (!entry)
        return nullptr;
    return reinterpret_cast<plugin_module_init>(entry)(player_ptr, args);
}

void action_buffer::execute(as_environment* env) const
{
    execute(env, 0, get_length(), nullptr, with_stack(), false);
}

void action_buffer::execute(as_environment* env, int start_pc, int exec_bytes, as_value* retval,
                            const with_stack& initial_with_stack, bool is_function2) const
{
    // Checked before anything is set up, so a run asked for after the player has aborted its
    // scripts leaves the budget and the stack untouched.
    if (!env || scripts_aborted(env))
        return;
    // What the script makes is its movie's, and its movie's bound stops it.
    const player* p = env->get_player();
    const value_account_scope charged(p ? p->get_value_account() : nullptr);
    action_entry entry;
    // The outermost run is itself the first level of nesting: a frame
    // script runs 255 nested calls and the next one aborts.
    std::optional<call_depth_guard> outermost;
    if (call_depth_guard::depth() == 0)
        outermost.emplace();
    // The run reads the bytes through a plain pointer, and a script may release the function or
    // movie they came from. This reference keeps them alive until the run ends.
    smart_ptr<counted_buffer> hold(m_buf);
    action_run run(*this, env, retval, initial_with_stack, is_function2);
    run.run(start_pc, exec_bytes);
}

void action_buffer::enumerate(as_environment* env, as_object* obj)
{
    // The null goes below the names, so a script that pops them one by one knows from it that the
    // list is over. A null object leaves the marker alone, which makes its loop end at once.
    env->push(as_value(static_cast<as_object*>(nullptr)));
    if (obj)
        obj->enumerate(env);
}

void do_action::execute(character* target)
{
    // The character is given the address of the tag's own buffer and nothing is run here, so the
    // tag must outlive that use.
    if (target)
        target->add_action_buffer(&m_buf);
}

void do_action_loader(stream* in, int, movie_definition_sub* m)
{
    do_action* tag = new do_action;
    // -1 means that the size is not known: the first piece is then at most 257 bytes, and more is
    // read as the list turns out to be longer.
    tag->m_buf.read(in, -1);
    m->add_execute_tag(tag);
}

void do_init_action_loader(stream* in, int, movie_definition_sub* m)
{
    // The sprite's number precedes the actions in the tag, so it has to be read before the buffer
    // takes the rest.
    const int sprite_id = in->read_u16();
    do_action* tag = new do_action;
    tag->m_buf.read(in, -1);
    m->add_init_action(sprite_id, tag);
}

kx_string call_method(as_environment* env, as_object* this_ptr, const char* method_name, const as_value* args,
                      int nargs)
{
    const int size = env->m_stack.size();
    // Pushed from last to first, which leaves the first argument on top, where the callee looks
    // for it. Restoring the saved size afterwards removes the arguments together with anything the
    // call left behind.
    for (int i = nargs - 1; i >= 0; --i)
        env->push(args[i]);
    const as_value method = env->get_variable(kx_string(method_name), with_stack());
    const as_value result = call_method(method, env, as_value(this_ptr), nargs, env->m_stack.size() - 1);
    env->m_stack.resize(size);
    return result.to_kx_string();
}

const char* call_method_parsed(as_environment* env, as_object* this_ptr, const char* method_name,
                               const char* method_arg_fmt, va_list args)
{
    // The returned pointer leads into this one string, so it is good until the next call,
    // including a nested one made by the script; a caller that needs the text longer must copy it.
    static kx_string s_result;
    va_list ap;
    // Works on a copy, so the caller's own argument list is not advanced.
    va_copy(ap, args);
    const int size = env->m_stack.size();
    // Understands %d, %f, %s and %ls, separated by spaces, tabs or commas. Other characters are
    // logged and skipped. An unknown format takes no argument from the list, so the ones after it
    // would be read with the wrong types if it had been given one.
    for (const char* p = method_arg_fmt; *p; ++p) {
        const char c = *p;
        if (c == '%') {
            const char f = p[1];
            if (f == 0)
                break;
            ++p;
            if (f == 'd') {
                env->push(as_value(va_arg(ap, int)));
            } else if (f == 'f') {
                env->push(as_value(va_arg(ap, double)));
            } else if (f == 's') {
                env->push(as_value(va_arg(ap, const char*)));
            } else if (f == 'l') {
                const char g = p[1];
                if (g == 0)
                    break;
                ++p;
                if (g == 's')
                    env->push(as_value(va_arg(ap, const wchar_t*)));
                else
                    log_error("call_method_parsed('%s','%s') -- invalid fmt '%%l%c'\n", method_name, method_arg_fmt, g);
            } else {
                log_error("call_method_parsed('%s','%s') -- invalid fmt '%%%c'\n", method_name, method_arg_fmt, f);
            }
        } else if (c != ' ' && c != '\t' && c != ',') {
            log_error("call_method_parsed('%s','%s') -- invalid char '%c'\n", method_name, method_arg_fmt, c);
        }
    }
    va_end(ap);
    const as_value method = env->get_variable(kx_string(method_name), with_stack());
    const int nargs = env->m_stack.size() - size;
    // The arguments were pushed in reading order, but the first one has to be on top. Swapping the
    // ends inwards turns 1, 2, 3 into 3, 2, 1; with an odd count the middle value stays in place.
    for (int i = 0; i < nargs / 2; ++i) {
        const as_value v = env->m_stack[size + i];
        env->m_stack[size + i] = env->m_stack[env->m_stack.size() - 1 - i];
        env->m_stack[env->m_stack.size() - 1 - i] = v;
    }
    const as_value result = call_method(method, env, as_value(this_ptr), nargs, env->m_stack.size() - 1);
    env->m_stack.resize(size);
    s_result = result.to_kx_string();
    return s_result.c_str();
}

// Each byte carries seven bits, lowest first, and its high bit says that another follows. The
// bytes AC 02 (hex) give 0x2C + (2 << 7) = 300 and a return value of 2. There is no bounds check:
// up to five bytes must be readable at in.
int read_vu30(int& result, const unsigned char* in)
{
    uint32_t value = in[0];
    if (!(value & 0x80)) {
        result = static_cast<int>(value);
        return 1;
    }
    value &= 0x7F;
    int used = 1;
    for (int shift = 7; shift < 35; shift += 7) {
        const uint32_t b = in[used++];
        // The fifth byte has room for four more bits of a 32-bit value. The rest of it is ignored
        // and reading ends here even if its high bit is set.
        if (shift == 28) {
            value |= (b & 0x0F) << 28;
            break;
        }
        value |= (b & 0x7F) << shift;
        if (!(b & 0x80))
            break;
    }
    result = static_cast<int>(value);
    return used;
}
} // namespace kxswf
