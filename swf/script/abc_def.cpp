/*
 * Reads a DoABC tag, the ActionScript 3 byte code of a movie, into the lists of an abc_def.
 * abc_reader wraps the stream and checks lengths, counts and indices against the tag's end and the
 * lists read so far; its first failure sticks, and later reads give zeros. abc_def::read() runs
 * through the block in file order, since each section is checked against the sizes of earlier
 * ones: constant pools, methods, metadata, instances, classes, scripts and bodies.
 * define_abc_loader() adds the result to the movie only when the whole block was read.
 */
#include "abc_def.h"

#include <cstring>

#include "as_3_function.h"
#include "kxswf_log.h"
#include "movie_definition.h"
#include "player.h"
#include "stream.h"

namespace kxswf
{
abc_reader::abc_reader(stream* in) : m_in(in), m_bad(false), m_failure("") {}

int64_t abc_reader::left() const
{
    // Signed 64-bit, so a position past the tag's end gives a negative number and the comparisons
    // in the callers still fail as they should.
    return static_cast<int64_t>(m_in->get_tag_end_position()) - m_in->get_position();
}

void abc_reader::fail(const char* what)
{
    // Keeps the first reason only; later failures are mostly consequences of it.
    if (!m_bad) {
        m_bad = true;
        m_failure = what;
    }
}

uint32_t abc_reader::u30()
{
    if (m_bad)
        return 0;
    if (left() < 1) {
        fail("the block ends early");
        return 0;
    }
    return static_cast<uint32_t>(m_in->read_vu32());
}

int abc_reader::u8()
{
    if (m_bad)
        return 0;
    if (left() < 1) {
        fail("the block ends early");
        return 0;
    }
    return m_in->read_u8();
}

double abc_reader::d64()
{
    if (m_bad)
        return 0;
    if (left() < 8) {
        fail("the block ends early");
        return 0;
    }
    return m_in->read_double();
}

void abc_reader::string(kx_string* out)
{
    const uint32_t length = u30();
    if (m_bad)
        return;
    // The length is compared as a signed 64-bit value, so a huge one cannot wrap to a negative
    // number and pass.
    if (length > left()) {
        fail("a string passes the end of the block");
        return;
    }
    m_in->read_string_with_length(static_cast<int>(length), out);
}

int abc_reader::count(int min_bytes)
{
    const uint32_t n = u30();
    if (m_bad)
        return 0;
    // Bounds a list by the bytes that could fill it, before the caller allocates it. One entry is
    // allowed for free because a pool's entry 0 is counted but not stored: with 16 bytes left and
    // 8 per entry, 3 passes (24 against 24) and 4 fails (32 against 24).
    if (static_cast<int64_t>(n) * min_bytes > left() + (n ? min_bytes : 0)) {
        fail("a count passes the end of the block");
        return 0;
    }
    return static_cast<int>(n);
}

int abc_reader::index(uint32_t value, int size)
{
    // Index 0 passes even for an empty list, since the format uses it for "none" or "any". A
    // caller that goes on to dereference the result must check the size itself, as the method body
    // loop in abc_def::read() does.
    if (value != 0 && value >= static_cast<uint32_t>(size))
        fail("an index passes the end of its list");
    return m_bad ? 0 : static_cast<int>(value);
}

void read_traits(abc_reader& in, const abc_def* abc, array<smart_ptr<traits_info>>* traits)
{
    // A trait takes at least two bytes, its name and its kind.
    const int n = in.count(2);
    traits->resize(n);
    for (int i = 0; i < n && !in.bad(); ++i) {
        traits_info* t = new (swf::MEMHINT_DEFAULT) traits_info;
        (*traits)[i] = t;
        t->read(in, abc);
    }
}

void traits_info::read(abc_reader& in, const abc_def* abc)
{
    m_name = in.index(in.u30(), abc->m_multiname.size());
    const int kind_byte = in.u8();
    // The low four bits are the kind and the high four the attributes: 0x41 gives kind 1 and
    // attribute 4, which announces the metadata list read at the end.
    m_kind = static_cast<uint8_t>(kind_byte & 0x0F);
    m_attr = static_cast<uint8_t>(kind_byte >> 4);
    switch (m_kind) {
    case TRAIT_SLOT:
    case TRAIT_CONST:
        m_id = static_cast<int32_t>(in.u30());
        m_index = in.index(in.u30(), abc->m_multiname.size());
        m_vindex = static_cast<int32_t>(in.u30());
        // The kind byte is in the block only when there is a default value. Reading it regardless
        // would shift everything after it by one byte.
        if (m_vindex != 0)
            m_vkind = static_cast<uint8_t>(in.u8());
        break;
    case TRAIT_METHOD:
    case TRAIT_GETTER:
    case TRAIT_SETTER:
    case TRAIT_FUNCTION:
        m_id = static_cast<int32_t>(in.u30());
        m_index = in.index(in.u30(), abc->m_method.size());
        break;
    case TRAIT_CLASS:
        m_id = static_cast<int32_t>(in.u30());
        // Instance traits get here before any class record is read; the check works because
        // abc_def::read() has already given m_class its final size.
        m_index = in.index(in.u30(), abc->m_class.size());
        break;
    default:
        // The length of an unknown trait cannot be told, so the rest of the block could not be
        // located.
        in.fail("a trait of an unknown kind");
        return;
    }
    if (m_attr & 0x4) {
        const int n = in.count();
        m_metadata.resize(n);
        for (int i = 0; i < n; ++i)
            m_metadata[i] = in.index(in.u30(), abc->m_metadata.size());
    }
}

// Nothing is stored: the indices are checked and the stream moves on to the next record.
void metadata_info::read(abc_reader& in, const abc_def* abc)
{
    in.index(in.u30(), abc->m_string.size());
    const int items = in.count(2);
    for (int i = 0; i < items; ++i) {
        in.index(in.u30(), abc->m_string.size());
        in.index(in.u30(), abc->m_string.size());
    }
}

void except_info::read(abc_reader& in, const abc_def* abc)
{
    // The three code positions are kept as read; only the two names are checked against a pool.
    m_from = static_cast<int32_t>(in.u30());
    m_to = static_cast<int32_t>(in.u30());
    m_target = static_cast<int32_t>(in.u30());
    m_exc_type = in.index(in.u30(), abc->m_multiname.size());
    m_var_name = in.index(in.u30(), abc->m_multiname.size());
}

void instance_info::read(abc_reader& in, const abc_def* abc)
{
    m_name = in.index(in.u30(), abc->m_multiname.size());
    m_super_name = in.index(in.u30(), abc->m_multiname.size());
    m_flags = static_cast<uint8_t>(in.u8());
    // The protected namespace is present only with this flag, so the interface count follows the
    // flags directly when it is clear.
    if (m_flags & 0x08)
        m_protectedNs = in.index(in.u30(), abc->m_namespace.size());
    const int n = in.count();
    m_interface.resize(n);
    for (int i = 0; i < n; ++i)
        m_interface[i] = in.index(in.u30(), abc->m_multiname.size());
    m_iinit = in.index(in.u30(), abc->m_method.size());
    read_traits(in, abc, &m_trait);
}

void class_info::read(abc_reader& in, const abc_def* abc)
{
    // The record carries no name of its own; it belongs to the instance record at the same index.
    m_cinit = in.index(in.u30(), abc->m_method.size());
    read_traits(in, abc, &m_trait);
}

void script_info::read(abc_reader& in, const abc_def* abc)
{
    m_init = in.index(in.u30(), abc->m_method.size());
    read_traits(in, abc, &m_trait);
}

abc_def::abc_def(player*) {}

abc_def::~abc_def() {}

void abc_def::read_cpool(abc_reader& in)
{
    // Each pool's count includes the implied entry 0, which the block does
    // not carry.
    auto pool = [&in](auto& list, int min_bytes, auto read_entry) {
        // A count of 3 means that entries 1 and 2 follow. Counts of 0 and 1 both read nothing, but
        // 1 still creates entry 0 with its default value.
        const int n = in.count(min_bytes);
        list.resize(n);
        for (int i = 1; i < n && !in.bad(); ++i)
            read_entry(list[i]);
    };
    // The pools must be read in this order: namespaces index strings, sets index namespaces, and
    // multinames index all three.
    pool(m_integer, 1, [&in](int32_t& v) { v = static_cast<int32_t>(in.u30()); });
    pool(m_uinteger, 1, [&in](uint32_t& v) { v = in.u30(); });
    pool(m_double, 8, [&in](double& v) { v = in.d64(); });
    pool(m_string, 1, [&in](kx_string& v) { in.string(&v); });
    pool(m_namespace, 2, [&in, this](namespac& v) {
        v.m_kind = in.u8();
        v.m_name = in.index(in.u30(), m_string.size());
    });
    pool(m_ns_set, 1, [&in, this](array<int32_t>& v) {
        // Unlike a pool, a set has no implied entry, so all n indices are in the block.
        const int n = in.count();
        v.resize(n);
        for (int i = 0; i < n; ++i)
            v[i] = in.index(in.u30(), m_namespace.size());
    });
    pool(m_multiname, 1, [&in, this](multiname& v) {
        v.m_kind = in.u8();
        // The kind decides which fields follow. The second value of each pair is the attribute
        // form of the same name and has the same layout.
        switch (v.m_kind) {
        case 0x07: // QName
        case 0x0D:
            v.m_ns = in.index(in.u30(), m_namespace.size());
            v.m_name = in.index(in.u30(), m_string.size());
            break;
        case 0x09: // Multiname
        case 0x0E:
            v.m_name = in.index(in.u30(), m_string.size());
            v.m_ns_set = in.index(in.u30(), m_ns_set.size());
            break;
        case 0x0F: // RTQName: the namespace comes at run time
        case 0x10:
            v.m_name = in.index(in.u30(), m_string.size());
            break;
        case 0x11: // RTQNameL: name and namespace at run time
        case 0x12:
            break;
        case 0x1B: // MultinameL
        case 0x1C:
            v.m_ns_set = in.index(in.u30(), m_ns_set.size());
            break;
        case 0x1D: { // TypeName: a generic type and its parameters
            // The indices are read only to get past them; the entry keeps just its kind.
            in.u30();
            const int params = in.count();
            for (int i = 0; i < params; ++i)
                in.u30();
            break;
        }
        default:
            in.fail("a multiname of an unknown kind");
            break;
        }
    });
}

bool abc_def::read(stream* in, movie_definition_sub* m)
{
    abc_reader r(in);
    // The version is skipped without a check.
    r.u8(); // minor version, two bytes
    r.u8();
    r.u8(); // major version
    r.u8();
    read_cpool(r);

    player* p = m ? m->get_player() : nullptr;
    const int methods = r.count(4);
    m_method.resize(methods);
    for (int i = 0; i < methods && !r.bad(); ++i) {
        as_3_function* f = new (swf::MEMHINT_DEFAULT) as_3_function(this, i, p);
        // Stored before it is read, so the list already owns the function if reading fails
        // halfway.
        m_method[i] = f;
        f->read(r);
    }

    const int metadata = r.count(2);
    m_metadata.resize(metadata);
    for (int i = 0; i < metadata && !r.bad(); ++i) {
        metadata_info* md = new (swf::MEMHINT_DEFAULT) metadata_info;
        m_metadata[i] = md;
        md->read(r, this);
    }

    // One count for both lists: instance records, then class records.
    const int classes = r.count(6);
    // Both lists get their full size before any record is read, because traits refer to classes by
    // index, including later ones. Until its record is reached an entry is still null.
    m_instance.resize(classes);
    m_class.resize(classes);
    for (int i = 0; i < classes && !r.bad(); ++i) {
        instance_info* ii = new (swf::MEMHINT_DEFAULT) instance_info;
        m_instance[i] = ii;
        ii->read(r, this);
    }
    for (int i = 0; i < classes && !r.bad(); ++i) {
        class_info* ci = new (swf::MEMHINT_DEFAULT) class_info;
        m_class[i] = ci;
        ci->read(r, this);
    }

    const int scripts = r.count(2);
    m_script.resize(scripts);
    for (int i = 0; i < scripts && !r.bad(); ++i) {
        script_info* si = new (swf::MEMHINT_DEFAULT) script_info;
        m_script[i] = si;
        si->read(r, this);
    }

    const int bodies = r.count(7);
    for (int i = 0; i < bodies && !r.bad(); ++i) {
        const int method = r.index(r.u30(), m_method.size());
        // With no methods at all, index() lets 0 through, and m_method[0] would lie outside the
        // empty list.
        if (method >= m_method.size()) {
            r.fail("a method body names no method");
            break;
        }
        m_method[method]->read_body(r);
    }
    // The lists may be half filled with null entries at this point, so the caller has to discard
    // the object on false.
    if (r.bad()) {
        log_error("error: DoABC block not read (%s); its classes are dropped\n", r.failure());
        return false;
    }
    const int left = in->get_tag_end_position() - in->get_position();
    // Extra bytes are only logged: all sections were read by then, and the block is still
    // accepted.
    if (left > 0)
        log_error("DoABC block: %d bytes after its last method body\n", left);
    return true;
}

instance_info* abc_def::find_instance(const kx_string&) const
{
    return m_instance.size() ? m_instance[0].get_ptr() : nullptr;
}

as_function* abc_def::get_class_constructor(kx_string& class_name) const
{
    const instance_info* ii = find_instance(class_name);
    if (!ii)
        return nullptr;
    return get_method(ii->m_iinit);
}

const kx_string& abc_def::get_string(int index) const
{
    // Gives an index out of range something to refer to after the call returns. Otherwise the
    // reference points into the pool and lasts no longer than this object.
    static const kx_string empty;
    return index >= 0 && index < m_string.size() ? m_string[index] : empty;
}

const kx_string& abc_def::get_multiname_name(int index) const
{
    static const kx_string empty;
    // Two indices are checked in turn: the multiname's here, and that of its string inside
    // get_string().
    return index >= 0 && index < m_multiname.size() ? get_string(m_multiname[index].m_name) : empty;
}

as_3_function* abc_def::get_method(int index) const
{
    return index >= 0 && index < m_method.size() ? m_method[index].get_ptr() : nullptr;
}

void define_abc_loader(stream* in, int, movie_definition_sub* m)
{
    in->read_u32(); // flags
    kx_string name;
    in->read_string(&name);
    // The smart pointer holds the only reference made here, so a block that fails to read is freed
    // on return.
    smart_ptr<abc_def> abc = new (swf::MEMHINT_DEFAULT) abc_def(m->get_player());
    if (abc->read(in, m))
        m->add_abc(name, abc.get_ptr());
}
} // namespace kxswf
