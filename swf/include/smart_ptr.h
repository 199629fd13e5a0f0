#ifndef KXSWF_SMART_PTR_H_INCLUDED
#define KXSWF_SMART_PTR_H_INCLUDED

#include "ref_counted.h"

namespace kxswf
{
//! Holds one counted reference to an object derived from ref_counted.
template <class T>
class smart_ptr
{
public:
    smart_ptr() : m_ptr(nullptr) {}
    smart_ptr(T* p) : m_ptr(p)
    {
        if (m_ptr)
            m_ptr->add_ref();
    }
    smart_ptr(const smart_ptr& other) : smart_ptr(other.m_ptr) {}
    ~smart_ptr()
    {
        if (m_ptr)
            m_ptr->drop_ref();
    }

    smart_ptr& operator=(const smart_ptr& other)
    {
        set_ref(other.m_ptr);
        return *this;
    }
    smart_ptr& operator=(T* p)
    {
        set_ref(p);
        return *this;
    }

    T* get_ptr() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    bool operator==(const T* p) const { return m_ptr == p; }
    bool operator!=(const T* p) const { return m_ptr != p; }
    bool operator==(const smart_ptr& other) const { return m_ptr == other.m_ptr; }
    bool operator!=(const smart_ptr& other) const { return m_ptr != other.m_ptr; }

    void set_ref(T* p)
    {
        if (p == m_ptr)
            return;
        // Take the new reference first: releasing the old object may release
        // the last other hold on the new one.
        if (p)
            p->add_ref();
        T* old = m_ptr;
        m_ptr = p;
        if (old)
            old->drop_ref();
    }

private:
    T* m_ptr;
};

//! Counts a weak proxy: tracks only whether an object is still alive.
typedef smart_ptr<weak_proxy> smart_ptr_proxy;

//! A non-counting pointer that reads as null once its object has died.
template <class T>
class weak_ptr
{
public:
    weak_ptr() : m_ptr(nullptr) {}
    weak_ptr(T* p) : m_ptr(nullptr) { operator=(p); }
    weak_ptr(const weak_ptr& other) : m_proxy(other.m_proxy), m_ptr(other.m_ptr) {}

    weak_ptr& operator=(const weak_ptr& other)
    {
        m_proxy = other.m_proxy;
        m_ptr = other.m_ptr;
        return *this;
    }

    weak_ptr& operator=(T* p)
    {
        m_ptr = p;
        m_proxy = p ? p->get_weak_proxy() : nullptr;
        return *this;
    }

    //! The object, or null when it has died (the pointer is then emptied).
    T* get_ptr()
    {
        check_proxy();
        return m_ptr;
    }
    T* operator->() { return get_ptr(); }

    //! Lets go of a dead object's proxy.
    void check_proxy()
    {
        if (!m_ptr)
            return;
        if (!m_proxy->is_alive()) {
            m_proxy = nullptr;
            m_ptr = nullptr;
        }
    }

private:
    smart_ptr_proxy m_proxy;
    T* m_ptr;
};
} // namespace kxswf

#endif
