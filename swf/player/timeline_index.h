#ifndef KXSWF_TIMELINE_INDEX_H_INCLUDED
#define KXSWF_TIMELINE_INDEX_H_INCLUDED

#include <cstdint>
#include <vector>

namespace kxswf
{
class execute_tag;
class movie_definition_sub;

//! Every tag of a timeline that places or replaces an object, by its
//! (depth << 16 | id) key, so that undoing a frame finds the tag that placed
//! an object before without scanning the frames backwards.
class timeline_index
{
public:
    explicit timeline_index(movie_definition_sub* def);

    //! The last tag with the key in a frame below the given one (in a frame,
    //! the last such tag); null when there is none.
    execute_tag* find_before(int frame, uint32_t key) const;

private:
    struct entry
    {
        uint32_t key;
        int32_t frame;
        int32_t order;
        execute_tag* tag;
    };
    std::vector<entry> m_entries;
};

//! The key of find_previous_replace_or_add_tag: (depth << 16) | (id & 0xFFFF)
//! in 32 bits.
inline uint32_t replace_or_add_key(int depth, int id)
{
    return (static_cast<uint32_t>(depth) << 16) | (static_cast<uint32_t>(id) & 0xFFFFu);
}

//! The same search by a scan of the frame lists, last frame first.
execute_tag* scan_previous_replace_or_add_tag(movie_definition_sub* def, int frame, uint32_t key);
} // namespace kxswf

#endif
