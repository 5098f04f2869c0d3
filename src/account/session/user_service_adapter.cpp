/*
 * Routes each call to the student or the teacher service by the user type held at that moment.
 * Nothing is cached, so a signer set under one type stays with that service when the type changes.
 */
#include "account/session/user_service_adapter.h"

namespace Account {

UserServiceAdapter::UserServiceAdapter(IUserTypeManager& userTypeManager,
                                       Backend::IUserService<Backend::UserStudentInfo>& userStudentService,
                                       Backend::IUserService<Backend::UserTeacherInfo>& userTeacherService)
    : m_userTypeManager(userTypeManager),
      m_userStudentService(userStudentService),
      m_userTeacherService(userTeacherService)
{
    // Checked once here, so that the reference casts in `Current` cannot fail later.
    if (!dynamic_cast<Glimmerax::IAuthenticable*>(&userStudentService) ||
        !dynamic_cast<Glimmerax::IAuthenticable*>(&userTeacherService))
        throw Engine::ArgumentException{"The user services must take a signer"};
}

Engine::Task<std::shared_ptr<Backend::UserBackend::IUserInfo>>
UserServiceAdapter::GetUserInfo(Engine::CancellationToken cancellation)
{
    // The type is read before the wait, so a change during the request does not redirect it.
    // Parents use the teacher service.
    if (m_userTypeManager.GetUserType() == UserType::Student)
        co_return co_await m_userStudentService.GetUserInfo(cancellation);
    co_return co_await m_userTeacherService.GetUserInfo(cancellation);
}

Glimmerax::IAuthenticable& UserServiceAdapter::Current() const
{
    switch (m_userTypeManager.GetUserType()) {
    case UserType::Student: return dynamic_cast<Glimmerax::IAuthenticable&>(m_userStudentService);
    case UserType::Teacher:
    case UserType::Parent: return dynamic_cast<Glimmerax::IAuthenticable&>(m_userTeacherService);
    }
    // Reached only by a value outside the three cases.
    throw Engine::ArgumentOutOfRangeException{"UserType"};
}

} // namespace Account
