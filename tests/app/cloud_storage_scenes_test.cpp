/*
 * Runs the cloud storage demos as scenes against a test server and judges them by the text they
 * log and by what is left in the store. Open writes the settings before it loads the scene, so the
 * demo can find the server and its token; Press and Shows then wait for a text on the screen.
 */
#include "app/development/cloud_storage_demos.h"
#include "app/development/cloud_storage_scenes.h"
#include "engine/application.h"
#include "engine/io/files.h"
#include "engine/scenes/scene_manager.h"
#include "tests/support/cloud_clients.h"

namespace Glimmerax::App {
namespace {

using namespace Engine;
using namespace Testing;
using namespace testing;

struct CloudDemo : CloudTest {
    void Open(const SceneDefinition& scene)
    {
        const Json settings{{"cloudStorage", {{"authToken", TestCloud::Token}, {"localUri", RecordingHttp::Url()}}}};
        ReplaceFile(Files(), Application::PersistentDataPath() / "settings.json", ToJsonText(settings));
        Scenes().Define(scene);
        session.Await(Scenes().Load({scene.name}));
        session.StepFrames(2);
    }
    static const ControlScreen& Screen() { return *Scenes().FindObject("Demo")->GetComponent<ControlScreen>(); }
    bool Shows(std::string_view text)
    {
        // Gives false if the text does not turn up within the limit of 30. It looks through the
        // log as a whole, so a text that is already there counts at once.
        return session.RunUntil([&] { return Screen().Find<Text>("log").Value().find(text) != std::string::npos; }, 30);
    }
    bool Press(const char* button, std::string_view outcome)
    {
        session.Click(Screen().Find(button));
        return Shows(outcome);
    }
};

TEST_F(CloudDemo, OfSignedUrlsRunsEveryOperationAndLeavesNothingBehind)
{
    Open(SignedUrlDemoDefinition());
    EXPECT_TRUE(Shows("Try Delete"));
    EXPECT_TRUE(Shows("additionalprop3 : string6"));
    EXPECT_TRUE(Shows("Uploading to: org.glimmerax.algebra/profile1/Icon"));
    EXPECT_TRUE(session.RunUntil([&] { return !cloud.Find("org.glimmerax.algebra/profile1/Icon"); }));
    EXPECT_THAT(session.Problems(), IsEmpty());
}

TEST_F(CloudDemo, OfSignedUrlsGetsPastFailedUploadsButNoFurther)
{
    cloud.Authorize([](auto&) { return false; });
    Open(SignedUrlDemoDefinition());
    // The third problem is the last one checked for: the download is tried, its failure ends the
    // run, and the metadata step is not reached.
    EXPECT_TRUE(session.RunUntil([&] { return session.Problems().size() == 3; }));
    EXPECT_TRUE(session.Logged("Try Download"));
    EXPECT_FALSE(session.Logged("Try Get Metadata"));
}

TEST_F(CloudDemo, OfTheProxyStaysUsableAfterAFailure)
{
    Open(ProxyDemoDefinition());
    EXPECT_TRUE(Press("download", "HTTP 404"));
    EXPECT_TRUE(Press("upload", "Progress: 100.00 %\nFile successfully uploaded to: profile1/Icon"));
    const Picture& icon = *Resources::LoadPicture("Images/Icon");
    // Four bytes a pixel: a picture of 64 by 64 would give 16384 bytes.
    EXPECT_TRUE(Press("download", fmt::format("File: {} bytes", 4 * icon.width * icon.height)));
    EXPECT_TRUE(Press("peek", "\n{\"additionalprop1\":\"string\""));
    EXPECT_TRUE(Press("list", "{\"profile1/icon\":{"));
    EXPECT_TRUE(Press("delete", "Deleting file at profile1/Icon"));
    EXPECT_TRUE(session.RunUntil([&] { return !cloud.Find("profile1/Icon"); }));

    // The folder Images gives way to profile1, and the space in the name becomes a plus sign.
    const Picture spaced{.path = "Images/My Image"};
    EXPECT_EQ((CloudStorageFrontEndProxyServiceDemo{"", spaced, nullptr, {}}.GetPathToResource()), "profile1/My+Image");
}

} // namespace
} // namespace Glimmerax::App
