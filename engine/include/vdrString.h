#ifndef VDR_STRING_H_INCLUDED
#define VDR_STRING_H_INCLUDED

#include <cstdio>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#define VDR_STRING_BLOCK_ORDER 1
#endif

#include "vdrAllocator.h"
#include "vdrTypes.h"

namespace vdr
{
namespace core
{

namespace detail
{
//! The order of string::operator< by the element walk.
template <typename T>
bool walkLess(const T* a, u32 usedA, const T* b, u32 usedB)
{
    for (u32 i = 0; a[i] && b[i]; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i];
    }
    return usedA < usedB;
}

#if defined(VDR_STRING_BLOCK_ORDER)
//! The narrow order for two texts whose first 32 elements hold no stop, so
//! both go on past them; their buffers hold their used counts rounded up to
//! whole 32-byte blocks. One walks 16-byte blocks (any x86-64), the other
//! 32-byte blocks (machines with AVX2); both give the same order.
//! Both only read the texts, so callers keep what they hold in registers.
__attribute__((pure)) bool narrowLessSse2(const c8* a, u32 usedA, const c8* b, u32 usedB);
__attribute__((pure)) bool narrowLessAvx2(const c8* a, u32 usedA, const c8* b, u32 usedB);

//! The order's stop mask over 16 bytes: a bit where a and b differ or a holds
//! a zero, the places where the element walk stops.
inline u32 orderStops16(const c8* a, const c8* b)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    // Equal bytes become 0xFF, different ones 0; the minimum with x is then
    // zero exactly where they differ or x is zero.
    const __m128i same = _mm_cmpeq_epi8(x, y);
    return static_cast<u32>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, same), _mm_setzero_si128())));
}

//! The order once the walk has stopped at k: the elements decide (signed)
//! when both are non-zero, else the used counts.
inline bool orderAt(const c8* a, u32 usedA, const c8* b, u32 usedB, u32 k)
{
    const signed char x = static_cast<signed char>(a[k]);
    const signed char y = static_cast<signed char>(b[k]);
    return (x && y) ? x < y : usedA < usedB;
}

//! The narrow order a block at a time. Every string buffer can be read as
//! one 16-byte block (the inline buffer is 16 elements, heap blocks are whole
//! 32-byte blocks), and the walk stops at the shorter text's terminator at
//! the latest. No stop in a block means both texts go on past it, so both are
//! on the heap and the next block of their buffers can be read too.
inline bool narrowLess(const c8* a, u32 usedA, const c8* b, u32 usedB)
{
    u32 stop = orderStops16(a, b);
    if (!stop) {
        stop = orderStops16(a + 16, b + 16) << 16;
        if (!stop)
            return __builtin_cpu_supports("avx2") ? narrowLessAvx2(a, usedA, b, usedB)
                                                  : narrowLessSse2(a, usedA, b, usedB);
    }
    return orderAt(a, usedA, b, usedB, static_cast<u32>(__builtin_ctz(stop)));
}
#else
inline bool narrowLess(const c8* a, u32 usedA, const c8* b, u32 usedB)
{
    return walkLess(a, usedA, b, usedB);
}
#endif
} // namespace detail

//! The engine's string, for the narrow (signed char) and the wide character
//! type. Capacities up to 15 elements live in an inline buffer, so texts of up
//! to 14 characters never touch the heap; larger buffers grow to exactly the
//! size needed. The order of operator< fixes the order of every sorted engine
//! cache: elements compare as signed values, so bytes 0x80..0xFF sort first.
template <typename T, typename TAlloc = vdrAllocator<T>>
class string
{
public:
    //! Capacities up to this many elements use the inline buffer.
    static constexpr u32 INLINE_CAPACITY = 15;

    string() : array(inlineBuf), allocated(1), used(1) { inlineBuf[0] = 0; }

    string(const string& other) : array(inlineBuf), allocated(1), used(1)
    {
        inlineBuf[0] = 0;
        *this = other;
    }

    template <class B, class A>
    string(const string<B, A>& other) : array(inlineBuf), allocated(1), used(1)
    {
        inlineBuf[0] = 0;
        *this = other;
    }

    //! Copies exactly length elements (zeros included) and appends a terminator.
    template <class B>
    string(const B* c, u32 length) : array(inlineBuf), allocated(1), used(1)
    {
        inlineBuf[0] = 0;
        if (!c)
            return;
        takeBuffer(length + 1);
        copyElements(array, c, length);
        array[length] = 0;
        used = length + 1;
    }

    template <class B>
    string(const B* c) : array(inlineBuf), allocated(1), used(1)
    {
        inlineBuf[0] = 0;
        *this = c;
    }

    explicit string(int number) : array(inlineBuf), allocated(1), used(1)
    {
        inlineBuf[0] = 0;
        assignNumber(number < 0, number < 0 ? 0u - static_cast<u32>(number) : static_cast<u32>(number));
    }

    explicit string(unsigned int number) : array(inlineBuf), allocated(1), used(1)
    {
        inlineBuf[0] = 0;
        assignNumber(false, number);
    }

    ~string() { freeBuffer(); }

    string& operator=(const string& other)
    {
        if (this == &other)
            return *this;
        freeBuffer();
        used = other.used;
        takeBuffer(used);
        copyElements(array, other.array, used);
        return *this;
    }

    template <class B, class A>
    string& operator=(const string<B, A>& other)
    {
        *this = other.c_str();
        return *this;
    }

    //! Assigns a zero-terminated text. The new buffer is filled before the old
    //! one is freed, so a pointer into this string's own text is safe; a null
    //! pointer empties the string and keeps its buffer.
    template <class B>
    string& operator=(const B* c)
    {
        if (!c) {
            array[0] = 0;
            used = 1;
            return *this;
        }
        if (static_cast<const void*>(c) == static_cast<const void*>(array))
            return *this;

        u32 len = 0;
        while (c[len])
            ++len;

        T* old = array;
        const bool oldOnHeap = old != inlineBuf;
        const u32 n = len + 1;
        T* target;
        if (n <= INLINE_CAPACITY) {
            target = inlineBuf;
        } else {
            target = allocateHeap(n);
        }
        if (std::is_same<B, T>::value && target == inlineBuf &&
            static_cast<const void*>(c) >= static_cast<const void*>(inlineBuf) &&
            static_cast<const void*>(c) < static_cast<const void*>(inlineBuf + INLINE_CAPACITY + 1)) {
            // The text lies in the inline buffer itself, above its start.
            std::memmove(inlineBuf, c, n * sizeof(T));
        } else {
            copyElements(target, c, n);
        }
        array = target;
        allocated = n;
        used = n;
        if (oldOnHeap && old != target)
            alloc.deallocate(old);
        return *this;
    }

    T& operator[](u32 index) { return array[index]; }
    const T& operator[](u32 index) const { return array[index]; }

    bool operator==(const T* str) const
    {
        if (!str)
            return false;
        u32 i;
        for (i = 0; array[i] && str[i]; ++i)
            if (array[i] != str[i])
                return false;
        return array[i] == str[i];
    }

    bool operator==(const string& other) const
    {
        for (u32 i = 0; array[i] && other.array[i]; ++i)
            if (array[i] != other.array[i])
                return false;
        return used == other.used;
    }

    bool operator!=(const T* str) const { return !(*this == str); }
    bool operator!=(const string& other) const { return !(*this == other); }

    //! Walks both texts while both elements are non-zero; the first
    //! difference decides (signed), else the shorter used count is smaller.
    bool operator<(const string& other) const
    {
        if constexpr (sizeof(T) == 1)
            return detail::narrowLess(reinterpret_cast<const c8*>(array), used,
                                      reinterpret_cast<const c8*>(other.array), other.used);
        return detail::walkLess(array, used, other.array, other.used);
    }

    u32 size() const { return used - 1; }
    bool empty() const { return used <= 1; }
    u32 capacity() const { return allocated; }
    const T* c_str() const { return array; }

    //! True while the text lives in the inline buffer.
    bool isInline() const { return array == inlineBuf; }

    void make_lower()
    {
        for (u32 i = 0; i < used; ++i)
            if (array[i] >= 'A' && array[i] <= 'Z')
                array[i] += 'a' - 'A';
    }

    void make_upper()
    {
        for (u32 i = 0; i < used; ++i)
            if (array[i] >= 'a' && array[i] <= 'z')
                array[i] -= 'a' - 'A';
    }

    //! Equality with the 26 letters A..Z folded to a..z and no other folding.
    bool equals_ignore_case(const string& other) const
    {
        for (u32 i = 0; array[i] && other.array[i]; ++i)
            if (foldCase(array[i]) != foldCase(other.array[i]))
                return false;
        return used == other.used;
    }

    //! Compares the first n elements; false when either text is shorter.
    bool equalsn(const string& other, u32 n) const
    {
        u32 i;
        for (i = 0; array[i] && other.array[i] && i < n; ++i)
            if (array[i] != other.array[i])
                return false;
        return i == n || (used == other.used && i == used - 1);
    }

    void append(T character)
    {
        if (used + 1 > allocated)
            grow(used + 1);
        ++used;
        array[used - 2] = character;
        array[used - 1] = 0;
    }

    template <class B>
    void append(const B* other)
    {
        if (!other)
            return;
        u32 len = 0;
        while (other[len])
            ++len;
        appendElements(other, len);
    }

    void append(const string& other)
    {
        if (&other == this) {
            const string copy(other);
            appendElements(copy.array, copy.size());
            return;
        }
        appendElements(other.array, other.size());
    }

    //! Appends at most length elements of other.
    void append(const string& other, u32 length)
    {
        const u32 n = length < other.size() ? length : other.size();
        if (&other == this) {
            const string copy(other);
            appendElements(copy.array, n);
            return;
        }
        appendElements(other.array, n);
    }

    string& operator+=(T c)
    {
        append(c);
        return *this;
    }

    string& operator+=(const T* c)
    {
        append(c);
        return *this;
    }

    string& operator+=(const string& other)
    {
        append(other);
        return *this;
    }

    string& operator+=(int number)
    {
        append(string(number));
        return *this;
    }

    string& operator+=(unsigned int number)
    {
        append(string(number));
        return *this;
    }

    //! Appends the text of "%0.6f".
    string& operator+=(float number)
    {
        char tmp[256];
        std::snprintf(tmp, sizeof(tmp), "%0.6f", number);
        append(string(tmp));
        return *this;
    }

    string operator+(const string& other) const
    {
        string str(*this);
        str.append(other);
        return str;
    }

    template <class B>
    string operator+(const B* c) const
    {
        string str(*this);
        str.append(c);
        return str;
    }

    //! Index of the first occurrence of c, or -1.
    s32 findFirst(T c) const
    {
        for (u32 i = 0; i + 1 < used; ++i)
            if (array[i] == c)
                return static_cast<s32>(i);
        return -1;
    }

    //! Index of the first element that is one of the count given, or -1.
    s32 findFirstChar(const T* c, u32 count) const
    {
        if (!c)
            return -1;
        for (u32 i = 0; i + 1 < used; ++i)
            for (u32 j = 0; j < count; ++j)
                if (array[i] == c[j])
                    return static_cast<s32>(i);
        return -1;
    }

    //! Index of the first occurrence of c at or after start, or -1.
    s32 findNext(T c, u32 startPos) const
    {
        for (u32 i = startPos; i + 1 < used; ++i)
            if (array[i] == c)
                return static_cast<s32>(i);
        return -1;
    }

    //! Scans backwards from start (negative: from the terminator) down to 0.
    s32 findLast(T c, s32 start = -1) const
    {
        const s32 last = static_cast<s32>(used) - 1;
        s32 i = (start < 0 || start > last) ? last : start;
        for (; i >= 0; --i)
            if (array[i] == c)
                return i;
        return -1;
    }

    //! Index of the last element that is one of the count given, or -1.
    s32 findLastChar(const T* c, u32 count) const
    {
        if (!c)
            return -1;
        for (s32 i = static_cast<s32>(used) - 2; i >= 0; --i)
            for (u32 j = 0; j < count; ++j)
                if (array[i] == c[j])
                    return i;
        return -1;
    }

    //! Index of the first occurrence of the text str at or after start, or -1.
    s32 find(const T* str, u32 start = 0) const
    {
        if (!str || !*str)
            return -1;
        u32 len = 0;
        while (str[len])
            ++len;
        if (len > size())
            return -1;
        for (u32 i = start; i + len <= size(); ++i) {
            u32 j = 0;
            while (j < len && array[i + j] == str[j])
                ++j;
            if (j == len)
                return static_cast<s32>(i);
        }
        return -1;
    }

    //! At most length elements from begin; empty when length <= 0 or begin is
    //! outside the text.
    string subString(s32 begin, s32 length) const
    {
        if (length <= 0 || begin < 0 || static_cast<u32>(begin) >= size())
            return string();
        u32 n = static_cast<u32>(length);
        if (n > size() - static_cast<u32>(begin))
            n = size() - static_cast<u32>(begin);
        return string(array + begin, n);
    }

    void replace(T toReplace, T replaceWith)
    {
        for (u32 i = 0; i + 1 < used; ++i)
            if (array[i] == toReplace)
                array[i] = replaceWith;
    }

    //! Removes tab, line feed, carriage return and space at both ends.
    string& trim()
    {
        u32 begin = 0;
        const u32 len = size();
        while (begin < len && isBlank(array[begin]))
            ++begin;
        u32 end = len;
        while (end > begin && isBlank(array[end - 1]))
            --end;
        if (begin == 0 && end == len)
            return *this;
        *this = subString(static_cast<s32>(begin), static_cast<s32>(end - begin));
        return *this;
    }

    //! Removes the element at index.
    void erase(u32 index)
    {
        if (index + 1 >= used)
            return;
        for (u32 i = index + 1; i < used; ++i)
            array[i - 1] = array[i];
        --used;
    }

    //! Sets the capacity to exactly n elements.
    void reallocate(u32 n)
    {
        if (n == 0)
            n = 1;
        T* old = array;
        const bool oldOnHeap = old != inlineBuf;
        T* target = n <= INLINE_CAPACITY ? inlineBuf : allocateHeap(n);
        const u32 keep = used < n ? used : n;
        if (target != old)
            copyElements(target, old, keep);
        array = target;
        allocated = n;
        if (n < used) {
            used = n;
            array[used - 1] = 0;
        }
        if (oldOnHeap && old != target)
            alloc.deallocate(old);
    }

    void reserve(u32 count)
    {
        if (count >= allocated)
            reallocate(count + 1);
    }

private:
    template <class B>
    static T convert(B c)
    {
        // Narrow to wide sign-extends each byte; wide to narrow keeps the low 8 bits.
        if (sizeof(B) > sizeof(T))
            return static_cast<T>(static_cast<u32>(c) & 0xFFu);
        return static_cast<T>(c);
    }

    //! Copies n elements into a buffer they do not overlap: one block copy for
    //! the string's own type, converting each element otherwise.
    template <class B>
    static void copyElements(T* to, const B* from, u32 n)
    {
        if (std::is_same<B, T>::value) {
            if (n)
                std::memcpy(to, from, n * sizeof(T));
        } else {
            for (u32 i = 0; i < n; ++i)
                to[i] = convert(from[i]);
        }
    }

    static T foldCase(T c) { return (c >= 'A' && c <= 'Z') ? static_cast<T>(c + ('a' - 'A')) : c; }

    static bool isBlank(T c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    //! A heap block for a capacity of n elements. Narrow blocks are rounded
    //! up to whole 32-byte blocks, so that the order reads whole blocks
    //! without leaving the allocation; the capacity stays n.
    T* allocateHeap(u32 n) { return alloc.allocate(heapElements(n)); }

    //! Elements of the heap block made for a capacity of n.
    static size_t heapElements(u32 n)
    {
        if constexpr (sizeof(T) == 1)
            return (static_cast<size_t>(n) + 31) & ~static_cast<size_t>(31);
        return n;
    }

    //! Sets the capacity to exactly n, larger than it is. A heap block that
    //! already has room for n keeps the text where it is.
    void grow(u32 n)
    {
        if (array != inlineBuf && n <= heapElements(allocated))
            allocated = n;
        else
            reallocate(n);
    }

    //! Points array at a buffer of exactly n elements, the inline one when it fits.
    //! Only called while the string owns no heap buffer.
    void takeBuffer(u32 n)
    {
        array = n <= INLINE_CAPACITY ? inlineBuf : allocateHeap(n);
        allocated = n;
    }

    void freeBuffer()
    {
        if (array != inlineBuf)
            alloc.deallocate(array);
        array = inlineBuf;
        allocated = 1;
    }

    template <class B>
    void appendElements(const B* other, u32 len)
    {
        if (used + len > allocated)
            grow(used + len);
        copyElements(array + used - 1, other, len);
        used += len;
        array[used - 1] = 0;
    }

    void assignNumber(bool negative, u32 value)
    {
        c8 tmp[16];
        int idx = 15;
        tmp[idx] = 0;
        if (value == 0)
            tmp[--idx] = '0';
        while (value) {
            tmp[--idx] = static_cast<c8>('0' + value % 10);
            value /= 10;
        }
        if (negative)
            tmp[--idx] = '-';
        *this = tmp + idx;
    }

    T* array;
    u32 allocated;
    u32 used;
    // The empty allocator takes no room: a string is 32 bytes.
    [[no_unique_address]] TAlloc alloc;
    T inlineBuf[INLINE_CAPACITY + 1];
};

typedef string<c8> stringc;
typedef string<wchar_t> stringw;

} // namespace core

//! The constant empty narrow string of each source unit.
static const core::stringc vdrEmptyStringc;

} // namespace vdr

#endif
