/*
 * Tests DeferredScreen, whose handles can be used before the real screen exists. NotingItem plays
 * an item of the loaded screen and writes what it is told into a list shared by the whole screen,
 * so the order across items can be checked. The fixture's factory builds such a screen, counts its
 * loads and keeps the root, which lets a test compare what it told a handle with what arrived in
 * the real item. Control thus runs from a handle through the deferred screen to the NotingItem.
 */
#include "engine/errors.h"
#include "engine/ui/deferred_screen.h"

#include <gmock/gmock.h>

namespace Glimmerax::Engine {
namespace {

using testing::ElementsAre;

/// An item of a loaded screen that notes what is done to it, with its children by name.
class NotingItem : public IScreenItem {
public:
    // The list is held by reference and must outlive the item.
    explicit NotingItem(std::vector<std::string>& notes, std::string name = "root") : m_notes(notes), m_name(name) {}

    PropertyValue Get(const std::string& property) const override
    {
        const auto found = values.find(property);
        // A property that was never set reads as false.
        return found == values.end() ? PropertyValue{false} : found->second;
    }
    void Set(const std::string& property, const PropertyValue& value) override
    {
        // Every value is stored, but only strings are noted, so setting a bool leaves no trace in
        // the notes.
        values[property] = value;
        if (const auto* text = std::get_if<std::string>(&value))
            m_notes.push_back(m_name + "." + property + "=" + *text);
    }
    Subscription Connect(const std::string& signal, std::function<void()> handler) override
    {
        auto& handlers = connected[signal];
        handlers.push_back(std::move(handler));
        // Disposing empties the slot instead of erasing it, so the indexes held by other
        // subscriptions stay right. The reference to the vector stays valid because a std::map
        // does not move its entries; the item itself must outlive the subscription.
        return Subscription{[&handlers, index = handlers.size() - 1] { handlers[index] = nullptr; }};
    }
    void Invoke(const std::string& method) override { m_notes.push_back(m_name + "." + method + "()"); }
    std::shared_ptr<IScreenItem> Find(const std::string& name) const override
    {
        const auto found = children.find(name);
        return found == children.end() ? nullptr : found->second;
    }
    std::vector<std::shared_ptr<IScreenItem>> FindAllWith(const std::string& property) const override
    {
        // Searches the direct children only, in the order of their names.
        std::vector<std::shared_ptr<IScreenItem>> found;
        for (const auto& [name, child] : children) {
            if (child->values.contains(property))
                found.push_back(child);
        }
        return found;
    }
    std::shared_ptr<IScreenRows> Rows() override { throw InvalidOperationException{"No list"}; }

    void Raise(const std::string& signal)
    {
        // Skips the slots that a disposed subscription has emptied.
        for (const auto& handler : connected[signal]) {
            if (handler)
                handler();
        }
    }

    std::map<std::string, PropertyValue> values;
    std::map<std::string, std::vector<std::function<void()>>> connected;
    std::map<std::string, std::shared_ptr<NotingItem>> children;

private:
    std::vector<std::string>& m_notes;
    std::string m_name;
};

struct Deferred : testing::Test {
    // The factory given to the screen runs at the load, not here, so a fresh fixture has handles
    // but no items. It makes a root with the children "title" and "ok", of which the title alone
    // carries a textKey.
    Deferred()
        : screen(std::make_shared<DeferredScreen>([this] {
              ++loads;
              auto root = std::make_shared<NotingItem>(notes);
              auto title = std::make_shared<NotingItem>(notes, "title");
              title->values["textKey"] = std::string{"Greeting"};
              root->children["title"] = title;
              root->children["ok"] = std::make_shared<NotingItem>(notes, "ok");
              // Keeps the real root, so that tests can look behind the handles.
              loaded = root;
              return root;
          })),
          root(screen->Root()),
          title(root->Find("title")),
          ok(root->Find("ok"))
    {}

    // Valid only after a load, as loaded is null until then; an unknown name throws.
    NotingItem& Loaded(const std::string& name) { return *loaded->children.at(name); }

    // Members are initialised in this order: the screen needs its factory's state, root comes from
    // the screen, and title and ok come from root.
    std::vector<std::string> notes;
    int loads = 0;
    std::shared_ptr<NotingItem> loaded;
    std::shared_ptr<DeferredScreen> screen;
    std::shared_ptr<IScreenItem> root;
    std::shared_ptr<IScreenItem> title;
    std::shared_ptr<IScreenItem> ok;
};

// Follows the handles across a load: settings and connections are held back, a read of an unknown
// value forces the load, and later calls go straight through.
TEST_F(Deferred, HandlesKeepWhatTheyAreToldUntilTheScreenLoadsAndThenHandItOverInOrder)
{
    title->Set("text", std::string{"first"});
    title->Set("text", std::string{"second"});
    ok->Set("text", std::string{"Go"});
    int clicks = 0;
    const Subscription click = ok->Connect("clicked", [&] { ++clicks; });
    // Adds 100 so that a handler disposed before the load, yet still handed over, would show in
    // the count.
    Subscription dropped = ok->Connect("clicked", [&] { clicks += 100; });
    dropped.Dispose();

    EXPECT_EQ(std::get<std::string>(title->Get("text")), "second") << "what was set reads back without a load";
    EXPECT_EQ(root->Find("title"), title) << "one stand-in an item";
    EXPECT_EQ(std::get<bool>(ok->Get("visible")), false) << "nothing of an unloaded screen shows";
    EXPECT_EQ(loads, 0);

    // Nothing was ever set for "enabled", so the handle has to load the screen to answer, whereas
    // "text" and "visible" above were answered without it.
    EXPECT_EQ(std::get<bool>(ok->Get("enabled")), false) << "a value never set is read from the loaded screen";
    EXPECT_EQ(loads, 1);
    // The title's "first" is missing because a later value for the same property replaces the
    // waiting one.
    EXPECT_THAT(notes, ElementsAre("title.text=second", "ok.text=Go"));
    Loaded("ok").Raise("clicked");
    EXPECT_EQ(clicks, 1);

    // From now on the handles speak to the screen itself.
    title->Set("text", std::string{"third"});
    ok->Invoke("forceActiveFocus");
    EXPECT_EQ(std::get<std::string>(Loaded("title").values["text"]), "third");
    EXPECT_EQ(&root->Reached(), loaded.get());
    EXPECT_EQ(loads, 1);
}

// Three writers compete for one text: a value set before the first showing, the localizer, and a
// value set after it. The localizer writes "Hello" over the first and loses to the last, although
// all of them take effect at the load.
TEST_F(Deferred, WhatRunsOnLoadingSeesOnlyWhatWasSetBeforeTheFirstShowing)
{
    // As the localizer of a screen loaded at once: it writes its texts when the screen is first shown.
    const auto localize = [&] {
        // Goes through the fixture's root, which each case below points at its own screen before
        // the localizer can run.
        for (const auto& item : root->FindAllWith("textKey"))
            item->Set("text", std::string{"Hello"});
    };
    const struct {
        const char* before;
        const char* after;
        const char* shown;
    } cases[] = {{"set before", nullptr, "Hello"}, {nullptr, "set after", "set after"}, {"a", "b", "b"}};
    for (const auto& c : cases) {
        auto fresh = std::make_shared<DeferredScreen>([&] {
            auto made = std::make_shared<NotingItem>(notes);
            auto text = std::make_shared<NotingItem>(notes, "title");
            text->values["textKey"] = std::string{"Greeting"};
            made->children["title"] = text;
            loaded = made;
            return made;
        });
        root = fresh->Root();
        title = root->Find("title");
        fresh->WhenLoaded(localize);
        if (c.before)
            title->Set("text", std::string{c.before});
        // Draws the line between the two kinds of settings, so it has to stand between the two Set
        // calls.
        fresh->MarkFirstShowing();
        if (c.after)
            title->Set("text", std::string{c.after});
        fresh->Load();
        EXPECT_EQ(std::get<std::string>(Loaded("title").values["text"]), c.shown) << c.before << " " << c.after;
    }
}

TEST_F(Deferred, ANameTheScreenLacksFailsItsLoadAndAGoneScreenAnswersAsAGoneItem)
{
    // An unloaded screen cannot know which names exist, so the handle is given out and the mistake
    // surfaces at the load.
    const auto missing = root->Find("nothing");
    missing->Set("text", std::string{"lost"});
    EXPECT_THROW(screen->Load(), KeyNotFoundException);

    // Drops the screen while the test still holds its handles. Reads then give false, writes do
    // nothing, Find gives null and Reached throws.
    screen.reset();
    EXPECT_EQ(std::get<bool>(title->Get("text")), false);
    title->Set("text", std::string{"nobody"});
    EXPECT_EQ(title->Find("anything"), nullptr);
    EXPECT_THROW(title->Reached(), InvalidOperationException);
}

} // namespace
} // namespace Glimmerax::Engine
