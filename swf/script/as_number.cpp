// Number, Boolean, isNaN, parseInt, parseFloat and the methods of number and
// boolean values.
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "as_environment.h"
#include "builtin_natives.h"
#include "builtin_support.h"
#include "kxswf_log.h"

namespace kxswf
{
// True only if the whole string is a decimal integer, after any leading white space: "42" passes,
// while "42px" and "" fail. The result is written even on failure, so callers must test the return
// value. "3000000000" passes and gives 2147483647.
bool string_to_number(int32_t* result, const char* str)
{
    char* end = nullptr;
    const long val = std::strtol(str, &end, 10);
    // long is 64-bit here: saturate to the 32-bit range as the device did.
    *result = val > INT32_MAX ? INT32_MAX : (val < INT32_MIN ? INT32_MIN : static_cast<int32_t>(val));
    return end != str && *end == 0;
}

// Follows the same whole-string rule as the integer form, with the syntax strtod accepts: "1.5e3"
// gives 1500 and "1.5x" fails.
bool string_to_number(double* result, const char* str)
{
    char* end = nullptr;
    *result = std::strtod(str, &end);
    return end != str && *end == 0;
}

void as_global_number_ctor(const fn_call& fn)
{
    fn.result->set_double(fn.arg_count == 1 ? fn.arg(0).to_number() : 0.0);
}

void as_global_boolean_ctor(const fn_call& fn)
{
    fn.result->set_bool(fn.arg_count == 1 ? fn.arg(0).to_bool() : false);
}

void as_global_isnan(const fn_call& fn)
{
    fn.result->set_bool(fn.arg_count == 1 ? std::isnan(fn.arg(0).to_number()) : true);
}

void as_global_parse_int(const fn_call& fn)
{
    // A radix is only logged; the text is still read as decimal.
    if (fn.arg_count == 2)
        log_error("parseInt: radix is not yet supported\n");
    int32_t val = 0;
    if (fn.arg_count >= 1 && string_to_number(&val, fn.arg(0).to_string()))
        fn.result->set_double(val);
    else
        fn.result->set_double(std::nan(""));
}

void as_global_parse_float(const fn_call& fn)
{
    double val = 0;
    if (fn.arg_count == 1 && string_to_number(&val, fn.arg(0).to_string()))
        fn.result->set_double(val);
    else
        fn.result->set_double(std::nan(""));
}

void as_number_to_string(const fn_call& fn)
{
    if (fn.arg_count < 1) {
        fn.result->set_kx_string(number_to_string(fn.this_value.to_number()));
        return;
    }
    // Any radix argument, even 10, sends the value through to_int32, so a fraction is kept only by
    // the call without arguments above.
    const int32_t radix = to_int32(fn.arg(0));
    if (radix < 2 || radix > 36) {
        fn.result->set_string("");
        return;
    }
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const int32_t v = to_int32(fn.this_value);
    // The magnitude in 64 bits, so that INT32_MIN has one too.
    int64_t m = v < 0 ? -static_cast<int64_t>(v) : v;
    // The longest output is INT32_MIN in radix 2: 32 digits, a sign and the terminator, 34 bytes.
    char buffer[40];
    char* p = buffer + sizeof(buffer);
    *--p = 0;
    // Digits come out lowest first, so the buffer is filled from its end. For -255 in radix 16, m
    // = 255 gives F, then 15 gives F, and the sign is put in front: "-FF". Testing after the step
    // makes zero print as "0".
    do {
        *--p = digits[m % radix];
        m /= radix;
    } while (m > 0);
    if (v < 0)
        *--p = '-';
    fn.result->set_string(p);
}

void as_number_valueof(const fn_call&) {}

void as_boolean_to_string(const fn_call& fn)
{
    fn.result->set_string(fn.this_value.to_bool() ? "true" : "false");
}

void as_boolean_valueof(const fn_call&) {}
} // namespace kxswf
