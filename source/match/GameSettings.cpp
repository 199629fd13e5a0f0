/*
 * Turns the quarter-length setting into milliseconds, with -1 for any value not listed.
 */
#include "GameSettings.h"

int32_t GameSettings::GetPeriodLenght(int32_t length)
{
    switch (length) {
    case QUARTER_2_MIN:
        return 120000;
    case QUARTER_5_MIN:
        return 300000;
    case QUARTER_8_MIN:
        return 480000;
    default:
        return -1;
    }
}
