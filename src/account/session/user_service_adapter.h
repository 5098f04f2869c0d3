#pragma once

#include "account/backend/backend_service.h"
#include "account/signin/user_type.h"

#include <vector>

namespace Account {

/// Who signs in: a student, a teacher or a parent. Teacher until somebody says otherwise.
class IUserTypeManager {
public:
    virtual ~IUserTypeManager() = default;
    virtual UserType GetUserType() const = 0;
    virtual void SetUserType(UserType userType) = 0;
};

/// Keeps the user type of this run and tells every observer, at once and on each change.
class UserTypeManager : public IUserTypeManager {
public:
    explicit UserTypeManager(std::vector<IUserTypeObserver*> observers, UserType userType = UserType::Teacher);

    UserType GetUserType() const override { return m_userType; }
    void SetUserType(UserType userType) override;

private:
    void TellObservers() const;

    std::vector<IUserTypeObserver*> m_observers;
    UserType m_userType;
};

/// The user service of the session: it asks the student service or the teacher service, by who signs in, and hands
/// the signer to that one.
class UserServiceAdapter : public Backend::IUserService<Backend::UserBackend::IUserInfo>,
                           public Glimmerax::IAuthenticable {
public:
    /// Each service must also be an `IAuthenticable`.
    UserServiceAdapter(IUserTypeManager& userTypeManager,
                       Backend::IUserService<Backend::UserStudentInfo>& userStudentService,
                       Backend::IUserService<Backend::UserTeacherInfo>& userTeacherService);

    Engine::Task<std::shared_ptr<Backend::UserBackend::IUserInfo>>
    GetUserInfo(Engine::CancellationToken cancellation) override;
    Glimmerax::IAuthenticator* Authenticator() const override { return Current().Authenticator(); }
    void SetAuthenticator(Glimmerax::IAuthenticator* authenticator) override
    {
        Current().SetAuthenticator(authenticator);
    }

private:
    /// Throws `ArgumentOutOfRangeException` naming "UserType" for a value that is no user type.
    Glimmerax::IAuthenticable& Current() const;

    IUserTypeManager& m_userTypeManager;
    Backend::IUserService<Backend::UserStudentInfo>& m_userStudentService;
    Backend::IUserService<Backend::UserTeacherInfo>& m_userTeacherService;
};

} // namespace Account
