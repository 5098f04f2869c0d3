/*
 * Builds two development scenes that share one screen layout. Each build function reads the
 * service settings, lets AddScreen fill in the screen and attach a LogView, and only then adds the
 * demo component that talks to the service. The demos hand nothing back to the screen: what they
 * do shows up because LogView listens to the log. The signed-URL demo runs by itself, while the
 * proxy demo waits for ProxyDemoButtons to call its operations.
 */
#include "app/development/cloud_storage_scenes.h"

#include "app/development/cloud_storage_demos.h"
#include "app/scene_names.h"
#include "app/settings.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/ui/controls.h"
#include "foundation/storage/stored_fields.h"

namespace Glimmerax::App {

using namespace Engine;
using Brimlo::CloudStorage::Config::CloudStorageScriptableConfig;
using ProxyDemo = CloudStorageFrontEndProxyServiceDemo;

namespace {

constexpr std::string_view DemoScreen = "Development/CloudStorage";
constexpr ScreenPart<Text> TitlePart{"title"};
constexpr ScreenPart<Text> AddressPart{"address"};
constexpr ScreenPart<Text> LogPart{"log"};
constexpr ScreenPart<Image> PicturePart{"picture"};
constexpr ScreenPart<Control> OperationsPart{"operations"};
constexpr ScreenPart<Button> UploadPart{"upload"};
constexpr ScreenPart<Button> DownloadPart{"download"};
constexpr ScreenPart<Button> PeekPart{"peek"};
constexpr ScreenPart<Button> ListPart{"list"};
constexpr ScreenPart<Button> DeletePart{"delete"};

/// Appends each message of the log to a label.
class LogView : public Component {
public:
    explicit LogView(Text label)
        : m_label(std::move(label)),
          m_messages(Log::MessageReceived().Subscribe(std::bind_front(&LogView::Append, this)))
    {}

private:
    // Both limits keep the label small however long a demo runs: the first bounds one message, the
    // second everything shown.
    static constexpr std::size_t LongestLine = 400;
    static constexpr std::size_t LongestText = 8000;

    void Append(const LogMessage& message)
    {
        // A message of 1000 characters is cut to its first 400 and gets "..."; one of 400 or fewer
        // equals its cut form and gets none.
        const std::string_view line = FirstCharacters(message.text, LongestLine);
        const std::string text = fmt::format("{}{}{}\n", m_label.Value(), line, line == message.text ? "" : "...");
        // The oldest text goes first, and the cut may fall inside a line. With 7900 characters
        // shown, a message of 400 and its line break make 8301, so the first 301 are dropped.
        m_label.SetValue(std::string{LastCharacters(text, LongestText)});
    }

    Text m_label;
    // Declared after the label, so it is destroyed before the label that Append writes to.
    Subscription m_messages;
};

class ProxyDemoButtons : public Component {
public:
    ProxyDemoButtons(const ControlScreen& screen, ProxyDemo& demo)
    {
        const std::pair<ScreenPart<Button>, Task<> (ProxyDemo::*)()> operations[] = {
            {UploadPart, &ProxyDemo::Upload},
            {DownloadPart, &ProxyDemo::Download},
            {PeekPart, &ProxyDemo::Peek},
            {ListPart, &ProxyDemo::List},
            {DeletePart, &ProxyDemo::Delete}};
        // Each click gets a bound pointer to the demo, not a copy, so the demo has to outlive
        // these buttons.
        for (const auto& [button, operation] : operations)
            m_clicks.push_back(screen.Find(button).OnClick(std::bind_front(operation, &demo)));
        screen.Find(OperationsPart).SetVisible(true);
    }

private:
    std::vector<Subscription> m_clicks;
};

std::shared_ptr<CloudStorageScriptableConfig> ReadConfig()
{
    const auto settings = std::make_shared<CloudStorageScriptableConfig>();
    Yarv::Persistence::ReadField(ReadSettings(), "cloudStorage", settings->config);
    return settings;
}

// The demos keep the reference they are given, so the picture has to stay loaded as long as they
// exist.
const Picture& ImageToUpload()
{
    return *Resources::LoadPicture("Images/Icon");
}

const ControlScreen& AddScreen(SceneObject& object, const std::string& title,
                               const CloudStorageScriptableConfig& config)
{
    const auto& screen = object.AddComponent<ControlScreen>(DemoScreen);
    screen.Find(TitlePart).SetValue(title);
    screen.Find(AddressPart).SetValue(config.Uri().value_or("No service is set: see docs/cloud-saves.md"));
    screen.Find(PicturePart).SetPicture(&ImageToUpload());
    object.AddComponent<LogView>(screen.Find(LogPart));
    return screen;
}

void BuildSignedUrlDemo(Scene& scene)
{
    const auto config = ReadConfig();
    auto& object = scene.CreateObject("Demo");
    AddScreen(object, "Cloud storage: signed URLs", *config);
    // A missing token or address becomes an empty string, so the demo is added either way.
    object.AddComponent<CloudStorageSasServiceDemo>(config->AuthToken().value_or(""), config->Uri().value_or(""),
                                                    ImageToUpload());
}

void BuildProxyDemo(Scene& scene)
{
    const auto config = ReadConfig();
    auto& object = scene.CreateObject("Demo");
    const auto& screen = AddScreen(object, "Cloud storage: front-end proxy", *config);
    auto& demo = object.AddComponent<ProxyDemo>(config->AuthToken().value_or(""), ImageToUpload(), config,
                                                config->config.stagingPhase);
    object.AddComponent<ProxyDemoButtons>(screen, demo);
}

} // namespace

ScreenContract CloudStorageScreenContract()
{
    return {DemoScreen,
            {TitlePart, AddressPart, LogPart, PicturePart, OperationsPart, UploadPart, DownloadPart, PeekPart, ListPart,
             DeletePart}};
}

SceneDefinition SignedUrlDemoDefinition()
{
    return {.name = SceneNames::CloudSignedUrl, .build = BuildSignedUrlDemo};
}

SceneDefinition ProxyDemoDefinition()
{
    return {.name = SceneNames::CloudProxy, .build = BuildProxyDemo};
}

} // namespace Glimmerax::App
