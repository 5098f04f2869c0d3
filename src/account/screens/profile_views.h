#pragma once

#include "account/profiles/profile_view_data.h"
#include "engine/audio.h"
#include "engine/ui/controls.h"
#include "foundation/views/view.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Account::Views {

/// A name as a profile takes it: trimmed, with each run of spaces inside made one; none when it is blank.
std::optional<std::string> TidyProfileName(std::string_view name);

/// A view that shows one profile.
class IProfileView {
public:
    virtual ~IProfileView() = default;
    virtual const ProfileViewData& Profile() const = 0;
    virtual void SetProfile(ProfileViewData profile) = 0;
};

/// A profile's avatar, and the button that launches the profile when the screen has one.
class ProfileAvatarView : public Yarv::ViewSystem::View, public IProfileView {
public:
    ProfileAvatarView(Engine::Image image, std::optional<Engine::Button> launchButton)
        : m_image(std::move(image)), m_launchButton(std::move(launchButton))
    {}

    const ProfileViewData& Profile() const override { return m_profile; }
    void SetProfile(ProfileViewData profile) override;
    /// The screen plays its punch on the press itself.
    const Engine::Event<const ProfileViewData&>& OnLaunched() const { return m_onLaunched; }
    void SetShown(bool shown) const { m_image.SetVisible(shown); }

private:
    void Start() override;

    Engine::Image m_image;
    std::optional<Engine::Button> m_launchButton;
    Engine::Subscription m_launchClicked;
    Engine::Event<const ProfileViewData&> m_onLaunched;
    ProfileViewData m_profile;
};

/// A profile's name.
class ProfileNameView : public Yarv::ViewSystem::View, public IProfileView {
public:
    explicit ProfileNameView(Engine::Text text) : m_text(std::move(text)) {}

    const ProfileViewData& Profile() const override { return m_profile; }
    void SetProfile(ProfileViewData profile) override;
    void SetShown(bool shown) const { m_text.SetVisible(shown); }

private:
    void Start() override;

    Engine::Text m_text;
    ProfileViewData m_profile;
};

/// A carousel of the device's profiles: one at a time, between a previous and a next arrow, and a launch. The avatar
/// and name views show the current profile, which the selector's controller keeps in step with the selection.
class ProfileSelectorView : public Yarv::ViewSystem::View {
public:
    struct Parts {
        Engine::Button launch;
        Engine::Button previous;
        Engine::Button next;
    };

    ProfileSelectorView(Parts parts, ProfileAvatarView& avatar, ProfileNameView& name, const Engine::Sound* switchSound)
        : m_parts(std::move(parts)), m_avatar(avatar), m_name(name), m_switchSound(switchSound)
    {}

    const std::vector<ProfileViewData>& Profiles() const { return m_profiles; }
    /// Empty while nothing is selected.
    std::string ProfileId() const;
    int Index() const { return m_index; }

    /// Replaces the entry of the same id in place, or appends.
    void Populate(const std::vector<ProfileViewData>& profiles);
    void RemoveProfile(const std::string& id);
    void RemoveAllProfiles();
    /// Throws `ArgumentException` past the last entry. Tells a change of selection, but not the first one.
    void SelectProfile(int index);
    /// Throws `ArgumentException` for an id that no entry has.
    void SelectProfile(const std::string& id);
    bool ContainsProfile(const std::string& id) const { return GetProfileIndex(id) >= 0; }
    int GetProfileIndex(const std::string& id) const;
    /// Shows the arrows only for more than one entry, and the avatar, name and launch only for one or more.
    void Refresh();

    void Next();
    void Previous();
    void Launch();

    const Engine::Event<const std::string&>& OnProfileSelected() const { return m_onProfileSelected; }
    const Engine::Event<const std::string&>& OnProfileLaunched() const { return m_onProfileLaunched; }

private:
    void Start() override;
    void PlaySwitch() const;

    Parts m_parts;
    ProfileAvatarView& m_avatar;
    ProfileNameView& m_name;
    const Engine::Sound* m_switchSound;
    std::vector<ProfileViewData> m_profiles;
    int m_index = -1;
    std::vector<Engine::Subscription> m_clicks;
    Engine::Event<const std::string&> m_onProfileSelected;
    Engine::Event<const std::string&> m_onProfileLaunched;
};

/// One row of a profile list: the record that it shows, whether it takes input, and the state of its actions. The
/// list draws it; the row tells the list when it changed.
class ProfileListItemView : public IProfileView {
public:
    /// A button of the row, known by its action name.
    struct Action {
        std::string name;
        bool enabled = true;
        bool shown = true;
    };

    ProfileListItemView(ProfileViewData profile, const std::vector<std::string>& actions);

    const ProfileViewData& Profile() const override { return m_profile; }
    void SetProfile(ProfileViewData profile) override;
    bool Interactable() const { return m_profile.interactable; }
    bool Selected() const { return m_profile.selected; }
    void SetSelected(bool selected);
    const std::vector<Action>& Actions() const { return m_actions; }
    /// Null for a name that the row has no button of.
    const Action* GetAction(const std::string& name) const;
    void SetActionEnabled(const std::string& name, bool enabled);
    void SetActionShown(const std::string& name, bool shown);

    /// The picture of its synchronisation's state, null while it shows none.
    const Engine::Picture* StatusIcon() const { return m_statusIcon; }
    const std::string& StatusName() const { return m_statusName; }
    void SetStatus(const Engine::Picture* icon, std::string name);

    const Engine::Event<>& OnChanged() const { return m_onChanged; }

private:
    Action* Find(const std::string& name);

    ProfileViewData m_profile;
    std::vector<Action> m_actions;
    const Engine::Picture* m_statusIcon = nullptr;
    std::string m_statusName;
    Engine::Event<> m_onChanged;
};

/// The rows of profiles in a list of the screen, in their order. A row's buttons are its actions, and its toggle, when
/// the screen gives one, its selection.
class ProfileListView {
public:
    /// The values that the screen's delegate takes of a row.
    using RowFormat = std::function<Engine::RowValues(const ProfileListItemView&)>;

    ProfileListView(Engine::List rows, std::vector<std::string> actions, RowFormat format,
                    std::string selectionToggle = {});

    /// Throws `ArgumentException` when a row shows the id already.
    ProfileListItemView& CreateProfileItem(ProfileViewData data);
    /// Throws `ArgumentException` when no row shows the id.
    void RemoveProfileItem(const std::string& id);
    ProfileListItemView& GetProfileItem(const std::string& id);
    bool ContainsProfileItem(const std::string& id) const;
    std::vector<ProfileListItemView*> ProfileItems() const;
    int Count() const { return static_cast<int>(m_items.size()); }
    /// A stable sort by the key, in `order`.
    void OrderBy(const std::function<std::string(const ProfileViewData&)>& key);
    /// Puts the rows of these ids first, in this order; the others keep theirs after them.
    void Arrange(const std::vector<std::string>& ids);
    void Clear();

    const Engine::Event<ProfileListItemView&, const std::string&>& OnProfileAction() const { return m_onProfileAction; }
    const Engine::Event<ProfileListItemView&>& OnProfileSelectionChanged() const { return m_onSelectionChanged; }

    /// Makes the screen's rows that entries still lack, in the entries' order: at most `rowsAFrame` of them.
    void MakeRows();

    /// The order of `OrderBy`: that of the bytes until the screen sets the interface language's.
    NameOrder order = std::less<std::string>{};
    /// How many rows of the screen each `MakeRows` makes. None makes each entry's row with the entry; a list that
    /// comes whole, as a class does, is made a few rows a frame instead, so that no frame makes them all.
    std::optional<int> rowsAFrame;

private:
    struct Item {
        std::unique_ptr<ProfileListItemView> view;
        Engine::Subscription changed;
    };
    struct Row {
        Engine::ListRow row;
        std::vector<Engine::Subscription> clicks;
    };

    int IndexOf(const std::string& id) const;
    void MakeRow();
    void Draw(int index);
    void DrawAll();
    void ConnectRow(Row& row);

    Engine::List m_rows;
    std::vector<std::string> m_actionNames;
    RowFormat m_format;
    std::string m_selectionToggle;
    std::vector<Item> m_items;
    /// The rows of the first entries, in the same order: an entry whose row is not made yet stands after them all.
    std::vector<Row> m_screenRows;
    Engine::Event<ProfileListItemView&, const std::string&> m_onProfileAction;
    Engine::Event<ProfileListItemView&> m_onSelectionChanged;
};

/// A profile list with one tab a class: the rows are those of the entries that the tab's class lists.
class ProfileMultiList {
public:
    ProfileMultiList(Engine::List tabs, ProfileListView& list) : m_tabs(std::move(tabs)), m_list(list) {}

    const std::vector<ProfileViewData>& Profiles() const { return m_profiles; }
    /// Empty while no tab is on.
    const std::string& CurrentTab() const { return m_currentTab; }
    std::vector<std::string> Tabs() const { return m_tabNames; }
    ProfileListView& List() { return m_list; }

    /// The entries become these; the tab that is on stays on while its class is still there, else the first is.
    void Populate(std::vector<ProfileViewData> profiles);
    /// The entries go and the rows with them; the tabs stay.
    void Clear();
    /// Adds an entry, and its row when the tab that is on lists it (null when it does not). Fails for an id that
    /// an entry has already.
    ProfileListItemView* CreateProfileItem(ProfileViewData data);
    /// Takes the entry out, and its row when it is shown. Fails for an id that no entry has.
    void RemoveProfileItem(const std::string& id);
    /// The row of the tab that is on; fails when none shows the id.
    ProfileListItemView& GetProfileItem(const std::string& id) { return m_list.GetProfileItem(id); }
    void SelectTab(const std::string& name);
    /// Keeps the entry in step with a row's selection.
    void OnSelectionChanged(const ProfileListItemView& row);

private:
    void RefreshTabs();
    void RefreshRows();
    bool InCurrentTab(const ProfileViewData& profile) const;

    Engine::List m_tabs;
    ProfileListView& m_list;
    std::vector<ProfileViewData> m_profiles;
    std::vector<std::string> m_tabNames;
    std::vector<std::vector<Engine::Subscription>> m_tabClicks;
    std::string m_currentTab;
};

/// The classes of a profile, as one line.
std::string ClassesLine(const ProfileViewData& profile);

} // namespace Account::Views
