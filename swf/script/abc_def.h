#ifndef KXSWF_ABC_DEF_H_INCLUDED
#define KXSWF_ABC_DEF_H_INCLUDED

#include <cstdint>

#include "container.h"
#include "kx_string.h"
#include "ref_counted.h"
#include "smart_ptr.h"

namespace kxswf
{
class abc_def;
class as_3_function;
class as_function;
class movie_definition_sub;
class player;
class stream;

//! Reads the variable-length integers and the counted parts of one DoABC
//! tag, checking each against what is left of the tag; the first failure
//! marks the block bad and every later read gives 0.
class abc_reader
{
public:
    explicit abc_reader(stream* in);

    uint32_t u30();
    int u8();
    double d64();
    void string(kx_string* out);
    //! A count of entries of at least min_bytes each; bad when the tag
    //! cannot hold that many.
    int count(int min_bytes = 1);
    //! Bad unless index < size (index 0 also passes an empty pool).
    int index(uint32_t index, int size);
    void fail(const char* what);
    bool bad() const { return m_bad; }
    const char* failure() const { return m_failure; }

private:
    int64_t left() const;

    stream* m_in;
    bool m_bad;
    const char* m_failure;
};

//! A namespace of the pool: its kind byte and name string index.
struct namespac
{
    namespac() : m_kind(0), m_name(0) {}
    int32_t m_kind;
    int32_t m_name;
};

//! A multiname of the pool; fields its kind does not carry are 0.
struct multiname
{
    multiname() : m_kind(0), m_ns(0), m_ns_set(0), m_name(0) {}
    int32_t m_kind;
    int32_t m_ns;
    int32_t m_ns_set;
    int32_t m_name;
};

//! An optional parameter's default: a constant index and its kind.
struct option_detail
{
    option_detail() : m_value(0), m_kind(0) {}
    int32_t m_value;
    uint8_t m_kind;
};

class traits_info : public ref_counted
{
public:
    enum kind
    {
        TRAIT_SLOT = 0,
        TRAIT_METHOD = 1,
        TRAIT_GETTER = 2,
        TRAIT_SETTER = 3,
        TRAIT_CLASS = 4,
        TRAIT_FUNCTION = 5,
        TRAIT_CONST = 6
    };

    traits_info() : m_name(0), m_kind(0), m_attr(0), m_id(0), m_index(0), m_vindex(0), m_vkind(0) {}
    void read(abc_reader& in, const abc_def* abc);

    int32_t m_name;   // multiname index
    uint8_t m_kind;   // low four bits of the kind byte
    uint8_t m_attr;   // high four bits; 0x4: metadata follows
    int32_t m_id;     // slot or dispatch id
    int32_t m_index;  // type name, method, class or function index by kind
    int32_t m_vindex; // slot and const value
    uint8_t m_vkind;
    array<int32_t> m_metadata;
};

class metadata_info : public ref_counted
{
public:
    //! Name and key/value string pairs, read and dropped.
    void read(abc_reader& in, const abc_def* abc);
};

class except_info : public ref_counted
{
public:
    except_info() : m_from(0), m_to(0), m_target(0), m_exc_type(0), m_var_name(0) {}
    void read(abc_reader& in, const abc_def* abc);

    int32_t m_from;
    int32_t m_to;
    int32_t m_target;
    int32_t m_exc_type; // multiname index
    int32_t m_var_name; // multiname index
};

class instance_info : public ref_counted
{
public:
    instance_info() : m_name(0), m_super_name(0), m_flags(0), m_protectedNs(0), m_iinit(0) {}
    void read(abc_reader& in, const abc_def* abc);

    int32_t m_name;
    int32_t m_super_name;
    uint8_t m_flags; // 0x08: a protected namespace follows
    int32_t m_protectedNs;
    array<int32_t> m_interface;
    int32_t m_iinit; // method index
    array<smart_ptr<traits_info>> m_trait;
};

//! A class or a script: its initialiser and traits.
class class_info : public ref_counted
{
public:
    class_info() : m_cinit(0) {}
    void read(abc_reader& in, const abc_def* abc);

    int32_t m_cinit;
    array<smart_ptr<traits_info>> m_trait;
};

class script_info : public ref_counted
{
public:
    script_info() : m_init(0) {}
    void read(abc_reader& in, const abc_def* abc);

    int32_t m_init;
    array<smart_ptr<traits_info>> m_trait;
};

//! Reads a traits list (shared by instances, classes, scripts and bodies).
void read_traits(abc_reader& in, const abc_def* abc, array<smart_ptr<traits_info>>* traits);

//! One ActionScript 3 block (a DoABC tag): constant pools, methods,
//! metadata, instances, classes and scripts.
class abc_def : public ref_counted
{
public:
    explicit abc_def(player* player_ptr);
    ~abc_def() override;

    //! Reads the block after the tag's flags and name; false (with a log
    //! line) when a count, index or length does not fit the tag or its list.
    bool read(stream* in, movie_definition_sub* m);
    void read_cpool(abc_reader& in);

    //! The first instance record whatever the name; null when there is none.
    instance_info* find_instance(const kx_string& class_name) const;
    //! The first instance's initialiser whatever the name; null without one.
    as_function* get_class_constructor(kx_string& class_name) const;

    //! Pool lookups that give the empty value for an index outside the pool.
    const kx_string& get_string(int index) const;
    //! The string of a multiname's name.
    const kx_string& get_multiname_name(int index) const;
    as_3_function* get_method(int index) const;

    array<int32_t> m_integer;
    array<uint32_t> m_uinteger;
    array<double> m_double;
    array<kx_string> m_string;
    array<namespac> m_namespace;
    array<array<int32_t>> m_ns_set;
    array<multiname> m_multiname;
    array<smart_ptr<as_3_function>> m_method;
    array<smart_ptr<metadata_info>> m_metadata;
    array<smart_ptr<instance_info>> m_instance;
    array<smart_ptr<class_info>> m_class;
    array<smart_ptr<script_info>> m_script;
};

//! The DoABC loader (tag code 82): flags, name, block. A block that does not
//! read whole is dropped, and the movie plays without its classes.
void define_abc_loader(stream* in, int tag_type, movie_definition_sub* m);
} // namespace kxswf

#endif
