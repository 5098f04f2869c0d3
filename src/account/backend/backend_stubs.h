#pragma once

#include "account/backend/activity_report.h"
#include "account/backend/backend_service.h"

namespace Account::Backend {

/// A user of the offline mode, and the token that signs the requests made in that user's name.
class IBackendUserStub {
public:
    virtual ~IBackendUserStub() = default;
    virtual const std::string& AuthorizationToken() const = 0;
    virtual std::shared_ptr<UserBackend::IUserInfo> UserInfo() const = 0;
};

template <class T>
class BackendUserStub : public IBackendUserStub {
public:
    BackendUserStub() = default;
    BackendUserStub(T record, std::string token)
        : user(std::make_shared<T>(std::move(record))), authorizationToken(std::move(token))
    {}

    const std::string& AuthorizationToken() const override { return authorizationToken; }
    std::shared_ptr<UserBackend::IUserInfo> UserInfo() const override { return user; }
    const std::shared_ptr<T>& User() const { return user; }

    /// The fixture's own record, which the stubs hand out and change.
    std::shared_ptr<T> user = std::make_shared<T>();
    /// Part of the fixture, so that each user can be signed in: an empty token matches a signer without one.
    std::string authorizationToken;
};

using BackendStudentStub = BackendUserStub<UserStudentInfo>;
using BackendTeacherStub = BackendUserStub<UserTeacherInfo>;

/// A class of the offline mode, with the ids of its teachers and students.
struct BackendGroupStub {
    std::string id;
    std::string name;
    std::string code;
    std::vector<std::string> teachers;
    std::vector<std::string> students;
};

/// The offline mode's users and classes, which its stubs change in memory only.
class IBackendStub {
public:
    virtual ~IBackendStub() = default;
    virtual bool InternalServerError() const = 0;
    /// The students, then the teachers, each in fixture order.
    virtual std::vector<const IBackendUserStub*> Users() const = 0;
    virtual std::vector<BackendStudentStub>& Students() = 0;
    virtual std::vector<BackendGroupStub>& Groups() = 0;
    virtual GroupInfo GetGroupFromStub(const BackendGroupStub& group) const = 0;
};

class BackendStub : public IBackendStub {
public:
    /// The fixtures that the offline mode starts from: a teacher and two students, each with a token of their own, in
    /// one class.
    static constexpr std::string_view OfflineFixtures = "Account/OfflineBackend";

    /// Reads fixtures from a resource, named without its extension. Throws `FileNotFoundException` when there is none,
    /// and `FormatException` for text that is no fixtures.
    static BackendStub Load(std::string_view resource);

    bool InternalServerError() const override { return internalServerError; }
    void SetInternalServerError(bool value) { internalServerError = value; }
    std::vector<const IBackendUserStub*> Users() const override;
    std::vector<BackendStudentStub>& Students() override { return students; }
    std::vector<BackendTeacherStub>& Teachers() { return teachers; }
    std::vector<BackendGroupStub>& Groups() override { return groups; }
    /// The class's students in the order of the student fixtures; ids that match none are left out.
    GroupInfo GetGroupFromStub(const BackendGroupStub& group) const override;

    std::vector<BackendStudentStub> students;
    std::vector<BackendTeacherStub> teachers;
    std::vector<BackendGroupStub> groups;
    bool internalServerError = false;
};

// The fixtures' JSON: "students" and "teachers" of {"user": record, "authorizationToken": text}, "groups" of
// {"id", "name", "code", "teachers", "students"}, and "internalServerError". A missing member keeps its default.
void from_json(const Engine::Json& json, BackendStub& stub);

/// The emulated signer's token.
class IAuthenticatorStub {
public:
    virtual ~IAuthenticatorStub() = default;
    virtual const std::string& AuthToken() const = 0;
};

/// A signer that adds "Authorization: Bearer <token>" while it has a token, and nothing otherwise.
class AuthenticatorStub : public IAuthenticatorStub, public IAuthenticator {
public:
    explicit AuthenticatorStub(bool canAuthenticate = true) : m_canAuthenticate(canAuthenticate) {}

    const std::string& AuthToken() const override { return m_authToken; }
    void SetAuthToken(std::string token) { m_authToken = std::move(token); }
    bool CanAuthenticate() const override { return m_canAuthenticate; }
    void SetCanAuthenticate(bool value) { m_canAuthenticate = value; }
    /// Throws `ArgumentException` when the headers already hold an authorization.
    void AuthenticateRequestHeaders(Engine::HttpFields& headers) const override;

private:
    bool m_canAuthenticate;
    std::string m_authToken;
};

} // namespace Account::Backend

namespace Account::Backend::Testing {

/// How the offline mode's network behaves: a delay before every answer, and the failures to emulate.
class INetworkStub {
public:
    virtual ~INetworkStub() = default;
    /// Seconds of game time.
    virtual float Delay() const = 0;
    virtual bool InternalError() const = 0;
    virtual bool NetworkError() const = 0;
};

class NetworkStub : public INetworkStub {
public:
    static constexpr float DefaultDelay = 0.5F;

    float Delay() const override { return delay; }
    bool InternalError() const override { return internalError; }
    bool NetworkError() const override { return networkError; }
    void SetNetworkError(bool value) { networkError = value; }

    float delay = DefaultDelay;
    bool internalError = false;
    bool networkError = false;
};

} // namespace Account::Backend::Testing

namespace Account::Backend {

/// A stub that waits on the emulated network, which its binder gives it while its context lives.
class INetworkServiceStub {
public:
    virtual ~INetworkServiceStub() = default;
    virtual void SetNetwork(Testing::INetworkStub* network) = 0;
};

/// What every service stub shares: the fixtures, the emulated signer, whose token says who calls, and the network.
/// They are the installer's objects, which outlive the stubs.
class BackendServiceStub : public INetworkServiceStub {
public:
    BackendServiceStub(IBackendStub& backend, IAuthenticatorStub* authenticatorStub, Testing::INetworkStub* network)
        : m_backend(backend), m_authenticatorStub(authenticatorStub), m_network(network)
    {}

    IBackendStub& Backend() const { return m_backend; }
    IAuthenticatorStub* GetAuthenticatorStub() const { return m_authenticatorStub; }
    void SetAuthenticatorStub(IAuthenticatorStub* stub) { m_authenticatorStub = stub; }
    Testing::INetworkStub* Network() const { return m_network; }
    void SetNetwork(Testing::INetworkStub* network) override { m_network = network; }
    /// The emulated signer as a signer, or null.
    IAuthenticator* StubAuthenticator() const { return dynamic_cast<IAuthenticator*>(m_authenticatorStub); }
    /// Keeps the signer as the emulated one when it is a stub, and none otherwise.
    void SetStubAuthenticator(IAuthenticator* authenticator)
    {
        m_authenticatorStub = dynamic_cast<IAuthenticatorStub*>(authenticator);
    }
    /// The emulated signer's token; empty without one.
    std::string AuthorizationToken() const { return m_authenticatorStub ? m_authenticatorStub->AuthToken() : ""; }

    /// The first user fixture, students first, whose token is this one.
    const IBackendUserStub* GetUser(const std::string& token) const;
    const IBackendUserStub* GetUser() const { return GetUser(AuthorizationToken()); }

protected:
    /// Fails at once without a usable emulated signer.
    Engine::Task<> EmulateAuthenticator() const;
    /// Waits the network's delay, then fails as the network says.
    Engine::Task<> EmulateNetwork(Engine::CancellationToken cancellation) const;
    /// The caller, or a 401.
    Engine::Task<std::shared_ptr<UserBackend::IUserInfo>> EmulateGetUser() const;
    Engine::Task<> EmulateInternalServerError() const;
    /// The signer and the network, which every operation goes through first.
    Engine::Task<> EmulateRequest(Engine::CancellationToken cancellation) const;

private:
    IBackendStub& m_backend;
    IAuthenticatorStub* m_authenticatorStub;
    Testing::INetworkStub* m_network;
};

/// A service stub's own signer, which it keeps and never signs with: the emulated one says who calls.
class StoredAuthenticator : public IAuthenticable {
public:
    IAuthenticator* Authenticator() const override { return m_authenticator; }
    void SetAuthenticator(IAuthenticator* authenticator) override { m_authenticator = authenticator; }

private:
    IAuthenticator* m_authenticator = nullptr;
};

template <class T>
class UserServiceStubBase : public BackendServiceStub, public IUserService<T>, public StoredAuthenticator {
public:
    using BackendServiceStub::BackendServiceStub;

    /// A caller of the other kind, a teacher asked for through the student service, has no record here either.
    Engine::Task<std::shared_ptr<T>> GetUserInfo(Engine::CancellationToken cancellation) override;
};

class UserStudentServiceStub : public UserServiceStubBase<UserStudentInfo>, public IStudentService {
public:
    using UserServiceStubBase::UserServiceStubBase;

    /// Takes over the profile's name alone.
    Engine::Task<std::shared_ptr<UserStudentInfo>> UpdateStudent(UserStudentInfo profile,
                                                                 Engine::CancellationToken cancellation) override;
    Engine::Task<std::shared_ptr<UserStudentInfo>> GetStudent(std::string id,
                                                              Engine::CancellationToken cancellation) override;

private:
    Engine::Task<BackendStudentStub*> FindForTeacher(std::string id, Engine::CancellationToken cancellation);
};

class UserTeacherServiceStub : public UserServiceStubBase<UserTeacherInfo> {
public:
    using UserServiceStubBase::UserServiceStubBase;
};

class GroupServiceStub : public BackendServiceStub, public IGroupService, public StoredAuthenticator {
public:
    using BackendServiceStub::BackendServiceStub;

    Engine::Task<std::optional<GroupInfo>> GetGroupInfo(std::string groupId,
                                                        Engine::CancellationToken cancellation) override;
    Engine::Task<std::optional<std::vector<GroupInfo>>> GetGroupsInfo(Engine::CancellationToken cancellation) override;
    Engine::Task<std::optional<GroupInfo>> JoinGroup(std::string groupCode,
                                                     Engine::CancellationToken cancellation) override;
    Engine::Task<std::optional<GroupInfo>> AddStudentToGroup(std::string profileId, std::string groupId,
                                                             Engine::CancellationToken cancellation) override;
};

/// Takes every report and keeps none. Its signer is the emulated one.
class ActivityReportServiceStub : public BackendServiceStub, public IAuthenticable {
public:
    using BackendServiceStub::BackendServiceStub;

    IAuthenticator* Authenticator() const override { return StubAuthenticator(); }
    void SetAuthenticator(IAuthenticator* authenticator) override { SetStubAuthenticator(authenticator); }
    /// False when the fixtures emulate a server error.
    Engine::Task<bool> PublishActivityReport(ActivityReport report, Engine::CancellationToken cancellation);
};

} // namespace Account::Backend
