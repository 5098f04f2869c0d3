/*
 * Fills a storage configuration from JSON and picks the address that belongs to a phase, leaving a
 * text empty when it is missing.
 */
#include "profiles/cloudstorage/config.h"

#include "foundation/storage/stored_fields.h"

namespace Brimlo::CloudStorage::Config {

namespace {

std::optional<std::string> TextOf(const Engine::Json& json, const char* name)
{
    const auto member = json.find(name);
    // A member of another type, such as the number 5, counts as missing, so it does not make the
    // load fail.
    return member != json.end() && member->is_string() ? std::optional{member->get<std::string>()} : std::nullopt;
}

} // namespace

ICloudStorageConfig::Text CloudStorageConfig::GetUri(StagingPhase phase) const
{
    switch (phase) {
    case StagingPhase::Production: return productionUri;
    case StagingPhase::Development: return developmentUri;
    default: return localUri;
    }
}

void from_json(const Engine::Json& json, CloudStorageConfig& config)
{
    // Assigned even when missing, so a text that the configuration held before is cleared.
    config.authToken = TextOf(json, "authToken");
    Yarv::Persistence::ReadField(json, "stagingPhase", config.stagingPhase);
    config.localUri = TextOf(json, "localUri");
    config.developmentUri = TextOf(json, "developmentUri");
    config.productionUri = TextOf(json, "productionUri");
}

} // namespace Brimlo::CloudStorage::Config
