/*
 * Checks when the account buttons show, what they say, and when a failed e-mail request signs the
 * family out. The fixture signs in the user ann and hands the e-mail stub to the manager; Open
 * builds the strip on a new screen, Initialize tells it the number of profiles, and a step of the
 * session lets the answer arrive before the labels are read.
 */
#include "family/account/account_management.h"
#include "family/screens/settings_action_manager.h"
#include "foundation/net/web_request.h"
#include "tests/family/stub_environment.h"

#include <gmock/gmock.h>

namespace Family::Testing {
namespace {

using testing::HasSubstr;

/// A family service whose e-mail request is refused with the status given, or answered with `email` when it is 0.
struct EmailService : BrimloFamilyServiceStub {
    using BrimloFamilyServiceStub::BrimloFamilyServiceStub;
    // The co_return makes this a coroutine, so the refusal is thrown inside the task and met by
    // whoever awaits it.
    Engine::Task<std::string> GetEmail() override
    {
        if (status == 0)
            co_return email;
        Engine::HttpResponse response;
        response.status = status;
        throw Glimmerax::Net::Http::HttpStatusException{response};
    }
    int status = 0;
    std::string email = "ann@family.test";
};

class AccountStrip : public StubEnvironment {
protected:
    AccountStrip()
    {
        manager.Service = service;
        manager.localizedText = [](const std::string& key) -> std::optional<std::string> {
            return key == "account_logout" ? std::optional<std::string>{"Log out ({0})"} : std::nullopt;
        };
        manager.Settings->deleteAccountEnabled = true;
        controller->loggedIn = true;
        familySession->Data.userData = UserData{User{.uuid = "u-1", .username = "ann"}};
    }

    // The member root follows the screen opened last, and Shows reads through it, so neither may
    // be used once that strip's object has been destroyed.
    BrimloAccountManagementViewController& Open(bool quickMenu)
    {
        auto& object = Root().CreateChild("Account");
        const auto& screen = object.AddComponent<ControlScreen>(BrimloAccountManagementViewController::Screen);
        root = &screen.Root();
        return object.AddComponent<BrimloAccountManagementViewController>(manager, screen.Root(), quickMenu);
    }
    bool Shows(const char* item) const { return root->Find(item).GetFlag("visible"); }

    std::shared_ptr<EmailService> service = std::make_shared<EmailService>(stubSettings.token);
    const Control* root = nullptr;
};

TEST_F(AccountStrip, OnlyASignedInFamilyWithProfilesSeesItsButtonsOutsideTheQuickMenu)
{
    // The first case meets all three conditions, and each of the others breaks exactly one: the
    // user name, the number of profiles, the quick menu.
    const struct {
        const char* username;
        int profiles;
        bool quickMenu;
        bool shown;
    } cases[] = {
        {"ann", 2, false, true}, {"stub_user_4", 2, false, false}, {"ann", 0, false, false}, {"ann", 2, true, false}};
    for (const auto& c : cases) {
        familySession->Data.userData = UserData{User{.uuid = "u-1", .username = c.username}};
        auto& strip = Open(c.quickMenu);
        strip.Initialize(c.profiles);
        session.Step();
        EXPECT_EQ(Shows("logoutButton"), c.shown) << c.username << c.profiles << c.quickMenu;
        EXPECT_EQ(Shows("deleteAccountButton"), c.shown) << c.username << c.profiles << c.quickMenu;
        if (c.shown)
            EXPECT_THAT(root->Find("logoutButton").GetText("text"), HasSubstr("ann@family.test"));
        // The step after Destroy lets the old strip go before the next case opens its own.
        strip.Object().Destroy();
        session.Step();
    }
}

TEST_F(AccountStrip, TheButtonsSpeakTheLanguageThatTheParentChoosesMeanwhile)
{
    auto& strip = Open(false);
    strip.Initialize(1);
    session.Step();
    EXPECT_EQ(root->Find("logoutButton").GetText("text"), "Log out (ann@family.test)");
    manager.localizedText = [](const std::string& key) -> std::optional<std::string> {
        return key == "account_logout" ? std::optional<std::string>{"Abmelden ({0})"} : std::nullopt;
    };
    // The texts are exchanged first; the change of locale then makes the open strip write its
    // labels anew, with no second Initialize.
    manager.SettingsActionManager().ChangeLocale(false, "de");
    session.Step();
    EXPECT_EQ(root->Find("logoutButton").GetText("text"), "Abmelden (ann@family.test)");
    EXPECT_TRUE(Shows("logoutButton"));
}

TEST_F(AccountStrip, AnAccountWithoutAnEmailAddressLogsOutUnderItsUserName)
{
    service->email = "";
    // The text of account_logout has a place for the address; logout has none and serves as the
    // label when the address is empty.
    manager.localizedText = [](const std::string& key) -> std::optional<std::string> {
        const std::map<std::string, std::string> texts{
            {"account_logout", "Log out ({0})"}, {"logout", "Log out"}, {"logout_dialog_message", "Log out of {0}?"}};
        const auto found = texts.find(key);
        return found == texts.end() ? std::nullopt : std::optional{found->second};
    };
    auto& strip = Open(false);
    strip.Initialize(2);
    session.Step();
    EXPECT_EQ(root->Find("logoutButton").GetText("text"), "Log out");
    session.Click(root->Find("logoutButton"));
    session.RunFor(0.5);
    ASSERT_FALSE(OpenDialogs().empty());
    EXPECT_EQ(DialogText("message"), "Log out of ann?");
    // The click has only opened the question, so the family is still signed in.
    EXPECT_TRUE(controller->loggedIn);
}

TEST_F(AccountStrip, OnlyARefusedTokenTakesTheAccountForDeleted)
{
    for (const int status : {500, 401}) {
        // Set anew so that each round shows the effect of its own status alone.
        controller->loggedIn = true;
        service->status = status;
        auto& strip = Open(false);
        // Closing the browser makes the strip ask the service again, even without Initialize: a
        // 500 changes nothing, while a 401 refuses the token and signs the family out.
        strip.OnBrowserClosed();
        session.RunFor(0.5);
        EXPECT_EQ(controller->loggedIn, status != 401) << status;
        strip.Object().Destroy();
        session.Step();
    }
}

} // namespace
} // namespace Family::Testing
