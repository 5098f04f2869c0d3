/*
 * Shows the dialogs for saves that cannot be read, answers them and checks that the app quits only
 * after the answer. The fixture installs its manager as the global instance for the length of a
 * test.
 */
#include "family/service/cloud_storage_service.h"
#include "tests/family/stub_environment.h"

#include <gmock/gmock.h>

namespace Family::Testing {
namespace {

namespace Defaults = BrimloFamilySynchronizerDefaults;

struct SynchronizerDefaults : StubEnvironment {
    SynchronizerDefaults()
    {
        BrimloFamilyManager::Instance = &manager;
        // Wraps the key in angle brackets, so a dialog's text shows which key was looked up.
        manager.localizedText = [](const std::string& key) -> std::optional<std::string> { return "<" + key + ">"; };
    }
    ~SynchronizerDefaults() override { BrimloFamilyManager::Instance = nullptr; }
};

TEST_F(SynchronizerDefaults, TheSavesThatCannotBeReadAreToldAndTheAppThenQuits)
{
    const struct {
        Engine::Task<> (*show)();
        const char* message;
    } cases[] = {
        {Defaults::DisplayOutdatedClientDialog, "<cloudstorage_outdated_client_popup_message>"},
        {Defaults::DisplayMandatorySynchronizationFailedPopup, "<cloudstorage_mandatory_synchronization_failed>"},
    };
    for (const auto& c : cases) {
        // The session is shared by both rows, so the first row's quit has to be cleared.
        session.GetRuntime().quitRequested = false;
        const auto shown = c.show();
        session.RunFor(0.5);
        ASSERT_EQ(OpenDialogs().size(), 1u) << c.message;
        EXPECT_EQ(DialogText("message"), c.message);
        EXPECT_EQ(DialogText("ok"), "<ok>");
        EXPECT_FALSE(session.GetRuntime().quitRequested) << "the app waits for the answer";
        session.TapKey(Key::Escape);
        session.Await(shown);
        EXPECT_TRUE(session.GetRuntime().quitRequested) << c.message;
        // Gives the closed dialog time to go before the next row counts one.
        session.RunFor(0.5);
    }
}

} // namespace
} // namespace Family::Testing
