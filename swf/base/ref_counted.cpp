/*
 * Creates an object's weak proxy on first request and holds one reference to it; the destructor
 * notifies the proxy before dropping that reference.
 */
#include "ref_counted.h"

#include "kx_alloc.h"

namespace kxswf
{
ref_counted::~ref_counted()
{
    if (m_weak_proxy) {
        m_weak_proxy->notify_object_died();
        m_weak_proxy->drop_ref();
    }
}

weak_proxy* ref_counted::get_weak_proxy() const
{
    if (!m_weak_proxy) {
        m_weak_proxy = new (swf::MEMHINT_DEFAULT) weak_proxy;
        m_weak_proxy->add_ref();
    }
    return m_weak_proxy;
}
} // namespace kxswf
