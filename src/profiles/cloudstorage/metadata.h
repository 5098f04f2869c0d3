#pragma once

#include "engine/json.h"
#include "engine/time.h"
#include "foundation/engine_names.h"

#include <optional>
#include <vector>

namespace Brimlo::CloudStorage {

/// The texts that describe a blob, in the order in which they came. A key can be there without a value.
class MetadataMap {
public:
    using Value = std::optional<std::string>;
    using Entry = std::pair<std::string, Value>;

    MetadataMap() = default;
    MetadataMap(std::initializer_list<Entry> entries);

    /// Null for a missing key.
    const Value* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// Throws `KeyNotFoundException` for a missing key.
    const Value& At(std::string_view key) const;

    /// Throws `ArgumentException` for a key that is there already.
    void Add(std::string key, Value value);
    void Set(std::string key, Value value);
    void Remove(std::string_view key);

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    /// The order counts.
    bool operator==(const MetadataMap&) const = default;

private:
    std::vector<Entry> m_entries;
};

void to_json(Engine::Json& json, const MetadataMap& metadata);

class IMetadataHolder {
public:
    virtual ~IMetadataHolder() = default;
    virtual const MetadataMap& Metadata() const = 0;
};

namespace Constants::MetadataField {

/// The version that an update or a deletion must name.
inline constexpr const char* Identifier = "identifier";
inline constexpr const char* Md5Hash = "md5hash";
inline constexpr const char* FileName = "filename";
inline constexpr const char* AppVersion = "app_version";
inline constexpr const char* DataFormatInt = "data_format_int";
inline constexpr const char* DataGeneration = "data_generation";
inline constexpr const char* ETag = "etag";
inline constexpr const char* CreatedOn = "createdon";
inline constexpr const char* LastModified = "last-modified";
inline constexpr const char* ContentLength = "content-length";
inline constexpr const char* ContentMD5 = "content-md5";
inline constexpr const char* ContentType = "content-type";

} // namespace Constants::MetadataField

/// A missing key is a `KeyNotFoundException`; a number or a date that cannot be read, a `FormatException`.
namespace MetadataHolderExtensions {

MetadataMap::Value GetIdentifier(const IMetadataHolder& holder);
MetadataMap::Value GetMD5Hash(const IMetadataHolder& holder);
MetadataMap::Value GetFileName(const IMetadataHolder& holder);
MetadataMap::Value GetAppVersion(const IMetadataHolder& holder);
MetadataMap::Value GetETag(const IMetadataHolder& holder);
MetadataMap::Value GetCreatedOn(const IMetadataHolder& holder);
MetadataMap::Value GetLastModified(const IMetadataHolder& holder);
MetadataMap::Value GetContentLength(const IMetadataHolder& holder);
MetadataMap::Value GetContentMD5(const IMetadataHolder& holder);
MetadataMap::Value GetContentType(const IMetadataHolder& holder);

int GetDataFormatInt(const IMetadataHolder& holder);
int DataGeneration(const IMetadataHolder& holder);
Engine::Instant GetCreatedOnDateTime(const IMetadataHolder& holder);
Engine::Instant GetLastModifiedDateTime(const IMetadataHolder& holder);

/// Takes out the two dates, which only the service may set.
MetadataMap& CleanManagedMetadataFields(MetadataMap& metadata);
MetadataMap GetUnmanagedMetadata(const IMetadataHolder& holder);

} // namespace MetadataHolderExtensions

/// Throws `FormatException` unless the value is a decimal integer.
int ParseMetadataInteger(const MetadataMap::Value& value);
/// Throws `InvalidOperationException` for a key with an upper-case letter, which a service would not give back as such.
void RequireLowerCaseKeys(const MetadataMap& metadata);

} // namespace Brimlo::CloudStorage
