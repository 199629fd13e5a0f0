#ifndef QBX_TESTS_ALLOCATION_COUNTER_H_INCLUDED
#define QBX_TESTS_ALLOCATION_COUNTER_H_INCLUDED

// Counts the heap blocks allocated while counting is on. Every allocation of
// the program (the engine's VdrAlloc and the global operator new included)
// ends in malloc, so malloc is where they are counted:
// - under AddressSanitizer, through the sanitizer allocator's malloc hook
//   (ASan owns malloc there, so it cannot be replaced);
// - otherwise by defining malloc, calloc and realloc in the program, which
//   takes precedence over the C library's and forwards to its entry points.
// Include this header in exactly one source file of a program.

#include <cstddef>

namespace alloc_count
{

inline bool counting = false;
inline long allocations = 0;

//! Makes sure the counting hook is in place.
void install();

//! Heap allocations made while f runs.
template <class F>
long during(F&& f)
{
    install();
    allocations = 0;
    counting = true;
    f();
    counting = false;
    return allocations;
}

} // namespace alloc_count

#if defined(__SANITIZE_ADDRESS__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*));

namespace alloc_count
{

inline void onMalloc(const volatile void*, std::size_t)
{
    if (counting)
        ++allocations;
}

inline void onFree(const volatile void*) {}

void install()
{
    static const int installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    (void)installed;
}

} // namespace alloc_count

#else

namespace alloc_count
{
void install() {}
} // namespace alloc_count

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size)
{
    if (alloc_count::counting)
        ++alloc_count::allocations;
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    if (alloc_count::counting)
        ++alloc_count::allocations;
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size)
{
    if (alloc_count::counting)
        ++alloc_count::allocations;
    return __libc_realloc(p, size);
}
}

#endif

#endif
