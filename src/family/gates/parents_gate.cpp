/*
 * Asks for a year of birth and turns it into one of two answers, verified or closed without
 * verifying. A request resets the dialog and connects its listeners; the fourth character or
 * Return starts the check, which disconnects them again and answers after a short delay. Closing
 * by button or backdrop answers at once. Disconnecting before answering keeps a second input from
 * ending the same request twice.
 */
#include "family/gates/parents_gate.h"

#include "engine/tasks/waiting.h"
#include "engine/time.h"
#include "family/app/family_manager.h"
#include "foundation/text/plain_text.h"
#include "foundation/views/view_handlers.h"

namespace Family {

using namespace Engine;
using Brimlo::Family::UserDialogSystem::DialogParameters;

namespace {

constexpr int AdultAge = 18;
constexpr int OldestAge = 149;
constexpr std::size_t YearDigits = 4;

int CurrentLocalYear()
{
    // The offset is added before cutting down to days, so the year changes at local midnight: at
    // 23:30 UTC on 31 December, one hour ahead of UTC, it is already the next year.
    const auto local = Time::UtcNow() + std::chrono::duration_cast<std::chrono::microseconds>(Time::LocalOffset());
    return static_cast<int>(std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(local)}.year());
}

std::string Text(const char* key)
{
    auto* manager = BrimloFamilyManager::Instance;
    return manager ? manager->LocalizeText(key).value_or(key) : key;
}

Task<ParentsGateDialogResult> Request(Brimlo::Family::UserDialogSystem::IUserDialogManager& manager, bool closeButton)
{
    DialogParameters parameters{{"title", Text("parents_gate_parents_only")},
                                {"message", Text("parents_gate_year_born")}};
    // OnRequestSubscribed reads this flag to show the close button and to make the backdrop react.
    if (closeButton)
        parameters = {{"title", Text("parents_gate_parents_only")},
                      {"message", Text("parents_gate_year_born")},
                      {"closeButton", true}};
    return manager.Request<ParentsGateDialogResult>(std::move(parameters));
}

} // namespace

bool IsAdultBirthYear(const std::string& text, int currentYear)
{
    const auto year = Glimmerax::PlainText::ParseInteger(text);
    if (!year)
        return false;
    // Subtracted in 64 bits: a typed year far below zero would overflow an int.
    const std::int64_t age = std::int64_t{currentYear} - *year;
    // Only years are compared, so a birthday still to come counts as reached. In 2020 the years
    // 1871 to 2002 pass, with ages 149 to 18; 2003 gives 17 and 1870 gives 150, and both fail.
    return age >= AdultAge && age <= OldestAge;
}

ParentsGateDialog::ParentsGateDialog(SceneObject& object, const ControlScreen& screen)
    : UserDialog(screen.Find(TitlePart), screen.Find(MessagePart)),
      m_input(screen.Find(InputPart)),
      m_closeButton(screen.Find(ClosePart)),
      m_overlayButton(screen.Find(OverlayPart))
{
    object.AddComponent<Yarv::ViewSystem::ViewAnimator>(screen.Find(AnimatorPart));
}

void ParentsGateDialog::OnRequestSubscribed(const DialogParameters& parameters)
{
    m_checking = false;
    // Emptied before the listener below is connected, so that this change does not reach it.
    m_input.Set("text", std::string{});
    m_input.Set("readOnly", false);
    m_overlayButton.SetInteractable(false);
    const bool closable = parameters.GetFlag("closeButton");
    m_closeButton.SetVisible(closable);
    if (closable) {
        m_overlayButton.SetInteractable(true);
        m_listeners.push_back(m_closeButton.OnClick([this] { Close(); }));
        m_listeners.push_back(m_overlayButton.OnClick([this] { Close(); }));
    }
    m_listeners.push_back(m_input.Item().Connect("textChanged", [this] {
        if (m_input.GetText("text").size() == YearDigits)
            CheckYear();
    }));
    // Return also submits fewer than four characters, and they are taken literally: "87" means the
    // year 87, which is far too old and fails the gate.
    m_listeners.push_back(m_input.Item().Connect("accepted", [this] { CheckYear(); }));
    m_input.Focus();
}

void ParentsGateDialog::CheckYear()
{
    // Return on an empty field is ignored and leaves the dialog open. The flag stays set until the
    // next request, so a year is checked once.
    if (m_checking || m_input.GetText("text").empty())
        return;
    m_checking = true;
    const bool adult = IsAdultBirthYear(m_input.GetText("text"), CurrentLocalYear());
    // The year has been read by now, as the field is emptied next. Letting go of the listeners
    // first keeps that change from coming back here, and keeps the close button and backdrop from
    // answering during the delay.
    m_listeners.clear();
    m_input.Set("text", std::string{});
    m_input.Set("readOnly", true);
    LogEvent(adult ? "Parent Gate Passed Age Validation" : "Parent Gate Failed Age Validation");
    if (adult)
        AnswerLater(ParentsGateDialogResult::AgeVerified);
    else
        AnswerLater(ParentsGateDialogResult::CloseWithoutVerifyingAge);
}

Task<> ParentsGateDialog::AnswerLater(ParentsGateDialogResult result)
{
    co_await Delay(AnswerDelay);
    // A failed year therefore logs two events: the failed validation at once, and this one after
    // the delay.
    if (result == ParentsGateDialogResult::CloseWithoutVerifyingAge)
        LogEvent("Parent Gate Closed Without Verifying Age");
    Answer(result);
}

void ParentsGateDialog::Close()
{
    m_listeners.clear();
    LogEvent("Parent Gate Closed Without Verifying Age");
    // The same answer as for a failed year, so the caller cannot tell the two apart.
    Answer(ParentsGateDialogResult::CloseWithoutVerifyingAge);
}

void ParentsGateDialog::LogEvent(const char* name) const
{
    if (auto* manager = BrimloFamilyManager::Instance; manager && manager->Analytics)
        manager->Analytics->LogEvent(name);
}

ParentsGateDialogProvider::ParentsGateDialogProvider(Brimlo::Family::UserDialogSystem::UserDialogManager& manager)
    : UserDialogProvider(manager, {ParentsGateDialog::Screen, [](SceneObject& object, const ControlScreen& screen) {
                                       object.AddComponent<ParentsGateDialog>(object, screen).Initialize(false);
                                   }})
{}

namespace ParentsGateDialogProviderExtension {

Task<ParentsGateDialogResult> RequestParentsGateDialog(Brimlo::Family::UserDialogSystem::IUserDialogManager& manager)
{
    return Request(manager, false);
}

Task<ParentsGateDialogResult>
RequestCancellableParentsGateDialog(Brimlo::Family::UserDialogSystem::IUserDialogManager& manager)
{
    // Closing completes the task with a result too, so callers must compare it with AgeVerified
    // before they go on.
    return Request(manager, true);
}

} // namespace ParentsGateDialogProviderExtension
} // namespace Family
