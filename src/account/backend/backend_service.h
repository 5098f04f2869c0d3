#pragma once

#include "account/backend/backend_exceptions.h"
#include "account/backend/user_info.h"
#include "engine/io/http.h"
#include "engine/secret_text.h"
#include "foundation/net/authenticator.h"
#include "foundation/storage/serializors.h"

#include <optional>

namespace Account::Backend {

using Glimmerax::CannotAuthenticateException;
using Glimmerax::IAuthenticable;
using Glimmerax::IAuthenticator;

/// The signed-in user's record. An answer without one is a failure, so that nobody counts as signed in without a
/// record.
template <class T>
class IUserService {
public:
    virtual ~IUserService() = default;
    virtual Engine::Task<std::shared_ptr<T>> GetUserInfo(Engine::CancellationToken cancellation) = 0;
};

/// The students' records. A result is null when the answer had no body.
class IStudentService {
public:
    virtual ~IStudentService() = default;
    /// Gives the record that the backend keeps afterwards.
    virtual Engine::Task<std::shared_ptr<UserStudentInfo>> UpdateStudent(UserStudentInfo profile,
                                                                         Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<std::shared_ptr<UserStudentInfo>> GetStudent(std::string id,
                                                                      Engine::CancellationToken cancellation) = 0;
};

/// The classes. A result is empty when the answer had no body.
class IGroupService {
public:
    virtual ~IGroupService() = default;
    virtual Engine::Task<std::optional<GroupInfo>> GetGroupInfo(std::string groupId,
                                                                Engine::CancellationToken cancellation) = 0;
    /// The classes of the signed-in user.
    virtual Engine::Task<std::optional<std::vector<GroupInfo>>>
    GetGroupsInfo(Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<std::optional<GroupInfo>> JoinGroup(std::string groupCode,
                                                             Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<std::optional<GroupInfo>> AddStudentToGroup(std::string profileId, std::string groupId,
                                                                     Engine::CancellationToken cancellation) = 0;
};

/// A student profile's own access token, with which the cloud storage acts for that profile.
class IExternalAuthorizationProviderService {
public:
    virtual ~IExternalAuthorizationProviderService() = default;
    virtual Engine::Task<Engine::SecretText> GetAuthorizationToken(std::string profileId,
                                                                   Engine::CancellationToken cancellation) = 0;
};

namespace AuthenticatorUtility {

/// Whether the signer exists and can sign now; otherwise the failure, when asked for, says which of the two it is.
bool CanAuthenticate(const IAuthenticator* authenticator,
                     std::optional<CannotAuthenticateException>* failure = nullptr);
bool CanAuthenticate(const IAuthenticable& service, std::optional<CannotAuthenticateException>* failure = nullptr);
/// Throws the failure of `CanAuthenticate`.
void AssertAuthenticationReady(const IAuthenticable& service);

} // namespace AuthenticatorUtility

} // namespace Account::Backend

namespace Account::Backend::UserBackend::UrlUtility {

/// The parts with "/" between them and nothing else: a part that is to be one segment is escaped by its caller.
std::string Join(const std::vector<std::string>& parts);

} // namespace Account::Backend::UserBackend::UrlUtility

namespace Account::Backend {

/// What every service of the user backend shares: its address, its signer and the sending of one request, whose
/// failures become `BackendNetworkException` (no answer) or `BackendException` (an error status).
class BackendService : public IAuthenticable {
public:
    /// Seconds for each request of the services.
    static constexpr int Timeout = 10;

    BackendService(std::string endPoint, std::shared_ptr<const Yarv::Persistence::ISerializor> serializer,
                   int timeout = Timeout);

    IAuthenticator* Authenticator() const override { return m_authenticator; }
    void SetAuthenticator(IAuthenticator* authenticator) override { m_authenticator = authenticator; }
    const std::string& EndPoint() const { return m_endPoint; }

    /// Turns a failure of the HTTP layer into the user backend's own, and leaves any other as it is.
    static std::exception_ptr ParseBackendException(std::exception_ptr failure);

protected:
    virtual Engine::HttpFields AuthorizationHeaders() const;
    virtual Engine::HttpRequest BuildRequest(std::string url, std::string method) const;
    /// Gives an answer below 400; anything else is a failure.
    virtual Engine::Task<Engine::HttpResponse> SendRequest(Engine::HttpRequest request,
                                                           Engine::CancellationToken cancellation);

    /// The end point and the parts, joined by "/".
    std::string BuildEndpoint(const std::vector<std::string>& parts) const;
    template <class T>
    T Deserialize(std::string_view text) const
    {
        return m_serializer->Deserialize<T>(text);
    }

    /// Checks the signer, sends, and gives the answer's body. A body goes as UTF-8 JSON.
    Engine::Task<Engine::HttpResponse> Call(std::string method, std::vector<std::string> path, std::string body,
                                            Engine::CancellationToken cancellation);
    /// Reads the answer as a T, or gives nothing when it has no body.
    template <class T>
    std::optional<T> ReadOptional(const std::string& body) const
    {
        if (body.empty())
            return std::nullopt;
        return Deserialize<T>(body);
    }
    template <class T>
    std::shared_ptr<T> ReadShared(const std::string& body) const
    {
        auto record = ReadOptional<T>(body);
        return record ? std::make_shared<T>(std::move(*record)) : nullptr;
    }

    /// The signed-in user's record. An answer without one fails, with its status: nobody is signed in without a record.
    template <class T>
    std::shared_ptr<T> ReadUser(const Engine::HttpResponse& response) const
    {
        if (auto user = ReadShared<T>(response.body))
            return user;
        throw BackendException{static_cast<HttpStatusCode>(response.status), "The backend gave no user record"};
    }

private:
    std::shared_ptr<const Yarv::Persistence::ISerializor> m_serializer;
    int m_timeout;
    std::string m_endPoint;
    IAuthenticator* m_authenticator = nullptr;
};

/// One segment of a path: the id escaped, so that nothing in it can reach another route. An empty id, and one of
/// dots alone, is refused.
std::string PathSegment(const std::string& id);
/// A JSON object of one text member, in the layout that the backend's callers have always sent:
/// `{ "name": "value" }`, the value escaped.
std::string OneMemberBody(std::string_view name, const std::string& value);

/// The teacher or parent account that is signed in.
class UserTeacherService : public BackendService, public IUserService<UserTeacherInfo> {
public:
    UserTeacherService(std::string endPoint, std::shared_ptr<const Yarv::Persistence::ISerializor> serializer)
        : BackendService(std::move(endPoint), std::move(serializer))
    {}

    Engine::Task<std::shared_ptr<UserTeacherInfo>> GetUserInfo(Engine::CancellationToken cancellation) override;
};

/// The student who is signed in, and the records of students.
class UserStudentService : public BackendService, public IStudentService, public IUserService<UserStudentInfo> {
public:
    UserStudentService(std::string endPoint, std::shared_ptr<const Yarv::Persistence::ISerializor> serializer)
        : BackendService(std::move(endPoint), std::move(serializer))
    {}

    Engine::Task<std::shared_ptr<UserStudentInfo>> GetUserInfo(Engine::CancellationToken cancellation) override;
    Engine::Task<std::shared_ptr<UserStudentInfo>> UpdateStudent(UserStudentInfo profile,
                                                                 Engine::CancellationToken cancellation) override;
    Engine::Task<std::shared_ptr<UserStudentInfo>> GetStudent(std::string id,
                                                              Engine::CancellationToken cancellation) override;
};

class GroupService : public BackendService, public IGroupService {
public:
    GroupService(std::string endPoint, std::shared_ptr<const Yarv::Persistence::ISerializor> serializer)
        : BackendService(std::move(endPoint), std::move(serializer))
    {}

    Engine::Task<std::optional<GroupInfo>> GetGroupInfo(std::string groupId,
                                                        Engine::CancellationToken cancellation) override;
    Engine::Task<std::optional<std::vector<GroupInfo>>> GetGroupsInfo(Engine::CancellationToken cancellation) override;
    Engine::Task<std::optional<GroupInfo>> JoinGroup(std::string groupCode,
                                                     Engine::CancellationToken cancellation) override;
    Engine::Task<std::optional<GroupInfo>> AddStudentToGroup(std::string profileId, std::string groupId,
                                                             Engine::CancellationToken cancellation) override;
};

class ExternalAuthorizationProviderService : public BackendService, public IExternalAuthorizationProviderService {
public:
    ExternalAuthorizationProviderService(std::string endPoint,
                                         std::shared_ptr<const Yarv::Persistence::ISerializor> serializer)
        : BackendService(std::move(endPoint), std::move(serializer))
    {}

    /// The answer's body exactly, blanks included.
    Engine::Task<Engine::SecretText> GetAuthorizationToken(std::string profileId,
                                                           Engine::CancellationToken cancellation) override;
};

/// Only holds a signer: the backend takes no activity reports.
class ActivityReportService : public BackendService {
public:
    ActivityReportService(std::string endPoint, std::shared_ptr<const Yarv::Persistence::ISerializor> serializer)
        : BackendService(std::move(endPoint), std::move(serializer))
    {}
};

} // namespace Account::Backend
