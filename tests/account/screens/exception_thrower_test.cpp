/*
 * Taps the title of the login scene at a set pace and counts the logged test exceptions, to pin
 * down which tap sets them off.
 */
#include "tests/account/screens/login_scene_fixture.h"

namespace Account::Login::Testing {
namespace {

TEST_F(LoginScene, TenQuickTapsOnTheTitleLogTwoTestExceptionsAndAPauseStartsTheCountAgain)
{
    expectedProblems = {"Test throw Exception"};
    StartHost("offline-teacher");
    Open(SceneNames::LoginAccess);
    const auto title = ScreenOf("Scenery").Find("title");
    const auto tests = [&] {
        return std::ranges::count_if(session.Problems(), [](const std::string& problem) {
            return problem.find("Test throw Exception") != std::string::npos;
        });
    };
    const auto tap = [&](int times, double apart) {
        for (int tap = 0; tap < times; ++tap) {
            session.Click(title);
            session.RunFor(apart);
        }
    };

    tap(9, 0.1);
    // With the 0.1 seconds after the ninth tap this makes a gap of 0.4, which ends the row;
    // otherwise the next tap would be the tenth.
    session.RunFor(0.3);
    tap(9, 0.1);
    EXPECT_EQ(tests(), 0);
    tap(1, 0.1);
    EXPECT_EQ(tests(), 2);
    // The count starts again after the tenth.
    tap(9, 0.1);
    EXPECT_EQ(tests(), 2);
}

} // namespace
} // namespace Account::Login::Testing
