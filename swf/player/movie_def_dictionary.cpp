// The dictionary of a movie definition: characters, fonts, bitmaps and
// sounds by id, the bitmap list, exports, imports and the ActionScript 3
// block.
#include "abc_def.h"
#include "as_3_function.h"
#include "bitmap_character_def.h"
#include "bitmap_info.h"
#include "character.h"
#include "font.h"
#include "kxswf_log.h"
#include "movie_def_impl.h"
#include "sound_sample.h"

namespace kxswf
{
namespace
{
// A definition under an id already present is held beside the first until
// the movie goes; lookups keep answering the first, and the table (and with
// it the cache file) keeps one entry per id.
template <class T>
void add_beside(hash<int, smart_ptr<T>>& table, array<smart_ptr<character_def>>& later, int id, T* c)
{
    smart_ptr<T> hold(c);
    if (table.get(id, nullptr))
        later.push_back(smart_ptr<character_def>(c));
    else
        table.add(id, hold);
}

template <class T>
T* find(const hash<int, smart_ptr<T>>& table, int id)
{
    smart_ptr<T> found;
    return table.get(id, &found) ? found.get_ptr() : nullptr;
}
} // namespace

void movie_def_impl::add_character(int id, character_def* c)
{
    add_beside(m_characters, m_later_definitions, id, c);
}

character_def* movie_def_impl::get_character_def(int id)
{
    if (in_import_table(id))
        log_error("get_character_def(): character_id %d is still waiting to be imported\n", id);
    return find(m_characters, id);
}

void movie_def_impl::add_font(int id, font* f)
{
    add_beside(m_fonts, m_later_definitions, id, f);
}

font* movie_def_impl::get_font(int id)
{
    if (in_import_table(id))
        log_error("get_font(): font_id %d is still waiting to be imported\n", id);
    return find(m_fonts, id);
}

void movie_def_impl::add_bitmap_character(int id, bitmap_character_def* c)
{
    smart_ptr<bitmap_character_def> hold(c);
    add_beside(m_bitmap_characters, m_later_definitions, id, c);
    add_bitmap_info(c->get_bitmap_info());
}

bitmap_character_def* movie_def_impl::get_bitmap_character(int id)
{
    return find(m_bitmap_characters, id);
}

void movie_def_impl::add_sound_sample(int id, sound_sample* sample)
{
    add_beside(m_sound_samples, m_later_definitions, id, sample);
}

sound_sample* movie_def_impl::get_sound_sample(int id)
{
    return find(m_sound_samples, id);
}

void movie_def_impl::add_bitmap_info(bitmap_info* bi)
{
    m_bitmap_list.push_back(smart_ptr<bitmap_info>(bi));
}

bitmap_info* movie_def_impl::get_bitmap_info(int index) const
{
    if (index < 0 || index >= m_bitmap_list.size())
        return nullptr;
    return m_bitmap_list[index].get_ptr();
}

void movie_def_impl::export_resource(const kx_string& name, character_def* c)
{
    // set keeps the name as first written and replaces the definition.
    m_exports.set(kx_stringi(name), smart_ptr<character_def>(c));
}

character_def* movie_def_impl::get_exported_resource(const kx_string& name)
{
    smart_ptr<character_def> found;
    return m_exports.get(kx_stringi(name), &found) ? found.get_ptr() : nullptr;
}

void movie_def_impl::add_abc(kx_string& name, abc_def* abc)
{
    m_abc = abc;
    m_abc_name = name;
}

void movie_def_impl::add_import(const kx_string& source_url, int id, const kx_string& symbol)
{
    m_imports.push_back(import_info(source_url, id, symbol));
}

bool movie_def_impl::in_import_table(int id) const
{
    for (int32_t i = 0; i < m_imports.size(); ++i)
        if (m_imports[i].character_id == id)
            return true;
    return false;
}

void movie_def_impl::visit_imported_movies(import_visitor* visitor)
{
    hash<kx_stringi, bool, stringi_hash_functor> visited;
    for (int32_t i = 0; i < m_imports.size(); ++i) {
        const kx_stringi url(m_imports[i].source_url);
        if (visited.get(url, nullptr))
            continue;
        visitor->visit(m_imports[i].source_url.c_str());
        visited.add(url, true);
    }
}

void movie_def_impl::get_owned_fonts(array<font*>* out)
{
    out->resize(0);
    array<int> ids;
    for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it) {
        font* f = it->second.get_ptr();
        if (!f || f->get_owning_movie() != this)
            continue;
        int32_t at = 0;
        while (at < ids.size() && ids[at] <= it->first)
            ++at;
        ids.insert(at, it->first);
        out->insert(at, f);
    }
}

as_function* movie_def_impl::instanciate_class(character* instance) const
{
    // Classes come from an ActionScript 3 block; without one there is no
    // class and nothing is set.
    if (m_abc == nullptr || !instance)
        return nullptr;
    const int id = instance->get_id() == -1 ? 0 : instance->get_id();
    kx_string class_name;
    if (!m_symbol_classes.get(id, &class_name))
        return nullptr;
    // The instance record at the position of the id gives the members.
    const instance_info* ii = id >= 0 && id < m_abc->m_instance.size() ? m_abc->m_instance[id].get_ptr() : nullptr;
    if (ii) {
        for (int i = 0; i < ii->m_trait.size(); ++i) {
            const traits_info* t = ii->m_trait[i].get_ptr();
            if (!t)
                continue;
            as_value value;
            if (t->m_kind == traits_info::TRAIT_SLOT || t->m_kind == traits_info::TRAIT_CONST)
                value = as_value(0);
            else if (t->m_kind >= traits_info::TRAIT_METHOD && t->m_kind <= traits_info::TRAIT_SETTER)
                value = as_value(static_cast<as_object*>(m_abc->get_method(t->m_index)));
            instance->set_member(kx_stringi(m_abc->get_multiname_name(t->m_name)), value);
        }
    }
    return m_abc->get_class_constructor(class_name);
}
} // namespace kxswf
