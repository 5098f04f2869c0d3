#pragma once

#include "account/account.h"

namespace Account {

/// Who signs in: a student plays; a teacher or a parent manages students.
enum class UserType { Student, Teacher, Parent };

/// Told the user type whenever it is set.
class IUserTypeObserver {
public:
    virtual ~IUserTypeObserver() = default;
    virtual void OnUserType(UserType userType) = 0;
};

} // namespace Account
