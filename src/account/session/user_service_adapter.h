#pragma once

#include "account/backend/backend_service.h"
#include "account/session/user_type_manager.h"

namespace Account {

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
