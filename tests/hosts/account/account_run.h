#pragma once

#include "account/app/account_scenes.h"
#include "account/backend/user_info.h"
#include "account/play/user_play_session_manager.h"
#include "account/session/login_access_multiplexer.h"
#include "account/signin/oauth_manager_interface.h"
#include "app/program.h"
#include "engine/application.h"
#include "engine/scenes/scene_manager.h"
#include "foundation/signin/redirect.h"
#include "game/scene_names.h"
#include "platform/headless/headless_session.h"
#include "tests/account/signin/plain_browser.h"
#include "tests/support/local_services.h"
#include "tests/support/screens.h"
#include "tests/support/wiretap.h"

#include <gmock/gmock.h>

namespace Hosts {

/// One run of the program under the account host, in the offline mode or against the services given, on saves that
/// outlive it.
struct AccountRun {
    enum class Mode { Offline, AgainstTheServices };

    /// `prepare` readies the device, such as its clock or its network, before the program starts.
    explicit AccountRun(const Glimmerax::Platform::TemporaryFolder& data, Mode mode = Mode::Offline,
                        const std::function<void(AccountRun&)>& prepare = {})
        : session({.runtime = {.dataFolder = data.Path()}, .http = &network})
    {
        if (prepare)
            prepare(*this);
        const bool full = mode == Mode::AgainstTheServices;
        Glimmerax::App::StartProgram(
            {}, full ? Glimmerax::Testing::LocalServices::Settings() : Glimmerax::ServiceSettings{},
            Glimmerax::App::CommandLine::Host::Account, full ? "full" : "offline");
        EXPECT_TRUE(Reaches(Account::SceneNames::LoginAccess));
    }

    /// Against the services, with settings of the services file changed, and started with a link, if any.
    AccountRun(const Glimmerax::Platform::TemporaryFolder& data,
               const std::function<void(Glimmerax::ServiceSettings&)>& change, const std::string& launchUrl = {})
        : session({.runtime = {.dataFolder = data.Path(), .launchUrl = launchUrl}, .http = &network})
    {
        auto services = Glimmerax::Testing::LocalServices::Settings();
        change(services);
        Glimmerax::App::StartProgram({}, std::move(services), Glimmerax::App::CommandLine::Host::Account, "full");
        EXPECT_TRUE(Reaches(Account::SceneNames::LoginAccess));
    }

    template <class T>
    static T& Host()
    {
        return Glimmerax::Engine::Application::Services().Resolve<T>();
    }

    testing::AssertionResult Reaches(std::string_view scene, double seconds = 10)
    {
        return Glimmerax::Testing::Reaches(session, scene, seconds);
    }

    /// Signs in as the login scene does, and gives the user.
    Account::LoginAccess::UserInfoPtr SignIn(Account::UserType type)
    {
        Host<Account::IUserTypeManager>().SetUserType(type);
        return session.Await(Host<Account::LoginAccess::ILoginAccessController>().Login({}));
    }

    /// The same at the authorization server, whose page a person fills in the browser that the sign-in opened.
    Account::LoginAccess::UserInfoPtr SignIn(Account::UserType type, const std::string& username,
                                             const std::string& password)
    {
        Host<Account::IUserTypeManager>().SetUserType(type);
        const auto opened = session.device.openedUrls.size();
        const auto signedIn = Host<Account::LoginAccess::ILoginAccessController>().Login({});
        if (!InRealTime([&] { return session.device.openedUrls.size() > opened; }))
            return nullptr;
        const std::string page = session.device.openedUrls.back();
        Account::Testing::PlainBrowser person{session};
        const auto query = Glimmerax::SignIn::ParseQuery(Glimmerax::SignIn::QueryOf(page));
        const auto redirect =
            person.SignIn(page, Glimmerax::Engine::FindField(query, "redirect_uri").value_or(""), username, password);
        browsed.push_back(page);
        browsed.push_back(redirect);
        listenerPages.push_back(person.Send({.url = redirect}).body);
        if (!InRealTime([&] { return signedIn.IsDone(); }))
            return nullptr;
        return signedIn.Result();
    }

    /// A pupil of the authorization server signs in, gets a profile of their own as the login scene gives one, and
    /// enters the game. Null when the sign-in fails.
    Account::LoginAccess::UserInfoPtr SignInAndPlay(const std::string& username, const std::string& password)
    {
        auto pupil = SignIn(Account::UserType::Student, username, password);
        if (!pupil)
            return nullptr;
        session.Await(Host<Brimlo::Profiles::Synchronization::ISyncProfileManager>().SynchronizedAddAndSelect(
            std::make_shared<Brimlo::Profiles::Profile>(pupil->Id(), pupil->UserName())));
        session.Await(Host<Account::IUserPlaySessionManager>().Start());
        EXPECT_TRUE(Reaches(Glimmerax::Algebra::SceneNames::Title));
        return pupil;
    }

    /// The access token runs out while the app sleeps past the login check's wait, and the app comes back; gives the
    /// access token that ran out.
    std::string SleepUntilTheTokenRunsOut()
    {
        auto& oAuth = Host<Account::Backend::OAuth::IOAuthManager>();
        const auto token = *oAuth.CurrentToken();
        Account::Backend::OAuth::AuthorizationToken expiring{
            token.AccessToken().Reveal(), 1, token.RefreshToken().Reveal(), token.ScopeText(), token.TokenType()};
        expiring.SetIssuedAt(Account::Backend::OAuth::LocalTicksNow());
        oAuth.SetCurrentToken(expiring);
        Glimmerax::Engine::Application::FocusChanged().Raise(false);
        session.RunFor(11);
        Glimmerax::Engine::Application::FocusChanged().Raise(true);
        return token.AccessToken().Reveal();
    }

    /// Steps the program while the network answers in real time.
    bool InRealTime(const std::function<bool()>& done)
    {
        return Glimmerax::Testing::StepInRealTime(session, done, 30, 0.001);
    }

    /// What the program sent and got over the network.
    Glimmerax::Testing::Wiretap network{[this]() -> Glimmerax::Engine::IHttpClient& { return session.Network(); }};
    Glimmerax::Platform::HeadlessSession session;
    /// The addresses that the person's browser went to from the program: sign-in pages and the redirects.
    std::vector<std::string> browsed;
    /// The pages with which the sign-in's listener answered the browser.
    std::vector<std::string> listenerPages;
};

/// Asks the stand-in, past the wiretap, to forget something: "storage/<user>" forgets the blobs of a user,
/// "classes/<class>/students/<student>" takes a pupil out of a class.
inline testing::AssertionResult Forget(AccountRun& run, const std::string& what)
{
    const auto forgotten = run.session.Network().Send(
        {.method = "DELETE", .url = Glimmerax::Testing::LocalServices::Settings().backendUrl + "/control/" + what});
    if (!run.InRealTime([&] { return forgotten.IsDone(); }) || forgotten.Result().status != 204)
        return testing::AssertionFailure() << "the stand-in did not forget " << what;
    return testing::AssertionSuccess();
}

} // namespace Hosts
