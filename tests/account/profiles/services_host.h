#pragma once

#include "account/profiles/profile_import.h"
#include "foundation/signin/base64_url.h"
#include "foundation/storage/memory_data_storage.h"
#include "platform/headless/headless_session.h"
#include "tests/account/profiles/online_profiles.h"
#include "tests/support/real_time.h"

#include <stdexcept>

/// The account host's profile stack over the local services, for the tests and the benchmark that import a class there.
namespace Account::Profiles::Testing {

using Views::ProfileViewData;
namespace Dialog = Glimmerax::AccountServices::UserDialog;

/// The teacher who signed in, with the token of the authorization server.
struct Teacher : Glimmerax::IAuthenticator, LoginAccess::ILoginAccessController, IUserTypeManager {
    bool CanAuthenticate() const override { return true; }
    void AuthenticateRequestHeaders(Engine::HttpFields& headers) const override
    {
        headers.emplace_back("Authorization", "Bearer " + token);
    }
    const Engine::Event<const LoginAccess::UserInfoPtr&>& OnCurrentUserChanged() const override { return changed; }
    LoginAccess::UserInfoPtr CurrentUser() const override { return user; }
    bool LoggedIn() const override { return true; }
    bool LoggingIn() const override { return false; }
    bool SessionExpired() const override { return false; }
    Engine::Task<LoginAccess::UserInfoPtr> RefreshSession(Engine::CancellationToken) override { co_return user; }
    Engine::Task<LoginAccess::UserInfoPtr> Login(Engine::CancellationToken) override { co_return user; }
    Engine::Task<LoginAccess::UserInfoPtr> Logout(Engine::CancellationToken, bool) override { co_return user; }
    void LoadSession() override {}
    UserType GetUserType() const override { return UserType::Teacher; }
    void SetUserType(UserType) override {}

    std::string token;
    LoginAccess::UserInfoPtr user =
        std::make_shared<Backend::UserTeacherInfo>("6e1d0b3a-teacher-bram", "Bram", "Oak", "bram@school.example");
    Engine::Event<const LoginAccess::UserInfoPtr&> changed;
};

/// Answers every dialog at once, and keeps its message.
struct NoDialogs : Dialog::IUserDialogManager, Glimmerax::Dialogs::ITypedDialogProvider<bool, Dialog::DialogRequest> {
    void DestroyAllRequests() override {}
    int RequestCount() const override { return 0; }
    void AddProvider(Glimmerax::Dialogs::IUserDialogProvider&) override {}
    void RemoveProvider(const Glimmerax::Dialogs::IUserDialogProvider&) override {}
    bool HasProvider(const Glimmerax::Dialogs::IUserDialogProvider&) const override { return true; }
    Engine::Task<bool> Request(Dialog::DialogRequest request, Engine::CancellationToken) override
    {
        shown.push_back(request.message);
        co_return true;
    }
    Glimmerax::Dialogs::IUserDialogProvider* FindProvider(std::type_index) const override
    {
        return const_cast<NoDialogs*>(this);
    }
    std::function<void()> Open(const Engine::CancellationTokenSource&) override
    {
        return [] {};
    }
    std::vector<std::string> shown;
};

/// The import view as the controller drives it.
struct View : IProfileImportView {
    bool IsVisible() const override { return visible; }
    void SetVisible(bool value) override
    {
        if (std::exchange(visible, value) != value)
            visibleChanged.Raise(value);
    }
    const Engine::Event<bool>& OnVisibleChanged() const override { return visibleChanged; }
    const Engine::Event<const std::vector<ProfileViewData>&>& OnProfileImport() const override { return picked; }
    void SetViewState(ViewState value) override { state = value; }
    void Populate(std::vector<ProfileViewData> value) override { students = std::move(value); }
    void Clear() override { students.clear(); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        names.reserve(students.size());
        for (const auto& student : students)
            names.push_back(student.name);
        return names;
    }
    ProfileViewData Entry(const std::string& id) const
    {
        return *std::ranges::find(students, id, &ProfileViewData::id);
    }

    bool visible = false;
    ViewState state = ViewState::Ready;
    std::vector<ProfileViewData> students;
    Engine::Event<bool> visibleChanged;
    Engine::Event<const std::vector<ProfileViewData>&> picked;
};

/// The account host's profile stack of one device, over the local services, as the online installer binds it.
struct Device {
    Device(Teacher& teacher, const Glimmerax::ServiceSettings& services, const OnlineInstallerSettings& configure = {})
    {
        const auto serializer = std::make_shared<const Yarv::Persistence::JsonSerializor>();
        container->BindReference(storage).As<Yarv::Persistence::IFullDataStorage>();
        BackendSettings backend;
        backend.host = services.backendUrl;
        container->BindInstance(std::make_shared<BackendSettings>(backend));
        container->BindReference(teacher)
            .As<Glimmerax::IAuthenticator, LoginAccess::ILoginAccessController, IUserTypeManager>();
        const auto bind = [&](auto service) {
            service->SetAuthenticator(&teacher);
            return service;
        };
        container->BindInstance(bind(std::make_shared<Backend::UserStudentService>(backend.host, serializer)))
            .As<Backend::IStudentService>();
        container->BindInstance(bind(std::make_shared<Backend::GroupService>(backend.host, serializer)))
            .As<Backend::IGroupService>();
        container
            ->BindInstance(
                bind(std::make_shared<Backend::ExternalAuthorizationProviderService>(backend.host, serializer)))
            .As<Backend::IExternalAuthorizationProviderService>();
        states = InstallOnlineProfiles(*container, [&](ProfileOnlineManagerInstaller& profiles) {
            // Room for a whole class of thirty.
            profiles.settings.profileCapacity = 40;
            if (configure)
                configure(profiles);
        });
        avatars = container->ResolveShared<ProfileAvatarBundle>();
        container->Initialize();
    }
    ~Device() { container->Dispose(); }

    Yarv::Persistence::MemoryDataStorage storage;
    std::shared_ptr<ProfileAvatarBundle> avatars;
    /// The play state of each profile, by id.
    std::shared_ptr<PlayStates> states;
    std::shared_ptr<Engine::Container> container = std::make_shared<Engine::Container>();
};

/// Steps the program while the network answers in real time, and gives the result.
template <class T>
T AwaitInRealTime(Glimmerax::Platform::HeadlessSession& session, const Engine::Task<T>& task)
{
    constexpr int Seconds = 120;
    if (!Glimmerax::Testing::StepInRealTime(
            session, [&task] { return task.IsDone(); }, Seconds, Glimmerax::Platform::HeadlessSession::FrameLength))
        throw std::runtime_error{"The local services did not answer in two minutes"};
    return task.Result();
}

/// Has the stand-in spoil the next request of the route as the fault says: a status or a dropped answer, for any
/// caller or only for the subject of a bearer token.
inline void Spoil(Glimmerax::Platform::HeadlessSession& session, const std::string& backend, Engine::Json fault)
{
    const auto answer =
        AwaitInRealTime(session, session.Network().Send({.method = "POST",
                                                         .url = backend + "/control/faults",
                                                         .headers = {{"Content-Type", "application/json"}},
                                                         .body = Engine::ToJsonText(fault)}));
    if (answer.status != 200)
        throw std::runtime_error{"The stand-in took no fault: " + answer.body};
}

/// The subject of the request's bearer token: the profile that a profile's own token is for. Empty without one.
inline std::string BearerSubject(const Engine::Json& request)
{
    const std::string authorization = request.contains("headers") ? request["headers"].value("authorization", "") : "";
    const auto first = authorization.find('.');
    const auto second = authorization.find('.', first + 1);
    if (!authorization.starts_with("Bearer ") || first == std::string::npos || second == std::string::npos)
        return {};
    const auto claims =
        Glimmerax::SignIn::Base64Url::Decode(std::string_view{authorization}.substr(first + 1, second - first - 1));
    return claims ? Engine::ParseJson(*claims).value("sub", "") : std::string{};
}

/// How many of the requests so far met a fault, of those that name the subject in their path or carry a bearer token
/// for it.
inline std::size_t StandInFaultsMet(Glimmerax::Platform::HeadlessSession& session, const std::string& backend,
                                    const std::string& subject)
{
    const auto answer =
        AwaitInRealTime(session, session.Network().Send({.url = backend + "/control/requests?subject=" + subject}));
    std::size_t met = 0;
    for (const auto& entry : Engine::ParseJson(answer.body)) {
        const bool ours = BearerSubject(entry) == subject || entry.value("path", "").find(subject) != std::string::npos;
        if (ours && entry.contains("fault"))
            ++met;
    }
    return met;
}

/// The requests that reached the stand-in so far, as method and path; with a subject, only those whose bearer token
/// is for it.
inline std::vector<std::pair<std::string, std::string>> StandInRequests(Glimmerax::Platform::HeadlessSession& session,
                                                                        const std::string& backend,
                                                                        const std::string& subject = {})
{
    const std::string only = subject.empty() ? "" : "?subject=" + subject;
    const auto answer = AwaitInRealTime(session, session.Network().Send({.url = backend + "/control/requests" + only}));
    std::vector<std::pair<std::string, std::string>> requests;
    for (const auto& entry : Engine::ParseJson(answer.body)) {
        if (subject.empty() || BearerSubject(entry) == subject)
            requests.emplace_back(entry.value("method", ""), entry.value("path", ""));
    }
    return requests;
}

} // namespace Account::Profiles::Testing
