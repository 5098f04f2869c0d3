#pragma once
// A person who signs in to the account host through the login scene and the server's page in the browser, as the
// fault sweeps drive it.

#include "account/session/login_access_multiplexer.h"
#include "engine/io/files.h"
#include "engine/ui/controls.h"
#include "foundation/signin/redirect.h"
#include "foundation/storage/data_storage_manager.h"
#include "tests/hosts/account/account_run.h"
#include "tests/hosts/shared/fault_sweep.h"
#include "tests/support/local_services.h"
#include "tests/support/plain_browser.h"
#include "tests/support/screens.h"

namespace Hosts {

/// Who signs in, and with which of the login scene's choices.
struct Person {
    const char* choice;
    const char* username;
    const char* password;
    const char* id;
};

using Glimmerax::Testing::ScreenOf;
using Glimmerax::Testing::Shows;

/// The pupil signs in on the device and enters the game, with nothing in the cloud, whatever an earlier run left there.
inline testing::AssertionResult SignInAndPlayAfresh(AccountRun& run, const Person& pupil)
{
    if (auto forgotten = Forget(run, std::string{"storage/"} + pupil.id); !forgotten)
        return forgotten;
    if (!run.SignInAndPlay(pupil.username, pupil.password))
        return testing::AssertionFailure() << pupil.username << " is not in the game";
    return testing::AssertionSuccess();
}

/// Whether the host's store on disk holds a saved session.
inline bool SessionSaved(const Glimmerax::Platform::TemporaryFolder& data)
{
    using namespace Glimmerax;
    Engine::Application::Services().Resolve<AccountServices::Storage::IDataStorageManager>().PersistChanges();
    return Engine::Files().Read((data.Path() / "account" / "account.json").string()).find("LoginAccess.Save") !=
           std::string::npos;
}

/// A person signs in from the login scene: their choice, the server's page in the browser, and back. It settles once
/// the program is past the sign-in, or tells why it failed.
struct BrowserSignIn {
    BrowserSignIn(AccountRun& run, Person person) : run(run), person(person) {}

    /// Gives whether the sign-in settled within a minute of game time.
    bool Run()
    {
        using namespace Glimmerax;
        // The choices come in with an animation, which takes the taps meanwhile.
        if (!Steps([this] { return ScreenOf("UserTypeSelection").Find(person.choice).Visible(); }))
            return false;
        run.session.RunFor(1);
        const auto opened = run.session.device.openedUrls.size();
        run.session.Click(ScreenOf("UserTypeSelection").Find(person.choice));
        // A fault before the browser opens ends the sign-in there.
        if (!Steps([&] { return run.session.device.openedUrls.size() > opened || Failed(); }))
            return false;
        if (run.session.device.openedUrls.size() > opened && !Failed()) {
            const std::string page = run.session.device.openedUrls.back();
            Testing::PlainBrowser browser{run.session};
            const auto redirect = Engine::FindField(SignIn::ParseQuery(SignIn::QueryOf(page)), "redirect_uri");
            const auto back = browser.SignIn(page, redirect.value_or(""), person.username, person.password);
            browser.Send({.url = back});
        }
        return Steps([&] { return Failed() || PastTheSignIn(); });
    }

    static bool Failed()
    {
        const auto texts = FaultSweep::DialogTexts();
        return std::ranges::any_of(texts, [](const std::string& text) { return text.starts_with("Sign in | "); });
    }
    /// Signed in, with the next screen up and nothing in front of it.
    bool PastTheSignIn() const
    {
        if (!run.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn() ||
            !FaultSweep::DialogTexts().empty() || FaultSweep::ASpinnerShows())
            return false;
        // A pupil whose profile the cloud knows already goes on into the game, a teacher to the main menu.
        if (Glimmerax::Engine::Scenes().Active().Name() != Account::SceneNames::LoginAccess)
            return true;
        return Shows("ClassCodeMenu") || Shows("AvatarSelection") || Shows("WelcomeBack");
    }

    bool Steps(const std::function<bool()>& done) { return FaultSweep::StepUntil(run, done); }

    /// Where the program stands, for a failure's message.
    std::string Where() const
    {
        std::string where =
            "in " + std::string{Glimmerax::Engine::Scenes().Active().Name()} +
            (run.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn() ? ", signed in" : ", signed out") +
            (FaultSweep::ASpinnerShows() ? ", a spinner up" : "");
        for (const auto& text : FaultSweep::DialogTexts())
            where += ", the dialog \"" + text + "\"";
        return where;
    }

    AccountRun& run;
    Person person;
};

} // namespace Hosts
