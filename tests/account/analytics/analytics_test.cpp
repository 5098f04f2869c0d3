#include "account/analytics/account_analytics.h"
#include "engine/scenes/scene_manager.h"
#include "foundation/storage/memory_data_storage.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Account::Analytics {
namespace {

using Glimmerax::Platform::HeadlessSession;
using testing::ElementsAre;

/// Writes down events with their properties, and user properties, as text.
class RecordingAnalytics : public Glimmerax::Analytics::IAnalytics {
public:
    void Initialize(const std::string& apiKey, const std::string& appName) override
    {
        lines.push_back("init " + apiKey + " " + appName);
    }
    void LogEvent(const std::string& name) override { lines.push_back(name); }
    void LogEvent(const std::string& name, const Glimmerax::Analytics::AnalyticsProperties& properties) override
    {
        auto line = name;
        for (const auto& [key, value] : properties)
            line += " " + key + "=" + Glimmerax::Analytics::ToText(value);
        lines.push_back(line);
    }
    void SetUserProperty(const std::string& name, const Glimmerax::Analytics::UserPropertyValue& value) override
    {
        lines.push_back("property " + name + "=" +
                        Glimmerax::Analytics::ToText(Glimmerax::Analytics::ToAnalyticsValue(value)));
    }
    void SetUserID(const std::string& id) override { lines.push_back("user " + id); }

    std::vector<std::string> lines;
};

/// A session whose user the test changes.
class Logins : public LoginAccess::ILoginAccessController {
public:
    const Engine::Event<const LoginAccess::UserInfoPtr&>& OnCurrentUserChanged() const override { return changed; }
    LoginAccess::UserInfoPtr CurrentUser() const override { return user; }
    bool LoggedIn() const override { return user != nullptr; }
    bool LoggingIn() const override { return false; }
    bool SessionExpired() const override { return false; }
    Engine::Task<LoginAccess::UserInfoPtr> RefreshSession(Engine::CancellationToken) override { co_return user; }
    Engine::Task<LoginAccess::UserInfoPtr> Login(Engine::CancellationToken) override { co_return user; }
    Engine::Task<LoginAccess::UserInfoPtr> Logout(Engine::CancellationToken, bool) override { co_return user; }
    void LoadSession() override {}

    void Become(LoginAccess::UserInfoPtr next)
    {
        user = std::move(next);
        changed.Raise(user);
    }

    Engine::Event<const LoginAccess::UserInfoPtr&> changed;
    LoginAccess::UserInfoPtr user;
};

TEST(AccountAnalytics, RecordsWhoSignsInTheProfilesAndTheListedScenes)
{
    HeadlessSession session;
    Engine::Scenes().Define({.name = "ScLoginAccess"});
    Engine::Scenes().Define({.name = "Elsewhere"});
    Yarv::Persistence::MemoryDataStorage storage;
    UserTypeManager userTypes{storage, {}, UserType::Parent};
    Brimlo::Profiles::ProfileManager profiles{4};
    Logins logins;
    RecordingAnalytics analytics;
    AnalyticsManager manager{analytics,
                             userTypes,
                             profiles,
                             logins,
                             {.apiKey = "", .applicationName = "Glimmerax Algebra", .scenes = {{"ScLoginAccess"}}}};
    manager.Initialize();

    logins.Become(std::make_shared<Backend::UserTeacherInfo>("parent-1", "Ada", "Quill", ""));
    logins.Become(nullptr);
    const auto noor = std::make_shared<Brimlo::Profiles::Profile>("noor", "Noor");
    Brimlo::Profiles::IProfileManagerExtensions::AddAndSelect(profiles, noor);
    profiles.Remove(noor);
    session.Await(Engine::Scenes().Load({"Elsewhere"}));
    session.Await(Engine::Scenes().Load({"ScLoginAccess"}));
    manager.Dispose();
    logins.Become(std::make_shared<Backend::UserTeacherInfo>("parent-2", "Bo", "Quill", ""));

    EXPECT_THAT(analytics.lines, ElementsAre("init  Glimmerax Algebra", "user parent-1", "property user_type=Parent",
                                             "property profile_count=1", "Add Profile profile_name=Noor",
                                             "property current_profile_name=Noor", "Select Profile profile_name=Noor",
                                             "property profile_count=0", "Remove Profile profile_name=Noor",
                                             "Load Scene scene_name=ScLoginAccess"));
}

} // namespace
} // namespace Account::Analytics
