#ifndef KXSWF_ACTION_BUFFER_H_INCLUDED
#define KXSWF_ACTION_BUFFER_H_INCLUDED

#include <cstdint>

#include "as_environment.h"
#include "container.h"
#include "kx_string.h"
#include "ref_counted.h"
#include "smart_ptr.h"

namespace kxswf
{
//! Action bytes shared by a buffer and the script functions copied from it.
class counted_buffer : public ref_counted
{
public:
    array<unsigned char> m_buffer;
};

//! A block of ActionScript bytecode with its constant pool. Copies share the
//! bytes (counted) and copy the pool.
class action_buffer
{
public:
    action_buffer() : m_buf(new (swf::MEMHINT_DEFAULT) counted_buffer), m_decl_dict_processed_at(-1) {}

    int get_length() const { return m_buf->m_buffer.size(); }
    const unsigned char* get_bytes() const { return m_buf->m_buffer.size() ? &m_buf->m_buffer[0] : nullptr; }
    //! Replaces the bytes of this buffer's shared block.
    void set_bytes(const unsigned char* bytes, int32_t count)
    {
        m_buf->m_buffer.resize(count);
        for (int32_t i = 0; i < count; ++i)
            m_buf->m_buffer[i] = bytes[i];
    }

    //! Runs exec_bytes bytes from start_pc in env, starting with a copy of
    //! the with-stack; a Return stores into retval when it is not null.
    void execute(as_environment* env, int start_pc, int exec_bytes, as_value* retval,
                 const with_stack& initial_with_stack, bool is_function2) const;

    smart_ptr<counted_buffer> m_buf;
    array<kx_string> m_decl_dict;
    int32_t m_decl_dict_processed_at;
};
} // namespace kxswf

#endif
