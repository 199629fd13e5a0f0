// The Math object: constants and functions over the C library's double
// mathematics and the base library's random generator.
#include <cmath>

#include "as_environment.h"
#include "as_object.h"
#include "builtin_natives.h"
#include "kx_random.h"

namespace kxswf
{
namespace
{
// Arguments go through the value's number conversion; a missing one is converted from the
// undefined value that fn.arg gives.
double arg_number(const fn_call& fn, int n)
{
    return fn.arg(n).to_number();
}

// The mathematical function is a template argument, so each instance is a distinct native function
// with the signature that script values accept, and no lookup happens during the call.
template <double (*F)(double)>
void unary(const fn_call& fn)
{
    fn.result->set_double(F(arg_number(fn, 0)));
}

template <double (*F)(double, double)>
void binary(const fn_call& fn)
{
    fn.result->set_double(F(arg_number(fn, 0), arg_number(fn, 1)));
}

// These wrappers fix the signature to double, which selects one overload of the std function and
// gives the templates a single function to name.
double c_fabs(double x)
{
    return std::fabs(x);
}
double c_acos(double x)
{
    return std::acos(x);
}
double c_asin(double x)
{
    return std::asin(x);
}
double c_atan(double x)
{
    return std::atan(x);
}
double c_ceil(double x)
{
    return std::ceil(x);
}
double c_cos(double x)
{
    return std::cos(x);
}
double c_exp(double x)
{
    return std::exp(x);
}
double c_floor(double x)
{
    return std::floor(x);
}
double c_log(double x)
{
    return std::log(x);
}
double c_sin(double x)
{
    return std::sin(x);
}
double c_sqrt(double x)
{
    return std::sqrt(x);
}
double c_tan(double x)
{
    return std::tan(x);
}
// Halves go up, toward positive infinity.
double c_round(double x)
{
    // 2.5 becomes floor(3.0), which is 3, while -2.5 becomes floor(-2.0), which is -2; std::round
    // would give -3 there.
    return std::floor(x + 0.5);
}
// The vertical coordinate comes first, so script must pass y before x.
double c_atan2(double y, double x)
{
    return std::atan2(y, x);
}
double c_pow(double b, double e)
{
    return std::pow(b, e);
}
// One ordered comparison of the first two arguments; equal values and NaN
// give the second.
double c_max(double a, double b)
{
    return a > b ? a : b;
}
// The order of the arguments matters with NaN: (NaN, 1) gives 1, but (1, NaN) gives NaN.
double c_min(double a, double b)
{
    return a < b ? a : b;
}

void math_random(const fn_call& fn)
{
    // Scales by the largest 32-bit value: 0 maps to 0.0 and 4294967295 to exactly 1.0.
    fn.result->set_double(static_cast<double>(kx_random::next_random()) / 4294967295.0);
}
} // namespace

as_object* math_init(player* p)
{
    as_object* math = new (swf::MEMHINT_DEFAULT) as_object(p);
    struct constant
    {
        const char* name;
        double value;
    };
    static const constant constants[] = {
        {"e", 2.718281828459045},        {"ln2", 0.6931471805599453},    {"log2e", 1.4426950408889634},
        {"ln10", 2.302585092994046},     {"log10e", 0.4342944819032518}, {"pi", 3.141592653589793},
        {"sqrt1_2", 0.7071067811865476}, {"sqrt2", 1.4142135623730951},
    };
    for (const constant& c : constants)
        math->builtin_member(kx_stringi(c.name), as_value(c.value));
    struct function
    {
        const char* name;
        as_c_function_ptr func;
    };
    // A new function of one or two numbers needs a wrapper above and a unary or binary entry here.
    // math_random is listed directly because it takes no arguments.
    static const function functions[] = {
        {"abs", unary<c_fabs>},  {"acos", unary<c_acos>}, {"asin", unary<c_asin>},    {"atan", unary<c_atan>},
        {"ceil", unary<c_ceil>}, {"cos", unary<c_cos>},   {"exp", unary<c_exp>},      {"floor", unary<c_floor>},
        {"log", unary<c_log>},   {"random", math_random}, {"round", unary<c_round>},  {"sin", unary<c_sin>},
        {"sqrt", unary<c_sqrt>}, {"tan", unary<c_tan>},   {"atan2", binary<c_atan2>}, {"max", binary<c_max>},
        {"min", binary<c_min>},  {"pow", binary<c_pow>},
    };
    // Each table entry is a plain function pointer; as_value turns it into something script can
    // call.
    for (const function& f : functions)
        math->builtin_member(kx_stringi(f.name), as_value(f.func));
    return math;
}
} // namespace kxswf
