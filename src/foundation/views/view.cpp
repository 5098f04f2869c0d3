/*
 * Keeps a view's visibility and plays each change of it. `SetVisible` and `SetVisibleAsync` store
 * the new value, which raises the event if it differs, and then run the same playback. That
 * playback steps the handlers' routines side by side until none of them moves on. `Initialize` has
 * to gather the handlers first, since an uninitialized view plays nothing.
 */
#include "foundation/views/view.h"

namespace Yarv::ViewSystem {

using Engine::Routine;

void View::Start()
{
    if (!m_initialized)
        Initialize(m_visible && !invisibleOnStart);
}

void View::Initialize(bool visible)
{
    if (!root)
        root = Object();
    m_handlers = Object().GetComponents<IViewHandler>();
    // The view is a handler too and would otherwise play itself as one of its own. A handler that
    // is disabled now stays left out until the next `Initialize`, even if it is enabled later.
    std::erase_if(m_handlers, [this](const IViewHandler* handler) { return handler == this || !handler->Enabled(); });
    auto initializers = Object().GetComponents<IViewInitializer>();
    std::erase(initializers, this);

    m_visible = visible;
    for (IViewInitializer* initializer : initializers)
        initializer->Initialize(visible);
    if (initializers.empty())
        root->SetActive(visible);
    m_initialized = true;
}

void View::SetVisible(bool visible)
{
    StopAllRoutines();
    StoreVisible(visible);
    // By default the root is this very object, which an earlier hiding may have deactivated.
    Object().SetActive(true);
    StartRoutine(PlayVisibility());
}

Routine View::SetVisibleAsync(bool visible)
{
    StoreVisible(visible);
    co_yield PlayVisibility();
}

void View::StoreVisible(bool visible)
{
    // The new value is in place before the event is raised, so subscribers who ask `Visible` get
    // it, though nothing has been played yet.
    if (std::exchange(m_visible, visible) != visible)
        m_onVisibilityChange.Raise(*this);
}

Routine View::SetVisibleAnimation(bool visible)
{
    if (m_handlers.empty() && root)
        root->SetActive(visible);
    co_yield Engine::WaitForNextFrame{};
}

Routine View::PlayVisibility()
{
    if (!m_initialized)
        co_return;
    // Another component may be running this, and go on doing so after the view's object has been destroyed.
    const auto keepAlive = shared_from_this();
    const Engine::Handle<Engine::SceneObject> object = Object();

    std::vector<Routine> animations;
    animations.reserve(m_handlers.size());
    for (IViewHandler* handler : m_handlers)
        animations.push_back(handler->SetVisibleAnimation(m_visible));
    co_yield SetVisibleAnimation(m_visible);

    while (object) {
        bool advanced = false;
        // `|=` does not short-circuit, so every animation takes its step in this frame. With `||`,
        // the later ones would wait for the first to end.
        for (Routine& animation : animations)
            advanced |= animation.MoveNext();
        if (!advanced)
            break;
        co_yield Engine::WaitForNextFrame{};
    }
}

} // namespace Yarv::ViewSystem
