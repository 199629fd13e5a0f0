#ifndef KXSWF_CACHE_OPTIONS_H_INCLUDED
#define KXSWF_CACHE_OPTIONS_H_INCLUDED

namespace kxswf
{
//! Handed unchanged to every definition that writes cached data; the
//! preprocessing tool sets the flag, and no writer reads it.
struct cache_options
{
    cache_options() : m_is_preprocessing(false) {}

    bool m_is_preprocessing;
};
} // namespace kxswf

#endif
