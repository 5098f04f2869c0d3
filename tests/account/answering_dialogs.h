/*
 * Stands in for the dialog manager and is its own provider, so code under test gets its reply
 * without any view. Request() writes the question down and returns a task that is already
 * complete, so nothing is ever pending.
 */
#pragma once

#include "foundation/dialogs/account_dialogs.h"

namespace Account::Testing {

/// Answers every question at once, and keeps the titles asked.
class AnsweringDialogs
    : public Glimmerax::AccountServices::UserDialog::IUserDialogManager,
      public Glimmerax::Dialogs::ITypedDialogProvider<bool, Glimmerax::AccountServices::UserDialog::DialogRequest> {
public:
    Engine::Task<bool> Request(Glimmerax::AccountServices::UserDialog::DialogRequest request,
                               Engine::CancellationToken) override
    {
        // Joined into one string, so a test can search for the title, the message or the button
        // alike.
        asked.push_back(request.title + " | " + request.message + " | " + request.ok);
        return Engine::CompletedTask(answer);
    }
    void DestroyAllRequests() override {}
    int RequestCount() const override { return 0; }
    void AddProvider(Glimmerax::Dialogs::IUserDialogProvider&) override {}
    void RemoveProvider(const Glimmerax::Dialogs::IUserDialogProvider&) override {}
    bool HasProvider(const Glimmerax::Dialogs::IUserDialogProvider&) const override { return true; }

    /// Each question is answered so.
    bool answer = true;
    std::vector<std::string> asked;

protected:
    Glimmerax::Dialogs::IUserDialogProvider* FindProvider(std::type_index) const override
    {
        return const_cast<AnsweringDialogs*>(this);
    }
    std::function<void()> Open(const Engine::CancellationTokenSource&) override
    {
        // Does nothing but must be callable, since calling an empty std::function throws.
        return [] {};
    }
};

} // namespace Account::Testing
