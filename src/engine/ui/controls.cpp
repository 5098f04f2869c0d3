/*
 * Connects typed handles to the items of QML screens, and loads and shows those screens. Handles
 * read and write properties by name through the platform's item, and each kind can check that its
 * item has what it uses. A `ControlScreen` starts hidden and becomes visible in `OnEnable`; a
 * deferred one is loaded there or, if enabled in the frame that made it, in `LateUpdate`. A
 * contract check loads a screen at once and gathers every failed probe as text.
 */
#include "engine/ui/controls.h"

#include "engine/runtime.h"
#include "engine/ui/deferred_screen.h"

namespace Glimmerax::Engine {

namespace {

template <class T>
T ValueOr(const PropertyValue& value, T fallback)
{
    // A property of another type gives the fallback and no error. This also covers a screen that
    // is gone, whose items answer false: a number then reads 0 and a text reads empty.
    const T* held = std::get_if<T>(&value);
    return held ? *held : fallback;
}

std::shared_ptr<IScreenItem> LoadScreen(std::string_view path, IScreenItem* parent)
{
    const auto file = Resources::FileOf(path, ".qml");
    if (!file)
        throw ArgumentException{"Not the path of a screen: " + std::string{path}};
    return Runtime::Current().platform.Screens().Load(*file, parent);
}

} // namespace

void PrepareScreen(std::string_view path)
{
    // A path that names no file is passed over here, whereas `LoadScreen` throws for it.
    if (const auto file = Resources::FileOf(path, ".qml"))
        Runtime::Current().platform.Screens().Prepare(*file);
}

std::vector<Control> Control::FindAllWith(const std::string& property) const
{
    std::vector<Control> controls;
    for (auto& item : m_item->FindAllWith(property))
        controls.emplace_back(std::move(item));
    return controls;
}

void Text::Check(const Control& control)
{
    // The value is dropped; the call matters only because an unknown property throws.
    control.Item().Get("text");
}

void Image::Check(const Control& control)
{
    control.Item().Get("path");
}

bool Control::GetFlag(const std::string& property) const
{
    return ValueOr(m_item->Get(property), false);
}

double Control::GetNumber(const std::string& property) const
{
    return ValueOr(m_item->Get(property), 0.0);
}

std::string Control::GetText(const std::string& property) const
{
    return ValueOr(m_item->Get(property), std::string{});
}

std::shared_ptr<IScreenItem> Control::FindItem(const std::string& name) const
{
    if (auto item = m_item->Find(name))
        return item;
    throw KeyNotFoundException{"The screen has no item named " + name};
}

void Button::Check(const Control& control)
{
    control.Item().Get("text");
    // Connected with an empty handler only to learn whether the signal exists, which reading a
    // property cannot tell.
    const Subscription probe = control.Item().Connect("clicked", [] {});
}

void Toggle::Check(const Control& control)
{
    control.Item().Get("checked");
    const Subscription probe = control.Item().Connect("toggled", [] {});
}

Control ListRow::Entry() const
{
    // The item is asked for on each call, as the row may have been removed since the last one.
    if (auto item = m_row->Item())
        return Control{std::move(item)};
    throw InvalidOperationException{"This row of the list is gone"};
}

ListRow List::At(int index) const
{
    if (auto row = m_rows->At(index))
        return ListRow{std::move(row)};
    throw ArgumentOutOfRangeException{"The list has no row " + std::to_string(index)};
}

Subscription Toggle::OnToggled(std::function<void(bool)> handler) const
{
    // The handler holds a copy of this handle, so the caller's may go first. The signal carries no
    // value, so the state is read when the handler runs: two switches before that both report the
    // last one.
    return Item().Connect("toggled", [self = *this, handler = std::move(handler)] { handler(self.IsOn()); });
}

// The place is made now, not inside the loader, so a screen loaded later keeps its position in the
// stacking order. The path is copied because the view may not last until then. `m_deferred` is
// declared before `m_root` and must stay so, since the root is taken from it.
ControlScreen::ControlScreen(std::string_view path, ScreenLoading loading)
    : m_deferred(loading == ScreenLoading::WhenShown
                     ? std::make_shared<DeferredScreen>(
                           [path = std::string{path}, place = Runtime::Current().platform.Screens().Place()] {
                               return LoadScreen(path, place.get());
                           })
                     : nullptr),
      m_root(m_deferred ? m_deferred->Root() : LoadScreen(path, nullptr)),
      m_madeInFrame(Time::FrameCount())
{
    // Hidden until `OnEnable`, so a screen whose object is not yet active does not show.
    m_root.SetVisible(false);
}

ControlScreen::ControlScreen(std::string_view path, const Control& parent) : ControlScreen(path, &parent.Item()) {}

// Loads at once inside the parent, so `m_deferred` stays null and `Loaded` is true from the start.
ControlScreen::ControlScreen(std::string_view path, IScreenItem* parent)
    : m_root(LoadScreen(path, parent)), m_madeInFrame(Time::FrameCount())
{
    m_root.SetVisible(false);
}

ControlScreen::~ControlScreen() = default;

bool ControlScreen::Loaded() const
{
    return !m_deferred || m_deferred->Loaded();
}

void ControlScreen::WhenLoaded(std::function<void()> action) const
{
    // Without a deferred screen the action runs before this call returns.
    if (m_deferred)
        m_deferred->WhenLoaded(std::move(action));
    else
        action();
}

void ControlScreen::OnEnable()
{
    if (!Loaded()) {
        // Enabled in the frame that made it, the screen may still be hidden by its view before the frame is drawn.
        if (Time::FrameCount() == m_madeInFrame)
            m_deferred->MarkFirstShowing();
        else
            m_deferred->Load();
    }
    m_root.SetVisible(true);
}

void ControlScreen::LateUpdate()
{
    // Loads what `OnEnable` only marked, if it has not been loaded since by other means.
    if (!Loaded())
        m_deferred->Load();
}

std::vector<std::string> BreachesOf(const ScreenContract& contract)
{
    const std::string screen{contract.screen};
    // Optional, so that it can be made inside the `try` and still be used after it. If the load
    // fails, that single line is the whole result, as there is nothing left to probe.
    std::optional<ControlScreen> loaded;
    try {
        loaded.emplace(screen);
    } catch (const std::exception& failure) {
        return {screen + ": " + failure.what()};
    }
    std::vector<std::string> breaches;
    // Each probe has its own `try`, so one missing item does not hide the next. A line reads like
    // "Screens/ChoiceDialog, item Title: " and then the error's message.
    const auto check = [&](const std::string& what, const auto& probe) {
        try {
            probe();
        } catch (const std::exception& failure) {
            breaches.push_back(screen + ", " + what + ": " + failure.what());
        }
    };
    for (const auto& item : contract.items) {
        const std::string name{item.name};
        // A missing item throws in `Find` and one of the wrong kind in `check`; both end up as a
        // line for that name.
        check("item " + name, [&] { item.check(loaded->Find(name)); });
    }
    for (const auto property : contract.properties) {
        const std::string name{property};
        // Only the outermost item is asked, by reading, so the check changes no property.
        check("property " + name, [&] { loaded->Root().Item().Get(name); });
    }
    return breaches;
}

} // namespace Glimmerax::Engine
