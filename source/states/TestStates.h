#ifndef QBX_TEST_STATES_H_INCLUDED
#define QBX_TEST_STATES_H_INCLUDED

class StateBase;

//! The development states by name ("GSTutorial", "GSAnimTest",
//! "GSAnimTest:PROCEDURE", "GSAnimQTETest"), which the game starts in place of
//! the intro when it is run with "--test-state NAME"; null for any other name.
StateBase* CreateTestState(const char* name);

#endif
