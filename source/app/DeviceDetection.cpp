/*
 * Reports model -1 on every call, without asking the system.
 */
#include "DeviceDetection.h"

int DeviceDetection::GetModel()
{
    return -1;
}
