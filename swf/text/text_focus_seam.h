#ifndef KXSWF_TEXT_FOCUS_SEAM_H_INCLUDED
#define KXSWF_TEXT_FOCUS_SEAM_H_INCLUDED

namespace kxswf
{
class character;
class root;

//! Makes the object the root's active entity: kill focus to the old holder,
//! set focus to the new one. Until the root keeps an active entity this
//! does nothing.
void set_root_active_entity(root* r, character* ch);
} // namespace kxswf

#endif
