/*
 * Checks that the browser setting is read from JSON as a list of texts, one per argument, and that
 * other shapes are refused.
 */
#include "engine/errors.h"
#include "engine/json.h"
#include "foundation/platform/service_settings.h"

#include <gmock/gmock.h>

namespace Glimmerax {
namespace {

TEST(ServiceSettings, ReadsTheBrowserCommandAsAProgramAndItsArgumentsAndRefusesAnythingElse)
{
    // A missing entry is no error.
    EXPECT_THAT(ParseServiceSettings(Engine::ParseJson(R"({})")).browser, testing::IsEmpty());
    EXPECT_THAT(ParseServiceSettings(Engine::ParseJson(R"({"browser": ["node", "sign in.js", "ada"]})")).browser,
                testing::ElementsAre("node", "sign in.js", "ada"));
    // One text is not split at its spaces, and a single number spoils the list.
    for (const char* text : {R"({"browser": "chromium --new-window"})", R"({"browser": ["chromium", 7]})"}) {
        try {
            ParseServiceSettings(Engine::ParseJson(text));
            ADD_FAILURE() << text;
        } catch (const Engine::FormatException& error) {
            EXPECT_STREQ(error.what(), "browser must be a list of texts") << text;
        }
    }
}

} // namespace
} // namespace Glimmerax
