/*
 * Checks the gate that lets a grown-up through by birth year, first as a plain function and then
 * through its dialog. The dialog tests open the gate through the manager, type into its input and
 * record which of the two callbacks ran. Short runs of the session between these steps give the
 * dialog time to open and to react.
 */
#include "family/gates/parents_gate.h"
#include "tests/family/stub_environment.h"

namespace Family::Testing {
namespace {

using testing::ElementsAre;

TEST(ParentsGate, LetsThroughTheBirthYearsOfGrownUpsOnly)
{
    // Against 2026, 2008 gives 18 and passes while 2009 gives 17 and fails; 1877 gives 149 and
    // passes while 1876 gives 150 and fails. Spaces around the number are accepted. The two
    // extreme values still parse as int, but 2026 minus the lowest one does not fit in an int.
    const struct {
        const char* year;
        bool adult;
    } cases[] = {{"2008", true},  {"2009", false},        {"1877", true},       {"1876", false},
                 {"2030", false}, {"19x0", false},        {"", false},          {" 2008", true},
                 {"2008 ", true}, {"-2147483648", false}, {"2147483647", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsAdultBirthYear(c.year, 2026), c.adult) << c.year;
}

class ParentsGateDialogs : public StubEnvironment {
protected:
    ParentsGateDialogs()
    {
        BrimloFamilyManager::Instance = &manager;
        Root().CreateChild("ParentsGate").AddComponent<ParentsGateDialogProvider>(dialogs);
        session.Step();
    }
    ~ParentsGateDialogs() override { BrimloFamilyManager::Instance = nullptr; }

    /// What the gate answered once the year was typed, and what it told analytics.
    std::string Answer(const std::string& year)
    {
        // Reset first, so "none" afterwards means that neither callback ran.
        answer = "none";
        manager.GoTroughParentGate([this] { answer = "adult"; }, [this] { answer = "closed"; });
        session.RunFor(0.3);
        // The newest dialog is the last in the list, so an earlier one cannot receive the text.
        const auto input = OpenDialogs().back()->Object().GetComponent<ControlScreen>()->Find("input");
        input.Set("text", year);
        session.RunFor(0.3);
        return answer;
    }

    std::string answer;
};

TEST_F(ParentsGateDialogs, FourDigitsAnswerAtOnceAndAnyOtherEndingClosesIt)
{
    EXPECT_EQ(Answer("1980"), "adult");
    EXPECT_EQ(Answer("2020"), "closed");
    // Two digits are not yet an answer, so the gate stays open until it is closed by hand.
    EXPECT_EQ(Answer("19"), "none");
    session.Click(OpenDialogs().back()->Object().GetComponent<ControlScreen>()->Find("close"));
    EXPECT_EQ(answer, "closed");
    // The first gate gives two events, the second three and the third two. A failed year also
    // reports a close without verification, just as the close button does.
    EXPECT_THAT(analytics->events,
                ElementsAre("Reach Parent Gate Screen", "Parent Gate Passed Age Validation", "Reach Parent Gate Screen",
                            "Parent Gate Failed Age Validation", "Parent Gate Closed Without Verifying Age",
                            "Reach Parent Gate Screen", "Parent Gate Closed Without Verifying Age"));
}

} // namespace
} // namespace Family::Testing
