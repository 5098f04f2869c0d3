/*
 * Checks that the browsers send pages to the right place and keep credentials out of the log. A
 * recording double stands in for the Android side: once a test hands it to the session's device,
 * the calls made there are kept as text, in order. The first test tells pages opened on the device
 * from pages shown in the web view, the second compares what the web view receives with what is
 * logged. The last one feeds addresses straight to the masking function, with no browser involved.
 */
#include "family/login/family_browsers.h"
#include "family/service/url_parts.h"
#include "tests/foundation/fixture.h"
#include "tests/support/recording_android.h"

#include <gmock/gmock.h>

namespace Family::Testing {
namespace {

using Glimmerax::Testing::RecordingAndroid;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using FamilyBrowsers = Glimmerax::Testing::FoundationTest;

TEST_F(FamilyBrowsers, TheFullScreenBrowserUsesItsWebViewOnlyWhenAPageWentThere)
{
    Browsers::AndroidBrowserWithGoogleSignIn browser;
    RecordingAndroid android;
    session.device.android = &android;
    // With both flags false the address goes to the device's own list of opened pages. The three
    // calls after it must then leave the Android side untouched, as no web view was opened for
    // them to act on.
    browser.OpenURL("https://a", false, false);
    browser.Dismiss();
    browser.ClearBrowsingData();
    browser.NotifyGoogleAuthToken("t", "e");
    EXPECT_THAT(session.device.openedUrls, ElementsAre("https://a"));
    EXPECT_THAT(android.calls, IsEmpty());

    browser.OpenURL("https://b", true, true);
    browser.EscapeKeyPressed();
    // ElementsAre fixes both number and order: the activity is assigned again before each of the
    // two calls, and the instance is fetched anew each time.
    EXPECT_THAT(android.calls,
                ElementsAre(HasSubstr("AndroidBrowserWithGoogleSignIn.mainActivity = activity"),
                            HasSubstr("AndroidBrowserWithGoogleSignIn.getInstance()"),
                            "getInstance.showWebView(https://b, true)", HasSubstr("mainActivity = activity"),
                            HasSubstr("getInstance()"), "getInstance.escapeKeyPressed()"));
    EXPECT_EQ(android.LiveObjects(), 0);
}

TEST_F(FamilyBrowsers, TheCustomTabLogsItsAddressWithoutTheCredentialsItCarries)
{
    Browsers::AndroidBrowserChromeCustomTabs browser;
    RecordingAndroid android;
    session.device.android = &android;
    const std::string url = "https://login.test/page?appName=A&stubUserToken=eyJ.s3cret&lang=fr";
    browser.OpenURL(url, true, true);
    browser.Dismiss();
    // The web view needs the address whole, so the credential is expected here unchanged; only the
    // log gets the masked form.
    EXPECT_THAT(android.calls, ElementsAre(HasSubstr("AndroidChromeCustomTabs.getInstance()"),
                                           "getInstance.showWebView(activity, " + url + ", true)",
                                           HasSubstr("getInstance()"), "getInstance.closeWebView()"));
    std::string log;
    for (const auto& message : session.log)
        log += message.text + '\n';
    EXPECT_THAT(log, HasSubstr("stubUserToken=***&lang=fr"));
    EXPECT_THAT(log, Not(HasSubstr("s3cret")));
}

TEST(UrlParts, MaskTheCredentialsOfAQueryAndNothingElse)
{
    // Masking replaces a value and keeps its name, so "?code=abc&state=7&x=1#f" becomes
    // "?code=***&state=***&x=1#f". The port, the fragment, a parameter with no value such as
    // "prompt" and an identifier such as "stubUserId" come through as they were, and a name in
    // capitals is masked as well.
    const struct {
        const char* url;
        const char* masked;
    } cases[] = {
        {"https://a/p", "https://a/p"},
        {"http://127.0.0.1:5/cb?code=abc&state=7&x=1#f", "http://127.0.0.1:5/cb?code=***&state=***&x=1#f"},
        {"https://l?stubUser=true&stubUserId=u-1&stubUserToken=t&prompt",
         "https://l?stubUser=true&stubUserId=u-1&stubUserToken=***&prompt"},
        {"https://t?ID_TOKEN=i&device_secret=d&code_verifier=v",
         "https://t?ID_TOKEN=***&device_secret=***&code_verifier=***"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlParts::Masked(c.url), c.masked);
}

} // namespace
} // namespace Family::Testing
