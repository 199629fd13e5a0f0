/*
 * Finds the tag that last placed or replaced an object before a given frame, by binary search in a
 * sorted index or by a backward scan of the frame lists. The movie definition builds the index on
 * first use and drops it on request. The index holds copies of the tag pointers, so it must be
 * invalidated whenever the playlists change.
 */
#include "timeline_index.h"

#include <algorithm>

#include "execute_tag.h"
#include "kx_alloc.h"
#include "movie_definition.h"

namespace kxswf
{
timeline_index::timeline_index(movie_definition_sub* def)
{
    const int frames = def->get_frame_count();
    for (int f = 0; f < frames; ++f) {
        const array<execute_tag*>& tags = def->get_playlist(f);
        for (int i = 0; i < tags.size(); ++i) {
            const int key = tags[i]->get_depth_id_of_replace_or_add_tag();
            if (key != -1)
                m_entries.push_back(entry{static_cast<uint32_t>(key), f, i, tags[i]});
        }
    }
    // find_before relies on this order: by key, then frame, then place within the frame.
    std::sort(m_entries.begin(), m_entries.end(), [](const entry& a, const entry& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });
}

execute_tag* timeline_index::find_before(int frame, uint32_t key) const
{
    // The first entry at or after (key, frame); the one before it is the
    // answer when it carries the key.
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key, [frame](const entry& e, uint32_t k) {
        return e.key != k ? e.key < k : e.frame < frame;
    });
    if (it == m_entries.begin())
        return nullptr;
    // With a key in frames 1, 4 and 4, a search before frame 4 lands on the first entry of frame 4
    // and steps back to frame 1.
    --it;
    return it->key == key ? it->tag : nullptr;
}

execute_tag* scan_previous_replace_or_add_tag(movie_definition_sub* def, int frame, uint32_t key)
{
    // A frame past the end is cut to the frame count, so the scan starts at the last frame.
    for (int f = std::min(frame, def->get_frame_count()) - 1; f >= 0; --f) {
        const array<execute_tag*>& tags = def->get_playlist(f);
        for (int i = tags.size() - 1; i >= 0; --i) {
            // -1 is "places nothing", never the key of depth 65535, id -1.
            const int tag_key = tags[i]->get_depth_id_of_replace_or_add_tag();
            if (tag_key != -1 && static_cast<uint32_t>(tag_key) == key)
                return tags[i];
        }
    }
    return nullptr;
}

const timeline_index& movie_definition_sub::get_timeline_index()
{
    if (!m_timeline_index)
        m_timeline_index = new (swf::MEMHINT_DEFAULT) timeline_index(this);
    return *m_timeline_index;
}

// References from get_timeline_index dangle after this; the next call builds a new index.
void movie_definition_sub::invalidate_timeline_index()
{
    delete m_timeline_index;
    m_timeline_index = nullptr;
}
} // namespace kxswf
