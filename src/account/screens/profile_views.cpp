/*
 * Holds the state behind the profile views and draws it: a single avatar or name, a carousel with
 * one chosen index, and lists with rows of profiles. In ProfileListView the items are the data and
 * the rows a drawn copy: a change to an item raises its event, and the list finds the item's index
 * and redraws the row there. Rows may be fewer than items, but they stand for the first items in
 * the same order. ProfileMultiList keeps the full set of profiles and gives such a list those of
 * the current tab.
 */
#include "account/screens/profile_views.h"

#include "engine/errors.h"
#include "engine/io/codecs.h"

#include <algorithm>
#include <regex>

namespace Account::Views {

// Trims white space at both ends, then shrinks inner runs of spaces: in "  Ana   Maria " first is
// 2 and last is 12, which gives "Ana   Maria" and then "Ana Maria". A name of white space alone
// gives nullopt. Tabs inside the name stay, as the pattern matches spaces alone.
std::optional<std::string> TidyProfileName(std::string_view name)
{
    constexpr std::string_view WhiteSpace = " \t\r\n\v\f";
    const auto first = name.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto last = name.find_last_not_of(WhiteSpace);
    const std::string trimmed{name.substr(first, last - first + 1)};
    return std::regex_replace(trimmed, std::regex{" {2,}"}, " ");
}

using namespace Engine;

void ProfileAvatarView::SetProfile(ProfileViewData profile)
{
    m_profile = std::move(profile);
    m_image.SetPicture(m_profile.avatar);
}

void ProfileAvatarView::Start()
{
    View::Start();
    if (m_launchButton)
        m_launchClicked = m_launchButton->OnClick([this] { m_onLaunched.Raise(m_profile); });
    // SetProfile may have come before Start, so the stored picture is applied again.
    m_image.SetPicture(m_profile.avatar);
}

void ProfileNameView::SetProfile(ProfileViewData profile)
{
    m_profile = std::move(profile);
    m_text.SetValue(m_profile.name);
}

void ProfileNameView::Start()
{
    View::Start();
    m_text.SetValue(m_profile.name);
}

std::string ProfileSelectorView::ProfileId() const
{
    // An empty carousel has index -1 and gives an empty id.
    return m_index >= 0 && m_index < static_cast<int>(m_profiles.size()) ? m_profiles[m_index].id : std::string{};
}

// Merges by id: a known profile is replaced at its place and a new one goes to the end, so [A, B]
// filled with [B, C] becomes [A, B, C] with the newer B. Nothing is removed here.
void ProfileSelectorView::Populate(const std::vector<ProfileViewData>& profiles)
{
    for (const auto& profile : profiles) {
        const int index = GetProfileIndex(profile.id);
        if (index >= 0)
            m_profiles[index] = profile;
        else
            m_profiles.push_back(profile);
    }
    Refresh();
}

void ProfileSelectorView::RemoveProfile(const std::string& id)
{
    const int current = m_index;
    const int removed = GetProfileIndex(id);
    std::erase_if(m_profiles, [&](const ProfileViewData& profile) { return profile.id == id; });
    if (current == removed && !m_profiles.empty())
        SelectProfile(0);
    Refresh();
}

void ProfileSelectorView::RemoveAllProfiles()
{
    m_profiles.clear();
    Refresh();
}

void ProfileSelectorView::SelectProfile(int index)
{
    if (index > static_cast<int>(m_profiles.size()) - 1 || index < 0)
        throw ArgumentException{"Invalid profile index " + std::to_string(index)};
    // The index changes before the event, so a handler that asks for ProfileId gets the new one.
    // No event comes when the former index is -1 or the same as the new one.
    const int former = std::exchange(m_index, index);
    if (former >= 0 && former != index)
        m_onProfileSelected.Raise(m_profiles[index].id);
    Refresh();
}

void ProfileSelectorView::SelectProfile(const std::string& id)
{
    const int index = GetProfileIndex(id);
    if (index < 0)
        throw ArgumentException{"Invalid profile identifier " + id};
    SelectProfile(index);
}

int ProfileSelectorView::GetProfileIndex(const std::string& id) const
{
    const auto found =
        std::ranges::find_if(m_profiles, [&](const ProfileViewData& profile) { return profile.id == id; });
    return found == m_profiles.end() ? -1 : static_cast<int>(found - m_profiles.begin());
}

// Brings the buttons and the index back in line with the number of profiles, so it has to follow a
// change of m_profiles.
void ProfileSelectorView::Refresh()
{
    const int count = static_cast<int>(m_profiles.size());
    m_parts.next.SetVisible(count > 1);
    m_parts.previous.SetVisible(count > 1);
    m_parts.launch.SetVisible(count > 0);
    m_avatar.SetShown(count > 0);
    m_name.SetShown(count > 0);
    // The empty case stands apart because clamp needs a lower bound no greater than the upper one.
    // The first fill moves -1 to 0 without raising OnProfileSelected; an index of 4 with 3
    // profiles left becomes 2.
    m_index = count == 0 ? -1 : std::clamp(m_index, 0, count - 1);
}

void ProfileSelectorView::Next()
{
    if (m_profiles.empty())
        return;
    // Wraps around: with 3 profiles, index 2 goes to 0.
    SelectProfile(m_index + 1 > static_cast<int>(m_profiles.size()) - 1 ? 0 : m_index + 1);
    PlaySwitch();
}

void ProfileSelectorView::Previous()
{
    if (m_profiles.empty())
        return;
    // Wraps the other way: with 3 profiles, index 0 goes to 2.
    SelectProfile(m_index - 1 < 0 ? static_cast<int>(m_profiles.size()) - 1 : m_index - 1);
    PlaySwitch();
}

void ProfileSelectorView::Launch()
{
    if (m_index == -1)
        return;
    m_onProfileLaunched.Raise(ProfileId());
}

void ProfileSelectorView::Start()
{
    View::Start();
    m_clicks.push_back(m_parts.previous.OnClick([this] { Previous(); }));
    m_clicks.push_back(m_parts.next.OnClick([this] { Next(); }));
    m_clicks.push_back(m_parts.launch.OnClick([this] { Launch(); }));
    Refresh();
}

void ProfileSelectorView::PlaySwitch() const
{
    if (m_switchSound)
        Audio().PlayEffect(*m_switchSound, 1);
}

} // namespace Account::Views

namespace Account::Views {

using namespace Engine;

ProfileListItemView::ProfileListItemView(ProfileViewData profile, const std::vector<std::string>& actions)
    : m_profile(std::move(profile))
{
    for (const auto& name : actions)
        m_actions.push_back({.name = name});
}

void ProfileListItemView::SetProfile(ProfileViewData profile)
{
    m_profile = std::move(profile);
    m_onChanged.Raise();
}

void ProfileListItemView::SetSelected(bool selected)
{
    m_profile.selected = selected;
    m_onChanged.Raise();
}

const ProfileListItemView::Action* ProfileListItemView::GetAction(const std::string& name) const
{
    const auto found = std::ranges::find(m_actions, name, &Action::name);
    return found == m_actions.end() ? nullptr : &*found;
}

ProfileListItemView::Action* ProfileListItemView::Find(const std::string& name)
{
    const auto found = std::ranges::find(m_actions, name, &Action::name);
    return found == m_actions.end() ? nullptr : &*found;
}

void ProfileListItemView::SetActionEnabled(const std::string& name, bool enabled)
{
    // An unknown name is ignored, and the event is raised on a real change alone, which spares the
    // row a redraw.
    if (auto* action = Find(name); action && action->enabled != enabled) {
        action->enabled = enabled;
        m_onChanged.Raise();
    }
}

void ProfileListItemView::SetActionShown(const std::string& name, bool shown)
{
    if (auto* action = Find(name); action && action->shown != shown) {
        action->shown = shown;
        m_onChanged.Raise();
    }
}

void ProfileListItemView::SetStatus(const Picture* icon, std::string name)
{
    m_statusIcon = icon;
    m_statusName = std::move(name);
    m_onChanged.Raise();
}

ProfileListView::ProfileListView(List rows, std::vector<std::string> actions, RowFormat format,
                                 std::string selectionToggle)
    : m_rows(std::move(rows)),
      m_actionNames(std::move(actions)),
      m_format(std::move(format)),
      m_selectionToggle(std::move(selectionToggle))
{
    // The list starts without rows, to match the empty m_screenRows.
    m_rows.Clear();
}

int ProfileListView::IndexOf(const std::string& id) const
{
    const auto found = std::ranges::find_if(m_items, [&](const Item& item) { return item.view->Profile().id == id; });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

bool ProfileListView::ContainsProfileItem(const std::string& id) const
{
    return IndexOf(id) >= 0;
}

ProfileListItemView& ProfileListView::GetProfileItem(const std::string& id)
{
    const int index = IndexOf(id);
    if (index < 0)
        throw ArgumentException{"Profile item with id " + id + " does not exist"};
    return *m_items[index].view;
}

std::vector<ProfileListItemView*> ProfileListView::ProfileItems() const
{
    std::vector<ProfileListItemView*> items;
    items.reserve(m_items.size());
    for (const auto& item : m_items)
        items.push_back(item.view.get());
    return items;
}

ProfileListItemView& ProfileListView::CreateProfileItem(ProfileViewData data)
{
    // IndexOf finds the first match, so a second item with the same id could not be reached,
    // redrawn or removed by its id.
    if (ContainsProfileItem(data.id))
        throw ArgumentException{"Profile item with id " + data.id + " already exists"};
    auto view = std::make_unique<ProfileListItemView>(std::move(data), m_actionNames);
    auto* shown = view.get();
    // The item is held by pointer, so "shown" stays valid when sorting or growth moves m_items.
    // Its index does shift, so it is looked up at each change. The subscription is stored beside
    // the view and ends with it.
    auto changed = shown->OnChanged().Subscribe([this, shown] {
        const int index = IndexOf(shown->Profile().id);
        if (index >= 0)
            Draw(index);
    });
    m_items.push_back({std::move(view), std::move(changed)});
    // MakeRow reads the item from m_items, so the item is stored first. With rowsAFrame set, the
    // row waits for a later MakeRows.
    if (!rowsAFrame)
        MakeRow();
    return *shown;
}

void ProfileListView::MakeRows()
{
    // Makes at most rowsAFrame of the missing rows in one call: with 5 items, 1 row and a limit of
    // 2, the calls leave 3 rows, then 5, and then change nothing.
    for (int made = 0; made < rowsAFrame.value_or(Count()) && m_screenRows.size() < m_items.size(); ++made)
        MakeRow();
}

void ProfileListView::MakeRow()
{
    // The number of rows is also the index of the first item without one, so a row and its item
    // share an index.
    const auto& item = *m_items[m_screenRows.size()].view;
    m_screenRows.push_back({m_rows.Append(m_format(item)), {}});
    ConnectRow(m_screenRows.back());
}

void ProfileListView::ConnectRow(Row& row)
{
    // A row of the screen shows whichever item stands at its place, so its buttons look the item up when pressed.
    const ListRow screenRow = row.row;
    const Control entry = screenRow.Entry();
    const auto itemAt = [this, screenRow]() -> ProfileListItemView* {
        const int index = screenRow.Index();
        return index >= 0 && index < Count() ? m_items[index].view.get() : nullptr;
    };
    for (const auto& name : m_actionNames) {
        row.clicks.push_back(entry.Find<Button>(name).OnClick([this, itemAt, name] {
            auto* item = itemAt();
            const auto* action = item ? item->GetAction(name) : nullptr;
            // The action's state is read at the press, so a disabled or hidden action is not
            // reported even if its button is clicked.
            if (action && action->enabled && action->shown)
                m_onProfileAction.Raise(*item, name);
        }));
    }
    if (!m_selectionToggle.empty()) {
        row.clicks.push_back(entry.Find<Toggle>(m_selectionToggle).OnToggled([this, itemAt](bool on) {
            if (auto* item = itemAt()) {
                // The item takes the new state before listeners hear of it, because
                // ProfileMultiList::OnSelectionChanged copies the profile out of the item.
                item->SetSelected(on);
                m_onSelectionChanged.Raise(*item);
            }
        }));
    }
}

void ProfileListView::RemoveProfileItem(const std::string& id)
{
    const int index = IndexOf(id);
    if (index < 0)
        throw ArgumentException{"Profile item with id " + id + " does not exist"};
    // An item beyond the rows made so far has no row to remove. With 5 items and 2 rows, removing
    // index 3 leaves 4 items and 2 rows, and removing index 0 leaves 4 and 1.
    if (index < static_cast<int>(m_screenRows.size())) {
        m_screenRows[index].row.Remove();
        m_screenRows.erase(m_screenRows.begin() + index);
    }
    m_items.erase(m_items.begin() + index);
}

void ProfileListView::Draw(int index)
{
    // An item without a row needs no drawing: MakeRow will format its values as they are by then.
    if (index >= static_cast<int>(m_screenRows.size()))
        return;
    for (const auto& [name, value] : m_format(*m_items[index].view))
        m_screenRows[index].row.Set(name, value);
}

void ProfileListView::DrawAll()
{
    for (int index = 0; index < static_cast<int>(m_screenRows.size()); ++index)
        Draw(index);
}

// Sorting moves the items but not the rows, so the rows are redrawn with the items now at their
// indexes. Items with equal keys keep their order.
void ProfileListView::OrderBy(const std::function<std::string(const ProfileViewData&)>& key)
{
    std::ranges::stable_sort(m_items, order, [&](const Item& item) { return key(item.view->Profile()); });
    DrawAll();
}

void ProfileListView::Arrange(const std::vector<std::string>& ids)
{
    // The rank is the position in ids, and an id missing there ranks last: for ids [b, a], the
    // items a, c, b rank 1, 2, 0 and become b, a, c.
    const auto rank = [&](const Item& item) {
        const auto found = std::ranges::find(ids, item.view->Profile().id);
        return found - ids.begin();
    };
    std::ranges::stable_sort(m_items, std::less{}, rank);
    DrawAll();
}

void ProfileListView::Clear()
{
    m_screenRows.clear();
    m_items.clear();
    m_rows.Clear();
}

void ProfileMultiList::Populate(std::vector<ProfileViewData> profiles)
{
    m_profiles = std::move(profiles);
    // The tabs come first: RefreshTabs may change the current tab, by which RefreshRows filters.
    RefreshTabs();
    RefreshRows();
}

// The tabs and the current tab stay, so a later Populate with the same classes keeps the user's
// tab.
void ProfileMultiList::Clear()
{
    m_profiles.clear();
    m_list.Clear();
}

// Gives nullptr when the profile is stored but no row is made for it, as when it belongs to
// another tab.
ProfileListItemView* ProfileMultiList::CreateProfileItem(ProfileViewData data)
{
    if (std::ranges::find(m_profiles, data.id, &ProfileViewData::id) != m_profiles.end())
        throw ArgumentException{"The profile " + data.id + " is already contained"};
    m_profiles.push_back(data);
    if (!InCurrentTab(data) || m_list.ContainsProfileItem(data.id))
        return nullptr;
    return &m_list.CreateProfileItem(std::move(data));
}

void ProfileMultiList::RemoveProfileItem(const std::string& id)
{
    if (std::erase_if(m_profiles, [&](const ProfileViewData& profile) { return profile.id == id; }) == 0)
        throw ArgumentException{"The profile " + id + " is not contained"};
    // An entry of another tab has no row.
    if (m_list.ContainsProfileItem(id))
        m_list.RemoveProfileItem(id);
}

void ProfileMultiList::SelectTab(const std::string& name)
{
    if (std::ranges::find(m_tabNames, name) == m_tabNames.end() || name == m_currentTab)
        return;
    m_currentTab = name;
    // The tabs are updated in place, not rebuilt, since this can run inside the click of one of
    // their buttons.
    for (int index = 0; index < m_tabs.Count(); ++index)
        m_tabs.At(index).Set("on", m_tabNames[index] == m_currentTab);
    RefreshRows();
}

// Copies the row's profile back into the full set. Changing tab removes rows and later makes them
// again from m_profiles, so a pick not copied here would be lost.
void ProfileMultiList::OnSelectionChanged(const ProfileListItemView& row)
{
    const auto found = std::ranges::find(m_profiles, row.Profile().id, &ProfileViewData::id);
    if (found != m_profiles.end())
        *found = row.Profile();
}

void ProfileMultiList::RefreshTabs()
{
    std::vector<std::string> names;
    for (const auto& profile : m_profiles) {
        for (const auto& group : profile.groups) {
            if (std::ranges::find(names, group.name) == names.end())
                names.push_back(group.name);
        }
    }
    // The current tab is kept while some profile still has a class of that name; otherwise the
    // first class met takes its place, or an empty name if there are none.
    if (std::ranges::find(names, m_currentTab) == names.end())
        m_currentTab = names.empty() ? std::string{} : names.front();
    if (names == m_tabNames) {
        for (int index = 0; index < m_tabs.Count(); ++index)
            m_tabs.At(index).Set("on", m_tabNames[index] == m_currentTab);
        return;
    }
    m_tabNames = std::move(names);
    m_tabClicks.clear();
    m_tabs.Clear();
    for (const auto& name : m_tabNames) {
        const ListRow tab = m_tabs.Append({{"label", name}, {"on", name == m_currentTab}});
        m_tabClicks.push_back({});
        m_tabClicks.back().push_back(tab.Entry().Find<Button>("tab").OnClick([this, name] { SelectTab(name); }));
    }
}

// Classes are matched by name, so a profile in two classes shows under both tabs, and one without
// classes shows under none.
bool ProfileMultiList::InCurrentTab(const ProfileViewData& profile) const
{
    return std::ranges::any_of(profile.groups,
                               [this](const ProfileViewData::Group& group) { return group.name == m_currentTab; });
}

void ProfileMultiList::RefreshRows()
{
    const auto inTab = [this](const ProfileViewData& profile) { return InCurrentTab(profile); };
    for (const auto* item : m_list.ProfileItems()) {
        const auto entry = std::ranges::find(m_profiles, item->Profile().id, &ProfileViewData::id);
        // The id is copied because the removal destroys the item that holds it. ProfileItems
        // returns a vector of its own, so removing items does not disturb the loop.
        const std::string id = item->Profile().id;
        if (entry == m_profiles.end() || !inTab(*entry))
            m_list.RemoveProfileItem(id);
    }
    for (const auto& profile : m_profiles) {
        if (inTab(profile) && !m_list.ContainsProfileItem(profile.id))
            m_list.CreateProfileItem(profile);
    }
    // New items were added at the end, so the whole list is put in order of name again.
    m_list.OrderBy([](const ProfileViewData& profile) { return profile.name; });
}

NameOrder CultureOrder(std::function<std::string()> culture)
{
    // The culture is asked for at each comparison, so a change of language counts from the next
    // sort. Equal names give false both ways, as a sort requires of its order.
    return [culture = std::move(culture)](const std::string& a, const std::string& b) {
        return Codecs().Collate(a, b, culture()) < 0;
    };
}

// Classes "3A" and "3B" give "3A, 3B"; a profile without classes gives an empty line.
std::string ClassesLine(const ProfileViewData& profile)
{
    std::string line;
    for (const auto& group : profile.groups)
        line += (line.empty() ? "" : ", ") + group.name;
    return line;
}

} // namespace Account::Views
