/*
 * Covers small helpers that do not depend on each other: a table of types with access to members
 * by name, a capped queue, an asset collection, a two-way result, an installer, web requests and
 * plain text. The type tests share the `Types` fixture, which registers a short chain of classes
 * by hand; the others build what they need on the spot.
 */
#include "foundation/core/asset_collection.h"
#include "foundation/core/capped_queue.h"
#include "foundation/core/result.h"
#include "foundation/core/standalone_scriptable_installer.h"
#include "foundation/core/type_utils.h"
#include "foundation/net/http_status_code.h"
#include "foundation/net/web_request.h"
#include "foundation/text/plain_text.h"
#include "tests/foundation/fixture.h"

namespace Glimmerax::Testing {
namespace {

using namespace Yarv::Core;

struct INamed {
    virtual ~INamed() = default;
    int padding = 0;
};
template <class T>
struct Holder {
    virtual ~Holder() = default;
    std::string hidden;
};
// Has two polymorphic bases, which lie at different addresses inside the object. A reference taken
// through `INamed` must therefore be converted before a member of `Holder<int>` is reached.
struct Label : INamed, Holder<int> {
    std::string text;
};
struct Page : Label {
    std::vector<std::shared_ptr<Label>> lines;
};

class Types : public testing::Test {
protected:
    Types()
    {
        // The table knows only what is declared here. `hidden` is an ordinary public member in C++
        // and counts as non-public because this entry says so. "core" and "pages" are library
        // names for the search to filter by.
        table.Add<Holder<int>>("core").InstanceOf<int>("Holder").Field("hidden", &Holder<int>::hidden,
                                                                       Visibility::NonPublic);
        table.Add<Label>("core").Extends<Holder<int>>().Implements<INamed>().Property(
            "text", [](Label& label) { return label.text; }, [](Label& label, std::string text) { label.text = text; });
        table.Add<Page>("pages").Extends<Label>().Field("lines", &Page::lines);
    }

    TypeTable table;
};

TEST_F(Types, AreFoundByWhatTheyImplementAndExtend)
{
    const TypeInfo* label = table.Find(typeid(Label));
    const TypeInfo* page = table.Find(typeid(Page));
    // `Page` is found although only `Label` declares the interface: it is inherited along the
    // registered chain.
    EXPECT_THAT(ReflectionUtils::GetAllTypesImplementing(table, typeid(INamed)), ElementsAre(label, page));
    EXPECT_THAT(
        ReflectionUtils::GetAllTypesExtendingGeneric(table, "Holder", [](auto& library) { return library == "pages"; }),
        ElementsAre(page));
    EXPECT_THAT([&] { ReflectionUtils::GetAllTypesImplementing(table, typeid(Label)); },
                ThrowsMessage<ArgumentException>("The given type 'Label' is not an interface."));
    EXPECT_TRUE(TypeUtils::Extends(*page, *label));
    // A type does not count as extending itself.
    EXPECT_FALSE(TypeUtils::Extends(*label, *label));
    EXPECT_NE(std::dynamic_pointer_cast<Page>(page->CreateInstance<Holder<int>>()), nullptr);
}

TEST_F(Types, HaveMembersThatAreReachedByNameUpTheChain)
{
    using enum BindingFlags;
    const TypeInfo& type = table.Get(typeid(Page));
    EXPECT_EQ(TypeUtils::GetField(type, "hidden", PublicAndNonPublic, false), nullptr);
    // The last argument ends the climb at `Label`, one step below `Holder<int>`, where `hidden` is
    // declared. The line before does not climb at all, and the one after climbs but asks for
    // public members only.
    EXPECT_EQ(TypeUtils::GetField(type, "hidden", PublicAndNonPublic, true, type.baseType), nullptr);
    EXPECT_EQ(TypeUtils::GetField(type, "hidden", Public, true), nullptr);

    Page page;
    page.lines = {std::make_shared<Page>(), nullptr};
    const ObjectRef object = table.RefOf<INamed>(page);
    // Writes through the `INamed` reference; reading `page.hidden` directly then shows that the
    // value reached the right part of the object.
    TypeUtils::GetField(type, "hidden", NonPublic, true)->setValue(object, std::string{"found"});
    EXPECT_EQ(page.hidden, "found");

    const auto lines = TypeUtils::GetField(type, "lines", Public, false)->heldObjects(object);
    // `lines` has two entries, but the null one is left out of the held objects.
    ASSERT_EQ(lines.size(), 1);
    const MemberInfo& text = *TypeUtils::GetProperty(*lines[0].type, "text", Public, true);
    text.setValue(lines[0], std::string{"line"});
    EXPECT_EQ(page.lines[0]->text, "line");
    EXPECT_THROW(text.setValue(object, 3), InvalidCastException);
}

TEST(Utilities, ACappedQueueDropsItsOldest)
{
    // Of four starting values only the first three fit, so 9 is dropped. Enqueuing 4 then pushes
    // out 1, which leaves 2, 3, 4 and raises the event once.
    Glimmerax::Utilities::CappedQueue<int> queue{3, {1, 2, 3, 9}};
    int overflows = 0;
    const auto listening = queue.OnCapacityReached.Subscribe([&] { ++overflows; });
    queue.Enqueue(4);
    EXPECT_THAT(std::vector(queue.begin(), queue.end()), ElementsAre(2, 3, 4));
    EXPECT_EQ(overflows, 1);
    EXPECT_THROW(queue.Dequeue(4), InvalidOperationException);
}

TEST(Utilities, AnAssetCollectionRefusesADuplicate)
{
    AssetCollection<Asset> collection{"Fonts"};
    const auto asset = std::make_shared<Asset>("Round");
    collection.Add(asset);
    EXPECT_THAT([&] { collection.Add(asset); },
                ThrowsMessage<ArgumentException>("Item Round is already contained by asset collection Fonts"));
    // The collection holds one item and the target has no room for it.
    EXPECT_THROW(collection.CopyTo({}, 0), ArgumentException);
    EXPECT_TRUE(collection.Remove(asset) && !collection.Remove(asset));
}

TEST(Utilities, AResultTakesOneBranch)
{
    using Outcome = Result::Runtime::Result<int>;
    const auto describe = [](const Outcome& result) {
        return result.Match([](int value) { return std::to_string(value); },
                            [](auto&) { return std::string{"error"}; });
    };
    // Zero is still a value and a null error is still an error: the branch depends on how the
    // result was made, not on what it holds.
    EXPECT_EQ(describe(0), "0");
    EXPECT_EQ(describe(Outcome::Error(nullptr)), "error");
}

TEST(Utilities, AnInstallerMustBindItsType)
{
    struct Forgetful : StandaloneScriptableInstaller<Label> {
        void InstallBindings(Container&) override {}
    };
    Container container;
    EXPECT_THAT([&] { Forgetful{}.Install(container); },
                ThrowsMessage<InvalidOperationException>("Forgetful does not bind a type Label"));
}

TEST(Utilities, RequestsAndStatuses)
{
    using namespace Net::Http;
    // `Ambiguous` comes out under the name MultipleChoices, and a status without a name as its
    // digits.
    EXPECT_EQ(ToString(HttpStatusCode::Ambiguous) + ToString(HttpStatusCode{418}), "MultipleChoices418");
    EXPECT_TRUE(IsSuccessStatusCode(HttpStatusCode{299}) && !IsSuccessStatusCode(HttpStatusCode{199}));

    auto request = WebRequestBuilder::BuildRequest("POST", "https://host", 20);
    // In a form body a bare plus sign means a space and an ampersand starts the next field, so
    // both are escaped inside the value.
    EXPECT_EQ(WebRequestBuilder::AppendFormData(request, {{"code", "a+b&c"}}).body, "code=a%2Bb%26c");
    EXPECT_EQ(WebRequestBuilder::DeserializeJsonResponse<std::vector<int>>({.body = "[1]"}), std::vector{1});
    EXPECT_THROW(WebRequestBuilder::DeserializeJsonResponse<Json>({}), InvalidOperationException);
}

TEST(Utilities, AWholeNumberIsReadAsAPersonTypesIt)
{
    // Blanks around the number are ignored, but anything else beside it, or a blank inside it,
    // gives no number. 2147483647 is the largest 32-bit `int`; one more is refused and does not
    // wrap round.
    const struct {
        const char* text;
        std::optional<int> number;
    } cases[] = {{"7", 7},
                 {" 7", 7},
                 {"7 ", 7},
                 {"\t7\n", 7},
                 {"-2", -2},
                 {"", std::nullopt},
                 {" ", std::nullopt},
                 {"abc", std::nullopt},
                 {"7a", std::nullopt},
                 {"7 7", std::nullopt},
                 {"2147483647", 2147483647},
                 {"2147483648", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(PlainText::ParseInteger(c.text), c.number) << '"' << c.text << '"';
}

TEST(Utilities, OnlyEmptyTextIsWrittenAsNull)
{
    EXPECT_TRUE(PlainText::IsBlank("") && PlainText::IsBlank(" \t\r\n"));
    EXPECT_FALSE(PlainText::IsBlank(" a "));
    // Blank and empty are different here: a single space counts as blank, yet it is written as
    // text and not as null.
    EXPECT_EQ(PlainText::TextOrNull(""), Json(nullptr));
    EXPECT_EQ(PlainText::TextOrNull(" "), Json(" "));
}

} // namespace
} // namespace Glimmerax::Testing
