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
    // "GSAnimTest:NAME": the bench running one of its procedures.
    static const char PROCEDURE_PREFIX[] = "GSAnimTest:";
    if (std::strncmp(name, PROCEDURE_PREFIX, sizeof PROCEDURE_PREFIX - 1) == 0) {
        const GSAnimTest::Procedure* p = GSAnimTest::FindProcedure(name + sizeof PROCEDURE_PREFIX - 1);
        return p ? gameNew<GSAnimTest>(p) : nullptr;
    }
    if (std::strcmp(name, "GSAnimQTETest") == 0)
        return gameNew<GSAnimQTETest>();
    return nullptr;
}
