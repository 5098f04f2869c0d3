/*
 * Builds the licence text of the components that ship on a platform and shows it a page at a time.
 * `LegalInformation::Load` reads the component list from JSON, and `LegalInfoViewer::SetHeader`
 * turns that list into one string and hands it to `CanvasPager`. The pager cuts the string and
 * raises one event for new text, then one for each page it shows. The viewer and `CanvasPagerView`
 * hold the same pager by reference and follow those events, so the pager must outlive both.
 */
#include "account/screens/legal_pager.h"

#include "engine/errors.h"
#include "engine/resources.h"

#include <algorithm>

namespace Account::Legal {

using namespace Engine;

bool ThirdPartyComponent::Targets(RuntimePlatform platform) const
{
    return runtimePlatforms.empty() || std::ranges::find(runtimePlatforms, platform) != runtimePlatforms.end();
}

std::string LegalInformation::GetLegalInfoContent(const std::string& header) const
{
    return GetLegalInfoContent(header, Application::Platform());
}

std::string LegalInformation::GetLegalInfoContent(const std::string& header, RuntimePlatform platform) const
{
    // The pointers lead into `thirdPartyComponents`, which nothing here changes, so they hold for
    // both passes: first the bare names, then each name with its licence.
    std::vector<const ThirdPartyComponent*> listed;
    for (const auto& component : thirdPartyComponents)
        if (component.Targets(platform))
            listed.push_back(&component);
    std::string content = header;
    for (const auto* component : listed)
        content += "\n* " + component->name;
    content += "\n\n\n";
    // A licence whose resource cannot be loaded leaves its name with nothing beneath it, and the
    // rest of the text is still built.
    for (const auto* component : listed)
        content += "\n-------------------------\n" + component->name + "\n\n" +
                   Resources::LoadText(component->licenseText).value_or(std::string{});
    return content;
}

std::optional<LegalInformation> LegalInformation::Load(std::string_view resource)
{
    // Only a missing resource gives `nullopt`. The parse has no handler here, so its failures go
    // to the caller.
    const auto text = Resources::LoadText(resource);
    if (!text)
        return std::nullopt;
    return Json::parse(*text).get<LegalInformation>();
}

void from_json(const Json& json, ThirdPartyComponent& component)
{
    component.name = json.at("name").get<std::string>();
    component.licenseText = json.at("licenseText").get<std::string>();
    component.runtimePlatforms.clear();
    // The key may be left out, which leaves the list empty. Names are matched against the five
    // platforms below, and one that matches none of them adds nothing.
    for (const auto& name : json.value("runtimePlatforms", std::vector<std::string>{})) {
        for (const auto platform :
             {RuntimePlatform::LinuxPlayer, RuntimePlatform::WindowsPlayer, RuntimePlatform::OSXPlayer,
              RuntimePlatform::Android, RuntimePlatform::IPhonePlayer})
            if (name == NameOf(platform))
                component.runtimePlatforms.push_back(platform);
    }
}

void from_json(const Json& json, LegalInformation& information)
{
    information.thirdPartyComponents = json.at("thirdPartyComponents").get<std::vector<ThirdPartyComponent>>();
}

CanvasPager::CanvasPager(Text page, int maxCharacterPage)
    : m_page(std::move(page)), m_maxCharacterPage(maxCharacterPage)
{
    if (m_maxCharacterPage < 1)
        throw ArgumentOutOfRangeException{"maxCharacterPage must be at least 1, not " +
                                          std::to_string(maxCharacterPage)};
}

void CanvasPager::InitializeContent(std::string content)
{
    m_content = std::move(content);
    m_pages.clear();
    // By characters, not bytes, so that no page starts inside a letter.
    std::size_t start = 0;
    while (start < m_content.size()) {
        // Each turn takes one lead byte and then the UTF-8 continuation bytes after it, which have
        // 10 as their top bits. With a limit of 2, the four bytes of "aéb" give the pages "aé"
        // (three bytes) and "b".
        std::size_t end = start;
        for (int count = 0; end < m_content.size() && count < m_maxCharacterPage; ++count) {
            ++end;
            while (end < m_content.size() && (static_cast<unsigned char>(m_content[end]) & 0xC0) == 0x80)
                ++end;
        }
        m_pages.push_back(m_content.substr(start, end - start));
        start = end;
    }
    // Raised once the pages are cut but before the first is shown, so listeners can trust the
    // count, not yet the index. For empty content it is the only event, since `SetPage(0)` then
    // returns early.
    m_newTextContent.Raise(*this);
    SetPage(0);
}

void CanvasPager::SetPage(int index)
{
    // `std::clamp` needs a lower bound no greater than the upper one, so no pages is a case of its
    // own and gives -1. With three pages, index 3 is kept as 2 and differs from what was asked, so
    // the text stays and no event is raised.
    const int clamped = m_pages.empty() ? -1 : std::clamp(index, 0, PagesCount() - 1);
    m_current = clamped;
    if (clamped != index)
        return;
    m_page.SetValue(m_pages[index]);
    m_newPage.Raise(*this);
}

CanvasPagerView::CanvasPagerView(Parts parts, CanvasPager& pager) : m_parts(std::move(parts)), m_pager(pager)
{
    m_subscriptions.push_back(m_pager.OnNewPage().Subscribe([this](CanvasPager&) { Refresh(); }));
    m_subscriptions.push_back(m_pager.OnNewTextContent().Subscribe([this](CanvasPager&) { Refresh(); }));
}

void CanvasPagerView::Refresh() const
{
    // The index counts from 0 and the label from 1: index 0 of 3 pages reads "1 / 3".
    m_parts.pageIndex.SetValue(std::to_string(m_pager.CurrentPageIndex() + 1) + " / " +
                               std::to_string(m_pager.PagesCount()));
    const bool several = m_pager.PagesCount() > 1;
    m_parts.pageIndex.SetVisible(several);
    m_parts.previous.SetVisible(several);
    m_parts.next.SetVisible(several);
}

void CanvasPagerView::Start()
{
    View::Start();
    m_subscriptions.push_back(m_parts.previous.OnClick([this] { IncrementPage(-1); }));
    m_subscriptions.push_back(m_parts.next.OnClick([this] { IncrementPage(1); }));
    Refresh();
}

LegalInfoViewer::LegalInfoViewer(CanvasPager& pager, Control content, Button close, LegalInformation information)
    : m_pager(pager), m_content(std::move(content)), m_close(std::move(close)), m_information(std::move(information))
{
    // Subscribed here and not in `Start`, so that a `SetHeader` that comes before `Start` already
    // decides whether the viewer shows.
    m_subscriptions.push_back(
        m_pager.OnNewTextContent().Subscribe([this](CanvasPager& pager) { SetVisible(pager.PagesCount() > 1); }));
}

void LegalInfoViewer::SetHeader(std::string header)
{
    m_header = std::move(header);
    m_pager.InitializeContent(m_information.GetLegalInfoContent(m_header));
}

void LegalInfoViewer::Start()
{
    View::Start();
    // Each page shows from its top.
    m_subscriptions.push_back(m_pager.OnNewPage().Subscribe([this](CanvasPager&) { m_content.Set("contentY", 0.0); }));
    m_subscriptions.push_back(m_close.OnClick([this] { SetVisible(false); }));
}

} // namespace Account::Legal
