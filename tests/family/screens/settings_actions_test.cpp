/*
 * Checks how the settings carry out a reset of game progress and how they keep the chosen
 * language. Resets run through a list of asynchronous actions whose results are merged into one;
 * the fixture makes actions with a set duration and result and counts those that ended. The
 * language tests work on stored preferences, a text provider and the observable state, and the
 * manager has to be initialised, once, before its language is used.
 */
#include "engine/io/preferences.h"
#include "family/localisation/localization_provider.h"
#include "family/screens/settings_action_manager.h"
#include "tests/family/stub_environment.h"

namespace Family::Testing {
namespace {

using Result = SettingsActionManager::ResetResult;

/// Offers every table but the one that it leaves out.
class AllBut : public ProjectLocaleFilter {
public:
    explicit AllBut(std::string left) : m_left(std::move(left)) {}
    // Compares the whole code, so leaving out "da" would not touch a longer code that starts with
    // it.
    bool IsSupportedLocale(const std::string& code) const override { return code != m_left; }

private:
    std::string m_left;
};

class SettingsActions : public StubEnvironment {
protected:
    SettingsActions() { BrimloFamilyManager::Instance = &manager; }
    ~SettingsActions() override { BrimloFamilyManager::Instance = nullptr; }

    /// An action that ends after that many seconds with its result, and notes that it has ended.
    std::shared_ptr<SettingsActionManager::ResetAction> Action(float seconds, Result result)
    {
        return std::make_shared<SettingsActionManager::ResetAction>([this, seconds, result](Profiles::ProfilePtr) {
            // The values are passed as parameters because a coroutine copies its parameters into
            // its own frame but not the captures of its lambda, which is gone by the time the
            // delay ends. The counter goes by reference to the fixture's member.
            return [](int& ended, float seconds, Result result) -> Task<Result> {
                co_await Delay(seconds);
                ++ended;
                co_return result;
            }(ended, seconds, result);
        });
    }

    std::shared_ptr<Localization::LocalizationProvider> texts =
        std::make_shared<Localization::LocalizationProvider>("BrimloFamily", nullptr);
    // Stands after the texts because members are constructed in the order of declaration and this
    // one needs them.
    SettingsActionManager actions{texts};
    int ended = 0;
};

TEST_F(SettingsActions, AResetWaitsForEveryActionAndTheFirstErrorStands)
{
    EXPECT_FALSE(actions.HasResetProgressAction());
    // With no action added, a reset succeeds with 0.
    EXPECT_EQ(session.Await(actions.InvokeResetGameProgress(nullptr)), Result::Success(0));

    const auto failed = std::make_exception_ptr(InvalidOperationException{"first"});
    // Added first but finished last, after 2 seconds against 0.5, so the expected error shows that
    // the order of adding decides and not the order of ending.
    const auto slowFailure = Action(2, Result::Error(failed));
    const auto quickFailure = Action(0.5f, Result::Error(std::make_exception_ptr(InvalidOperationException{"second"})));
    const auto success = Action(1, Result::Success(3));
    for (const auto& action : {slowFailure, quickFailure, success})
        actions.AddOnResetGameProgressAction(action);
    EXPECT_TRUE(actions.HasResetProgressAction());
    EXPECT_EQ(session.Await(actions.InvokeResetGameProgress(nullptr)), Result::Error(failed));
    // All three ended, so an early failure doesn't cut the others short.
    EXPECT_EQ(ended, 3);
    // Two events, because the reset without any action was reported too.
    EXPECT_THAT(analytics->events,
                ElementsAre("Click Reset Progression app=Algebra", "Click Reset Progression app=Algebra"));

    // This is a new object that was never added. Removal goes by identity, so it must leave the
    // list as it was.
    actions.RemoveOnResetGameProgressAction(Action(0, Result::Success(0)));
    actions.RemoveOnResetGameProgressAction(slowFailure);
    actions.RemoveOnResetGameProgressAction(quickFailure);
    EXPECT_EQ(session.Await(actions.InvokeResetGameProgress(nullptr)), Result::Success(3));
    actions.RemoveOnResetGameProgressAction(success);
    EXPECT_FALSE(actions.HasResetProgressAction()) << "an action never added counts for nothing";
}

TEST_F(SettingsActions, AnActionThatThrowsIsAnError)
{
    actions.AddOnResetGameProgressAction(std::make_shared<SettingsActionManager::ResetAction>(
        [](Profiles::ProfilePtr) -> Task<Result> { throw InvalidOperationException{"broken"}; }));
    EXPECT_FALSE(session.Await(actions.InvokeResetGameProgress(nullptr)).IsSuccess());
}

TEST_F(SettingsActions, AChosenLanguageIsStoredAndTheDevicesDeletesIt)
{
    texts->Initialize();
    actions.Initialize(nullptr);
    std::vector<SettingsActionManager::LocaleState> states;
    const auto watching =
        actions.LocaleStateObservable().Subscribe([&](const auto& state) { states.push_back(state); });
    // The flag tells whether the device's language is followed: false stores the code, true
    // deletes the stored key, whatever code comes with it.
    actions.ChangeLocale(false, "de");
    EXPECT_EQ(UserPreferences().GetString("saved-locale"), "de");
    EXPECT_EQ(texts->Locale(), "de");
    actions.ChangeLocale(true, "en");
    EXPECT_FALSE(UserPreferences().HasKey("saved-locale"));
    // Three states for two changes, since a new subscriber is told the current one at once.
    EXPECT_EQ(states, (std::vector<SettingsActionManager::LocaleState>{{true, "en"}, {false, "de"}, {true, "en"}}));

    // A second initialisation is expected to leave a message in the log.
    actions.Initialize(nullptr);
    EXPECT_TRUE(session.Logged("SettingsActionManager has already been initialized once"));
}

TEST_F(SettingsActions, AStoredLanguageHoldsAtTheNextStartAndTheFilterTakesLanguagesAway)
{
    // Written before the initialisation, which is where the stored language is read.
    UserPreferences().SetString("saved-locale", "ja");
    texts->Initialize();
    const AllBut noDanish{"da"};
    actions.Initialize(&noDanish);
    EXPECT_EQ(actions.CurrentLocaleState(), (SettingsActionManager::LocaleState{false, "ja"}));
    EXPECT_EQ(texts->Locale(), "ja");
    // The filter takes away "da" alone; "ja" must still be offered, and just once.
    EXPECT_EQ(std::ranges::count(actions.AvailableLocales(), "da"), 0);
    EXPECT_EQ(std::ranges::count(actions.AvailableLocales(), "ja"), 1);
}

} // namespace
} // namespace Family::Testing
