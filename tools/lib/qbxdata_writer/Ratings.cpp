#include "Ratings.h"

#include <cstdint>

#include "Description.h"
#include "data/PlayerFields.h"

namespace qbxdata
{

std::vector<int> cardFields(int role)
{
    PlayerFields::Rating ratings[PlayerFields::MAX_CARD_RATINGS];
    const int n = PlayerFields::CardRatings(role, ratings);
    std::vector<int> fields;
    for (int i = 0; i < n; ++i)
        fields.push_back(ratings[i].field);
    return fields;
}

int byteOfField(int field)
{
    // The bytes stand in three runs around the first name (field 17) and the
    // last name (field 22).
    if (field < 0 || field == 17 || field == 22 || field > PLAYER_BYTES + 1)
        return -1;
    return field < 17 ? field : field < 22 ? field - 1 : field - 2;
}

int cardOverall(const std::vector<int>& values)
{
    if (values.empty())
        return 0;
    int64_t sum = 0;
    for (int v : values)
        sum += v;
    const int64_t n = static_cast<int64_t>(values.size());
    // Half up for either sign: floor((2 sum + n) / 2n).
    const int64_t twice = 2 * sum + n, d = 2 * n;
    return static_cast<int>(twice >= 0 ? twice / d : -((-twice + d - 1) / d));
}
} // namespace qbxdata
