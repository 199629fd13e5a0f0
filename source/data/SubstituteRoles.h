#ifndef QBX_SUBSTITUTE_ROLES_H_INCLUDED
#define QBX_SUBSTITUTE_ROLES_H_INCLUDED

#include <cstdint>

//! The chain of substitute roles a team's pool fills a post from when no
//! free player of the post's own role is left. The pool grabs by it; the
//! table check holds the rosters to it.
namespace SubstituteRoles
{
//! The substitute tried after a role; -1 when the role has none.
int32_t Next(int32_t role);
} // namespace SubstituteRoles

#endif
