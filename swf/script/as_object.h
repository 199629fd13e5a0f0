#ifndef KXSWF_AS_OBJECT_H_INCLUDED
#define KXSWF_AS_OBJECT_H_INCLUDED

#include <cstdint>

#include "as_value.h"
#include "container.h"
#include "smart_ptr.h"

namespace kxswf
{
class as_environment;
class as_object;
class player;
class root;
struct event_id;

//! Class codes answered by `is`. Every class answers its own code and
//! AS_OBJECT; display objects and functions also their bases' codes.
enum class_id
{
    AS_OBJECT = 0,
    AS_CHARACTER = 1,
    AS_SPRITE = 2,
    AS_FUNCTION = 3,
    AS_C_FUNCTION = 4,
    AS_S_FUNCTION = 5,
    AS_3_FUNCTION = 6,
    AS_MOVIE_DEF = 7,
    AS_MOVIE_DEFINITION_SUB = 8,
    AS_CHARACTER_DEF = 9,
    AS_SPRITE_DEFINITION = 10,
    AS_SOUND_SAMPLE = 12,
    AS_KEY = 14,
    AS_ARRAY = 15,
    AS_COLOR = 16,
    AS_SOUND = 17,
    AS_FONT = 18,
    AS_CANVAS = 19,
    AS_SELECTION = 22,
    AS_POINT = 23,
    AS_MATRIX = 24,
    AS_TRANSFORM = 25,
    AS_COLOR_TRANSFORM = 26,
    AS_NETCONNECTION = 27,
    AS_LISTENER = 28,
    AS_DATE = 29,
    AS_EDIT_TEXT = 30,
    AS_BITMAP = 31,
    AS_XMLSOCKET = 32,
    AS_TEXTFORMAT = 33,
    AS_MCLOADER = 34,
    AS_TIMER = 35,
    AS_EVENT = 37,
    AS_MOUSE_EVENT = 38
};

//! A counted object that answers a class test.
class as_object_interface : public ref_counted
{
public:
    virtual bool is(int class_id) const = 0;
};

//! Objects waiting to be visited by the collector's marking and cycle
//! breaking; both walk the graph with this list instead of recursing.
typedef array<as_object*> as_object_worklist;

//! The collector's tables are keyed by object address. The objects of one
//! heap share most of their address bits, which the byte hash spreads too
//! little for tables of many thousands: the probes for a free slot ran
//! through seconds. The address is mixed whole instead.
struct object_address_hash
{
    uint32_t operator()(const as_object* obj) const
    {
        uint64_t x = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(obj));
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return static_cast<uint32_t>(x);
    }
};

//! The collector's visited set.
typedef hash<as_object*, bool, object_address_hash> as_object_visited;

//! What the collector cuts: the references to one victim, or to any object
//! of a set of victims.
struct ref_cutter
{
    explicit ref_cutter(as_object* victim) : m_victim(victim), m_victims(nullptr) {}
    explicit ref_cutter(const as_object_visited* victims) : m_victim(nullptr), m_victims(victims) {}

    bool matches(as_object* obj) const
    {
        return obj && (obj == m_victim || (m_victims && m_victims->find_index(obj) >= 0));
    }

    as_object* m_victim;
    const as_object_visited* m_victims;
};

//! The script object: case-insensitive members, a prototype link that member
//! lookup falls back to, a constructor value, watches, a weak reference to
//! its player and the collector's mark.
class as_object : public as_object_interface
{
public:
    //! A watch record: the callback (held) and the value handed to it.
    struct as_watch
    {
        smart_ptr<as_function> m_func;
        as_value m_user_data;
    };

    typedef hash<kx_stringi, as_value, stringi_hash_functor> member_table;

    //! Registers the object in the player's heap when the player is not null.
    explicit as_object(player* player_ptr);
    ~as_object() override;

    bool is(int class_id) const override { return class_id == AS_OBJECT; }
    virtual const char* to_string();
    virtual double to_number();
    virtual bool to_bool() { return true; }
    virtual const char* _typeof() { return "object"; }
    //! Always true: a read-only member is left alone without complaint.
    virtual bool set_member(const kx_stringi& name, const as_value& val);
    virtual bool get_member(const kx_stringi& name, as_value* val);
    //! Runs the event's script handler; false when there is none.
    virtual bool on_event(const event_id& id);
    //! Pushes the names of the visible own members.
    virtual void enumerate(as_environment* env);
    virtual as_object* get_proto() { return m_proto.get_ptr(); }
    virtual bool watch(const kx_string& name, as_function* func, const as_value& user_data);
    virtual bool unwatch(const kx_string& name);
    //! Cuts every reference that the objects reachable from this one hold to
    //! the victim (walking each object once, without recursion).
    virtual void clear_refs(as_object_visited* visited, as_object* victim);
    //! Marks this object and everything it reaches in the running collection.
    virtual void this_alive();
    virtual void alive() {}
    virtual void copy_to(as_object* target);
    virtual void dump(kx_string& indent);
    virtual void dump();
    virtual root* get_root();
    virtual as_environment* get_environment() { return nullptr; }
    virtual void advance(float /*delta_time*/) {}
    //! Called by set_member before the store.
    virtual void notify_set_member(const kx_stringi& /*name*/, const as_value& /*val*/) {}

    //! Stores the value (its flags set to exactly 1, hidden) with set_member.
    void builtin_member(const kx_stringi& name, const as_value& val);
    void set_ctor(const as_value& val) { m_ctor = val; }
    bool get_ctor(as_value* val) const;
    bool is_instance_of(const as_function* func) const;
    //! Resolves a clip path ("/", "a.b", "a/b.c") from this object.
    as_object* find_target(const as_value& target);
    //! Makes a fresh prototype link and takes the constructor's prototype
    //! members; gives the new prototype.
    as_object* create_proto(const as_value& ctor);
    as_object* get_global();
    player* get_player() { return m_player.get_ptr(); }

    member_table& get_members() { return m_members; }
    const as_value& get_prototype_value() const { return m_proto_value; }
    void set_proto(as_object* proto) { m_proto = proto; }
    //! The object that script functions called on this object use as this.
    as_object* get_this_ptr() { return m_this_ptr.get_ptr(); }
    void set_this_ptr(as_object* obj) { m_this_ptr = obj; }
    int32_t get_collection_mark() const { return m_collection_mark; }
    void set_collection_mark(int32_t mark) { m_collection_mark = mark; }
    //! The account the object's bytes are charged to: its movie's.
    value_account* get_value_account() const { return m_account; }

protected:
    //! Appends every object this one holds strongly (members, prototype
    //! value and link, constructor, watches). Derived classes that hold more
    //! add theirs and call the base.
    virtual void mark_references(as_object_worklist& pending);
    //! Releases this object's own references to what the cutter matches and
    //! appends the other objects it holds, for clear_refs.
    virtual void cut_references(const ref_cutter& cut, as_object_worklist& pending);

    //! Helpers for derived classes: one value's share of the two walks.
    static void mark_value(const as_value& val, as_object_worklist& pending);
    static void cut_value(as_value& val, const ref_cutter& cut, as_object_worklist& pending);

    //! A display object charges what it holds beyond the base object, its
    //! movie's stage, with its construction and refunds the same with its
    //! destruction.
    void charge_stage_bytes(int64_t bytes) { m_account->charge_stage(bytes); }
    void refund_stage_bytes(int64_t bytes) { m_account->refund_stage(bytes); }

    // Own lookup without the virtual dispatch of set_member's first step.
    bool get_member_default(const kx_stringi& name, as_value* val);
    // The member from the prototype chain, not yet bound to this object.
    bool get_inherited_member(const kx_stringi& name, uint32_t h, as_value* val);

    member_table m_members;
    as_value m_ctor;
    as_value m_proto_value;
    hash<kx_stringi, as_watch, stringi_hash_functor>* m_watch;
    weak_ptr<as_object> m_this_ptr;
    smart_ptr<as_object> m_proto;
    weak_ptr<player> m_player;
    int32_t m_collection_mark;
    // Charged with the object's bytes: its player's, else the current one.
    value_account* m_account;

private:
    friend class player;
};
} // namespace kxswf

#endif
