/*
 * Supplies the steps between a JSON tree and bytes that the serialisers' templates call. Each
 * `Decode` runs both the parser and the reader inside the same error translation, so broken text
 * and a member of the wrong kind fail alike. The classes differ in what follows: one rewraps the
 * error, one logs it and the BSON one lets it pass.
 */
#include "foundation/storage/serializors.h"

#include "engine/errors.h"
#include "engine/log.h"

#include <fmt/format.h>

#include <istream>
#include <ostream>

namespace Yarv::Persistence {

using Engine::Json;

namespace {

/// Turns the JSON library's errors into the program's own.
template <class Work>
void AsFormatErrors(Work work)
{
    // `Json::exception` is the base of the library's parse, type and range errors; exceptions of
    // other kinds pass through unchanged.
    try {
        work();
    } catch (const Json::exception& error) {
        throw Engine::FormatException{error.what()};
    }
}

} // namespace

std::string JsonUtilitySerializor::Encode(const Json& tree) const
{
    return Engine::ToJsonText(tree);
}

void JsonUtilitySerializor::Decode(std::string_view bytes, const TreeReader& read) const
{
    try {
        AsFormatErrors([&] { read(Engine::ParseJson(bytes)); });
    } catch (const Engine::FormatException& error) {
        throw Engine::ArgumentException{"JSON parse error: " + error.Message()};
    }
}

std::string JsonSerializor::Encode(const Json& tree) const
{
    constexpr int Indent = 2;
    // Invalid UTF-8 is written as the replacement character, where the default handler would
    // throw.
    return IndentSerialization ? tree.dump(Indent, ' ', false, Json::error_handler_t::replace)
                               : Engine::ToJsonText(tree);
}

void JsonSerializor::Decode(std::string_view bytes, const TreeReader& read) const
{
    try {
        AsFormatErrors([&] { read(Engine::ParseJson(bytes)); });
    } catch (const std::exception& error) {
        // The text can hold tokens, so only its length is told.
        Engine::Log::Error(
            fmt::format("Deserialization exception : Data : ({} bytes) {}", bytes.size(), Engine::Describe(error)));
        throw;
    }
}

void JsonSerializor::WriteCompact(const Json& tree, std::ostream& writer)
{
    writer << Engine::ToJsonText(tree);
}

std::string JsonSerializor::ReadAll(std::istream& reader)
{
    // Stream buffer iterators do not skip white space, so the text arrives unaltered.
    return {std::istreambuf_iterator{reader}, {}};
}

std::string BsonSerializor::Encode(const Json& tree) const
{
    std::string bytes;
    // BSON allows only an object at the top; any other tree ends as a `FormatException`.
    AsFormatErrors([&] { Json::to_bson(tree, bytes); });
    return bytes;
}

void BsonSerializor::Decode(std::string_view bytes, const TreeReader& read) const
{
    AsFormatErrors([&] { read(Json::from_bson(bytes)); });
}

} // namespace Yarv::Persistence
