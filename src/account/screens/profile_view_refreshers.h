#pragma once

#include "account/profiles/profile_settings.h"
#include "account/screens/profile_views.h"
#include "account/session/login_access_controller.h"
#include "engine/container.h"
#include "profiles/model/profile_manager.h"

namespace Account::Views {

/// Shows the current profile in its views, and then every profile that the manager reports as updated; or, made to
/// follow the selection, the profile that becomes current.
class CurrentProfileViewRefresher : public Engine::IInitializable, public Engine::IDisposable {
public:
    enum class Follows { Updates, Selection };

    CurrentProfileViewRefresher(Brimlo::Profiles::IProfileManager& profileManager,
                                const Profiles::ProfileAvatarBundle& avatars, std::vector<IProfileView*> views,
                                Follows follows = Follows::Updates)
        : m_profileManager(profileManager), m_avatars(avatars), m_views(std::move(views)), m_follows(follows)
    {}

    void Initialize() override;
    void Dispose() override { m_subscription = {}; }

private:
    void OnProfileRefreshed(const Brimlo::Profiles::ProfilePtr& profile) const;

    Brimlo::Profiles::IProfileManager& m_profileManager;
    const Profiles::ProfileAvatarBundle& m_avatars;
    std::vector<IProfileView*> m_views;
    Follows m_follows;
    Engine::Subscription m_subscription;
};

/// Shows the signed-in user in its views: the user's id and name, both empty while nobody is signed in.
class ProfileUserViewRefresher : public Engine::IInitializable, public Engine::IDisposable {
public:
    ProfileUserViewRefresher(LoginAccess::ILoginAccessController& loginAccess, std::vector<IProfileView*> views)
        : m_loginAccess(loginAccess), m_views(std::move(views))
    {}

    void Initialize() override;
    void Dispose() override { m_subscription = {}; }

private:
    void OnUserChanged(const LoginAccess::UserInfoPtr& user) const;

    LoginAccess::ILoginAccessController& m_loginAccess;
    std::vector<IProfileView*> m_views;
    Engine::Subscription m_subscription;
};

/// Keeps a refresher for as long as the scene object that holds its views.
class ProfileViewRefresherKeeper : public Engine::Component {
public:
    template <class Refresher>
    explicit ProfileViewRefresherKeeper(std::shared_ptr<Refresher> refresher)
        : m_initialize([refresher] { refresher->Initialize(); }), m_dispose([refresher] { refresher->Dispose(); })
    {}

private:
    void Start() override { m_initialize(); }
    void OnDestroy() override { m_dispose(); }

    std::function<void()> m_initialize;
    std::function<void()> m_dispose;
};

/// Fills a carousel with the device's profiles in the order of their names, and makes the one that the user selects
/// the current one.
class ProfileSelectorController : public Engine::Component {
public:
    ProfileSelectorController(LoginAccess::ILoginAccessController& loginAccess,
                              Brimlo::Profiles::IProfileManager& profileManager,
                              const Profiles::ProfileAvatarBundle& avatars, ProfileSelectorView& selector)
        : m_loginAccess(loginAccess), m_profileManager(profileManager), m_avatars(avatars), m_selector(selector)
    {}

    void RefreshPopulation();

private:
    void Start() override;
    void OnDestroy() override { m_subscriptions.clear(); }

    LoginAccess::ILoginAccessController& m_loginAccess;
    Brimlo::Profiles::IProfileManager& m_profileManager;
    const Profiles::ProfileAvatarBundle& m_avatars;
    ProfileSelectorView& m_selector;
    std::vector<Engine::Subscription> m_subscriptions;
};

} // namespace Account::Views
