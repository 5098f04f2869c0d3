#pragma once

#include "engine/event.h"
#include "engine/resources.h"
#include "engine/scenes/scene_object.h"

#include <map>
#include <variant>

namespace Glimmerax::Engine {

using PropertyValue = std::variant<bool, double, std::string>;
/// The values of one row of a list, by the names of the required properties of its delegate.
using RowValues = std::map<std::string, PropertyValue>;

class IScreenItem;

/// One row of a list, as the platform offers it. It keeps to its values while other rows come and go. Once it is
/// removed, or its screen is gone, its index is -1, setting does nothing and it has no item.
class IScreenRow {
public:
    virtual ~IScreenRow() = default;
    virtual int Index() const = 0;
    /// A name that the rows do not have is an `ArgumentException`.
    virtual void Set(const std::string& name, const PropertyValue& value) = 0;
    /// What the delegate made of the row, or null.
    virtual std::shared_ptr<IScreenItem> Item() const = 0;
    virtual void Remove() = 0;
};

/// The rows of a `Repeater`, which the program gives. The delegate takes each row's values as required properties,
/// and follows their changes.
class IScreenRows {
public:
    virtual ~IScreenRows() = default;
    virtual int Count() const = 0;
    /// Every row has the names of the first; another set of names is an `ArgumentException`, and so is an index
    /// outside 0 to `Count()`.
    virtual std::shared_ptr<IScreenRow> Insert(int index, const RowValues& values) = 0;
    /// Null outside 0 to `Count() - 1`.
    virtual std::shared_ptr<IScreenRow> At(int index) const = 0;
    virtual void Clear() = 0;
};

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
    /// The rows of this `Repeater`, the same ones for every handle. Another kind of item is an
    /// `InvalidOperationException`.
    virtual std::shared_ptr<IScreenRows> Rows() = 0;
    /// The platform's own item that this one stands for: itself, unless it stands in for an item of a screen that is
    /// loaded when first shown, which this loads.
    virtual const IScreenItem& Reached() const { return *this; }
};

class IScreenLoader {
public:
    virtual ~IScreenLoader() = default;
    /// Makes the item that a QML file describes; it lives as long as the result. Without a parent it fills the window
    /// above the screens loaded before. Throws when the file is missing or faulty.
    virtual std::shared_ptr<IScreenItem> Load(const std::filesystem::path& file, IScreenItem* parent) = 0;
    /// An empty item that fills the window above the screens loaded before, for a screen loaded later to lie where it
    /// would have lain had it been loaded now: a screen loaded into it fills it, and it takes the screen's stacking.
    virtual std::shared_ptr<IScreenItem> Place() = 0;
    /// Starts reading and compiling a QML file on a thread of its own, for a `Load` of it soon after, which then
    /// only makes the item. A faulty or missing file is told by that `Load`, as for a file not prepared.
    virtual void Prepare(const std::filesystem::path& file) = 0;
};

/// Prepares a screen of the assets folder ("Screens/ChoiceDialog") for its load; nothing when there is no such file.
void PrepareScreen(std::string_view path);

template <class T>
struct ScreenPart;

/// A handle to a named item of a screen. Copies refer to the same item.
class Control {
public:
    explicit Control(std::shared_ptr<IScreenItem> item) : m_item(std::move(item)) {}

    /// Throws when the item lacks what a handle of this kind uses of it. Each kind of handle has its own check.
    static void Check(const Control&) {}

    /// The item below this one with that `objectName`. Throws `KeyNotFoundException` when there is none.
    template <class T = Control>
    T Find(const std::string& name) const
    {
        return T{FindItem(name)};
    }
    template <class T>
    T Find(const ScreenPart<T>& part) const
    {
        return T{FindItem(std::string{part.name})};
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
    static void Check(const Control& control);
    std::string Value() const { return GetText("text"); }
    void SetValue(std::string text) const { Set("text", std::move(text)); }
};

/// The theme's `Picture`.
class Image : public Control {
public:
    using Control::Control;
    static void Check(const Control& control);
    void SetPicture(const Picture* picture) const { Set("path", picture ? picture->path : std::string{}); }
};

class Button : public Control {
public:
    using Control::Control;
    static void Check(const Control& control);
    void SetCaption(std::string text) const { Set("text", std::move(text)); }
    Subscription OnClick(std::function<void()> handler) const { return Item().Connect("clicked", std::move(handler)); }
};

class Toggle : public Control {
public:
    using Control::Control;
    static void Check(const Control& control);
    bool IsOn() const { return GetFlag("checked"); }
    void SetOn(bool on) const { Set("checked", on); }
    /// Told when the player, not the program, switches it.
    Subscription OnToggled(std::function<void(bool)> handler) const;
};

/// A row of a `List`. Copies refer to the same row.
class ListRow {
public:
    explicit ListRow(std::shared_ptr<IScreenRow> row) : m_row(std::move(row)) {}

    /// -1 once the row is removed.
    int Index() const { return m_row->Index(); }
    bool Removed() const { return Index() < 0; }
    void Set(const std::string& name, const PropertyValue& value) const { m_row->Set(name, value); }
    /// The item that the delegate made of the row. Throws `InvalidOperationException` once the row is removed.
    Control Entry() const;
    /// Does nothing for a row that is gone.
    void Remove() const { m_row->Remove(); }

private:
    std::shared_ptr<IScreenRow> m_row;
};

/// A `Repeater` whose rows the program gives: the screen says how a row looks, and the program what it holds.
class List : public Control {
public:
    explicit List(std::shared_ptr<IScreenItem> item) : List(Control{std::move(item)}) {}
    explicit List(const Control& control) : Control(control), m_rows(Item().Rows()) {}
    static void Check(const Control& control) { List{control}; }

    int Count() const { return m_rows->Count(); }
    ListRow Append(const RowValues& values) const { return Insert(Count(), values); }
    ListRow Insert(int index, const RowValues& values) const { return ListRow{m_rows->Insert(index, values)}; }
    /// Throws `ArgumentOutOfRangeException` outside 0 to `Count() - 1`.
    ListRow At(int index) const;
    void Clear() const { m_rows->Clear(); }

private:
    std::shared_ptr<IScreenRows> m_rows;
};

/// An item that a controller takes from its screen: its `objectName`, and the kind of its handle.
template <class T>
struct ScreenPart {
    std::string_view name;
};

/// What a controller asks of its screen, declared beside it, so that a test can load every screen of the program
/// and check it against its controllers without running them.
struct ScreenContract {
    struct Item {
        std::string_view name;
        /// Throws when the item is not of the kind that the controller takes it as.
        void (*check)(const Control&);

        /// Not explicit, so that a contract lists its parts as they are declared.
        template <class T>
        constexpr Item(const ScreenPart<T>& part) : name(part.name), check(&T::Check)
        {}
    };

    /// As `ControlScreen` takes it: "Screens/ChoiceDialog".
    std::string_view screen;
    std::vector<Item> items;
    /// The properties of the screen's outermost item that the controller sets.
    std::vector<std::string_view> properties = {};
};

/// Loads the screen of a contract on its own, and tells what it lacks: one line for each missing or unfit item or
/// property, none when the screen has all that its controller asks for.
std::vector<std::string> BreachesOf(const ScreenContract& contract);

class DeferredScreen;

/// When a `ControlScreen` loads its QML file.
enum class ScreenLoading {
    /// At construction.
    AtOnce,
    /// When it is first shown, or first asked for what only the loaded screen can tell; until then its handles keep
    /// what is done to them. One shown in the frame that made it loads before that frame is drawn.
    WhenShown,
};

/// Shows a QML file of the assets folder ("Screens/ChoiceDialog") while it is enabled and its object active.
/// Other components can take their handles at once, before they wake, whenever the screen loads.
class ControlScreen : public Component {
public:
    explicit ControlScreen(std::string_view path, ScreenLoading loading = ScreenLoading::AtOnce);
    /// Places the item inside a control of another screen. The rows of a list are no screens of their own: see `List`.
    ControlScreen(std::string_view path, const Control& parent);
    ~ControlScreen() override;

    const Control& Root() const { return m_root; }
    bool Loaded() const;
    /// Runs once the screen has loaded, in the order of what its handles were told as a screen loaded at once would
    /// have been: a screen that loads later runs it as though it had been loaded at its first showing.
    void WhenLoaded(std::function<void()> action) const;
    template <class T = Control>
    T Find(const std::string& name) const
    {
        return m_root.Find<T>(name);
    }
    template <class T>
    T Find(const ScreenPart<T>& part) const
    {
        return m_root.Find(part);
    }

private:
    ControlScreen(std::string_view path, IScreenItem* parent);
    void OnEnable() override;
    void OnDisable() override { m_root.SetVisible(false); }
    void LateUpdate() override;

    std::shared_ptr<DeferredScreen> m_deferred;
    Control m_root;
    long m_madeInFrame;
};

} // namespace Glimmerax::Engine
