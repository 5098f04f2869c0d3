/*
 * Converts dates, hashes and text between the program's form and the one the storage service
 * expects, and turns failures into storage exceptions. The functions keep no state, and the two
 * limit checks return quietly when the input fits.
 */
#include "profiles/cloudstorage/utilities.h"

#include "engine/io/codecs.h"
#include "engine/json.h"
#include "engine/text.h"

namespace Brimlo::CloudStorage::inline Utilities {

using Http::HttpStatusCode;

namespace {

constexpr std::size_t MaxPathLength = 896;
constexpr std::size_t MaxBodySize = 32'000'000;

/// The service counts in UTF-16 units, of which a character of four bytes takes two.
std::size_t Utf16Length(std::string_view text)
{
    // Continuation bytes lie below 0xc0, so a lead byte is counted once per character. Three
    // characters of which one takes four bytes give 3 + 1 = 4 units.
    constexpr unsigned char FourByteLead = 0xf0;
    const auto pairs = std::ranges::count_if(text, [](unsigned char byte) { return byte >= FourByteLead; });
    return Engine::CharacterCount(text) + static_cast<std::size_t>(pairs);
}

} // namespace

std::string CloudStorageUtility::SerializeDateTime(Engine::Instant time)
{
    return Engine::ToIsoDate(time);
}

std::string CloudStorageUtility::ToGeneralDateText(Engine::Instant time)
{
    return Engine::FormatDate(time, "%m/%d/%Y %H:%M:%S");
}

std::string CloudStorageUtility::ToLocalDateText(Engine::Instant time)
{
    // The offset is added to the instant itself and the text carries no zone. Don't feed it to
    // DeserializeDateTime, which would take it for UTC.
    return ToGeneralDateText(time + Engine::Time::LocalOffset());
}

Engine::Instant CloudStorageUtility::DeserializeDateTime(std::string_view text)
{
    if (const auto time = Engine::Codecs().ParseDate(text))
        return *time;
    throw Engine::FormatException{fmt::format("'{}' is not a date", text)};
}

void CloudStorageUtility::AssertUriLength(const std::string& resourcePath)
{
    // A length of exactly 896 units passes; 897 is refused.
    if (Utf16Length(resourcePath) > MaxPathLength)
        throw CloudStorageBackendException{HttpStatusCode::RequestUriTooLong,
                                           "Resource path " + resourcePath + " is too long"};
}

void CloudStorageUtility::AssertRequestBodySize(std::string_view data)
{
    if (data.size() > MaxBodySize)
        throw CloudStorageBackendException{HttpStatusCode::RequestEntityTooLarge,
                                           "The request body is too large and exceeds the maximum permissible limit"};
}

CloudStorageBackendException CloudStorageUtility::ParseBackendException(const Http::HttpStatusException& failure)
{
    // The failure is copied into the exception pointer, so the result can outlive the argument.
    return {static_cast<HttpStatusCode>(failure.ResponseCode()), failure.Message(), std::make_exception_ptr(failure)};
}

std::string MD5Utility::CalculateHexEncodedMD5Hash(std::string_view bytes)
{
    std::string digits;
    // Two digits per byte with a leading zero, so byte 10 gives "0a" and the 16 bytes of a hash
    // give 32 digits.
    for (const unsigned char byte : Engine::Codecs().Md5(bytes))
        digits += fmt::format("{:02x}", byte);
    return digits;
}

std::string MD5Utility::CalculateBase64EncodedMD5(std::string_view bytes)
{
    // Encodes the raw 16 bytes, not their hex digits, which gives 24 characters.
    return Engine::Codecs().ToBase64(Engine::Codecs().Md5(bytes));
}

std::string EncodingUtility::GetString(std::string_view bytes)
{
    // The JSON writer is the program's one UTF-8 validator.
    return Engine::ParseJson(Engine::ToJsonText(bytes)).get<std::string>();
}

} // namespace Brimlo::CloudStorage::inline Utilities
