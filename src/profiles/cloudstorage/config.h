#pragma once

#include "engine/json.h"
#include "foundation/core/engine_object.h"
#include "foundation/engine_names.h"

#include <optional>

namespace Brimlo::CloudStorage::Config {

enum class StagingPhase { Local = 0, Development = 1, Production = 2 };

/// Where tools and demonstrations find the storage service. The hosts have settings of their own.
class ICloudStorageConfig {
public:
    using Text = std::optional<std::string>;

    virtual ~ICloudStorageConfig() = default;
    virtual Text AuthToken() const = 0;
    /// That of the configured phase.
    virtual Text Uri() const = 0;
    virtual Text GetUri(StagingPhase phase) const = 0;
};

struct CloudStorageConfig : ICloudStorageConfig {
    Text AuthToken() const override { return authToken; }
    Text Uri() const override { return GetUri(stagingPhase); }
    /// An unknown phase counts as local.
    Text GetUri(StagingPhase phase) const override;

    Text authToken;
    StagingPhase stagingPhase = StagingPhase::Local;
    Text localUri;
    Text developmentUri;
    Text productionUri;
};

void from_json(const Engine::Json& json, CloudStorageConfig& config);

/// A configuration as the named setting of a scene.
class CloudStorageScriptableConfig : public Yarv::Core::Asset, public ICloudStorageConfig {
public:
    explicit CloudStorageScriptableConfig(CloudStorageConfig config = {}) : config(std::move(config)) {}

    Text AuthToken() const override { return config.AuthToken(); }
    Text Uri() const override { return config.Uri(); }
    Text GetUri(StagingPhase phase) const override { return config.GetUri(phase); }

    CloudStorageConfig config;
};

} // namespace Brimlo::CloudStorage::Config
