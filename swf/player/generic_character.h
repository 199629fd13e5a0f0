#ifndef KXSWF_GENERIC_CHARACTER_H_INCLUDED
#define KXSWF_GENERIC_CHARACTER_H_INCLUDED

#include "character.h"
#include "character_def.h"

namespace kxswf
{
//! The display object that merely shows a definition: shapes, morphs,
//! bitmaps and every definition without an instance class of its own.
class generic_character : public character
{
public:
    generic_character(character_def* def, player* player_ptr, character* parent, int id)
        : character(player_ptr, parent, id), m_def(def)
    {
        charge_stage_bytes(static_cast<int64_t>(sizeof(generic_character) - sizeof(as_object)));
    }
    ~generic_character() override
    {
        refund_stage_bytes(static_cast<int64_t>(sizeof(generic_character) - sizeof(as_object)));
    }

    //! Itself when the definition covers the point, given in the parent's
    //! coordinates; visibility is not looked at.
    character* get_topmost_mouse_entity(float x, float y) override;
    void display() override;
    character_def* get_character_def() override { return m_def.get_ptr(); }

protected:
    smart_ptr<character_def> m_def;
};
} // namespace kxswf

#endif
