/*
 * Tests how localized values reach the members of components and plain objects. Sign and Line are
 * described to the type table by name, and a Localizer placed beside a Sign writes to those
 * members when the interface locale changes. The tests cover when the writing happens, what is
 * reported for members that cannot be found, how audio playback carries over, and what the
 * utilities list as localizable.
 */
#include "localisation/glocalization_utils.h"
#include "localisation/plugins/weak_object_reference.h"
#include "tests/localisation/locales_fixture.h"

namespace Yarv::Glocalization {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A plain object that localizes itself: by default its one field puts the value of hello into
// words.
struct Line : ILocalizable {
    std::vector<LocalizedField>& LocalizedFields() override { return fields; }
    std::string words;
    std::vector<LocalizedField> fields{LocalizedField{"words", "hello"}};
};

// The two callbacks log each pass as "before>after", so the passes show both how often the
// Localizer wrote and what it changed.
struct Sign : Engine::Component, ILocalizerCallbackReceiver {
    void OnBeforeLocalize(const GlocalePtr&, Localizer&, LocalizationManager&) override { passes.push_back(caption); }
    void OnAfterLocalize(const GlocalePtr&, Localizer&, LocalizationManager&) override
    {
        passes.back() += '>' + caption;
    }

    std::string caption = "authored";
    std::string other;
    Line heading;
    // Two default lines, not one line made from 2, since a number does not convert to a Line.
    std::vector<Line> lines{2};
    std::shared_ptr<Line> motto = std::make_shared<Line>();
    std::vector<std::string> passes;
};

struct Localizers : Locales {
    static void SetUpTestSuite()
    {
        auto& table = LocalizableTypeTable();
        // The table outlives the suite, so a repeated run finds Sign there and must not add it
        // again.
        if (table.Find(typeid(Sign)))
            return;
        table.Add<Line>("tests").Implements<ILocalizable>().Field("words", &Line::words);
        const auto get = [](Sign& sign) { return sign.other; };
        const auto set = [](Sign& sign, std::string text) { sign.other = std::move(text); };
        // The name caption is registered twice, as a property that writes to other and as a
        // non-public field. That lets a test tell which one is used by looking at where the text
        // lands.
        table.Add<Sign>("tests")
            .Extends<Engine::Component>()
            .Property("caption", get, set)
            .Property("footer", get, set)
            .Property(
                "motto", [](Sign& sign) { return sign.motto; }, [](Sign& sign, auto line) { sign.motto = line; })
            .Field("caption", &Sign::caption, Core::Visibility::NonPublic)
            .Field("m_other", &Sign::other)
            .Field("name", &Sign::other)
            .Field("heading", &Sign::heading)
            .Field("lines", &Sign::lines);
    }

    Localizer& Localize(std::vector<LocalizedComponentField> fields)
    {
        return object.AddComponent<Localizer>(services.Resolve<LocalizerManager>(), std::move(fields));
    }

    // The object has to stand before sign, which is added to it during initialization.
    Engine::SceneObject& object = Engine::Scenes().Persistent().CreateObject("Sign");
    Sign& sign = object.AddComponent<Sign>();
};

TEST_F(Localizers, WriteOnceForEachChangeOfTheInterfaceLocaleWhileEnabled)
{
    Start();
    auto& localizer = Localize({{sign, "caption", "hello"}, {sign, "heading"}, {sign, "lines"}, {sign, "motto"}});
    // Changing only the current locale must write nothing: the passes hold one entry from adding
    // the Localizer and one from the change to French.
    Manager().SetLocale(finnish);
    Manager().SetLocaleUI(french);
    EXPECT_THAT(sign.passes, ElementsAre("authored>Hello", "Hello>Bonjour"));
    EXPECT_EQ(sign.heading.words + sign.lines.at(1).words, "BonjourBonjour");
    ASSERT_TRUE(sign.motto);
    EXPECT_EQ(sign.motto->words, "Bonjour");
    // Still empty, so the field named caption was preferred to the property of that name.
    EXPECT_EQ(sign.other, "");

    localizer.SetEnabled(false);
    Manager().SetLocaleUI(finnish);
    EXPECT_EQ(sign.caption, "Bonjour");
    // Enabling catches up with the change to Finnish that was missed while disabled.
    localizer.SetEnabled(true);
    EXPECT_EQ(sign.caption, "Hei");
    EXPECT_THAT(session.Problems(), IsEmpty());
}

TEST_F(Localizers, ThatComeEarlyWaitForTheStart)
{
    settings->defaultLocale = settings->defaultLocaleUI = french;
    // Installed but not yet initialized, which is the gap being tested: both the registered line
    // and the component stay empty until Initialize, then receive the French text.
    GlocalizationInstaller{settings, Plugin::AllPlugins()}.Install(services);
    Line line;
    services.Resolve<LocalizerManager>().Register(line);
    Localize({{sign, "footer", "hello"}});
    EXPECT_EQ(line.words + sign.other, "");
    services.Initialize();
    EXPECT_EQ(line.words + sign.other, "BonjourBonjour");
}

TEST_F(Localizers, ReportMembersThatAreNotThere)
{
    Start();
    auto& localizer = Localize({});
    // This Sign sits on a child object, so the field is logged and not added.
    localizer.AddField(object.CreateChild("Elsewhere").AddComponent<Sign>(), "caption", "hello");
    EXPECT_THAT(localizer.LocalizedFields(), IsEmpty());
    EXPECT_TRUE(session.Logged("The component Sign is not contained by the same game object Sign"));

    // An unknown member is accepted when added and fails only at the next change of locale.
    localizer.AddField(sign, "nothing", "hello");
    EXPECT_THAT([&] { Manager().SetLocaleUI(french); }, FailsWith("the field was not properly initialized"));

    Line line;
    line.fields = {LocalizedField{"nothing"}};
    EXPECT_THAT([&] { localizer.Localize(line); }, FailsWith("The field with name nothing cannot be found"));
}

TEST_F(Localizers, AnAudioSourcePlaysOnOnlyIfItWasPlaying)
{
    for (const auto& locale : {english, french, finnish}) {
        // The voice key leads to a different clip for each locale, named after it, so the path of
        // an effect tells which locale it came from. The modules are added before Start so that
        // they are there when bundles load.
        const std::string name = locale->Name();
        Engine::Files().Write(assets.Path() / (name + ".ogg"), "");
        Engine::Files().Write(assets.Path() / (name + ".json"),
                              R"({"type": "AudioClip", "localizations": {"voice": ")" + name + "\"}}");
        locale->localizationModules.push_back(
            {"Voices", {{LocalizationBundleMode::Standard, "/Resources/" + name + ".json"}}});
    }
    Start();
    auto& source = object.AddComponent<Engine::AudioSource>();
    object.AddComponent<AudioSourceClipLocalizer>();
    Localize({{source, "clip", "voice"}});

    Manager().SetLocaleUI(french);
    // The clip changed from English to French while the source was silent, so nothing may start.
    EXPECT_THAT(session.audio.effects, IsEmpty());
    // Now the source plays French; the change to Finnish must stop that effect and start a second
    // one with the new clip.
    object.AddComponent<AudioClipMemoryTest>(source, TestAsset{{{"French"}}}).PlayWeak();
    Manager().SetLocaleUI(finnish);
    ASSERT_EQ(session.audio.effects.size(), 2u);
    EXPECT_TRUE(session.audio.effects[0].stopped);
    EXPECT_EQ(session.audio.effects[1].path, "Finnish");
}

TEST_F(Localizers, ToolsCanAskWhatIsLocalizable)
{
    using namespace GlocalizationUtils;
    std::vector<std::string> names;
    for (const Type type : LocalizableTypes())
        names.push_back(ResourceTypeName(type->id));
    EXPECT_THAT(names, ElementsAre("AudioClip", "Font", "FontAsset", "Sprite", "String"));
    EXPECT_EQ(GetLocalizationBundleType("Sprite")->name, "LocalizationSpriteBundle");
    EXPECT_EQ(InstantiateLocalizationTypeManagers().size(), LocalizablePluginTypes().size());
    EXPECT_THAT(GetSupportedExternalBundleFormats(typeid(std::string)), ElementsAre("DotProperties"));
    EXPECT_THROW(GetSupportedExternalBundleType("Csv"), Engine::KeyNotFoundException);

    // Fields come before properties and caption appears once. The fields m_other, name and lines
    // are registered too but are not offered.
    EXPECT_THAT(GetLocalizableFields(LocalizableTypeTable().Get(typeid(Sign))),
                ElementsAre("caption", "heading", "footer", "motto"));
    EXPECT_THROW(GetLocalizableFields(*GetLocalizationType("String")), Engine::ArgumentException);
    // Sits on the same object as sign, yet only sign is expected in the result.
    object.AddComponent<AudioSourceClipLocalizer>();
    EXPECT_THAT(GetLocalizableComponents(object), ElementsAre(&sign));
}

} // namespace
} // namespace Yarv::Glocalization
