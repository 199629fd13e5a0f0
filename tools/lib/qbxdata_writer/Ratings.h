#ifndef QBXDATA_RATINGS_H_INCLUDED
#define QBXDATA_RATINGS_H_INCLUDED

#include <vector>

//! The ratings a player's roster card shows, and the overall they give.
namespace qbxdata
{
//! The roster record's fields (numbered in file order, the names 17 and 22
//! among them) whose ratings the player page shows for a role: the role's
//! own, then speed, pace and evasion, as the roster editor shows them.
std::vector<int> cardFields(int role);

//! The byte of Player::bytes that holds a record field; -1 for the two
//! names and for a number outside the record.
int byteOfField(int field);

//! The overall rating a card's values give: their mean, rounded half up;
//! 0 for none.
int cardOverall(const std::vector<int>& values);
} // namespace qbxdata

#endif
