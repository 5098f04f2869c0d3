/*
 * Keeps metadata as a list of key and value pairs and gives typed access to the well-known fields.
 * Lookups compare keys exactly and go through the list from the front, which suits small maps and
 * preserves order. The field getters all go through `At`, so a missing key throws, whereas a key
 * without a value gives an empty result. Numbers and dates are stored as text and parsed anew at
 * each call.
 */
#include "profiles/cloudstorage/metadata.h"

#include "engine/errors.h"
#include "engine/text.h"
#include "profiles/cloudstorage/utilities.h"

#include <charconv>

namespace Brimlo::CloudStorage {

namespace Field = Constants::MetadataField;

MetadataMap::MetadataMap(std::initializer_list<Entry> entries)
{
    for (const auto& [key, value] : entries)
        Add(key, value);
}

// The pointer leads into the list, so it holds only until the map is next changed or destroyed.
const MetadataMap::Value* MetadataMap::Find(std::string_view key) const
{
    const auto found = std::ranges::find(m_entries, key, &Entry::first);
    return found == m_entries.end() ? nullptr : &found->second;
}

const MetadataMap::Value& MetadataMap::At(std::string_view key) const
{
    // Tests the pointer, not the value: a key that is there without a value is returned as an
    // empty optional and does not throw.
    if (const Value* value = Find(key))
        return *value;
    throw Engine::KeyNotFoundException{fmt::format("The metadata has no key '{}'", key)};
}

void MetadataMap::Add(std::string key, Value value)
{
    // Checking before appending keeps keys unique. `Find` and `Set` rely on that, since they stop
    // at the first match.
    if (Contains(key))
        throw Engine::ArgumentException{fmt::format("The metadata has the key '{}' twice", key)};
    m_entries.emplace_back(std::move(key), std::move(value));
}

// A replaced value keeps its place and a new key goes to the end. This matters to `==`, which
// compares the order too.
void MetadataMap::Set(std::string key, Value value)
{
    const auto found = std::ranges::find(m_entries, key, &Entry::first);
    if (found == m_entries.end())
        m_entries.emplace_back(std::move(key), std::move(value));
    else
        found->second = std::move(value);
}

void MetadataMap::Remove(std::string_view key)
{
    std::erase_if(m_entries, [key](const Entry& entry) { return entry.first == key; });
}

void to_json(Engine::Json& json, const MetadataMap& metadata)
{
    json = Engine::Json::object();
    // A key without a value is written as null rather than left out, so the reader can still tell
    // it from a missing key.
    for (const auto& [key, value] : metadata)
        json[key] = value ? Engine::Json(*value) : Engine::Json();
}

int ParseMetadataInteger(const MetadataMap::Value& value)
{
    const std::string_view text = value ? Engine::Trim(*value) : "";
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Both tests are needed. "99999999999" sets the error because it does not fit an int, while
    // "12abc" gives 12 without an error and is caught only because parsing stopped before the end.
    // A leading plus sign is refused as well.
    if (error != std::errc{} || end != text.data() + text.size())
        throw Engine::FormatException{fmt::format("'{}' is not an integer", text)};
    return number;
}

void RequireLowerCaseKeys(const MetadataMap& metadata)
{
    for (const auto& [key, value] : metadata) {
        // A key passes if lowering it changes nothing: "app_version" does, "ETag" does not.
        if (key != Engine::ToLower(key))
            throw Engine::InvalidOperationException{"Metadata KeyValuePair Key: \"" + key +
                                                    "\" contains uppercase letters! Metadata keys MUST be lowercase."};
    }
}

namespace MetadataHolderExtensions {

// Returns a copy, as its siblings do, so the result stays usable after the holder has changed or
// gone.
MetadataMap::Value GetIdentifier(const IMetadataHolder& holder)
{
    return holder.Metadata().At(Field::Identifier);
}

MetadataMap::Value GetMD5Hash(const IMetadataHolder& holder)
{
    return holder.Metadata().At(Field::Md5Hash);
}

MetadataMap::Value GetFileName(const IMetadataHolder& holder)
{
    return holder.Metadata().At(Field::FileName);
}

MetadataMap::Value GetAppVersion(const IMetadataHolder& holder)
{
    return holder.Metadata().At(Field::AppVersion);
}

MetadataMap::Value GetETag(const IMetadataHolder& holder)
{
    return holder.Metadata().At(Field::ETag);
}

MetadataMap::Value GetCreatedOn(const IMetadataHolder& holder)
{
    return holder.Metadata().At(Field::CreatedOn);
}

MetadataMap::Value GetLastModified(const IMetadataHolder& holder)
{
    return holder.Metadata().At(Field::LastModified);
}

MetadataMap::Value GetContentLength(const IMetadataHolder& holder)
{
    return holder.Metadata().At(Field::ContentLength);
}

MetadataMap::Value GetContentMD5(const IMetadataHolder& holder)
{
    return holder.Metadata().At(Field::ContentMD5);
}

MetadataMap::Value GetContentType(const IMetadataHolder& holder)
{
    return holder.Metadata().At(Field::ContentType);
}

int GetDataFormatInt(const IMetadataHolder& holder)
{
    return ParseMetadataInteger(holder.Metadata().At(Field::DataFormatInt));
}

int DataGeneration(const IMetadataHolder& holder)
{
    return ParseMetadataInteger(holder.Metadata().At(Field::DataGeneration));
}

Engine::Instant GetCreatedOnDateTime(const IMetadataHolder& holder)
{
    return CloudStorageUtility::DeserializeDateTime(GetCreatedOn(holder).value_or(""));
}

Engine::Instant GetLastModifiedDateTime(const IMetadataHolder& holder)
{
    return CloudStorageUtility::DeserializeDateTime(GetLastModified(holder).value_or(""));
}

// Changes the map it is given and returns that same map for chaining. Dates that are not there are
// no error.
MetadataMap& CleanManagedMetadataFields(MetadataMap& metadata)
{
    metadata.Remove(Field::CreatedOn);
    metadata.Remove(Field::LastModified);
    return metadata;
}

MetadataMap GetUnmanagedMetadata(const IMetadataHolder& holder)
{
    // Works on a copy, so the holder keeps its dates. Everything else, the identifier included,
    // stays in the result.
    MetadataMap metadata = holder.Metadata();
    CleanManagedMetadataFields(metadata);
    return metadata;
}

} // namespace MetadataHolderExtensions
} // namespace Brimlo::CloudStorage
