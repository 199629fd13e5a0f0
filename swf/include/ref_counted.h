#ifndef KXSWF_REF_COUNTED_H_INCLUDED
#define KXSWF_REF_COUNTED_H_INCLUDED

#include <cstdint>

namespace kxswf
{
//! The shared record through which weak holders learn whether an object is
//! still alive. It outlives its object as long as a weak holder counts it.
class weak_proxy
{
public:
    weak_proxy() : m_ref_count(0), m_alive(true) {}

    void add_ref() { ++m_ref_count; }
    //! Frees the record when the last holder lets go.
    void drop_ref()
    {
        if (--m_ref_count == 0)
            delete this;
    }
    bool is_alive() const { return m_alive; }
    void notify_object_died() { m_alive = false; }
    int32_t get_ref_count() const { return m_ref_count; }

private:
    weak_proxy(const weak_proxy&) = delete;
    weak_proxy& operator=(const weak_proxy&) = delete;

    int32_t m_ref_count;
    bool m_alive;
};

//! Base of every counted player object: an intrusive count, and a weak proxy
//! made on first demand.
class ref_counted
{
public:
    ref_counted() : m_ref_count(0), m_weak_proxy(nullptr) {}
    // A copy is a new object: it starts with no holders and no proxy.
    ref_counted(const ref_counted&) : m_ref_count(0), m_weak_proxy(nullptr) {}
    ref_counted& operator=(const ref_counted&) { return *this; }
    virtual ~ref_counted();

    void add_ref() const { ++m_ref_count; }
    //! Destroys the object when the count reaches 0.
    void drop_ref() const
    {
        if (--m_ref_count == 0)
            delete this;
    }
    int32_t get_ref_count() const { return m_ref_count; }
    //! The object's proxy, made on first use; the object holds one count of it.
    weak_proxy* get_weak_proxy() const;

private:
    mutable int32_t m_ref_count;
    mutable weak_proxy* m_weak_proxy;
};
} // namespace kxswf

#endif
