#include "foundation/dialogs/dialog_view.h"

#include "engine/input.h"

namespace Glimmerax::Dialogs {

using namespace Engine;

void DialogView::Dispose()
{
    CancelRequest();
    if (Visible())
        SetVisible(false);
}

void DialogView::Update()
{
    if (IsWaitingForUser() && Input::KeyPressed(Key::Escape))
        OnRequestEscaped();
}

void DialogView::BeginRequest(std::function<void()> cancel)
{
    CancelRequest();
    m_cancelRequest = std::move(cancel);
}

void DialogView::EndRequest()
{
    if (std::exchange(m_cancelRequest, nullptr))
        OnRequestDisposed();
}

void DialogView::CancelRequest()
{
    if (const auto cancel = m_cancelRequest) {
        EndRequest();
        cancel();
    }
}

} // namespace Glimmerax::Dialogs
