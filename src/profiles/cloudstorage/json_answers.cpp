/*
 * Turns the JSON text of an answer into result objects. Every reader first parses the text and
 * insists on an object, then picks members by their lower-case name and turns their values into
 * metadata texts. A missing member or a wrong shape ends in an exception, so no reader returns a
 * half-filled result.
 */
#include "profiles/cloudstorage/json_answers.h"

#include "engine/io/codecs.h"
#include "engine/io/http.h"
#include "engine/text.h"

namespace Brimlo::CloudStorage::inline Utilities {

using Engine::FormatException;
using Engine::Json;
using Engine::ToLower;

namespace {

void RequireObject(const Json& json, const std::string& what)
{
    if (!json.is_object())
        throw FormatException{"The cloud storage's " + what + " is not a JSON object"};
}

Json ParseAnswer(std::string_view answer)
{
    Json json = Engine::ParseJson(answer);
    RequireObject(json, "answer");
    return json;
}

// Compares key by key, because a direct lookup would heed case; `name` must therefore be in lower
// case itself. "File" and "FILE" both answer to "file", and the first one met is taken. The result
// refers into `answer`, which must outlive it.
const Json& Member(const Json& answer, const std::string& name)
{
    for (auto member = answer.begin(); member != answer.end(); ++member) {
        if (ToLower(member.key()) == name)
            return *member;
    }
    throw FormatException{"The cloud storage's answer has no " + name};
}

const Json& ObjectMember(const Json& answer, const std::string& name)
{
    const Json& member = Member(answer, name);
    RequireObject(member, name);
    return member;
}

MetadataMap::Value AsText(const Json& value)
{
    if (value.is_null())
        return std::nullopt;
    // The number 12 becomes the text "12", so callers read numbers and strings alike. Null has
    // been sorted out above: its key stays, without a value.
    return value.is_string() ? value.get<std::string>() : Engine::ToJsonText(value);
}

MetadataMap ReadMetadata(const Json& answer)
{
    MetadataMap metadata;
    for (const auto& [key, value] : ObjectMember(answer, "metadata").items())
        metadata.Add(ToLower(key), AsText(value));
    return metadata;
}

} // namespace

MetadataListResult ListResultConverter::Read(std::string_view answer)
{
    const Json json = ParseAnswer(answer);
    MetadataListResult list;
    for (const auto& [path, entry] : ObjectMember(json, "inventory").items()) {
        RequireObject(entry, "metadata");
        MetadataMap metadata;
        for (const auto& [key, value] : entry.items())
            metadata.Add(key, AsText(value));
        list.inventory.emplace_back(ToLower(path), std::move(metadata));
    }
    return list;
}

ReadResult ReadResultConverter::Read(std::string_view answer)
{
    const Json json = ParseAnswer(answer);
    // A null file is decoded as empty text, while a missing one has already thrown in `Member`.
    auto file = Engine::Codecs().FromBase64(AsText(Member(json, "file")).value_or(""));
    if (!file)
        throw FormatException{"The cloud storage's file is not Base64"};
    return {std::move(*file), ReadMetadata(json)};
}

UpdateResult UpdateResultConverter::Read(std::string_view answer)
{
    const Json json = ParseAnswer(answer);
    return {AsText(Member(json, "pathtoresource")).value_or(""), ReadMetadata(json)};
}

MetadataResult MetadataResultConverter::Read(std::string_view answer)
{
    const Json json = ParseAnswer(answer);
    MetadataResult result;
    // Here the whole answer is the metadata; there is no inner "metadata" object as in the other
    // answers.
    for (const auto& [key, value] : json.items())
        result.metadata.Set(ToLower(key), AsText(value));
    return result;
}

SasResult SasResultConverter::Read(std::string_view answer)
{
    // The parsed answer is a temporary that ends with this statement. `AsText` copies the text out
    // before that, so the reference from `Member` must not be stored.
    std::string url = AsText(Member(ParseAnswer(answer), "token")).value_or("");
    if (!Engine::IsHttpUrl(url))
        throw FormatException{"The cloud storage's signed address is not an http or https address"};
    return {std::move(url)};
}

} // namespace Brimlo::CloudStorage::inline Utilities
