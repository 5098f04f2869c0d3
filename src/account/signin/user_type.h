#pragma once

#include "account/account.h"

namespace Account {

/// Who signs in: a student plays; a teacher or a parent manages students.
enum class UserType { Student, Teacher, Parent };

} // namespace Account
