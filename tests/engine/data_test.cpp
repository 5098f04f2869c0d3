/*
 * Exercises the engine's data helpers through their public calls: preferences, resource paths,
 * JSON, text formatting, encodings and dates. Tests that go through services such as Files(),
 * Codecs() or UserPreferences() keep a headless session alive meanwhile; the pure text and JSON
 * functions need none.
 */
#include "engine/io/codecs.h"
#include "engine/io/http.h"
#include "engine/json.h"
#include "engine/text.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Glimmerax::Engine {
namespace {

using Platform::HeadlessSession;
using testing::HasSubstr;

// Three sessions share one folder, and each ends before the next begins, so a value can pass
// between them only through the file.
TEST(Preferences, LastBetweenRunsAndSurviveADamagedFile)
{
    const Platform::TemporaryFolder folder;
    const auto file = folder.Path() / "preferences.json";
    {
        HeadlessSession session{{.runtime = {.dataFolder = folder.Path()}}};
        UserPreferences().SetString("name", "Åse");
        UserPreferences().SetFloat("volume", 2);
        // The step lets the preferences reach the disk before the permissions are read.
        session.Step();
        using enum std::filesystem::perms;
        EXPECT_EQ(std::filesystem::status(file).permissions(), owner_read | owner_write);
    }
    {
        const HeadlessSession session{{.runtime = {.dataFolder = folder.Path()}}};
        EXPECT_EQ(UserPreferences().GetString("name"), "Åse");
        EXPECT_EQ(UserPreferences().GetFloat("volume"), 2);
        // The stored value is a float, so asking for an int gives the fallback, -1.
        EXPECT_EQ(UserPreferences().GetInt("volume", -1), -1);
        // Cuts the JSON short. The next session must start without the old values and keep the
        // broken text in a file ending in ".damaged".
        Files().Write(file, "{\"name\": ");
    }
    const HeadlessSession session{{.runtime = {.dataFolder = folder.Path()}}};
    EXPECT_FALSE(UserPreferences().HasKey("name"));
    EXPECT_EQ(Files().Read(file.native() + ".damaged"), "{\"name\": ");
}

TEST(Resources, StayInsideTheAssetsFolder)
{
    const HeadlessSession session;
    EXPECT_EQ(Resources::LoadPicture("Images/Cartes/C1")->Size(), (Vector2{100, 72}));
    EXPECT_EQ(Resources::LoadPicture("Images/Nothing"), nullptr);
    // Paths that climb out of the folder, an absolute path and an empty one must all give no file.
    for (const char* path : {"../CMakePresets", "Images/../../CMakePresets", "/etc/x", ""})
        EXPECT_FALSE(Resources::FileOf(path, ".json")) << path;
}

TEST(Json, RefusesBadAndAbsurdTextWithoutQuotingIt)
{
    // An unclosed string, 100,000 nested arrays and a number too large for a double. The message
    // must not repeat the text, which may hold a token.
    for (const auto& text : {std::string{R"({"token": "secret)"}, std::string(100'000, '['), std::string{"1e999"}}) {
        EXPECT_THAT([&] { ParseJson(text); }, testing::ThrowsMessage<FormatException>(Not(HasSubstr("secret"))));
    }
}

TEST(Texts, AreFormattedAndCutByCharacter)
{
    // Numbers pick the arguments by position, from 0, and doubled braces stand for one: {1}
    // becomes "2" and {0} becomes "5".
    EXPECT_EQ(FormatText("{1} {{of}} {0}", {"5", "2"}), "2 {of} 5");
    EXPECT_THROW(FormatText("{0}"), FormatException);
    // Counts characters, not bytes: the first three here take 1, 2 and 3 bytes in UTF-8.
    EXPECT_EQ(FirstCharacters("aé日b", 3), "aé日");
    EXPECT_EQ(LastCharacters("aé日b", 2), "日b");
    EXPECT_EQ(EncodeForm({{"a b", "1+1=é"}, {"c", ""}}), "a%20b=1%2B1%3D%C3%A9&c=");
    // A plus sign and incomplete or invalid escapes come through unchanged.
    EXPECT_EQ(PercentDecode("%C3%A9+%zz%4"), "é+%zz%4");
}

TEST(Codecs, ReadEveryFormOfADateAsAnInstant)
{
    const HeadlessSession session;
    // All six name one instant. A time without a zone is read as UTC, and 12:20:30 at +02:00 is
    // 10:20:30 UTC.
    for (const char* text : {"2024-05-01T10:20:30Z", "2024-05-01T10:20:30", "2024-05-01T12:20:30.0000000+02:00",
                             "Wed, 01 May 2024 10:20:30 GMT", "05/01/2024 10:20:30", "05/01/2024 12:20:30 +02:00"}) {
        const auto instant = Codecs().ParseDate(text);
        ASSERT_TRUE(instant) << text;
        EXPECT_EQ(ToIsoDate(*instant), "2024-05-01T10:20:30.0000000Z") << text;
        EXPECT_EQ(ToHttpDate(*instant), "Wed, 01 May 2024 10:20:30 GMT");
    }
    for (const char* text : {"", "yesterday", "2024-13-01T10:20:30Z"})
        EXPECT_FALSE(Codecs().ParseDate(text)) << text;
    EXPECT_EQ(Codecs().ToBase64(Codecs().Md5("abc")), "kAFQmDzST7DWlj99KOF/cg==");
    EXPECT_FALSE(Codecs().FromBase64("not base64!"));
}

} // namespace
} // namespace Glimmerax::Engine
