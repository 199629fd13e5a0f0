/*
 * Ties a definition to its script class and builds instances of that class. The constructor comes
 * from registration or, failing that, from the definition's own instanciate_class.
 */
#include "character_def.h"

#include "action_buffer.h"
#include "as_environment.h"
#include "as_function.h"
#include "character.h"
#include "player.h"

namespace kxswf
{
character_def::character_def(player* p) : m_id(-1)
{
    if (p)
        m_player = p;
}

character_def::~character_def() {}

void character_def::set_registered_class_constructor(const as_value& ctor)
{
    m_class_constructor = ctor.to_function();
}

void character_def::instanciate_registered_class(character* ch)
{
    // The class is held weakly, so a null here means none was set or it has died. The virtual
    // lookup then runs, and its answer is kept for the next instance.
    as_function* ctor = m_class_constructor.get_ptr();
    if (!ctor) {
        m_class_constructor = instanciate_class(ch);
        ctor = m_class_constructor.get_ptr();
        if (!ctor)
            return;
    }
    // The this pointer and prototype are in place before the constructor body runs.
    ch->set_this_ptr(ch);
    const as_value ctor_value(static_cast<as_object*>(ctor));
    ch->create_proto(ctor_value);
    as_environment env(get_player());
    call_method(ctor_value, &env, as_value(static_cast<as_object*>(ch)), 0, 0);
}

void execute_actions(as_environment* env, const array<action_buffer*>& actions)
{
    for (int32_t i = 0; i < actions.size(); ++i)
        actions[i]->execute(env, 0, actions[i]->get_length(), nullptr, with_stack(), false);
}
} // namespace kxswf
