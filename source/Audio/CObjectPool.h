#ifndef QBX_C_OBJECT_POOL_H_INCLUDED
#define QBX_C_OBJECT_POOL_H_INCLUDED

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

//! Fixed-capacity pool of sound objects: a few elements are made at once, the
//! others on first demand up to the capacity; a request gets the lowest free
//! slot, and a released element stays in its slot for reuse. Nothing is
//! allocated during play once a slot's element exists.
template <class T>
class CObjectPool
{
public:
    using Make = std::function<T*()>;
    using Destroy = std::function<void(T*)>;

    //! Elements made with new T() and destroyed with delete.
    CObjectPool(int32_t capacity, int32_t initialCount)
        : CObjectPool(
              capacity, initialCount, [] { return new T(); }, [](T* e) { delete e; })
    {}

    CObjectPool(int32_t capacity, int32_t initialCount, Make make, Destroy destroy)
        : m_capacity(capacity < 0 ? 0 : capacity), m_make(std::move(make)), m_destroy(std::move(destroy))
    {
        m_elements = new T*[m_capacity > 0 ? m_capacity : 1];
        m_states = new int32_t[m_capacity > 0 ? m_capacity : 1];
        m_initialCount = initialCount < m_capacity ? initialCount : m_capacity;
        for (int32_t i = 0; i < m_capacity; ++i) {
            if (i < m_initialCount) {
                m_elements[i] = m_make();
                m_states[i] = 0;
            } else {
                m_elements[i] = nullptr;
                m_states[i] = -1;
            }
        }
    }

    virtual ~CObjectPool()
    {
        for (int32_t i = 0; i < m_capacity; ++i)
            if (m_elements[i])
                m_destroy(m_elements[i]);
        delete[] m_elements;
        delete[] m_states;
    }

    CObjectPool(const CObjectPool&) = delete;
    CObjectPool& operator=(const CObjectPool&) = delete;

    int32_t GetCapacity() const { return m_capacity; }
    int32_t GetFirstFree() const { return m_firstFree; }
    int32_t GetHighestUsed() const { return m_highestUsed; }
    //! -1 never made, 0 free, 1 in use.
    int32_t GetSlotState(int32_t slot) const { return m_states[slot]; }
    T* GetSlotElement(int32_t slot) const { return m_elements[slot]; }
    int32_t GetInUseCount() const
    {
        int32_t n = 0;
        for (int32_t i = 0; i < m_capacity; ++i)
            n += m_states[i] == 1;
        return n;
    }

protected:
    //! The element of the lowest free slot, now in use; null when full.
    T* Take()
    {
        const int32_t i = m_firstFree;
        if (i < 0 || i >= m_capacity)
            return nullptr;
        if (m_states[i] == -1)
            m_elements[i] = m_make();
        m_states[i] = 1;
        if (i > m_highestUsed)
            m_highestUsed = i;
        int32_t next = i + 1;
        while (next < m_capacity && m_states[next] == 1)
            ++next;
        m_firstFree = next;
        return m_elements[i];
    }

    //! Take, then the element's Init with the arguments; an Init that reports
    //! failure gives the slot back and yields null.
    template <class... A>
    T* TakeInitialised(A&&... args)
    {
        T* e = Take();
        if (!e)
            return nullptr;
        if constexpr (std::is_same_v<decltype(e->Init(std::forward<A>(args)...)), bool>) {
            if (!e->Init(std::forward<A>(args)...)) {
                GiveBack(e);
                return nullptr;
            }
        } else {
            e->Init(std::forward<A>(args)...);
        }
        return e;
    }

    //! The element's UnInit, then GiveBack; null is ignored.
    void CleanAndGiveBack(T* element)
    {
        if (!element)
            return;
        element->UnInit();
        GiveBack(element);
    }

    //! Frees the element's slot (the caller has cleaned it up); an element the
    //! pool does not hold changes nothing.
    void GiveBack(T* element)
    {
        if (!element || m_highestUsed == -1)
            return;
        int32_t slot = -1;
        for (int32_t i = 0; i <= m_highestUsed; ++i)
            if (m_elements[i] == element) {
                slot = i;
                break;
            }
        if (slot < 0)
            return;
        if (slot < m_firstFree)
            m_firstFree = slot;
        if (slot == m_highestUsed) {
            int32_t h = slot - 1;
            while (h >= 0 && m_states[h] != 1)
                --h;
            m_highestUsed = h;
        }
        m_states[slot] = 0;
    }

private:
    T** m_elements = nullptr;
    int32_t m_capacity = 0;
    int32_t m_initialCount = 0;
    int32_t m_firstFree = 0;
    int32_t m_highestUsed = -1;
    int32_t* m_states = nullptr;
    Make m_make;
    Destroy m_destroy;
};

#endif
