/*
 * Gives each role at most one substitute, so a chain follows from repeated calls. Chains can loop
 * (0, 4, 7, 6, 0 or 8, 16, 15, 13, 12, 14, 8), so a walk needs its own stop.
 */
#include "SubstituteRoles.h"

namespace SubstituteRoles
{

int32_t Next(int32_t role)
{
    switch (role) {
    case 0:
        return 4;
    case 1:
        return 4;
    case 2:
        return 3;
    case 3:
        return 1;
    case 4:
        return 7;
    case 6:
        return 0;
    case 7:
        return 6;
    case 8:
        return 16;
    case 9:
        return 13;
    case 10:
        return 9;
    case 11:
        return 10;
    case 12:
        return 14;
    case 13:
        return 12;
    case 14:
        return 8;
    case 15:
        return 13;
    case 16:
        return 15;
    case 22:
        return 5;
    default:
        return -1;
    }
}

} // namespace SubstituteRoles
