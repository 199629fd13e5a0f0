#ifndef VDR_HEAPSORT_H_INCLUDED
#define VDR_HEAPSORT_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace core
{

//! Sift-down of a heap viewed as indexed from 1 (position k is array[k - 1]),
//! from position element within the limit max (positions below max).
template <class T>
inline void heapsink(T* array, s32 element, s32 max)
{
    while ((element << 1) < max) {
        s32 j = element << 1;
        if (j + 1 < max && array[j - 1] < array[j])
            j = j + 1;
        if (array[element - 1] < array[j - 1]) {
            T t = array[j - 1];
            array[j - 1] = array[element - 1];
            array[element - 1] = t;
            element = j;
        } else {
            return;
        }
    }
}

//! Ascending, in place, not stable; only operator< of T is used.
template <class T>
inline void heapsort(T* array, s32 size)
{
    for (s32 i = (size - 1) / 2; i >= 0; --i)
        heapsink(array, i + 1, size + 1);
    for (s32 i = size - 1; i >= 0; --i) {
        if (i != 0) {
            T t = array[0];
            array[0] = array[i];
            array[i] = t;
        }
        heapsink(array, 1, i + 1);
    }
}

} // namespace core
} // namespace vdr

#endif
