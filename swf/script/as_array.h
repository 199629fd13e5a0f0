#ifndef KXSWF_AS_ARRAY_H_INCLUDED
#define KXSWF_AS_ARRAY_H_INCLUDED

#include "as_object.h"
#include "kx_string.h"

namespace kxswf
{
struct fn_call;

//! The script Array: elements are the visible own members, named by their
//! decimal index; toString, push, pop and length are hidden members of every
//! instance.
class as_array : public as_object
{
public:
    explicit as_array(player* player_ptr);

    bool is(int class_id) const override { return class_id == AS_ARRAY || as_object::is(class_id); }
    //! The elements' texts joined by "," in case-insensitive name order.
    const char* to_string() override;

    //! Visible own members.
    int size();
    //! Sets the member named by size().
    void push(const as_value& val);
    //! Removes the member named by size() - 1 into val, when there is one.
    void pop(as_value* val);
    void erase(const kx_stringi& name);

private:
    kx_string m_string_value;
};

void as_array_tostring(const fn_call& fn);
void as_array_push(const fn_call& fn);
void as_array_pop(const fn_call& fn);
void as_array_length(const fn_call& fn);
//! new Array(), new Array(n), new Array(a, b, ...) and the array literal,
//! which passes -1 as argument count and first index and leaves the count
//! and the elements on the stack.
void as_global_array_ctor(const fn_call& fn);

//! Longest array that new Array(n) makes.
constexpr int MAX_ARRAY_CONSTRUCT_LENGTH = 1048576;
} // namespace kxswf

#endif
