#ifndef QBX_DATA_PLAYCALLGROUPS_H
#define QBX_DATA_PLAYCALLGROUPS_H

#include <cstdint>

// The formation groups the play call opens on: on fourth down the attacking
// user's special-teams group (one value per playbook), and the defending
// user's group in the full playbook. The tables must hold them, on the right
// side and among the plays that are no kick-off.
namespace PlayCallGroups
{
constexpr int32_t FOURTH_DOWN_FULL = 292;
constexpr int32_t FOURTH_DOWN_BASIC = 10;
constexpr int32_t DEFENCE = 170;
} // namespace PlayCallGroups

#endif
