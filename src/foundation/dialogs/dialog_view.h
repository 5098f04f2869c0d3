#pragma once

#include "engine/container.h"
#include "engine/ui/controls.h"
#include "foundation/views/view.h"

/// What the account's and the family's dialog services share. They differ in the parameters of a request.
namespace Glimmerax::Dialogs {

/// The labels of every dialog, whichever its service.
constexpr Engine::ScreenPart<Engine::Text> TitlePart{"title"};
constexpr Engine::ScreenPart<Engine::Text> MessagePart{"message"};

class IUserDialog : public virtual Yarv::ViewSystem::IView, public Engine::IDisposable {
public:
    virtual bool IsWaitingForUser() const = 0;
    virtual bool Cancellable() const = 0;
};

/// A view that asks one question.
class DialogView : public Yarv::ViewSystem::View, public IUserDialog {
public:
    bool IsWaitingForUser() const override { return m_cancelRequest != nullptr; }
    bool Cancellable() const override { return m_cancellable; }
    /// Ends the request without an answer, and hides the dialog.
    void Dispose() override;

protected:
    /// The request is over, with or without an answer: stop listening.
    virtual void OnRequestDisposed() = 0;
    /// Escape went down. Every waiting dialog is told.
    virtual void OnRequestEscaped() = 0;

    void Update() override;
    void OnDestroy() override { CancelRequest(); }

    void BeginRequest(std::function<void()> cancel);
    void EndRequest();

    bool m_cancellable = false;

private:
    void CancelRequest();

    std::function<void()> m_cancelRequest;
};

/// A dialog whose answer is a T.
template <class T, class Parameters>
class TypedDialog : public DialogView {
public:
    /// Ends with the answer, or cancelled when the dialog is disposed or destroyed first.
    Engine::Task<T> DisplayRequest(const Parameters& parameters)
    {
        const Engine::TaskSource<T> answer;
        BeginRequest([answer] { answer.SetCanceled(); });
        m_answer = answer;
        try {
            ShowTexts(parameters);
            OnRequestSubscribed(parameters);
        } catch (...) {
            EndRequest();
            answer.SetException(std::current_exception());
        }
        return answer.GetTask();
    }

protected:
    /// Fills the labels that all dialogs of a service have, and decides whether this one can be cancelled.
    virtual void ShowTexts(const Parameters& parameters) = 0;
    /// Sets up the rest, and starts listening.
    virtual void OnRequestSubscribed(const Parameters& parameters) = 0;

    /// Only the first answer counts.
    void Answer(T value)
    {
        const auto answer = m_answer;
        EndRequest();
        answer.SetResult(std::move(value));
    }

private:
    Engine::TaskSource<T> m_answer;
};

} // namespace Glimmerax::Dialogs
