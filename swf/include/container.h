#ifndef KXSWF_CONTAINER_H_INCLUDED
#define KXSWF_CONTAINER_H_INCLUDED

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "kx_alloc.h"
#include "kx_string.h"
#include "kx_value_memory.h"

namespace kxswf
{
//! Growable array. Elements are relocated by byte copies when the buffer
//! moves, so an element type must stay valid when moved bytewise, and nothing
//! may keep an element's address across a size change.
template <class T>
class array
{
public:
    array() : m_buffer(nullptr), m_size(0), m_capacity(0), m_fixed_buffer(false) {}
    array(const array& other) : array() { operator=(other); }
    ~array()
    {
        resize(0);
        if (!m_fixed_buffer)
            reserve(0);
    }

    array& operator=(const array& other)
    {
        resize(other.m_size);
        for (int32_t i = 0; i < m_size; ++i)
            m_buffer[i] = other.m_buffer[i];
        return *this;
    }

    T& operator[](int32_t index) { return m_buffer[index]; }
    const T& operator[](int32_t index) const { return m_buffer[index]; }
    int32_t size() const { return m_size; }
    int32_t capacity() const { return m_capacity; }

    //! The value must not be an element of this array.
    void push_back(const T& value)
    {
        // Grows as resize does; the element is copied in place rather than
        // value-initialised and then assigned.
        const int32_t n = m_size + 1;
        if (m_capacity < n)
            reserve(n + n / 2);
        new (m_buffer + m_size) T(value);
        m_size = n;
    }

    //! 0 <= index <= size; the value must not be an element of this array.
    void insert(int32_t index, const T& value)
    {
        resize(m_size + 1);
        // The new last slot is overwritten bytewise or by the copy below.
        m_buffer[m_size - 1].~T();
        if (index < m_size - 1)
            std::memmove(static_cast<void*>(m_buffer + index + 1), static_cast<const void*>(m_buffer + index),
                         sizeof(T) * static_cast<std::size_t>(m_size - 1 - index));
        new (m_buffer + index) T(value);
    }

    //! Keeps the order of the remaining elements.
    void remove(int32_t index)
    {
        if (m_size == 1) {
            resize(0);
            return;
        }
        m_buffer[index].~T();
        if (index < m_size - 1)
            std::memmove(static_cast<void*>(m_buffer + index), static_cast<const void*>(m_buffer + index + 1),
                         sizeof(T) * static_cast<std::size_t>(m_size - 1 - index));
        --m_size;
    }

    //! Keeps the buffer.
    void clear() { resize(0); }

    //! Destroys or value-initialises the elements beyond or up to n; grows the
    //! buffer to n + n / 2 when it is too small, and never shrinks it.
    void resize(int32_t n)
    {
        for (int32_t i = n; i < m_size; ++i)
            m_buffer[i].~T();
        if (n != 0 && m_capacity < n)
            reserve(n + n / 2);
        if constexpr (std::is_trivially_default_constructible<T>::value) {
            // Value-initialised is zero: one fill.
            if (n > m_size)
                std::memset(static_cast<void*>(m_buffer + m_size), 0, sizeof(T) * static_cast<std::size_t>(n - m_size));
        } else {
            for (int32_t i = m_size; i < n; ++i)
                new (m_buffer + i) T();
        }
        m_size = n;
    }

    //! Sets the capacity (also below the size, which the caller must avoid).
    void reserve(int32_t n)
    {
        if (m_fixed_buffer || n == m_capacity)
            return;
        static_assert(alignof(T) <= 16, "the header keeps the slots aligned");
        const int32_t old_capacity = m_capacity;
        m_capacity = n;
        const std::size_t header = header_bytes();
        if (n == 0) {
            value_account* account = account_of(m_buffer);
            SwfFree(block_of(m_buffer));
            m_buffer = nullptr;
            if (account)
                refund_slots(account, old_capacity);
            return;
        }
        char* block;
        value_account* account = nullptr;
        if (m_buffer) {
            // A buffer stays charged to the account that made it.
            account = account_of(m_buffer);
            block = static_cast<char*>(SwfRealloc(block_of(m_buffer), header + sizeof(T) * static_cast<std::size_t>(n),
                                                  header + sizeof(T) * static_cast<std::size_t>(old_capacity),
                                                  swf::MEMHINT_DEFAULT));
        } else {
            block =
                static_cast<char*>(SwfAlloc(header + sizeof(T) * static_cast<std::size_t>(n), swf::MEMHINT_DEFAULT));
            if constexpr (counts_as_value_memory<T>::value) {
                account = current_value_account();
                std::memcpy(block, &account, sizeof account);
            }
        }
        m_buffer = reinterpret_cast<T*>(block + header);
        if (account) {
            if (n > old_capacity)
                charge_slots(account, n - old_capacity);
            else
                refund_slots(account, old_capacity - n);
        }
    }

private:
    // Slots of script values count towards their movie's account, which the
    // buffer names in a header before the first slot (kept at the heap's
    // alignment).
    static constexpr std::size_t header_bytes()
    {
        if constexpr (counts_as_value_memory<T>::value)
            return 16;
        else
            return 0;
    }
    static char* block_of(T* buffer) { return reinterpret_cast<char*>(buffer) - header_bytes(); }
    static value_account* account_of(T* buffer)
    {
        value_account* account = nullptr;
        if constexpr (counts_as_value_memory<T>::value)
            std::memcpy(&account, block_of(buffer), sizeof account);
        return account;
    }
    static int64_t slot_bytes(int32_t slots) { return static_cast<int64_t>(slots) * static_cast<int64_t>(sizeof(T)); }
    static void charge_slots(value_account* account, int32_t slots)
    {
        if constexpr (counts_as_stage_memory<T>::value)
            account->charge_stage(slot_bytes(slots));
        else
            account->charge(slot_bytes(slots));
    }
    static void refund_slots(value_account* account, int32_t slots)
    {
        if constexpr (counts_as_stage_memory<T>::value)
            account->refund_stage(slot_bytes(slots));
        else
            account->refund(slot_bytes(slots));
    }

    T* m_buffer;
    int32_t m_size;
    int32_t m_capacity;
    bool m_fixed_buffer; // the buffer belongs to somebody else
};

//! Hash over the bytes of the key's object representation, last byte first.
//! Integers, pointers (by address) and small records without padding.
template <class T>
struct fixed_size_hash
{
    uint32_t operator()(const T& key) const
    {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&key);
        uint32_t h = 5381;
        for (std::size_t i = sizeof(T); i-- > 0;)
            h = h * 65599 + bytes[i];
        return h;
    }
};

//! Hash of a key that packs a character code (low 16 bits) and a size
//! (high 16 bits): the codes of one size keep their order, so that a run
//! of text reads neighbouring slots, and each size starts its run at a
//! multiplicative step of its own.
struct int_word_hash
{
    uint32_t operator()(int32_t key) const
    {
        const uint32_t x = static_cast<uint32_t>(key);
        // The product's upper half: its low bits vary the most from size to size.
        return (x & 0xffffu) + (((x >> 16) * 0x9E3779B1u) >> 16);
    }
};

namespace detail
{
// Byte to byte: 'A'..'Z' to lower case, every other byte unchanged.
struct ascii_lower_table
{
    unsigned char code[256] = {};
    constexpr ascii_lower_table()
    {
        for (unsigned c = 0; c < 256; ++c)
            code[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
};
inline constexpr ascii_lower_table s_ascii_lower;

template <bool FoldCase>
inline uint32_t string_hash(const kx_string& s)
{
    const unsigned char* text = reinterpret_cast<const unsigned char*>(s.c_str());
    const auto step = [](uint32_t h, unsigned char c) { return (h * 33) ^ (FoldCase ? s_ascii_lower.code[c] : c); };
    uint32_t h = 5381;
    int32_t i = s.length();
    // From the last character to the first, two a turn.
    if (i & 1) {
        --i;
        h = step(h, text[i]);
    }
    while (i > 0) {
        i -= 2;
        h = step(step(h, text[i + 1]), text[i]);
    }
    return h;
}
} // namespace detail

struct string_hash_functor
{
    uint32_t operator()(const kx_string& key) const { return detail::string_hash<false>(key); }
};

//! Keys differing only in ASCII case hash alike.
struct stringi_hash_functor
{
    uint32_t operator()(const kx_stringi& key) const { return detail::string_hash<true>(key.to_kx_string()); }
};

//! Open-addressed hash table with in-table chains, one allocation for the
//! counts and all slots. Every key lives in the chain that starts at its
//! natural slot (hash & size mask); a removed chain head whose chain goes on
//! stays as a tombstone.
template <class K, class V, class F = fixed_size_hash<K>>
class hash
{
    struct entry
    {
        int32_t next_in_chain; // EMPTY, END_OF_CHAIN or the slot of the next entry
        uint32_t hash_value;   // TOMBSTONE for a removed chain head
        K first;
        V second;

        bool is_empty() const { return next_in_chain == EMPTY; }
        bool is_tombstone() const { return hash_value == TOMBSTONE; }
        bool is_live() const { return !is_empty() && !is_tombstone(); }
    };

    struct table
    {
        int32_t entry_count;     // live entries
        int32_t size_mask;       // slot count - 1
        int32_t tombstone_count; // counted by the growth rule so that a blank slot always remains
        value_account* account;  // what a table of script values is charged to, else null
    };

    static constexpr int32_t EMPTY = -2;
    static constexpr int32_t END_OF_CHAIN = -1;
    static constexpr uint32_t TOMBSTONE = 0xFFFFFFFFu;
    static constexpr uint32_t TOMBSTONE_STAND_IN = 0xFFFF7FFFu;
    static constexpr int32_t MIN_SLOTS = 8;

    template <class H, class E>
    class iterator_base
    {
    public:
        iterator_base(H* h, int32_t index) : m_hash(h), m_index(index) {}
        E& operator*() const { return m_hash->slot(m_index); }
        E* operator->() const { return &m_hash->slot(m_index); }
        iterator_base& operator++()
        {
            m_index = m_hash->next_live(m_index + 1);
            return *this;
        }
        bool operator==(const iterator_base& other) const { return m_hash == other.m_hash && m_index == other.m_index; }
        bool operator!=(const iterator_base& other) const { return !(*this == other); }
        int32_t get_index() const { return m_index; }

    private:
        H* m_hash;
        int32_t m_index;
    };

public:
    typedef iterator_base<hash, entry> iterator;
    typedef iterator_base<const hash, const entry> const_iterator;

    hash() : m_table(nullptr) {}
    hash(const hash& other) : m_table(nullptr) { operator=(other); }
    ~hash() { clear(); }

    hash& operator=(const hash& other)
    {
        if (this == &other)
            return *this;
        clear();
        if (other.m_table) {
            set_raw_capacity(other.m_table->size_mask + 1);
            for (const_iterator it = other.begin(); it != other.end(); ++it)
                add(it->first, it->second);
        }
        return *this;
    }

    int32_t size() const { return m_table ? m_table->entry_count : 0; }

    //! Inserts without looking for an existing entry: only for new keys.
    void add(const K& key, const V& value)
    {
        if (!m_table) {
            set_raw_capacity(MIN_SLOTS);
        } else {
            const int32_t slots = m_table->size_mask + 1;
            if (m_table->entry_count * 3 > slots * 2)
                set_raw_capacity(slots * 2);
            else if ((m_table->entry_count + m_table->tombstone_count) * 3 > slots * 2)
                rebuild(slots);
        }
        ++m_table->entry_count;

        const uint32_t h = compute_hash(key);
        const int32_t mask = m_table->size_mask;
        const int32_t natural = static_cast<int32_t>(h & static_cast<uint32_t>(mask));
        entry& home = slot(natural);

        if (home.is_empty()) {
            construct(home, END_OF_CHAIN, h, key, value);
            return;
        }
        if (home.is_tombstone()) {
            --m_table->tombstone_count;
            construct(home, home.next_in_chain, h, key, value);
            return;
        }

        int32_t blank = (natural + 1) & mask;
        while (!slot(blank).is_empty())
            blank = (blank + 1) & mask;
        entry& free_slot = slot(blank);

        const int32_t occupant_natural = static_cast<int32_t>(home.hash_value & static_cast<uint32_t>(mask));
        if (occupant_natural == natural) {
            // Same chain: the old head moves on, the new key heads the chain.
            relocate(home, free_slot);
            construct(home, blank, h, key, value);
        } else {
            // The occupant belongs to another chain: move it out of the way.
            int32_t previous = occupant_natural;
            while (slot(previous).next_in_chain != natural)
                previous = slot(previous).next_in_chain;
            relocate(home, free_slot);
            slot(previous).next_in_chain = blank;
            construct(home, END_OF_CHAIN, h, key, value);
        }
    }

    //! Replaces the value of an existing key, otherwise adds it.
    void set(const K& key, const V& value)
    {
        const int32_t index = find_index(key);
        if (index >= 0)
            slot(index).second = value;
        else
            add(key, value);
    }

    //! True when the key is present; the value is copied out when value is
    //! not null.
    bool get(const K& key, V* value) const { return m_table && get(key, compute_hash(key), value); }
    //! The same with the key's hash from compute_hash.
    bool get(const K& key, uint32_t h, V* value) const
    {
        const int32_t index = find_index(key, h);
        if (index < 0)
            return false;
        if (value)
            *value = slot(index).second;
        return true;
    }

    //! The key's value in place, or null; good until the table next changes.
    const V* get_ptr(const K& key) const
    {
        const int32_t index = find_index(key);
        return index >= 0 ? &slot(index).second : nullptr;
    }

    //! Slot index of the key, or -1.
    int32_t find_index(const K& key) const { return m_table ? find_index(key, compute_hash(key)) : -1; }

    //! The same with the key's hash from compute_hash, for callers that
    //! search several tables for one key.
    int32_t find_index(const K& key, uint32_t h) const
    {
        if (!m_table)
            return -1;
        int32_t index = static_cast<int32_t>(h & static_cast<uint32_t>(m_table->size_mask));
        const entry& home = slot(index);
        // Most keys sit in their home slot: one hash, one key compared.
        if (home.hash_value == h && !home.is_empty() && home.first == key)
            return index;
        if (home.is_empty())
            return -1;
        if (!home.is_tombstone() &&
            (home.hash_value & static_cast<uint32_t>(m_table->size_mask)) != static_cast<uint32_t>(index))
            return -1;
        for (;;) {
            const entry& e = slot(index);
            if (e.hash_value == h && e.first == key)
                return index;
            if (e.next_in_chain == END_OF_CHAIN)
                return -1;
            index = e.next_in_chain;
        }
    }

    void remove(const K& key)
    {
        const int32_t index = find_index(key);
        if (index < 0)
            return;
        entry& e = slot(index);
        const int32_t natural = static_cast<int32_t>(e.hash_value & static_cast<uint32_t>(m_table->size_mask));
        if (index != natural) {
            int32_t previous = natural;
            while (slot(previous).next_in_chain != index)
                previous = slot(previous).next_in_chain;
            slot(previous).next_in_chain = e.next_in_chain;
            destroy(e);
        } else if (e.next_in_chain == END_OF_CHAIN) {
            destroy(e);
        } else {
            // Head of a chain that goes on: keep the link as a tombstone.
            e.first.~K();
            e.second.~V();
            e.hash_value = TOMBSTONE;
            ++m_table->tombstone_count;
        }
        --m_table->entry_count;
    }

    //! Destroys every entry and frees the block.
    void clear()
    {
        if (!m_table)
            return;
        for (int32_t i = 0; i <= m_table->size_mask; ++i)
            if (slot(i).is_live())
                destroy(slot(i));
        free_table(m_table);
        m_table = nullptr;
    }

    //! Rebuilds the table with the smallest power of two of slots not below
    //! n (at least 8); n < 1 clears it.
    void set_raw_capacity(int32_t n)
    {
        if (n < 1) {
            clear();
            return;
        }
        int32_t slots = MIN_SLOTS;
        while (slots < n)
            slots *= 2;
        if (m_table && m_table->size_mask + 1 == slots)
            return;
        rebuild(slots);
    }

    //! The functor's value, with the tombstone marker replaced.
    static uint32_t compute_hash(const K& key)
    {
        const uint32_t h = F()(key);
        return h == TOMBSTONE ? TOMBSTONE_STAND_IN : h;
    }

    iterator begin() { return iterator(this, next_live(0)); }
    iterator end() { return iterator(this, end_index()); }
    const_iterator begin() const { return const_iterator(this, next_live(0)); }
    const_iterator end() const { return const_iterator(this, end_index()); }

    //! Iterator at a slot index from find_index, or end.
    iterator find(const K& key)
    {
        const int32_t index = find_index(key);
        return index >= 0 ? iterator(this, index) : end();
    }
    iterator find(const K& key, uint32_t h)
    {
        const int32_t index = find_index(key, h);
        return index >= 0 ? iterator(this, index) : end();
    }

private:
    static std::size_t slots_offset() { return (sizeof(table) + alignof(entry) - 1) / alignof(entry) * alignof(entry); }

    entry& slot(int32_t index)
    {
        return reinterpret_cast<entry*>(reinterpret_cast<char*>(m_table) + slots_offset())[index];
    }
    const entry& slot(int32_t index) const
    {
        return reinterpret_cast<const entry*>(reinterpret_cast<const char*>(m_table) + slots_offset())[index];
    }

    int32_t end_index() const { return m_table ? m_table->size_mask + 1 : 0; }

    int32_t next_live(int32_t index) const
    {
        const int32_t end = end_index();
        while (index < end && !slot(index).is_live())
            ++index;
        return index;
    }

    static void construct(entry& e, int32_t next, uint32_t h, const K& key, const V& value)
    {
        new (&e.first) K(key);
        new (&e.second) V(value);
        e.next_in_chain = next;
        e.hash_value = h;
    }

    static void relocate(entry& from, entry& to)
    {
        construct(to, from.next_in_chain, from.hash_value, from.first, from.second);
        from.first.~K();
        from.second.~V();
    }

    static void destroy(entry& e)
    {
        e.first.~K();
        e.second.~V();
        e.next_in_chain = EMPTY;
        e.hash_value = 0;
    }

    // Moves the live entries into a fresh block of the given slot count;
    // tombstones disappear.
    void rebuild(int32_t slots)
    {
        hash fresh;
        const std::size_t bytes = slots_offset() + sizeof(entry) * static_cast<std::size_t>(slots);
        fresh.m_table = static_cast<table*>(SwfAlloc(bytes, swf::MEMHINT_DEFAULT));
        fresh.m_table->entry_count = 0;
        fresh.m_table->size_mask = slots - 1;
        fresh.m_table->tombstone_count = 0;
        fresh.m_table->account = nullptr;
        if constexpr (counts_as_value_memory<V>::value) {
            // A table that grows stays charged to the account that made it,
            // and so do the copies of its keys and values moved below.
            value_account* account = m_table ? m_table->account : current_value_account();
            account->charge(table_bytes(slots));
            fresh.m_table->account = account;
        }
        const value_account_scope moved(fresh.m_table->account);
        for (int32_t i = 0; i < slots; ++i) {
            fresh.slot(i).next_in_chain = EMPTY;
            fresh.slot(i).hash_value = 0;
        }
        if (m_table) {
            for (int32_t i = 0; i <= m_table->size_mask; ++i) {
                entry& e = slot(i);
                if (e.is_live()) {
                    fresh.add(e.first, e.second);
                    destroy(e);
                }
            }
            free_table(m_table);
        }
        m_table = fresh.m_table;
        fresh.m_table = nullptr;
    }

    // Tables of script values count towards their movie's account.
    static int64_t table_bytes(int32_t slots)
    {
        return static_cast<int64_t>(slots) * static_cast<int64_t>(sizeof(entry));
    }
    static void free_table(table* t)
    {
        value_account* account = t->account;
        const int32_t slots = t->size_mask + 1;
        SwfFree(t);
        if (account)
            account->refund(table_bytes(slots));
    }

    table* m_table;
};
} // namespace kxswf

#endif
