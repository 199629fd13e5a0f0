// Every String method and both whole-text number parses over untrusted
// texts: the input is the this text, a zero byte, a second text for the
// string arguments, a zero byte, then pairs of bytes read as signed 16-bit
// positions, counts and codes. Texts may be any bytes, invalid UTF-8 too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "as_environment.h"
#include "as_value.h"
#include "builtin_natives.h"
#include "player.h"
#include "smart_ptr.h"

namespace
{
using namespace kxswf;

// Calls the native with this and the arguments pushed as a script call does.
void call(as_environment* env, as_c_function_ptr func, const as_value& this_value, const std::vector<as_value>& args)
{
    const int base = env->m_stack.size();
    for (int i = static_cast<int>(args.size()) - 1; i >= 0; --i)
        env->push(args[i]);
    as_value result;
    func(fn_call(&result, this_value, env, static_cast<int>(args.size()), env->m_stack.size() - 1));
    if (!result.is_object())
        result.to_string(); // an Array's text sorts its names, quadratic by design
    env->m_stack.resize(base);
}

// The next zero-terminated piece of the input.
std::string take_text(const uint8_t** p, const uint8_t* end)
{
    const uint8_t* start = *p;
    while (*p < end && **p != 0)
        ++*p;
    std::string text(reinterpret_cast<const char*>(start), static_cast<size_t>(*p - start));
    if (*p < end)
        ++*p;
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 2048)
        return 0;
    static smart_ptr<player> s_player = new player;
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    const std::string text = take_text(&p, end);
    const std::string other = take_text(&p, end);
    std::vector<as_value> numbers;
    for (; p + 1 < end && numbers.size() < 4; p += 2)
        numbers.push_back(as_value(static_cast<int>(static_cast<int16_t>(p[0] | (p[1] << 8)))));
    while (numbers.size() < 4)
        numbers.push_back(as_value(static_cast<int>(numbers.size()) - 1));

    as_environment env(s_player.get_ptr());
    const as_value self(text.c_str());
    const as_value arg(other.c_str());
    static const as_c_function_ptr methods[] = {
        string_to_string,     string_from_char_code, string_char_code_at, string_concat,    string_index_of,
        string_last_index_of, string_slice,          string_split,        string_substring, string_substr,
        string_to_lowercase,  string_to_uppercase,   string_char_at,      string_length,    as_global_string_ctor,
    };
    const std::vector<std::vector<as_value>> arg_lists = {
        {},
        {numbers[0]},
        {numbers[0], numbers[1]},
        {arg},
        {arg, numbers[2]},
        {numbers[1], numbers[3], numbers[0]},
        {as_value(), numbers[2]},
    };
    for (as_c_function_ptr m : methods)
        for (const std::vector<as_value>& args : arg_lists)
            call(&env, m, self, args);

    int32_t i = 0;
    double d = 0;
    string_to_number(&i, text.c_str());
    string_to_number(&d, text.c_str());
    string_to_number(&i, other.c_str());
    string_to_number(&d, other.c_str());
    self.to_number();
    // The split arrays live in the player's heap until a collection.
    s_player->set_as_garbage();
    s_player->clear_garbage();
    return 0;
}
