#pragma once

#include "engine/ui/controls.h"

#include <functional>

namespace Glimmerax::Engine {

/// A screen that is loaded only when it is first needed, so that a scene of many hidden screens costs only those that
/// it shows. Until then its items are stand-ins: they keep what is set on them and the handlers connected to them, and
/// hand both to the real items, in their order, once the screen has loaded. A screen that is not loaded is not shown,
/// so its items read as hidden; reading any other value that was never set, calling a function, or asking for rows or
/// for the items that have a property loads it.
class DeferredScreen : public std::enable_shared_from_this<DeferredScreen> {
public:
    using Loader = std::function<std::shared_ptr<IScreenItem>()>;

    explicit DeferredScreen(Loader loader) : m_loader(std::move(loader)) {}

    /// The stand-in of the screen's outermost item, which lasts as long as the screen.
    std::shared_ptr<IScreenItem> Root();
    bool Loaded() const { return m_root != nullptr; }
    /// The outermost item of the real screen, loaded now if it was not. Items that the stand-ins name and the screen
    /// lacks are a `KeyNotFoundException`.
    IScreenItem& Load();

    /// Notes the moment at which the screen would first have been seen had it been loaded at once: what is set before
    /// it, the calls of `WhenLoaded` see; what is set after it, they do not overwrite.
    void MarkFirstShowing();
    /// Runs once the screen has loaded, at the moment that `MarkFirstShowing` noted or, without one, at once; now, when
    /// it has loaded already.
    void WhenLoaded(std::function<void()> action);

private:
    class StandIn;
    class StandInRows;
    struct Connection;
    /// What was done to a stand-in: a value set, a handler connected, its rows taken, or the moment of the first
    /// showing.
    struct Step {
        std::shared_ptr<StandIn> item;
        std::string name;
        PropertyValue value;
        std::shared_ptr<Connection> connection;
        std::shared_ptr<StandInRows> rows;
        bool marksFirstShowing = false;

        bool IsSet() const { return item && !connection && !rows; }
    };

    void Record(Step step);
    const PropertyValue* Recorded(const StandIn& item, const std::string& property) const;
    void RunLoadedActions();

    Loader m_loader;
    std::shared_ptr<StandIn> m_rootStandIn;
    std::shared_ptr<IScreenItem> m_root;
    std::vector<Step> m_steps;
    std::vector<std::function<void()>> m_loadedActions;
    bool m_marked = false;
    bool m_loading = false;
};

} // namespace Glimmerax::Engine
