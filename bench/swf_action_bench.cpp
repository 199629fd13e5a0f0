// The ActionScript 1/2 interpreter in time per action, beside a plain C++
// switch interpreter over the same bytecode (doubles, four registers and a
// std::unordered_map for variables) in the same run:
// - a counting loop on a register and on a variable;
// - a loop calling a DefineFunction2 function (no peer: its time per
//   action is printed).
// Each comparison ends in a line "ratio <name> <project/peer> (goal <g>)".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ratio.h"
#include "lib/swfwriter/SwfWriter.h"
#include "action_buffer.h"
#include "as_environment.h"
#include "player.h"

namespace
{
using namespace kxswf;
using namespace qbxbench;
using swfwriter::Actions;
// Short alias for the operand builder, so that the push lists below stay readable.
typedef Actions::Push P;

// The limit each loop counts to. The loops start again from 0 on each pass, so one benchmark
// iteration is 10000 turns.
constexpr int COUNT = 10000;
// Actions run by one pass of each loop.
constexpr int LOOP_ACTIONS = 9;
// Six actions to load and test the variable, five to increment it, store it and jump back. This
// must follow any change to variable_loop, since items per second is computed from it.
constexpr int VARIABLE_LOOP_ACTIONS = 11;
// Nine actions in the loop itself plus the three of the function body: push, increment, return.
constexpr int CALL_LOOP_ACTIONS = 12;

// Counts register 1 from 0 to COUNT. 0x0F leaves 1 while the register is below COUNT and 0x12
// inverts it, so the branch to "done" is taken at 10000: the comparison gives 0, its inverse 1.
// store_register leaves its value on the stack, hence the 0x17 after each one; without it the
// stack would grow by a value per turn.
swfwriter::Bytes register_loop()
{
    Actions a;
    a.push({P::integer(0)}).store_register(1).op(0x17);
    a.label("top").push({P::reg(1), P::integer(COUNT)}).op(0x0F).op(0x12).branch_if("done");
    a.push({P::reg(1)}).op(0x50).store_register(1).op(0x17).jump("top");
    a.label("done").end();
    return a.bytes();
}

// The same count held in variable "i". The second push puts the name down twice: 0x1C replaces the
// upper one with the value, 0x50 adds one, and 0x1D consumes the value and the name left beneath
// it.
swfwriter::Bytes variable_loop()
{
    Actions a;
    a.push({P::str("i"), P::integer(0)}).op(0x1D);
    a.label("top").push({P::str("i")}).op(0x1C).push({P::integer(COUNT)}).op(0x0F).op(0x12).branch_if("done");
    a.push({P::str("i"), P::str("i")}).op(0x1C).op(0x50).op(0x1D).jump("top");
    a.label("done").end();
    return a.bytes();
}

// The increment goes through a call: the argument, the argument count 1 and the name "f" are
// pushed in that order, as 0x3D takes them from the top down. The function is defined once per
// pass, ahead of the loop. run_plain has no case for the call or the return, so this code can't be
// given to it.
swfwriter::Bytes call_loop()
{
    Actions body;
    body.push({P::reg(1)}).op(0x50).op(0x3E);
    Actions a;
    a.define_function_2("f", 2, 0, {{1, "a"}}, body);
    a.push({P::integer(0)}).store_register(1).op(0x17);
    a.label("top").push({P::reg(1), P::integer(COUNT)}).op(0x0F).op(0x12).branch_if("done");
    a.push({P::reg(1), P::integer(1), P::str("f")}).op(0x3D).store_register(1).op(0x17).jump("top");
    a.label("done").end();
    return a.bytes();
}

// Builds the player, environment and target once, outside the timed loop, so that the timing
// covers execute alone.
void run_player(benchmark::State& state, const swfwriter::Bytes& code, int actions_per_pass)
{
    smart_ptr<player> p = new player;
    p->action_init();
    as_environment env(p.get_ptr());
    smart_ptr<as_object> target = new as_object(p.get_ptr());
    env.m_target = target.get_ptr();
    action_buffer buf;
    buf.set_bytes(code.data(), static_cast<int32_t>(code.size()));
    for (auto _ : state) {
        buf.execute(&env);
        benchmark::DoNotOptimize(env.m_global_registers[1]);
    }
    // A pass of the register loop counts as 10000 * 9 = 90000 items. The few actions before the
    // loop and the last failing test are left out.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(COUNT) * actions_per_pass);
    // The stack and the target let go of their objects before the heap is cleared.
    env.m_stack.clear();
    target = nullptr;
    p->clear_heap();
}

// The floor: the same bytecode through a plain switch.
struct plain_value
{
    double num = 0;
    // Views the string inside the bytecode, so the code must outlive the stack.
    std::string_view str;
};

// Handles the opcodes that register_loop and variable_loop use; others are stepped over by their
// length.
void run_plain(const swfwriter::Bytes& code, std::unordered_map<std::string, double>& vars, double* regs)
{
    std::vector<plain_value> stack;
    stack.reserve(64);
    const uint8_t* b = code.data();
    std::size_t pc = 0;
    const std::size_t size = code.size();
    while (pc < size) {
        const uint8_t op = b[pc];
        std::size_t next = pc + 1;
        int len = 0;
        // An opcode with the high bit set is followed by a 16-bit little-endian length and that
        // many bytes of payload; the rest are one byte long.
        if (op & 0x80) {
            len = b[pc + 1] | (b[pc + 2] << 8);
            next = pc + 3 + len;
        }
        // Meaningful for opcodes of the long form alone; the short ones don't read it.
        const uint8_t* payload = b + pc + 3;
        switch (op) {
        case 0x00:
            return;
        case 0x96:
            // One push record may carry several operands, each a type byte and its data: 0 a
            // zero-terminated string, 4 a register number, 7 a 32-bit integer.
            for (int i = 0; i < len;) {
                const uint8_t type = payload[i++];
                plain_value v;
                if (type == 0) {
                    const char* s = reinterpret_cast<const char*>(payload + i);
                    v.str = std::string_view(s);
                    i += static_cast<int>(v.str.size()) + 1;
                } else if (type == 4) {
                    v.num = regs[payload[i++]];
                } else if (type == 7) {
                    int32_t n;
                    // The integer may lie at an unaligned address, so it is copied out.
                    std::memcpy(&n, payload + i, 4);
                    v.num = n;
                    i += 4;
                }
                stack.push_back(v);
            }
            break;
        case 0x0F: {
            // The left operand was pushed first and lies below the right one.
            const double r = stack[stack.size() - 2].num < stack.back().num;
            stack.pop_back();
            stack.back() = plain_value{r, {}};
            break;
        }
        case 0x12:
            stack.back().num = stack.back().num == 0;
            break;
        case 0x9D: {
            const bool cond = stack.back().num != 0;
            stack.pop_back();
            // The offset is signed and counts from the end of this record, where next already
            // points. A jump back to "top" is negative.
            if (cond)
                next += static_cast<int16_t>(payload[0] | (payload[1] << 8));
            break;
        }
        case 0x99:
            next += static_cast<int16_t>(payload[0] | (payload[1] << 8));
            break;
        case 0x50:
            stack.back().num += 1;
            break;
        case 0x87:
            regs[payload[0]] = stack.back().num;
            break;
        case 0x17:
            stack.pop_back();
            break;
        case 0x1C:
            // A name not seen before is created with the value 0.
            stack.back() = plain_value{vars[std::string(stack.back().str)], {}};
            break;
        case 0x1D:
            vars[std::string(stack[stack.size() - 2].str)] = stack.back().num;
            stack.pop_back();
            stack.pop_back();
            break;
        default:
            break;
        }
        pc = next;
    }
}

void BM_PlayerRegisterLoop(benchmark::State& state)
{
    run_player(state, register_loop(), LOOP_ACTIONS);
}
BENCHMARK(BM_PlayerRegisterLoop);

void BM_PlayerVariableLoop(benchmark::State& state)
{
    run_player(state, variable_loop(), VARIABLE_LOOP_ACTIONS);
}
BENCHMARK(BM_PlayerVariableLoop);

void BM_PlayerFunction2CallLoop(benchmark::State& state)
{
    run_player(state, call_loop(), CALL_LOOP_ACTIONS);
}
BENCHMARK(BM_PlayerFunction2CallLoop);

void run_plain_bench(benchmark::State& state, const swfwriter::Bytes& code, int actions_per_pass)
{
    // Variables and registers persist between passes; the bytecode sets its counter to 0 itself at
    // the start of each.
    std::unordered_map<std::string, double> vars;
    double regs[4] = {0, 0, 0, 0};
    for (auto _ : state) {
        run_plain(code, vars, regs);
        benchmark::DoNotOptimize(regs[1]);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(COUNT) * actions_per_pass);
}

void BM_PlainRegisterLoop(benchmark::State& state)
{
    run_plain_bench(state, register_loop(), LOOP_ACTIONS);
}
BENCHMARK(BM_PlainRegisterLoop);

void BM_PlainVariableLoop(benchmark::State& state)
{
    run_plain_bench(state, variable_loop(), VARIABLE_LOOP_ACTIONS);
}
BENCHMARK(BM_PlainVariableLoop);
// Both sides run the same bytecode, so the ratio of their times per pass is also the ratio per
// action. The strings must match the benchmark function names, or main finds no result and prints
// no line.
QBX_RATIO("swf_action_register_loop", "BM_PlayerRegisterLoop", "BM_PlainRegisterLoop", 4);
QBX_RATIO("swf_action_variable_loop", "BM_PlayerVariableLoop", "BM_PlainVariableLoop", 4);

} // namespace
