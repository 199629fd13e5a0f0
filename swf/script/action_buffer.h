#ifndef KXSWF_ACTION_BUFFER_H_INCLUDED
#define KXSWF_ACTION_BUFFER_H_INCLUDED

#include <cstdarg>
#include <cstdint>

#include "as_environment.h"
#include "container.h"
#include "execute_tag.h"
#include "kx_string.h"
#include "ref_counted.h"
#include "smart_ptr.h"

namespace kxswf
{
class movie_definition_sub;
class player;
class stream;

//! Class names the plug-in table keeps at most: a movie naming ever new
//! classes gets its log lines, not an ever larger table.
constexpr int32_t MAX_PLUGIN_LIBRARIES = 256;
//! A plug-in library's entry point "kxswf_module_init".
typedef as_object* (*plugin_module_init)(player* player_ptr, const array<as_value>& args);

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

    //! Reads one action record list, up to its end code or the end of the
    //! tag; a list cut off by the tag end gets an end code. expected, when
    //! above 0, is the size the list's container gives it: no more is read
    //! unless the list runs on.
    void read(stream* in, int32_t expected = -1);
    //! Fills the pool from the ActionConstantPool record at start, whose
    //! next record begins at stop. A record at another position than the
    //! one that filled the pool replaces it.
    void process_decl_dict(int start, int stop) const;
    //! Reads the strings of the ActionConstantPool record at start into
    //! pool; nothing past stop or the bytes' end is read.
    void fill_pool(int start, int stop, array<kx_string>* pool) const;

    //! Runs the whole buffer in env.
    void execute(as_environment* env) const;
    //! Runs exec_bytes bytes from start_pc in env, starting with a copy of
    //! the with-stack; a Return stores into retval when it is not null.
    void execute(as_environment* env, int start_pc, int exec_bytes, as_value* retval,
                 const with_stack& initial_with_stack, bool is_function2) const;

    //! Pushes the end marker (null), then the names of obj's members.
    static void enumerate(as_environment* env, as_object* obj);

    //! The object a plug-in library makes for an unknown class, or null. The
    //! class name enters the player's library table once (the table stops
    //! growing at MAX_PLUGIN_LIBRARIES names); its library's
    //! "kxswf_module_init" gets the player and the arguments. The base
    //! library loads no shared library, so nothing movie-named is opened.
    static as_object* load_as_plugin(player* player_ptr, const kx_string& classname, const array<as_value>& args);

    smart_ptr<counted_buffer> m_buf;
    mutable array<kx_string> m_decl_dict;
    mutable int32_t m_decl_dict_processed_at;
    //! A script function's copy: its pool stays the one the definition
    //! carried, and a pool record inside the body fills a pool of that call
    //! only.
    bool m_keeps_pool = false;
};

//! A DoAction or DoInitAction tag: executing it queues its buffer on the
//! clip, which runs it later.
class do_action : public execute_tag
{
public:
    void execute(character* target) override;
    bool is_action_tag() const override { return true; }

    action_buffer m_buf;
};

//! Loaders of tag codes 12 (DoAction) and 59 (DoInitAction).
void do_action_loader(stream* in, int tag_type, movie_definition_sub* m);
void do_init_action_loader(stream* in, int tag_type, movie_definition_sub* m);

//! Actions one top-level entry (a clip's frame actions, an event, a call
//! from the host) may run before every nested run is stopped.
constexpr int64_t DEFAULT_ACTION_LIMIT = 2000000;
//! Sets the budget of later top-level entries (tests and fuzzing lower it).
void set_action_limit(int64_t limit);
int64_t get_action_limit();
//! True once the running top-level entry was stopped: its budget used up, a
//! string grown past kx_string::MAX_LENGTH, or the values past their bound
//! (kx_value_memory.h).
bool action_limit_reached();

//! Brackets one run of script code of any kind: a run that no other run
//! encloses starts a new top-level entry with a full budget.
class action_entry
{
public:
    action_entry();
    ~action_entry();
    action_entry(const action_entry&) = delete;
    action_entry& operator=(const action_entry&) = delete;
};
//! Counts one action of the running entry against its budget; false once it
//! is spent or a value limit is reached (the first time with the error line
//! naming the target and the limit).
bool spend_action(as_object* target);
//! Steps of native work, and bytes of the texts a script makes, that cost
//! one action of the budget.
constexpr int64_t WORK_PER_ACTION = 64;
constexpr int64_t BYTES_PER_ACTION = 4096;
//! Counts native work that one action asks for (the elements an array's
//! length walks) against the running entry's budget, an action for every
//! WORK_PER_ACTION steps; the next action then finds the budget spent.
void spend_work(int64_t steps);
//! What making one display object costs the running entry, in actions:
//! about the time of its making against that of an action.
constexpr int64_t ACTIONS_PER_DISPLAY_OBJECT = 64;
//! Counts native work worth that many actions against the running entry's
//! budget (nothing outside a script).
void spend_actions(int64_t actions);

//! Calls the function held by the value at the path with the given
//! arguments; the result's text ("undefined" when there is no function).
kx_string call_method(as_environment* env, as_object* this_ptr, const char* method_name, const as_value* args,
                      int nargs);
//! As above, the arguments given by a format of "%d", "%f", "%s" and "%ls"
//! items; the text stays valid until the next call.
const char* call_method_parsed(as_environment* env, as_object* this_ptr, const char* method_name,
                               const char* method_arg_fmt, va_list args);

//! Prints one action record (to the message log).
void log_disasm(const unsigned char* instruction_data);
//! Decodes an ABC variable-length integer; gives the bytes used (1 to 5).
int read_vu30(int& result, const unsigned char* in);
} // namespace kxswf

#endif
