// What the player's script values hold in the process, and the bound the
// interpreter keeps them to.
#ifndef KXSWF_KX_VALUE_MEMORY_H_INCLUDED
#define KXSWF_KX_VALUE_MEMORY_H_INCLUDED

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace kxswf
{
//! The default bound: far above what a menu movie's values hold, well below
//! what the handheld, or a sanitizer build, can give.
constexpr int64_t DEFAULT_VALUE_MEMORY_LIMIT = int64_t(256) << 20;

namespace detail
{
// Read by the interpreter at every action. Strings and values are made on
// the menu's loader threads too.
inline std::atomic<int64_t> s_value_memory{0};
inline thread_local int64_t s_value_memory_limit = DEFAULT_VALUE_MEMORY_LIMIT;
} // namespace detail

//! Bytes held by the player's strings on the heap, by the tables and stacks
//! of script values and by the script objects: the sum over every player of
//! the process (a movie's own data, its texts and action pools, counts too).
inline int64_t get_value_memory()
{
    return detail::s_value_memory.load(std::memory_order_relaxed);
}
//! Adds to the sum; a release adds a negative count.
inline void add_value_memory(int64_t bytes)
{
    detail::s_value_memory.fetch_add(bytes, std::memory_order_relaxed);
}

//! The bound for scripts that start later on this thread (tests lower it):
//! the interpreter stops a script once the sum passes it.
inline void set_value_memory_limit(int64_t bytes)
{
    detail::s_value_memory_limit = bytes;
}
inline int64_t get_value_memory_limit()
{
    return detail::s_value_memory_limit;
}

//! Element types whose containers (kxswf::array, and the values of
//! kxswf::hash) count towards the sum: the script value and the records
//! that hold one, which say so with a member type value_memory_tag.
template <class T, class = void>
struct counts_as_value_memory : std::false_type
{};
template <class T>
struct counts_as_value_memory<T, std::void_t<typename T::value_memory_tag>> : std::true_type
{};
} // namespace kxswf

#endif
