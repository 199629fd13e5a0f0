#ifndef KXSWF_TEXT_FIELD_SEAM_H_INCLUDED
#define KXSWF_TEXT_FIELD_SEAM_H_INCLUDED

namespace kxswf
{
class character_def;
class player;

//! The definition of a script-made text field of the given size in pixels;
//! null (with a log line) while the player has no text fields.
character_def* create_text_field_definition(player* player_ptr, int width, int height);
} // namespace kxswf

#endif
