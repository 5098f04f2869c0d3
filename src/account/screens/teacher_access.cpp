/*
 * Guards teacher-only actions behind a code typed on an on-screen keypad. A scene registers its
 * keypad through a context; RequestAccess opens that keypad, polls it until the code passes or the
 * keypad goes away, and reports refusal by throwing OperationCanceledException. The scene button
 * and the mode toggle both await that request through Settle, so a refusal reaches them as an
 * outcome to inspect. The controller holds one pending request, shared by RequestAccess, Tick and
 * Dispose, and a newer request cancels the one before it.
 */
#include "account/screens/teacher_access.h"

#include "engine/input.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"

namespace Account::TeacherAccess {

using namespace Engine;

int CodeInputView::CodeInput() const
{
    return TypedCode().value_or(0);
}

// Empty input gives no value, which keeps it apart from a typed 0; CodeInput folds both into 0.
// Leading zeros vanish in the number: the digits "042" give 42. The digits must fit an int, since
// std::stoi throws beyond that range.
std::optional<int> CodeInputView::TypedCode() const
{
    if (m_digits.empty())
        return std::nullopt;
    return std::stoi(m_digits);
}

void CodeInputView::Clear()
{
    m_digits.clear();
    m_parts.input.SetValue({});
}

// Digits past characterLimit are dropped without an event. The code is compared as a number after
// each key, so with code 123 the keys 1 and 2 raise just the change event, and 3 raises the
// validated event as well.
void CodeInputView::Type(int digit)
{
    if (static_cast<int>(m_digits.size()) >= characterLimit)
        return;
    m_digits += std::to_string(digit);
    m_parts.input.SetValue(m_digits);
    m_codeChanged.Raise(CodeInput());
    if (code && CodeInput() == *code)
        m_codeValidated.Raise();
}

void CodeInputView::Start()
{
    View::Start();
    Clear();
    // The keys read 1 to 9, then 0, as on a telephone.
    for (int position = 1; position <= KeyCount; ++position) {
        // Position 10 gives 10 % 10 = 0, while 1 to 9 keep their own value.
        const int digit = position % KeyCount;
        const ListRow row = m_parts.keys.Append({{"label", std::string{}}});
        auto& key = Object()
                        .CreateChild(std::to_string(digit))
                        .AddComponent<CodeInputKeyView>(row, row.Entry().Find<Button>("key"));
        key.SetValue(digit);
        m_keysTouched.push_back(
            key.OnTouched().Subscribe([this](CodeInputKeyView& touched) { Type(touched.Value()); }));
    }
    m_clearClicked = m_parts.clear.OnClick([this] { Clear(); });
}

void CodeInputView::OnDestroy()
{
    m_clearClicked = {};
    m_keysTouched.clear();
}

Routine CodeInputView::SetVisibleAnimation(bool visible)
{
    // The digits go before the hiding animation runs, so whoever needs the code must read it
    // before hiding the view.
    if (!visible)
        Clear();
    co_yield View::SetVisibleAnimation(visible);
}

void CodeInputKeyView::SetValue(int value)
{
    m_value = value;
    m_row.Set("label", std::to_string(value));
}

void CodeInputKeyView::Start()
{
    View::Start();
    m_clicked = m_button.OnClick([this] { m_touched.Raise(*this); });
}

void CodeInputKeyView::OnDestroy()
{
    m_clicked = {};
    m_row.Remove();
}

void TeacherCodeView::SetExplanation(std::string explanation)
{
    m_explanation = std::move(explanation);
    Refresh();
}

void TeacherCodeView::Refresh()
{
    m_parts.explanation.SetValue(m_explanation + m_teacherMode.GetHumanizedCodeIndex());
}

void TeacherCodeView::Start()
{
    View::Start();
    // The explanation ends with the index of the current code, so it is rebuilt when the code
    // changes.
    m_subscriptions.push_back(m_teacherMode.OnTeacherCodeChanged().Subscribe([this] { Refresh(); }));
    m_subscriptions.push_back(m_parts.close.OnClick([this] { SetVisible(false); }));
    m_subscriptions.push_back(m_parts.overlay.OnClick([this] { SetVisible(false); }));
    Refresh();
}

void TeacherCodeView::OnDestroy()
{
    m_subscriptions.clear();
}

void TeacherModeViewController::StartContext(TeacherAccessContext& context)
{
    m_context = context;
}

void TeacherModeViewController::StopContext(const TeacherAccessContext& context)
{
    // Scenes may overlap: if A starts, then B, and A stops last, B stays registered.
    if (m_context.Get() == &context)
        m_context = nullptr;
}

// Returning normally means access is granted, at once when teacher mode is already active. This
// does not switch teacher mode on; that is left to the caller.
Task<> TeacherModeViewController::RequestAccess(CancellationToken cancellation)
{
    if (m_teacherMode.Active())
        co_return;
    if (m_pending)
        m_pending->Cancel();
    const auto own = std::make_shared<CancellationTokenSource>(CancellationTokenSource::LinkedTo({cancellation}));
    m_pending = own;
    // However the request ends, it lets go of its own source, and of no newer one.
    const std::shared_ptr<void> release{nullptr, [this, own](void*) {
                                            // A shared_ptr runs its deleter even for a null
                                            // pointer, so this happens on return and on throw
                                            // alike.
                                            if (m_pending == own)
                                                m_pending = nullptr;
                                        }};

    const Handle<TeacherCodeView> view = m_context ? m_context->View() : nullptr;
    if (!view) {
        Log::Warning("===> A teacher code was asked for where no keypad is");
        throw OperationCanceledException{"There is no keypad to type the teacher code on"};
    }
    const CancellationToken token = own->Token();
    view->Clear();
    // Settle turns a cancelled opening into an outcome, so control still reaches the clean-up
    // below instead of leaving here.
    const auto asked = co_await Settle(view->StartRoutine(view->SetVisibleAsync(true), token));
    if (!asked.Canceled())
        co_await Settle(WaitUntil([this, view] { return !view || !view->Visible() || Passes(view->Code()); }, token));

    // A keypad left open by a request that was given up closes, unless a newer request has it, or its scene is going:
    // closing it would wake the torn-down keypad and start an animation that no frame ends.
    const auto shown = [&view] { return view && view->Visible() && view->Object().ActiveInHierarchy(); };
    if (token.IsCancellationRequested()) {
        if (shown() && m_pending == own)
            view->SetVisible(false);
        throw OperationCanceledException{"The teacher code request was given up"};
    }
    // The close button and the overlay merely hide the keypad; that ends the wait and lands here
    // as a refusal.
    if (!view || !Passes(view->Code())) {
        if (shown())
            view->SetVisible(false);
        throw OperationCanceledException{"The teacher code was not given"};
    }
    // The code has passed by now, so hiding may clear it. No token is given: a late cancellation
    // does not take the access back.
    co_await view->StartRoutine(view->SetVisibleAsync(false));
}

void TeacherModeViewController::Tick()
{
    // The source stays in m_pending, so the cancelled request still finds itself current and
    // closes its keypad.
    if (m_pending && Input::KeyPressed(Key::Space))
        m_pending->Cancel();
}

void TeacherModeViewController::Dispose()
{
    // Emptying m_pending before cancelling makes the request fail its ownership test, so it leaves
    // the keypad untouched during teardown.
    if (const auto pending = std::exchange(m_pending, nullptr))
        pending->Cancel();
}

void TeacherModeSceneLoader::Start()
{
    m_clicked = m_button.OnClick([this] { Load(); });
}

void TeacherModeSceneLoader::OnDestroy()
{
    m_clicked = {};
    m_destroyed.Cancel();
}

Task<> TeacherModeSceneLoader::Load()
{
    // Further clicks are ignored while a request or a transition runs. A refused or failed request
    // clears the flag again.
    if (std::exchange(m_requestInProgress, true))
        co_return;
    if (!m_teacherMode.Active()) {
        const auto access = co_await Settle(m_teacherAccess.RequestAccess(m_destroyed.Token()));
        if (!access.Succeeded()) {
            if (!access.Canceled())
                Log::Exception(access.error);
            m_requestInProgress = false;
            co_return;
        }
    }
    // The loaded scene replaces this button, which stays busy until then.
    m_transitionerManager.Transition(
        [load = m_loadScene, scene = m_sceneToLoad](CancellationToken) { return load(scene); });
}

void TeacherModeToggle::Start()
{
    m_clicked = m_toggle.OnClick([this] { Switch(); });
    // A sign-in or a sign-out switches teacher mode too, while the toggle shows.
    m_changed = m_teacherMode.OnTeacherModeChanged().Subscribe([this](bool active) { Show(active); });
    Show(m_teacherMode.Active());
}

void TeacherModeToggle::OnDestroy()
{
    m_clicked = {};
    m_changed = {};
    m_destroyed.Cancel();
}

// Switching off needs no code; switching on does, and m_asking keeps a second click from
// cancelling the request already open.
Task<> TeacherModeToggle::Switch()
{
    if (m_teacherMode.Active()) {
        SetTeacherMode(false);
        co_return;
    }
    if (std::exchange(m_asking, true))
        co_return;
    const auto access = co_await Settle(m_teacherAccess.RequestAccess(m_destroyed.Token()));
    m_asking = false;
    if (access.Succeeded())
        SetTeacherMode(true);
    else if (!access.Canceled())
        Log::Exception(access.error);
}

void TeacherModeToggle::SetTeacherMode(bool active)
{
    m_analytics.LogEvent("Toggle Teacher Mode", {{"enable", active}});
    m_teacherMode.SetActive(active);
    Show(active);
}

void TeacherModeToggle::Show(bool active) const
{
    m_image.SetPicture(Resources::LoadPicture(active ? m_pictures.active : m_pictures.inactive));
    m_toggle.Set("checked", active);
}

} // namespace Account::TeacherAccess
