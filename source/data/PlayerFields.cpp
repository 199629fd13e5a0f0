/*
 * Maps field numbers to members of a roster record, and roles to the label and field pairs their
 * page shows. The field numbers in the rating lists are indices into FIELDS, so a caller takes a
 * pair from CardRatings or RoleRatings and passes its field to FieldValue. Reordering FIELDS
 * therefore changes what every rating reads.
 */
#include "PlayerFields.h"

namespace PlayerFields
{
namespace
{
using R = Structs::Player;

// The two names have no entry.
int8_t R::*const FIELDS[FIELD_COUNT] = {
    &R::shedRatingB, &R::coverageA,   &R::coverageB,     &R::passBlock,     &R::runBlock,    &R::shedRatingC,
    &R::passing,     &R::shedRatingA, &R::catching,      &R::paceA,         &R::evasionB,    &R::qbRatingB,
    &R::qbRatingA,   &R::qbRatingC,   &R::defenceRating, &R::ballSecurity,  &R::cardRatingA, nullptr,
    &R::number,      &R::wrRatingB,   &R::kickAccuracy,  &R::kickPower,     nullptr,         &R::coverRatingA,
    &R::overall,     &R::lineRatingB, &R::rosterOrder,   &R::returnerOrder, &R::role,        &R::wrRatingC,
    &R::lineRatingA, &R::skin,        &R::speed,         &R::paceB,         &R::lineRatingC, &R::tackling,
    &R::spare3,      &R::evasionA,    &R::coverRatingB};

// Speed, pace and evasion, on every page.
const Rating END_RATINGS[3] = {{8254, 32}, {8255, 9}, {8256, 10}};

int copy(const Rating* from, int count, Rating* to)
{
    for (int i = 0; i < count; ++i)
        to[i] = from[i];
    return count;
}
} // namespace

int8_t* Field(Structs::Player& record, int field)
{
    // The null test catches the two names, 17 and 22, which pass the range test. Field 32, for
    // example, gives the address of speed inside the caller's record, so the pointer lives only as
    // long as that record.
    if (field < 0 || field >= FIELD_COUNT || !FIELDS[field])
        return nullptr;
    return &(record.*FIELDS[field]);
}

int8_t FieldValue(const Structs::Player& record, int field)
{
    // The cast only lets Field be shared: the value is read through a const pointer and the record
    // is never written.
    const int8_t* value = Field(const_cast<Structs::Player&>(record), field);
    return value ? *value : 0;
}

int RoleRatings(int role, Rating ratings[3])
{
    switch (role) {
    case 0: { // WR
        const Rating r[] = {{8260, 16}, {8269, 19}, {8270, 29}};
        return copy(r, 3, ratings);
    }
    case 1: // OT, OG, C
    case 2:
    case 3: {
        const Rating r[] = {{8251, 30}, {8252, 25}, {8253, 34}};
        return copy(r, 3, ratings);
    }
    case 4: // TE, FB
    case 6: {
        const Rating r[] = {{8251, 30}, {8252, 25}, {8260, 16}};
        return copy(r, 3, ratings);
    }
    case 5: { // QB
        const Rating r[] = {{8266, 12}, {8267, 11}, {8268, 13}};
        return copy(r, 3, ratings);
    }
    case 7: { // TB
        const Rating r[] = {{8257, 15}, {8263, 37}, {8260, 16}};
        return copy(r, 3, ratings);
    }
    case 8: { // CB
        const Rating r[] = {{8258, 23}, {8259, 38}, {8260, 16}};
        return copy(r, 3, ratings);
    }
    case 9: // LE, RE, DL
    case 10:
    case 11: {
        const Rating r[] = {{8253, 34}, {8261, 14}, {8262, 35}};
        return copy(r, 3, ratings);
    }
    case 12: // LOLB, MLB, ROLB
    case 13:
    case 14: {
        const Rating r[] = {{8262, 35}, {8261, 14}, {8259, 38}};
        return copy(r, 3, ratings);
    }
    case 15: // FS, SS
    case 16: {
        const Rating r[] = {{8258, 23}, {8259, 38}, {8262, 35}};
        return copy(r, 3, ratings);
    }
    case 17: // K, P
    case 18: {
        // Only two entries are written here; ratings[2] keeps what it held, so readers must stop
        // at the returned count.
        const Rating r[] = {{8264, 20}, {8265, 21}};
        return copy(r, 2, ratings);
    }
    default:
        return 0;
    }
}

int CardRatings(int role, Rating ratings[MAX_CARD_RATINGS])
{
    // The common ratings go right after the role's own, leaving no gap: role 5 fills 0 to 2, then
    // 3 to 5, and returns 6; role 17 returns 5; an unknown role gets the common three alone.
    const int own = RoleRatings(role, ratings);
    return own + copy(END_RATINGS, 3, ratings + own);
}
} // namespace PlayerFields
