#include "engine/ui/deferred_screen.h"

#include "engine/errors.h"

namespace Glimmerax::Engine {

/// A handler connected to a stand-in, which goes to the real item when the screen loads.
struct DeferredScreen::Connection {
    std::function<void()> handler;
    Subscription real;
    bool ended = false;
};

/// The rows of a list on a screen that may not have loaded yet. Until it has, the list has none, since the program
/// gives them all; a row added loads it.
class DeferredScreen::StandInRows : public IScreenRows {
public:
    explicit StandInRows(std::shared_ptr<StandIn> list) : m_list(std::move(list)) {}

    int Count() const override { return Attached() ? Real().Count() : 0; }
    std::shared_ptr<IScreenRow> Insert(int index, const RowValues& values) override
    {
        return Real().Insert(index, values);
    }
    std::shared_ptr<IScreenRow> At(int index) const override { return Attached() ? Real().At(index) : nullptr; }
    void Clear() override
    {
        if (Attached())
            Real().Clear();
    }
    /// Gives the list of the loaded screen to the program, as taking its rows from a loaded screen does.
    void Attach() const { Real(); }

private:
    bool Attached() const;
    IScreenRows& Real() const;

    std::shared_ptr<StandIn> m_list;
    mutable std::shared_ptr<IScreenRows> m_real;
};

/// An item of a screen that may not have loaded yet: the outermost one, or one that its parent's stand-in found by its
/// name. Once the screen has loaded, it speaks to the real item; once the screen is gone, it does as a gone item does.
class DeferredScreen::StandIn : public IScreenItem, public std::enable_shared_from_this<StandIn> {
public:
    StandIn(std::weak_ptr<DeferredScreen> screen, std::shared_ptr<const StandIn> parent, std::string name)
        : m_screen(std::move(screen)), m_parent(std::move(parent)), m_name(std::move(name))
    {}

    PropertyValue Get(const std::string& property) const override
    {
        const auto screen = m_screen.lock();
        if (!screen)
            return false;
        if (!screen->Loaded()) {
            // Nothing of a screen that has not loaded is shown.
            if (property == "visible")
                return false;
            if (const auto* recorded = screen->Recorded(*this, property))
                return *recorded;
            screen->Load();
        }
        return Real().Get(property);
    }

    void Set(const std::string& property, const PropertyValue& value) override
    {
        const auto screen = m_screen.lock();
        if (!screen)
            return;
        if (screen->Loaded())
            Real().Set(property, value);
        else
            screen->Record({.item = shared_from_this(), .name = property, .value = value});
    }

    Subscription Connect(const std::string& signal, std::function<void()> handler) override
    {
        const auto screen = m_screen.lock();
        if (!screen)
            return {};
        if (screen->Loaded())
            return Real().Connect(signal, std::move(handler));
        auto connection = std::make_shared<Connection>(Connection{.handler = std::move(handler)});
        screen->Record({.item = shared_from_this(), .name = signal, .connection = connection});
        return Subscription{[connection] {
            connection->ended = true;
            connection->handler = nullptr;
            connection->real.Dispose();
        }};
    }

    void Invoke(const std::string& method) override
    {
        if (const auto screen = m_screen.lock()) {
            screen->Load();
            Real().Invoke(method);
        }
    }

    std::shared_ptr<IScreenItem> Find(const std::string& name) const override
    {
        const auto screen = m_screen.lock();
        if (!screen)
            return nullptr;
        if (screen->Loaded())
            return Real().Find(name);
        // One stand-in an item, so that what one handle set another reads.
        auto& known = m_children[name];
        auto child = known.lock();
        if (!child)
            known = child = std::make_shared<StandIn>(m_screen, shared_from_this(), name);
        return child;
    }

    std::vector<std::shared_ptr<IScreenItem>> FindAllWith(const std::string& property) const override
    {
        const auto screen = m_screen.lock();
        if (!screen)
            return {};
        screen->Load();
        return Real().FindAllWith(property);
    }

    std::shared_ptr<IScreenRows> Rows() override
    {
        const auto screen = m_screen.lock();
        if (!screen)
            throw InvalidOperationException{"The screen of this control is gone"};
        if (screen->Loaded())
            return Real().Rows();
        auto rows = std::make_shared<StandInRows>(shared_from_this());
        screen->Record({.item = shared_from_this(), .rows = rows});
        return rows;
    }

    const IScreenItem& Reached() const override
    {
        const auto screen = m_screen.lock();
        if (!screen)
            throw InvalidOperationException{"The screen of this control is gone"};
        screen->Load();
        return Real().Reached();
    }

    std::shared_ptr<DeferredScreen> Screen() const { return m_screen.lock(); }

    /// The real item, of a screen that has loaded and still lasts.
    IScreenItem& Real() const
    {
        if (!m_real) {
            if (!m_parent) {
                // The screen owns its outermost item; a handle does not keep it.
                return *m_screen.lock()->m_root;
            }
            m_real = m_parent->Real().Find(m_name);
            if (!m_real)
                throw KeyNotFoundException{"The screen has no item named " + m_name};
        }
        return *m_real;
    }

private:
    std::weak_ptr<DeferredScreen> m_screen;
    std::shared_ptr<const StandIn> m_parent;
    std::string m_name;
    mutable std::shared_ptr<IScreenItem> m_real;
    mutable std::map<std::string, std::weak_ptr<StandIn>> m_children;
};

bool DeferredScreen::StandInRows::Attached() const
{
    if (m_real)
        return true;
    const auto screen = m_list->Screen();
    return screen && screen->Loaded();
}

IScreenRows& DeferredScreen::StandInRows::Real() const
{
    if (!m_real)
        m_real = const_cast<IScreenItem&>(m_list->Reached()).Rows();
    return *m_real;
}

std::shared_ptr<IScreenItem> DeferredScreen::Root()
{
    if (!m_rootStandIn)
        m_rootStandIn = std::make_shared<StandIn>(weak_from_this(), nullptr, std::string{});
    return m_rootStandIn;
}

IScreenItem& DeferredScreen::Load()
{
    if (m_root)
        return *m_root;
    if (m_loading)
        throw InvalidOperationException{"The screen is asked for while it loads"};
    m_loading = true;
    try {
        m_root = m_loader();
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    // Its handles may speak to it from here on, also while what they were told goes to it.
    for (Step& step : std::exchange(m_steps, {})) {
        if (step.marksFirstShowing)
            RunLoadedActions();
        else if (step.rows)
            step.rows->Attach();
        else if (step.connection && !step.connection->ended)
            step.connection->real = step.item->Real().Connect(step.name, std::move(step.connection->handler));
        else if (!step.connection && !step.rows)
            step.item->Real().Set(step.name, step.value);
    }
    RunLoadedActions();
    return *m_root;
}

void DeferredScreen::MarkFirstShowing()
{
    if (!Loaded() && !std::exchange(m_marked, true))
        m_steps.push_back({.marksFirstShowing = true});
}

void DeferredScreen::WhenLoaded(std::function<void()> action)
{
    if (Loaded())
        action();
    else
        m_loadedActions.push_back(std::move(action));
}

void DeferredScreen::Record(Step step)
{
    // Only the last value of a property matters, and only the handlers still connected.
    const auto setsTheSame = [&step](const Step& earlier) {
        return earlier.IsSet() && step.IsSet() && earlier.item == step.item && earlier.name == step.name;
    };
    std::erase_if(m_steps, [&](const Step& earlier) {
        return (earlier.connection && earlier.connection->ended) || setsTheSame(earlier);
    });
    m_steps.push_back(std::move(step));
}

const PropertyValue* DeferredScreen::Recorded(const StandIn& item, const std::string& property) const
{
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
        if (step->IsSet() && step->item.get() == &item && step->name == property)
            return &step->value;
    }
    return nullptr;
}

void DeferredScreen::RunLoadedActions()
{
    for (auto& action : std::exchange(m_loadedActions, {}))
        action();
}

} // namespace Glimmerax::Engine
