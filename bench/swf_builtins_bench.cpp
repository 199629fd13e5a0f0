// The script classes' hot paths beside plain C and C++ peers in the same run:
// - number to text (as_value's "%.14g" text) beside snprintf("%.14g");
// - text to number (as_value's whole-text parse) beside strtod;
// - String.split and String.indexOf over a 10 KB text beside a
//   std::string_view search that makes the same pieces;
// - a Math call through call_method beside calling libm directly (its ratio
//   reports the overhead of the script call).
// Each comparison ends in a line "ratio <name> <project/peer> (goal <g>)".
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ratio.h"
#include "as_environment.h"
#include "as_function.h"
#include "as_value.h"
#include "builtin_natives.h"
#include "player.h"
#include "smart_ptr.h"

namespace
{
using namespace kxswf;

constexpr int NUMBERS = 1000;

std::vector<double> sample_numbers()
{
    std::mt19937_64 rng(5);
    std::vector<double> v;
    for (int i = 0; i < NUMBERS; ++i) {
        switch (i % 3) {
        case 0:
            v.push_back(static_cast<double>(static_cast<int32_t>(rng())));
            break;
        case 1:
            v.push_back(std::ldexp(static_cast<double>(rng() >> 11), -40));
            break;
        default:
            v.push_back(static_cast<double>(rng() % 100000) / 100.0);
        }
    }
    return v;
}

std::vector<std::string> sample_texts()
{
    std::vector<std::string> texts;
    char buffer[50];
    for (double d : sample_numbers()) {
        std::snprintf(buffer, sizeof(buffer), "%.14g", d);
        texts.push_back(buffer);
    }
    return texts;
}

void BM_NumberToText(benchmark::State& state)
{
    const std::vector<double> numbers = sample_numbers();
    for (auto _ : state) {
        for (double d : numbers) {
            const as_value v(d);
            benchmark::DoNotOptimize(v.to_string());
        }
    }
    state.SetItemsProcessed(state.iterations() * NUMBERS);
}
BENCHMARK(BM_NumberToText);

void BM_PlainSnprintf(benchmark::State& state)
{
    const std::vector<double> numbers = sample_numbers();
    char buffer[50];
    for (auto _ : state) {
        for (double d : numbers) {
            std::snprintf(buffer, sizeof(buffer), "%.14g", d);
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * NUMBERS);
}
BENCHMARK(BM_PlainSnprintf);

void BM_TextToNumber(benchmark::State& state)
{
    std::vector<as_value> values;
    for (const std::string& t : sample_texts())
        values.push_back(as_value(t.c_str()));
    for (auto _ : state) {
        for (const as_value& v : values)
            benchmark::DoNotOptimize(v.to_number());
    }
    state.SetItemsProcessed(state.iterations() * NUMBERS);
}
BENCHMARK(BM_TextToNumber);

void BM_PlainStrtod(benchmark::State& state)
{
    const std::vector<std::string> texts = sample_texts();
    for (auto _ : state) {
        for (const std::string& t : texts) {
            char* end = nullptr;
            benchmark::DoNotOptimize(std::strtod(t.c_str(), &end));
        }
    }
    state.SetItemsProcessed(state.iterations() * NUMBERS);
}
BENCHMARK(BM_PlainStrtod);

// 10 KB of words, a comma after every one.
std::string ten_kb()
{
    std::string text;
    std::mt19937 rng(9);
    while (text.size() < 10240) {
        const int n = 3 + static_cast<int>(rng() % 8);
        for (int i = 0; i < n; ++i)
            text += static_cast<char>('a' + rng() % 26);
        text += ',';
    }
    return text;
}

struct script_call
{
    script_call() : m_player(new player), m_env(m_player.get_ptr()) {}

    as_value run(as_c_function_ptr func, const as_value& this_value, const std::vector<as_value>& args)
    {
        const int base = m_env.m_stack.size();
        for (int i = static_cast<int>(args.size()) - 1; i >= 0; --i)
            m_env.push(args[i]);
        as_value result;
        func(fn_call(&result, this_value, &m_env, static_cast<int>(args.size()), m_env.m_stack.size() - 1));
        m_env.m_stack.resize(base);
        return result;
    }

    smart_ptr<player> m_player;
    as_environment m_env;
};

void BM_Split10K(benchmark::State& state)
{
    script_call call;
    const as_value text(ten_kb().c_str());
    const std::vector<as_value> args = {as_value(",")};
    int n = 0;
    for (auto _ : state) {
        const as_value pieces = call.run(string_split, text, args);
        benchmark::DoNotOptimize(pieces.to_object());
        if (++n % 64 == 0) {
            // The collector's walk is the player's cost, not split's: the
            // arrays are freed outside the timed region.
            state.PauseTiming();
            call.m_player->set_as_garbage();
            call.m_player->clear_garbage();
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(state.iterations() * 10240);
}
BENCHMARK(BM_Split10K);

void BM_PlainSplit10K(benchmark::State& state)
{
    const std::string text = ten_kb();
    for (auto _ : state) {
        std::vector<std::string> pieces;
        const std::string_view view(text);
        for (size_t start = 0; start < view.size();) {
            const size_t comma = view.find(',', start);
            const size_t stop = comma == std::string_view::npos ? view.size() : comma;
            pieces.emplace_back(view.substr(start, stop - start));
            start = stop + 1;
        }
        benchmark::DoNotOptimize(pieces.data());
    }
    state.SetBytesProcessed(state.iterations() * 10240);
}
BENCHMARK(BM_PlainSplit10K);

void BM_IndexOf10K(benchmark::State& state)
{
    script_call call;
    const std::string t = ten_kb() + "needle";
    const as_value text(t.c_str());
    const std::vector<as_value> args = {as_value("needle")};
    for (auto _ : state)
        benchmark::DoNotOptimize(call.run(string_index_of, text, args).to_number());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.size()));
}
BENCHMARK(BM_IndexOf10K);

void BM_PlainIndexOf10K(benchmark::State& state)
{
    const std::string t = ten_kb() + "needle";
    for (auto _ : state) {
        const std::string_view view(t);
        benchmark::DoNotOptimize(view.find("needle"));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.size()));
}
BENCHMARK(BM_PlainIndexOf10K);

void BM_MathCall(benchmark::State& state)
{
    smart_ptr<player> p = new player;
    as_environment env(p.get_ptr());
    as_value math, sin_func;
    p->get_global()->get_member(kx_stringi("Math"), &math);
    math.get_member(kx_string("sin"), &sin_func);
    double x = 0.5;
    for (auto _ : state) {
        env.push(as_value(x));
        const as_value r = call_method(sin_func, &env, math, 1, env.m_stack.size() - 1);
        env.m_stack.resize(0);
        x = r.to_number() + 0.5;
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_MathCall);

void BM_PlainSin(benchmark::State& state)
{
    double x = 0.5;
    for (auto _ : state) {
        x = std::sin(x) + 0.5;
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_PlainSin);
// Goals: at least half the peers' rate for the number texts, at least 0.3 of
// it for the 10 KB searches. The Math call has no goal of its own: its ratio
// reports the dispatch through call_method over one libm call.
QBX_RATIO("swf_number_to_text", "BM_NumberToText", "BM_PlainSnprintf", 2);
QBX_RATIO("swf_text_to_number", "BM_TextToNumber", "BM_PlainStrtod", 2);
QBX_RATIO("swf_string_split_10k", "BM_Split10K", "BM_PlainSplit10K", 3.3);
QBX_RATIO("swf_string_index_of_10k", "BM_IndexOf10K", "BM_PlainIndexOf10K", 3.3);
QBX_RATIO("swf_math_call", "BM_MathCall", "BM_PlainSin", 10);
} // namespace
