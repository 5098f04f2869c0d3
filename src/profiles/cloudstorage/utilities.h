#pragma once

#include "engine/time.h"
#include "profiles/cloudstorage/exceptions.h"

namespace Brimlo::CloudStorage::inline Utilities {

namespace CloudStorageUtility {

/// "2026-12-18T07:41:09.0000000Z"
std::string SerializeDateTime(Engine::Instant time);
/// "12/18/2026 07:41:09", in UTC.
std::string ToGeneralDateText(Engine::Instant time);
/// The same form on the device's clock, for the log.
std::string ToLocalDateText(Engine::Instant time);
/// Reads both forms and HTTP dates; a text without a zone is UTC. Throws `FormatException`.
Engine::Instant DeserializeDateTime(std::string_view text);

// The limits of the real service. Each throws the refusal that it would answer with.
void AssertUriLength(const std::string& resourcePath);
void AssertRequestBodySize(std::string_view data);

/// Its message is the status line, and its inner failure the refusal, which holds the body.
CloudStorageBackendException ParseBackendException(const Http::HttpStatusException& failure);

} // namespace CloudStorageUtility

namespace MD5Utility {

std::string CalculateHexEncodedMD5Hash(std::string_view bytes);
std::string CalculateBase64EncodedMD5(std::string_view bytes);

} // namespace MD5Utility

namespace EncodingUtility {

/// Texts are UTF-8 already.
inline std::string GetBytes(std::string text)
{
    return text;
}
/// What is not UTF-8 becomes replacement characters.
std::string GetString(std::string_view bytes);

} // namespace EncodingUtility

} // namespace Brimlo::CloudStorage::inline Utilities
