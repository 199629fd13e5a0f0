// The numeric fields of a roster record by their number in file order, and
// the ratings a player's page shows for each role: data the roster screens,
// the table checker and the table writer read alike.
#ifndef QBX_PLAYER_FIELDS_H_INCLUDED
#define QBX_PLAYER_FIELDS_H_INCLUDED

#include <cstdint>

#include "Structs.h"

namespace PlayerFields
{
enum
{
    //! Fields of a roster record in file order (two of them the names).
    FIELD_COUNT = 39,
    FIELD_FIRST_NAME = 17,
    FIELD_LAST_NAME = 22,
    //! The most ratings a page shows: the role's own three, then speed,
    //! pace and evasion.
    MAX_CARD_RATINGS = 6
};

//! A rating a player's page shows: its label's text id and its field.
//! Each label always goes with the same field.
struct Rating
{
    int32_t label;
    int field;
};

//! A numeric field of a record by its number in file order; null for the
//! names and numbers outside the record.
int8_t* Field(Structs::Player& record, int field);
//! Its value, 0 where Field gives null.
int8_t FieldValue(const Structs::Player& record, int field);

//! The ratings the page of a player of that role shows, in its order: the
//! role's own (none to three), then speed, pace and evasion. Their count.
int CardRatings(int role, Rating ratings[MAX_CARD_RATINGS]);
//! The role's own ratings alone (the page's second line); their count.
int RoleRatings(int role, Rating ratings[3]);
} // namespace PlayerFields

#endif
