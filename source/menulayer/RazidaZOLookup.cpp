// Named-instance lookup in a menu movie and the small character operations
// the menus use on what they find.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "RazidaZO.h"
#include "script/as_environment.h"
#include "script/as_function.h"
#include "player/character.h"
#include "text/edit_text_character.h"
#include "kxswf_log.h"
#include "player/root.h"
#include "player/sprite_instance.h"

using namespace kxswf;

namespace
{
// Finds characters in the movie by dotted instance path and applies text, frame, colour, position
// and script changes to them. Most operations come in pairs: the path form resolves the name with
// Find and passes the result to the character form, which ignores null or a character of the wrong
// type. Searches walk the display lists depth first and write to one found list per host, so a
// result must be used or copied before the next search, including the one inside Find. The search
// index is a second way to look up, built from the named characters under the context.
bool is_sprite(character* c)
{
    return c && c->is(AS_SPRITE);
}

sprite_instance* as_sprite(character* c)
{
    return is_sprite(c) ? static_cast<sprite_instance*>(c) : nullptr;
}

edit_text_character* as_text(character* c)
{
    return c && c->is(AS_EDIT_TEXT) ? static_cast<edit_text_character*>(c) : nullptr;
}

// Copies the segment of `path` up to the next '.' into `out` (cut to fit)
// and returns where the rest begins: behind the '.', or null at the end.
const char* next_segment(const char* path, char* out, std::size_t size)
{
    std::size_t n = 0;
    const char* p = path;
    while (*p && *p != '.') {
        // Characters beyond the buffer are dropped but still skipped over, so the returned rest
        // begins at the right place even for a cut segment. "menu.btnOk" gives "menu" and returns
        // "btnOk".
        if (n + 1 < size)
            out[n++] = *p;
        ++p;
    }
    out[n] = '\0';
    return *p == '.' ? p + 1 : nullptr;
}
} // namespace

void RazidaZOCharacterPath(character* c, char* out, int size)
{
    if (size <= 0)
        return;
    out[0] = '\0';
    const char* names[RazidaZO::MAX_PATH_NAMES];
    int count = 0;
    // Names are gathered from the character upwards, so when MAX_PATH_NAMES is reached it is the
    // outermost ones that are left out.
    for (character* p = c; p && count < RazidaZO::MAX_PATH_NAMES; p = p->get_parent()) {
        // The ! applies to the length first: (!length) == 0 holds for a non-empty name, so unnamed
        // characters leave no gap in the path.
        if (!p->get_name().length() == 0)
            names[count++] = p->get_name().c_str();
    }
    int used = 0;
    for (int i = count - 1; i >= 0; --i) {
        // The array is read backwards to put the outermost name first, and each later name brings
        // its own dot: "btnOk", "menu" becomes "menu.btnOk".
        const int n =
            std::snprintf(out + used, static_cast<std::size_t>(size - used), i == count - 1 ? "%s" : ".%s", names[i]);
        // snprintf returns the length it wanted to write, so a value that reaches the remaining
        // space means the path was cut. What fitted stays in the buffer, terminated.
        if (n < 0 || used + n >= size) {
            out[size - 1] = '\0';
            return;
        }
        used += n;
    }
}

// Search.

void RazidaZO::CollectCharacters(character* c, const char* pattern, int filterBits)
{
    if (!c)
        return;
    // Returning here drops the whole subtree, so a visible child of a hidden parent is not found.
    // The enabled filter below works the same way for sprites.
    if ((filterBits & FILTER_VISIBLE) && !c->get_visible())
        return;
    sprite_instance* sprite = as_sprite(c);
    if ((filterBits & FILTER_ENABLED) && sprite && !sprite->get_enabled_flag())
        return;
    const kx_string& name = c->get_name();
    const bool matches = !pattern || std::strstr(name.c_str(), pattern) != nullptr;
    // The name filter and the pattern decide only whether this character is listed; its children
    // are searched either way. Once MAX_FOUND is reached, further matches are dropped without
    // notice.
    if (matches && (!(filterBits & FILTER_NAMED) || name.length() != 0) && m_foundCount < MAX_FOUND)
        m_found[m_foundCount++] = c;
    if (sprite) {
        display_list& list = sprite->get_display_list();
        for (int i = 0; i < list.size(); ++i)
            CollectCharacters(list.get_character(i), pattern, filterBits);
    }
}

character** RazidaZO::FindCharacters(character* start, const char* pattern, int filterBits)
{
    // The list is refilled from the start on each call. The returned array is the host's own, and
    // m_foundCount tells how many entries are valid.
    m_foundCount = 0;
    CollectCharacters(start, pattern, filterBits);
    return m_found;
}

character* RazidaZO::Find(const char* path, character* start)
{
    if (!path || !start)
        return nullptr;
    char segment[PATH_SIZE];
    const char* rest = path;
    while (true) {
        rest = next_segment(rest, segment, sizeof segment);
        // The search matches parts of names, so "btn" also collects "btnOk"; the strcmp below
        // keeps exact names only. Null as the pattern is not the same as an empty segment, which
        // no named character equals.
        FindCharacters(start, segment, 0);
        if (m_foundCount == 0)
            return nullptr;
        character* best = nullptr;
        int bestSteps = 1000;
        for (int i = 0; i < m_foundCount; ++i) {
            character* c = m_found[i];
            if (c->get_name().length() == 0 || std::strcmp(c->get_name().c_str(), segment) != 0)
                continue;
            int steps = 0;
            // Counts the levels between the candidate and the start of this segment's search. The
            // nearest one wins, and with equal depth the one met first in display order. A path
            // may skip levels: "panel.btnOk" also finds a btnOk inside panel.list.
            for (character* p = c; p && p != start && steps < 1000; p = p->get_parent())
                ++steps;
            if (steps < bestSteps) {
                bestSteps = steps;
                best = c;
            }
        }
        if (!best)
            return nullptr;
        if (!rest)
            return best;
        // The next segment is searched beneath this match only; there is no way back to another
        // candidate if it fails there.
        start = best;
    }
}

character* RazidaZO::Find(const char* path)
{
    if (!path || !m_root.get_ptr())
        return nullptr;
    // The current context has priority, so a name used on several screens resolves to the active
    // one. The root comes next, and last the player's own path resolution, whose result counts
    // only if it is a character.
    if (character* c = Find(path, m_context))
        return c;
    character* top = GetFlashRoot();
    if (character* c = Find(path, top))
        return c;
    if (!top)
        return nullptr;
    as_object* target = top->find_target(as_value(path));
    return target && target->is(AS_CHARACTER) ? static_cast<character*>(target) : nullptr;
}

RazidaZO::SearchIndex::~SearchIndex() = default;

void RazidaZO::SearchIndex::Clear()
{
    m_table.clear();
}

void RazidaZO::SearchIndex::Init(RazidaZO* owner)
{
    m_table.clear();
    // Refills the owner's found list, so results of an earlier FindCharacters are gone after this.
    owner->FindCharacters(owner->m_context, nullptr, FILTER_NAMED);
    for (int i = 0; i < owner->m_foundCount; ++i) {
        character* c = owner->m_found[i];
        Entry e;
        e.m_character = c;
        std::memset(e.m_path, 0, sizeof e.m_path);
        RazidaZOCharacterPath(c, e.m_path, static_cast<int>(sizeof e.m_path));
        // Grouped under the character's own name, so characters that share a name share one list,
        // in the order of the walk.
        m_table[c->get_name().c_str()].push_back(e);
    }
}

character* RazidaZO::SearchIndex::Find(const char* path) const
{
    if (!path || m_table.empty())
        return nullptr;
    const char* dot = std::strrchr(path, '.');
    // Only entries whose own name equals the last segment are candidates; the remaining segments
    // are checked against their stored paths.
    auto found = m_table.find(dot ? dot + 1 : path);
    if (found == m_table.end())
        return nullptr;
    char segment[PATH_SIZE / 2];
    for (const Entry& e : found->second) {
        const char* cursor = e.m_path;
        const char* rest = path;
        bool failed = false;
        while (rest && !failed) {
            rest = next_segment(rest, segment, sizeof segment);
            // Each segment has to occur after the previous hit, and the match is complete at the
            // end of the stored path. For "panel.btnOk" against "root.panel.list.btnOk", the first
            // hit leaves ".list.btnOk" and the second reaches the end, so levels in between may be
            // omitted.
            const char* hit = std::strstr(cursor, segment);
            if (!hit) {
                failed = true;
                break;
            }
            cursor = hit + std::strlen(segment);
            if (*cursor == '\0')
                return e.m_character;
        }
    }
    return nullptr;
}

RazidaZO::SearchIndex& RazidaZO::GetSearchIndex()
{
    // Rebuilt on each call, so the index reflects the movie as it is now. Callers with several
    // lookups should keep the reference instead of calling again, as each call walks the context.
    m_searchIndex.Init(this);
    return m_searchIndex;
}

void RazidaZO::TraceHierarchy(character* c, int flags, int depth)
{
    if (!c)
        c = GetFlashRoot();
    if (!c)
        return;
    if (depth == 0)
        log_msg("Hierarchy:\n");
    // Bit 1 of the flags leaves out hidden characters and those with a world alpha of 0, together
    // with everything beneath them.
    if ((flags & 1) && (!c->get_visible() || c->get_world_cxform().m_[3][0] == 0.0f))
        return;
    kx_string indent;
    for (int i = 0; i < depth; ++i)
        indent += "   ";
    // Keeps the low 32 bits, which is enough to tell characters apart in the log.
    const unsigned address = static_cast<unsigned>(reinterpret_cast<uintptr_t>(c));
    if (edit_text_character* text = as_text(c)) {
        log_msg("%s edit: '%s' text='%s' @ 0x%x\n", indent.c_str(), c->get_name().c_str(), text->m_text.c_str(),
                address);
    } else if (sprite_instance* sprite = as_sprite(c)) {
        log_msg("%s sprite: '%s' @ 0x%x\n", indent.c_str(), c->get_name().c_str(), address);
        display_list& list = sprite->get_display_list();
        for (int i = 0; i < list.size(); ++i)
            TraceHierarchy(list.get_character(i), flags, depth + 1);
    } else {
        log_msg("%s ch: '%s' @ 0x%x\n", indent.c_str(), c->get_name().c_str(), address);
    }
}

void RazidaZO::DBG_TraceContextInformation(character* c)
{
    FindCharacters(c, nullptr, 0);
    for (int i = 0; i < m_foundCount; ++i) {
        std::printf("Found child named %s\n", m_found[i]->get_name().c_str());
        if (is_sprite(m_found[i]))
            std::printf("child is a sprite ...\n");
    }
}

// Character operations.

const char* RazidaZO::GetText(character* c)
{
    edit_text_character* text = as_text(c);
    // Points into the field's own string, so copy it before changing the field's text. Null means
    // the character is not an edit text.
    return text ? text->m_text.c_str() : nullptr;
}

const char* RazidaZO::GetText(const char* path)
{
    return GetText(Find(path));
}

void RazidaZO::SetText(character* c, const char* text, bool html)
{
    edit_text_character* field = as_text(c);
    if (!field)
        return;
    // Screens set their texts every frame; an unchanged plain text keeps its
    // layout.
    if (!text)
        text = "";
    // Runs before the comparison below, so the observer also hears of calls that leave the text
    // unchanged.
    if (s_textObserver)
        s_textObserver(c, text, html);
    if (!html && std::strcmp(field->m_text.c_str(), text) == 0)
        return;
    field->set_text_value(kx_string(text), html);
}

void RazidaZO::SetText(const char* path, const char* text, bool html)
{
    SetText(Find(path), text, html);
}

// The formatted forms share one buffer per form (plain text, HTML);
// vsnprintf cuts what does not fit.
void RazidaZO::SetFormatted(character* c, bool html, const char* format, va_list args)
{
    // Room for 255 characters of plain text or 511 of markup, plus the terminator. The buffers are
    // static, so calls must not run on several threads at once.
    static char text[256];
    static char markup[512];
    char* buffer = html ? markup : text;
    std::vsnprintf(buffer, html ? sizeof markup : sizeof text, format, args);
    SetText(c, buffer, html);
}

void RazidaZO::FormatText(character* c, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    SetFormatted(c, false, format, args);
    va_end(args);
}

void RazidaZO::FormatText(const char* path, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    SetFormatted(Find(path), false, format, args);
    va_end(args);
}

void RazidaZO::FormatHTML(character* c, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    SetFormatted(c, true, format, args);
    va_end(args);
}

void RazidaZO::FormatHTML(const char* path, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    SetFormatted(Find(path), true, format, args);
    va_end(args);
}

bool RazidaZO::GotoFrame(character* c, const char* label, bool play)
{
    sprite_instance* sprite = as_sprite(c);
    // A missing label returns before the play state is touched. UpdateCursor and SetEnabled rely
    // on this false to try another label or to go on without an animation.
    if (!sprite || !label || !sprite->goto_labeled_frame(label))
        return false;
    sprite->set_play_state(play ? character::PLAY : character::STOP);
    return true;
}

bool RazidaZO::GotoFrame(const char* path, const char* label, bool play)
{
    return GotoFrame(Find(path), label, play);
}

bool RazidaZO::GotoFrame(character* c, int frame, bool play)
{
    sprite_instance* sprite = as_sprite(c);
    if (!sprite)
        return false;
    sprite->goto_frame(frame);
    sprite->set_play_state(play ? character::PLAY : character::STOP);
    return true;
}

bool RazidaZO::GotoFrame(const char* path, int frame, bool play)
{
    return GotoFrame(Find(path), frame, play);
}

int RazidaZO::GetFrameCount(character* c)
{
    sprite_instance* sprite = as_sprite(c);
    return sprite ? sprite->get_frame_count() : 0;
}

int RazidaZO::GetFrameCount(const char* path)
{
    return GetFrameCount(Find(path));
}

bool RazidaZO::IsAnimOver(character* c)
{
    sprite_instance* sprite = as_sprite(c);
    // Frames count from 0: a sprite with 10 frames is over at frame 9, and one with a single frame
    // at once. A missing character gives false, so code that waits for true needs the sprite to
    // exist.
    return sprite && sprite->get_current_frame() >= sprite->get_frame_count() - 1;
}

bool RazidaZO::IsAnimOver(const char* path)
{
    return IsAnimOver(Find(path));
}

bool RazidaZO::PlayAnim(character* c, const char* label, int)
{
    // The unnamed integer has no effect; playing always starts at the label.
    return GotoFrame(c, label, true);
}

bool RazidaZO::PlayAnim(const char* path, const char* label, int unused)
{
    return PlayAnim(Find(path), label, unused);
}

void RazidaZO::SetVisible(const char* path, bool visible)
{
    if (character* c = Find(path))
        c->set_visible(visible);
}

void RazidaZO::SetEnabled(character* c, bool enabled)
{
    sprite_instance* sprite = as_sprite(c);
    // Screens may set the state repeatedly; without this check the animation would start again
    // each time.
    if (!sprite || sprite->get_enabled_flag() == enabled)
        return;
    if (enabled) {
        // Buttons without an "activated" label fall back to "focus_out", the same label SetFocus
        // plays when the focus leaves.
        if (!PlayAnim(sprite, "activated"))
            PlayAnim(sprite, "focus_out");
    } else {
        PlayAnim(sprite, "disabled");
    }
    sprite->set_member(kx_stringi("enabled"), as_value(enabled));
}

void RazidaZO::SetEnabled(const char* path, bool enabled)
{
    SetEnabled(Find(path), enabled);
}

float RazidaZO::GetAlpha(character* c)
{
    return c ? c->get_cxform().m_[3][0] : 0.0f;
}

void RazidaZO::SetAlpha(const char* path, float alpha)
{
    character* c = Find(path);
    if (!c)
        return;
    cxform cx;
    // The transform is a new one, so a tint set earlier with SetColorTransform is not carried
    // over. Infinite or NaN values become 0.
    cx.m_[3][0] = std::isfinite(alpha) ? alpha : 0.0f;
    c->set_cxform(cx);
}

void RazidaZO::SetColorTransform(character* c, uint32_t multiply, uint32_t add)
{
    if (!c)
        return;
    // 0xAARRGGBB: red, green, blue, alpha in the transform's channel order.
    static const int shifts[4] = {16, 8, 0, 24};
    cxform cx;
    for (int i = 0; i < 4; ++i) {
        // Factors are scaled to 0..1, while the added part stays in 0..255. A multiply of
        // 0xFF800000 gives alpha 1, red 128 / 255 = 0.502, and no green or blue.
        cx.m_[i][0] = static_cast<float>((multiply >> shifts[i]) & 0xFF) / 255.0f;
        cx.m_[i][1] = static_cast<float>((add >> shifts[i]) & 0xFF);
    }
    c->set_cxform(cx);
}

void RazidaZO::SetColorTransform(const char* path, uint32_t multiply, uint32_t add)
{
    SetColorTransform(Find(path), multiply, add);
}

void RazidaZO::SetColorFilter(character* c, int index, uint32_t colour)
{
    if (!c)
        return;
    effect e = c->get_effect();
    if (index < 0 || index >= e.m_filters.size())
        return;
    // Byte 0 of the colour goes to m_color[0]: 0xFF0000C8 sets red to 200 and alpha to 255. The
    // change is made in the local effect and takes hold through set_effect.
    filter& f = e.m_filters[index];
    if (f.m_id != filter::DROP_SHADOW && f.m_id != filter::GLOW)
        return;
    // 0xAABBGGRR, unlike the colour transform.
    for (int i = 0; i < 4; ++i)
        f.m_color[i] = static_cast<uint8_t>((colour >> (8 * i)) & 0xFF);
    c->set_effect(e);
}

void RazidaZO::SetColorFilter(const char* path, int index, uint32_t colour)
{
    SetColorFilter(Find(path), index, colour);
}

void RazidaZO::SetPosition(character* c, float x, float y)
{
    if (!c)
        return;
    // A new matrix holding only the position, in twips: x = 10 becomes 200. Scale and rotation the
    // character had are not carried over; SetPositionOnly keeps them.
    matrix m;
    m.tx = 20.0f * x;
    m.ty = 20.0f * y;
    c->set_matrix(m);
}

void RazidaZO::SetPosition(const char* path, float x, float y)
{
    SetPosition(Find(path), x, y);
}

void RazidaZO::SetPositionOnly(character* c, float x, float y)
{
    if (!c)
        return;
    const matrix& old = c->get_matrix();
    matrix m;
    // Scale and rotation are read from the old matrix before set_matrix replaces it.
    m.set_scale_rotation(old.get_x_scale(), old.get_y_scale(), old.get_rotation());
    m.tx = 20.0f * x;
    m.ty = 20.0f * y;
    c->set_matrix(m);
}

namespace
{
as_object* member_target(RazidaZO* host, const char* path)
{
    if (character* c = host->Find(path))
        return c;
    character* top = host->GetFlashRoot();
    // find_target can also return a script object that is not a character, which Find cannot.
    // Callers that need a sprite must check the type.
    return top && path ? top->find_target(as_value(path)) : nullptr;
}
} // namespace

void RazidaZO::SetMember(const char* path, const char* name, const as_value& value)
{
    as_object* target = member_target(this, path);
    if (target && name)
        target->set_member(kx_stringi(name), value);
}

void RazidaZO::SetMember(const char* path, const char* name, int value)
{
    // Script numbers are doubles, so the integer is converted before it is wrapped.
    SetMember(path, name, as_value(static_cast<double>(value)));
}

void RazidaZO::SetMember(const char* path, const char* name, const char* value)
{
    SetMember(path, name, as_value(value ? value : ""));
}

const char* RazidaZO::NameOf(character* c)
{
    return c ? c->get_name().c_str() : "";
}

void RazidaZO::SetSpriteMember(character* c, const char* name, const as_value& value)
{
    if (c && name && c->is(AS_SPRITE))
        c->set_member(kx_stringi(name), value);
}

point RazidaZO::LocalToWorld(character* c, const point& local)
{
    point world = local;
    if (c)
        c->get_world_matrix().transform(&world, local);
    return world;
}

void RazidaZO::SetLocalVariable(const char* path, const char* name, const as_value& value)
{
    as_object* target = member_target(this, path);
    if (!target || !name || !target->is(AS_SPRITE))
        return;
    // Sets a local variable in the sprite's script environment instead of a member as SetMember
    // does. The type check above has to come first, since the cast relies on it.
    static_cast<sprite_instance*>(target)->get_environment()->set_local(kx_string(name), value);
}

bool RazidaZO::InvokeASCallback(character* c, const char* function)
{
    if (!c || !function)
        return false;
    sprite_instance* owner = as_sprite(c);
    if (!owner) {
        character* parent = c->get_parent();
        // A text or shape has no environment of its own here, so its parent sprite's is used. If
        // the parent is not a sprite either, there is nowhere to run the function.
        owner = as_sprite(parent);
        if (!owner)
            return false;
    }
    // The script may remove the character or its parent from the movie; these pointers keep both
    // alive until the call returns.
    smart_ptr<character> hold(c);
    smart_ptr<sprite_instance> holdOwner(owner);
    as_value method;
    if (!c->get_member(kx_stringi(function), &method))
        return false;
    as_environment* env = owner->get_environment();
    // The character itself is passed as the object of the call, also when the environment is the
    // parent's. There are 0 arguments, and true means the member was found and called, not what it
    // returned.
    call_method(method, env, as_value(c), 0, env->m_stack.size() - 1);
    return true;
}

bool RazidaZO::InvokeASCallback(const char* path, const char* function)
{
    return InvokeASCallback(Find(path), function);
}
