/*
 * Lays out and runs the about page, with its policy text, two link plaques and the version.
 * Definition creates the menu first and then hands it the pictures that Start scales and OnGUI
 * writes on. The web site's address, taken from the optional settings in the constructor, decides
 * the rest: when it is empty, the link plaques are disabled and have no captions, and an icon is
 * shown in their place.
 */
#include "game/menus/about_menu.h"

#include "engine/device.h"
#include "equations/input/mouse_finger.h"
#include "equations/screen/gui_utility.h"
#include "game/app/profile_context.h"
#include "game/menus/button_captions.h"
#include "game/menus/scene_layout.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace Core;
using namespace SceneLayout;

namespace {

constexpr auto Reference = GUIUtility::RefScreen;
constexpr Rect PolicyTitleRect{0.333f * Reference.x, 0.24f * Reference.y, 0.666f * Reference.x, 0.1f * Reference.y};
// Derived from the title's rectangle, so the policy text moves along when the title is moved.
constexpr Rect PolicyRect{PolicyTitleRect.x, PolicyTitleRect.y + 10, PolicyTitleRect.width, 0.5f * Reference.y};
constexpr float WebSiteTilt = -3;

} // namespace

SceneDefinition AboutMenu::Definition()
{
    return ProfileContext::GameScene(SceneNames::About, [](Scene& scene) {
        AddBackdrop(scene, "Background", "Images/About/Background");
        auto& menu = scene.CreateObject("Menu").AddComponent<AboutMenu>(scene.GetContainer());
        menu.m_privacy = AddPicture(scene, "Privacy", "Images/Buttons/Plaque", {170, 260});
        menu.m_webSite = AddPicture(scene, "QMX", "Images/Buttons/Plaque", {170, 380});
        menu.m_version = AddPicture(scene, "Version", "Images/Buttons/Plaque", {170, 500});
        // The constructor has already read the address by now, so the layout can depend on it.
        if (menu.m_webSiteUrl.empty())
            AdaptByHeight(AddPicture(scene, "Icon", "Images/Icon", {170, 305}));
    });
}

AboutMenu::AboutMenu(Container& services) : Menu(services, "AboutMenu")
{
    if (const auto* settings = services.TryResolve<Settings>())
        m_webSiteUrl = settings->webSiteUrl.substr(0, settings->webSiteUrl.find_last_not_of('/') + 1);
}

// The pictures are scaled here and not in the constructor, since Definition assigns the handles
// after the menu has been constructed.
void AboutMenu::Start()
{
    FindAndAdaptToScreenRect("Background");
    AdaptByHeight(*m_version);
    for (const auto& link : {m_privacy, m_webSite})
        AdaptByHeight(*link).SetEnabled(!m_webSiteUrl.empty());
}

void AboutMenu::Update()
{
    if (IsUnloading() || HandleBackButton())
        return;
    OpenWhenPressed(*m_privacy, "/privacy-policy");
    OpenWhenPressed(*m_webSite, "");
}

void AboutMenu::OpenWhenPressed(const GUITexture& link, std::string_view path)
{
    // A disabled plaque is passed over here, so no page is opened from an empty address.
    if (!link.Enabled() || !MouseFinger::TestButtonDown(link))
        return;
    m_audioManager.PlayClick();
    Device().OpenUrl(m_webSiteUrl + std::string{path});
}

void AboutMenu::OnGUI()
{
    DrawBackButton();

    const ButtonCaptions captions{m_fontManager};
    // Captions are drawn separately from the plaques, so disabling a plaque does not remove its
    // caption and the address must be tested again.
    if (!m_webSiteUrl.empty()) {
        captions.DrawButtonText(*m_privacy, "About.Privacy");
        captions.DrawButtonText(*m_webSite, "About.pelnsite", ButtonCaptions::TextAlignment::Centered, WebSiteTilt);
    }
    // This text is put together here and is not a key, hence the overload that takes a rectangle
    // and the finished text.
    captions.DrawButtonText(m_version->GetCanvasRect(), "Version: " + AppStatusManager::GetFullDisplayVersionNumber());

    m_fontManager.GUILabelCenteredInRect(GUIUtility::AdaptToScreenR(PolicyTitleRect),
                                         m_textManager.Get("About.PrivacyPolicyTitle"), FontManager::Type::Tutorial, 3);
    m_fontManager.GUILabelCenteredInRect(GUIUtility::AdaptToScreenR(PolicyRect),
                                         m_textManager.Get("About.PrivacyPolicy"), FontManager::Type::Tutorial, 2);
}

} // namespace Glimmerax::Algebra
