/*
 * Reads a login mode's name without regard to case: "offline" may stand anywhere in it, while
 * "teacher" must be the whole name.
 */
#include "account/session/login_access_mode.h"

#include "engine/text.h"

namespace Account {

bool LoginAccessMode::UsesPlainController() const
{
    return Engine::ToLower(name).find("offline") != std::string::npos;
}

bool LoginAccessMode::ForTeachersOnly() const
{
    return Engine::ToLower(name) == "teacher";
}

} // namespace Account
