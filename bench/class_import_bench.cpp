#include "account/profiles/profile_import.h"
#include "account/profiles/profile_online_manager_installer.h"
#include "engine/io/files.h"
#include "foundation/storage/memory_data_storage.h"
#include "platform/headless/headless_session.h"
#include "tests/account/account_host.h"
#include "tests/account/profiles/play_state.h"
#include "tests/support/local_services.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace Account::Profiles {
namespace {

using Glimmerax::Platform::HeadlessSession;
using Views::ProfileViewData;
namespace Dialog = Glimmerax::AccountServices::UserDialog;

constexpr auto LongFrame = std::chrono::milliseconds{50};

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

struct View : IProfileImportView {
    bool IsVisible() const override { return visible; }
    void SetVisible(bool value) override
    {
        if (std::exchange(visible, value) != value)
            visibleChanged.Raise(value);
    }
    const Engine::Event<bool>& OnVisibleChanged() const override { return visibleChanged; }
    const Engine::Event<const std::vector<ProfileViewData>&>& OnProfileImport() const override { return picked; }
    void SetViewState(ViewState) override {}
    void Populate(std::vector<ProfileViewData> value) override { students = std::move(value); }
    void Clear() override {}

    bool visible = false;
    std::vector<ProfileViewData> students;
    Engine::Event<bool> visibleChanged;
    Engine::Event<const std::vector<ProfileViewData>&> picked;
};

/// The account host's profile stack of one device, over the local services, as the online installer binds it.
struct Device {
    explicit Device(Teacher& teacher, const Glimmerax::ServiceSettings& services)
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
        Glimmerax::AccountServices::Storage::DataStorageManagerInstaller::Install(*container);
        container
            ->Bind<Glimmerax::Transitions::TransitionerManager>([](Engine::Container&) {
                return std::make_shared<Glimmerax::Transitions::TransitionerManager>(
                    [] { return std::make_shared<Account::Testing::InstantTransitioner>(); });
            })
            .As<Glimmerax::Transitions::ITransitionerManager>();
        container->Bind<Yarv::Glocalization::LocaleManager>([](Engine::Container&) {
            const auto english = std::make_shared<Yarv::Glocalization::Glocale>("English", "en-US");
            return std::make_shared<Yarv::Glocalization::LocaleManager>(
                Yarv::Glocalization::LocaleSettings{
                    .defaultLocale = english, .defaultLocaleUI = english, .locales = {english}},
                std::vector<Yarv::Glocalization::ILocaleHandler*>{});
        });
        container->BindInstance(std::make_shared<ProfileSessionCommandManager::Session::Settings>());
        ProfileOnlineManagerInstaller profiles;
        profiles.settings.profileCapacity = 40;
        profiles.profileAvatarBundle = avatars;
        profiles.Install(*container);
        container->BindInstance(std::make_shared<States>(*container))
            .As<Testing::ProfileSync::IProfileStateManagerFactory>();
        container->Initialize();
    }
    ~Device() { container->Dispose(); }

    struct States : Testing::ProfileSync::IProfileStateManagerFactory {
        explicit States(Engine::Container& container) : container(container) {}
        Testing::ProfileSync::StateManagerPtr Create(const Brimlo::Profiles::ProfilePtr& profile) override
        {
            return std::make_shared<Testing::PlayState>(
                profile, &container.Resolve<Brimlo::Profiles::Session::IProfileSessionManager>());
        }
        Engine::Container& container;
    };

    Yarv::Persistence::MemoryDataStorage storage;
    std::shared_ptr<ProfileAvatarBundle> avatars = std::make_shared<ProfileAvatarBundle>(
        ProfileAvatarBundle::FromFolder("Images/Account/Avatars", {"bear", "owl"}));
    std::shared_ptr<Engine::Container> container = std::make_shared<Engine::Container>();
};

int StandInRequests(HeadlessSession& session, const std::string& backend)
{
    const auto answer = session.Await(session.Network().Send({.url = backend + "/control/requests"}));
    return static_cast<int>(Engine::ParseJson(answer.body).size());
}

template <class T>
void RunInRealTime(HeadlessSession& session, const Engine::Task<T>& task)
{
    while (!task.IsDone()) {
        session.Step(HeadlessSession::FrameLength);
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
}

/// A teacher imports all 30 students of a class at once, from the pick in the import view to the end of the run:
/// for each student, the list of classes and the student record at the user backend, a profile token, and the looks
/// at and writes of the two blobs, all on loopback. The frames of the run are counted by how long each took.
void BM_ImportAClassOfThirty(benchmark::State& state)
{
    HeadlessSession session;
    session.networkPace = std::chrono::microseconds{0};
    const auto services = Glimmerax::Testing::LocalServices::Settings();
    Teacher teacher;
    teacher.token = Glimmerax::Testing::LocalServices::AccessToken("bram", "thirty-pupils");
    int longFrames = 0;
    long frames = 0;
    std::chrono::nanoseconds longest{};
    bool measuring = false;
    const auto watching = session.frameTook.Subscribe([&](std::chrono::nanoseconds took) {
        if (!measuring)
            return;
        ++frames;
        longest = std::max(longest, took);
        if (took > LongFrame)
            ++longFrames;
    });
    int requests = 0;
    std::size_t imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Device device{teacher, services};
        NoDialogs dialogs;
        View view;
        auto& manager = device.container->Resolve<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
        ProfileImportController import{device.container->Resolve<Backend::IGroupService>(),
                                       dialogs,
                                       manager,
                                       [] { return std::string{"en-US"}; },
                                       nullptr,
                                       *device.avatars,
                                       view,
                                       [] { return ProfileImportController::Texts{}; }};
        RunInRealTime(session, import.LaunchImportView());
        const int before = StandInRequests(session, services.backendUrl);
        bool done = false;
        const auto told = import.OnProfileImport().Subscribe([&] { done = true; });
        measuring = true;
        state.ResumeTiming();
        view.picked.Raise(view.students);
        while (!done) {
            session.Step(HeadlessSession::FrameLength);
            std::this_thread::sleep_for(std::chrono::microseconds{200});
        }
        state.PauseTiming();
        measuring = false;
        requests = StandInRequests(session, services.backendUrl) - before;
        imported = manager.All().size();
        if (imported != view.students.size() || !dialogs.shown.empty())
            state.SkipWithError("not every student was imported");
        for (const auto& profile : std::vector{manager.All()})
            RunInRealTime(session, manager.SynchronizedRemove(profile));
        state.ResumeTiming();
    }
    state.counters["students"] = static_cast<double>(imported);
    state.counters["requests"] = requests;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["frames_over_50ms"] = longFrames;
    state.counters["longest_frame_ms"] = std::chrono::duration<double, std::milli>(longest).count();
}
BENCHMARK(BM_ImportAClassOfThirty)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
} // namespace Account::Profiles
