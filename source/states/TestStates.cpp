#include "TestStates.h"

#include <cstring>

#include "GSAnimQTETest.h"
#include "GSAnimTest.h"
#include "GSTutorial.h"
#include "Memory.h"

StateBase* CreateTestState(const char* name)
{
    if (!name)
        return nullptr;
    if (std::strcmp(name, "GSTutorial") == 0)
        return gameNew<GSTutorial>();
    if (std::strcmp(name, "GSAnimTest") == 0)
        return gameNew<GSAnimTest>();
    if (std::strcmp(name, "GSAnimQTETest") == 0)
        return gameNew<GSAnimQTETest>();
    return nullptr;
}
