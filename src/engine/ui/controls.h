#pragma once

#include "engine/event.h"
#include "engine/resources.h"
#include "engine/scenes/scene_object.h"

#include <variant>

namespace Glimmerax::Engine {

using PropertyValue = std::variant<bool, double, std::string>;

/// An item of a loaded screen, as the platform offers it. An unknown property or signal is an
/// `InvalidOperationException`. Once the screen is gone, setting does nothing and getting gives false.
class IScreenItem {
public:
    virtual ~IScreenItem() = default;
    virtual PropertyValue Get(const std::string& property) const = 0;
    virtual void Set(const std::string& property, const PropertyValue& value) = 0;
    /// The handler runs in the task step of the frame after the signal, with the rest of the program's logic.
    virtual Subscription Connect(const std::string& signal, std::function<void()> handler) = 0;
    /// Calls a function or emits a signal that takes no arguments.
    virtual void Invoke(const std::string& method) = 0;
    /// The first item below this one with that `objectName`, or null.
    virtual std::shared_ptr<IScreenItem> Find(const std::string& name) const = 0;
    /// The items below this one that have such a property.
    virtual std::vector<std::shared_ptr<IScreenItem>> FindAllWith(const std::string& property) const = 0;
};

class IScreenLoader {
public:
    virtual ~IScreenLoader() = default;
    /// Makes the item that a QML file describes; it lives as long as the result. Without a parent it fills the window
    /// above the screens loaded before. Throws when the file is missing or faulty.
    virtual std::shared_ptr<IScreenItem> Load(const std::filesystem::path& file, IScreenItem* parent) = 0;
};

/// A handle to a named item of a screen. Copies refer to the same item.
class Control {
public:
    explicit Control(std::shared_ptr<IScreenItem> item) : m_item(std::move(item)) {}

    /// The item below this one with that `objectName`. Throws `KeyNotFoundException` when there is none.
    template <class T = Control>
    T Find(const std::string& name) const
    {
        return T{FindItem(name)};
    }
    std::vector<Control> FindAllWith(const std::string& property) const;

    /// False also while a parent is hidden.
    bool Visible() const { return GetFlag("visible"); }
    void SetVisible(bool visible) const { Set("visible", visible); }
    /// Whether the item and those below it take input.
    bool Interactable() const { return GetFlag("enabled"); }
    void SetInteractable(bool interactable) const { Set("enabled", interactable); }
    float Opacity() const { return static_cast<float>(GetNumber("opacity")); }
    void SetOpacity(float opacity) const { Set("opacity", opacity); }
    /// Sends the keyboard here.
    void Focus() const { m_item->Invoke("forceActiveFocus"); }

    /// Any other property that the QML file declares.
    void Set(const std::string& property, const PropertyValue& value) const { m_item->Set(property, value); }
    bool GetFlag(const std::string& property) const;
    double GetNumber(const std::string& property) const;
    std::string GetText(const std::string& property) const;

    IScreenItem& Item() const { return *m_item; }

private:
    std::shared_ptr<IScreenItem> FindItem(const std::string& name) const;

    std::shared_ptr<IScreenItem> m_item;
};

class Text : public Control {
public:
    using Control::Control;
    std::string Value() const { return GetText("text"); }
    void SetValue(std::string text) const { Set("text", std::move(text)); }
};

/// The theme's `Picture`.
class Image : public Control {
public:
    using Control::Control;
    void SetPicture(const Picture* picture) const { Set("path", picture ? picture->path : std::string{}); }
};

class Button : public Control {
public:
    using Control::Control;
    void SetCaption(std::string text) const { Set("text", std::move(text)); }
    Subscription OnClick(std::function<void()> handler) const { return Item().Connect("clicked", std::move(handler)); }
};

class Toggle : public Control {
public:
    using Control::Control;
    bool IsOn() const { return GetFlag("checked"); }
    void SetOn(bool on) const { Set("checked", on); }
    /// Told when the player, not the program, switches it.
    Subscription OnToggled(std::function<void(bool)> handler) const;
};

/// Shows a QML file of the assets folder ("Screens/ChoiceDialog") while it is enabled and its object active.
/// The screen is loaded at construction, so that other components can take their handles before they wake.
class ControlScreen : public Component {
public:
    explicit ControlScreen(std::string_view path);
    /// Places the item inside a control of another screen, such as an entry in a list.
    ControlScreen(std::string_view path, const Control& parent);

    const Control& Root() const { return m_root; }
    template <class T = Control>
    T Find(const std::string& name) const
    {
        return m_root.Find<T>(name);
    }

private:
    ControlScreen(std::string_view path, IScreenItem* parent);
    void OnEnable() override { m_root.SetVisible(true); }
    void OnDisable() override { m_root.SetVisible(false); }

    Control m_root;
};

} // namespace Glimmerax::Engine
