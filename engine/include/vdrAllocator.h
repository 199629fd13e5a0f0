#ifndef VDR_ALLOCATOR_H_INCLUDED
#define VDR_ALLOCATOR_H_INCLUDED

#include <new>

#include "vdrMemory.h"
#include "vdrTypes.h"

namespace vdr
{
namespace core
{

//! Element storage of the engine containers and strings: taken from the engine
//! allocation operator, given back through the global operator delete.
template <typename T>
class vdrAllocator
{
public:
    T* allocate(size_t cnt) { return static_cast<T*>(operator new(cnt * sizeof(T), EMH_DEFAULT)); }

    void deallocate(T* ptr) { operator delete(static_cast<void*>(ptr)); }

    void construct(T* ptr, const T& e) { new (static_cast<void*>(ptr)) T(e); }

    void destruct(T* ptr) { ptr->~T(); }
};

} // namespace core
} // namespace vdr

#endif
