#pragma once

#include "profiles/cloudstorage/metadata.h"

/// What the cloud storage is asked, and what it answers. A `file` is raw bytes.
namespace Brimlo::CloudStorage::inline Models {

inline constexpr const char* DefaultContentType = "application/octet-stream";

struct CreateRequest {
    std::string file;
    std::string contentType = DefaultContentType;
    std::optional<MetadataMap> metadata;
};

struct UpdateRequest {
    /// The version to replace. The service refuses when the blob is another by now.
    std::optional<std::string> identifier;
    std::string file;
    std::string contentType = DefaultContentType;
    std::optional<MetadataMap> metadata;
};

struct DeleteRequest {
    std::optional<std::string> md5HashOfFileToDelete;
};

struct MetadataResult : IMetadataHolder {
    explicit MetadataResult(MetadataMap metadata = {}) : metadata(std::move(metadata)) {}
    const MetadataMap& Metadata() const override { return metadata; }

    MetadataMap metadata;
};

struct ReadResult : MetadataResult {
    ReadResult(std::string file, MetadataMap metadata) : MetadataResult(std::move(metadata)), file(std::move(file)) {}

    std::string file;
};

struct UpdateResult : MetadataResult {
    UpdateResult(std::string pathToResource, MetadataMap metadata)
        : MetadataResult(std::move(metadata)), pathToResource(std::move(pathToResource))
    {}

    std::string pathToResource;
};

struct MetadataListResult {
    /// Resource paths with their metadata, in the service's order.
    std::vector<std::pair<std::string, MetadataResult>> inventory;
};

struct SasResult {
    /// The signed address of one blob. It is a credential: keep it out of logs and messages.
    std::string token;
};

} // namespace Brimlo::CloudStorage::inline Models
