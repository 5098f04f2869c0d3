#include "engine/ui/controls.h"

#include "engine/runtime.h"

namespace Glimmerax::Engine {

namespace {

template <class T>
T ValueOr(const PropertyValue& value, T fallback)
{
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

std::vector<Control> Control::FindAllWith(const std::string& property) const
{
    std::vector<Control> controls;
    for (auto& item : m_item->FindAllWith(property))
        controls.emplace_back(std::move(item));
    return controls;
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

Subscription Toggle::OnToggled(std::function<void(bool)> handler) const
{
    return Item().Connect("toggled", [self = *this, handler = std::move(handler)] { handler(self.IsOn()); });
}

ControlScreen::ControlScreen(std::string_view path) : ControlScreen(path, nullptr) {}

ControlScreen::ControlScreen(std::string_view path, const Control& parent) : ControlScreen(path, &parent.Item()) {}

ControlScreen::ControlScreen(std::string_view path, IScreenItem* parent) : m_root(LoadScreen(path, parent))
{
    m_root.SetVisible(false);
}

} // namespace Glimmerax::Engine
