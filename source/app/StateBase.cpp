/*
 * Gives each hook an empty body, so a state overrides just the ones it needs and StateMachine can
 * call any of them on any state.
 */
#include "StateBase.h"

StateBase::~StateBase() {}
void StateBase::ctor(const StateMachine*) {}
void StateBase::dtor(const StateMachine*) {}
void StateBase::pause(const StateMachine*) {}
void StateBase::resume(const StateMachine*) {}
void StateBase::update(StateMachine*, const FrameTime&) {}
void StateBase::animate(StateMachine*) {}
void StateBase::drawBG(const StateMachine*) {}
void StateBase::draw3D(const StateMachine*) {}
void StateBase::drawHUD(const StateMachine*) {}
void StateBase::sleep(const StateMachine*) {}
void StateBase::wakeup(const StateMachine*) {}
