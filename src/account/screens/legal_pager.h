#pragma once

#include "account/account.h"
#include "engine/application.h"
#include "engine/json.h"
#include "engine/scenes/scene_object.h"
#include "engine/ui/controls.h"
#include "foundation/views/view.h"

#include <optional>

/// The licences of what the program ships, and the pager that shows them a page at a time.
namespace Account::Legal {

/// One outside component of the program, with its licence and the platforms on which it ships.
struct ThirdPartyComponent {
    std::string name;
    /// The text resource that holds the licence.
    std::string licenseText;
    /// Empty: every platform.
    std::vector<Engine::RuntimePlatform> runtimePlatforms;

    bool Targets(Engine::RuntimePlatform platform) const;
};

struct LegalInformation {
    std::vector<ThirdPartyComponent> thirdPartyComponents;

    /// The header, the names of the components of the platform, and then each with its licence.
    std::string GetLegalInfoContent(const std::string& header) const;
    std::string GetLegalInfoContent(const std::string& header, Engine::RuntimePlatform platform) const;

    /// The program's own list; none when its file is missing.
    static std::optional<LegalInformation> Load(std::string_view resource = "Legal/ThirdPartyComponents");
};

void from_json(const Engine::Json& json, ThirdPartyComponent& component);
void from_json(const Engine::Json& json, LegalInformation& information);

/// Cuts a long text into pages of so many characters, and shows one of them.
class CanvasPager : public Engine::Component {
public:
    /// Pages of fewer than one character cannot be cut: such a size is refused.
    explicit CanvasPager(Engine::Text page, int maxCharacterPage = 1500);

    void InitializeContent(std::string content);
    /// Beyond the first or the last page it changes nothing but the index it keeps.
    void SetPage(int index);
    int PagesCount() const { return static_cast<int>(m_pages.size()); }
    int CurrentPageIndex() const { return m_current; }
    const Engine::Event<CanvasPager&>& OnNewTextContent() const { return m_newTextContent; }
    const Engine::Event<CanvasPager&>& OnNewPage() const { return m_newPage; }

private:
    Engine::Text m_page;
    int m_maxCharacterPage;
    std::string m_content;
    std::vector<std::string> m_pages;
    int m_current = 0;
    Engine::Event<CanvasPager&> m_newTextContent;
    Engine::Event<CanvasPager&> m_newPage;
};

/// The page's number out of the pages, and the buttons that turn them; shown only for more than one page.
class CanvasPagerView : public Yarv::ViewSystem::View {
public:
    struct Parts {
        Engine::Text pageIndex;
        Engine::Button previous;
        Engine::Button next;
    };

    CanvasPagerView(Parts parts, CanvasPager& pager);

    void IncrementPage(int increment) { m_pager.SetPage(m_pager.CurrentPageIndex() + increment); }

private:
    void Start() override;
    void OnDestroy() override { m_subscriptions.clear(); }
    void Refresh() const;

    Parts m_parts;
    CanvasPager& m_pager;
    std::vector<Engine::Subscription> m_subscriptions;
};

/// Shows the legal information in the pager, each page from its top.
class LegalInfoViewer : public Yarv::ViewSystem::View {
public:
    LegalInfoViewer(CanvasPager& pager, Engine::Control content, Engine::Button close, LegalInformation information);

    const std::string& Header() const { return m_header; }
    /// Fills the pager anew, which shows the viewer when there is more than a page.
    void SetHeader(std::string header);

private:
    void Start() override;
    void OnDestroy() override { m_subscriptions.clear(); }

    CanvasPager& m_pager;
    Engine::Control m_content;
    Engine::Button m_close;
    LegalInformation m_information;
    std::string m_header;
    std::vector<Engine::Subscription> m_subscriptions;
};

} // namespace Account::Legal
