#include "profiles/cloudstorage/signed_url/blob_storage_service.h"

#include "engine/text.h"
#include "foundation/text/plain_text.h"
#include "profiles/cloudstorage/utilities.h"

namespace Brimlo::CloudStorage::SasProvider {

using Engine::CancellationToken;
using Engine::FindField;
using Engine::Task;
namespace Field = Constants::MetadataField;
namespace Header = Constants::Header;

namespace {

/// What an answer says of its blob. Whoever writes back what it has read must not store these with the blob: there
/// they would hide the true values, and the store refuses keys with a hyphen.
bool IsGeneratedKey(std::string_view key)
{
    constexpr std::array Keys{Field::FileName,     Field::Identifier, Field::ETag,         Field::CreatedOn,
                              Field::LastModified, Field::ContentMD5, Field::ContentLength};
    return std::ranges::count(Keys, key) > 0;
}

std::string AbsolutePathOf(const std::string& uri)
{
    constexpr std::string_view SchemeEnd = "://";
    const std::string address = uri.substr(0, uri.find_first_of("?#"));
    const auto start = address.find('/', address.find(SchemeEnd) + SchemeEnd.size());
    return start == std::string::npos ? "/" : address.substr(start);
}

MetadataMap GenerateMetadata(const std::string& uri, const Engine::HttpFields& headers)
{
    const std::string path = AbsolutePathOf(uri);
    MetadataMap metadata{{Field::FileName, path.substr(path.rfind('/') + 1)},
                         {Field::Identifier, FindField(headers, Header::ETag)}};
    for (const char* name :
         {Header::ETag, Header::CreatedOn, Header::LastModified, Header::ContentMD5, Header::ContentLength})
        metadata.Add(name, FindField(headers, name));
    for (const auto& [name, value] : headers) {
        if (name.starts_with(Header::Metadata))
            metadata.Set(name.substr(Header::Metadata.size()), value);
    }
    return metadata;
}

} // namespace

Task<UpdateResult> BlobStorageService::Create(CreateRequest create, std::string uri, Progress progress,
                                              CancellationToken cancellation)
{
    // "*" is any version at all. A look at the store that missed the blob, or another device that wrote it since,
    // must not make this write replace what nobody here has read.
    return Put({Header::IfNoneMatch, "*"},
               {std::nullopt, std::move(create.file), std::move(create.contentType), std::move(create.metadata)},
               std::move(uri), std::move(progress), std::move(cancellation));
}

Task<ReadResult> BlobStorageService::Read(std::string uri, Progress progress, CancellationToken cancellation)
{
    auto answer = co_await Service::SendRequest(BuildRequest("GET", uri), progress, cancellation);
    co_return ReadResult{std::move(answer.body), GenerateMetadata(uri, answer.headers)};
}

Task<UpdateResult> BlobStorageService::Update(UpdateRequest update, std::string uri, Progress progress,
                                              CancellationToken cancellation)
{
    if (!update.identifier || Glimmerax::PlainText::IsBlank(*update.identifier))
        throw Engine::ArgumentNullException{"Identifier can't be null."};
    Precondition sameVersion{Header::IfMatch, *update.identifier};
    co_return co_await Put(std::move(sameVersion), std::move(update), uri, progress, cancellation);
}

Task<> BlobStorageService::Delete(std::string uri, std::optional<std::string> identifier, Progress progress,
                                  CancellationToken cancellation)
{
    if (!identifier || Glimmerax::PlainText::IsBlank(*identifier))
        throw Engine::ArgumentNullException{"identifier can't be null."};
    auto request = BuildRequest("DELETE", uri);
    request.headers.emplace_back(Header::IfMatch, *identifier);
    co_await Service::SendRequest(std::move(request), progress, cancellation);
}

Task<MetadataResult> BlobStorageService::GetMetadata(std::string uri, Progress progress, CancellationToken cancellation)
{
    const auto answer = co_await Service::SendRequest(BuildRequest("HEAD", uri), progress, cancellation);
    co_return MetadataResult{GenerateMetadata(uri, answer.headers)};
}

Engine::HttpRequest BlobStorageService::BuildRequest(std::string method, std::string uri) const
{
    return Http::WebRequestBuilder::BuildRequest(std::move(method), std::move(uri), m_timeout);
}

Task<UpdateResult> BlobStorageService::Put(Precondition precondition, UpdateRequest put, std::string uri,
                                           Progress progress, CancellationToken cancellation)
{
    if (Glimmerax::PlainText::IsBlank(put.contentType))
        throw Engine::ArgumentException{"ContentType cannot be null or empty!"};
    const MetadataMap sent = put.metadata.value_or(MetadataMap{});
    RequireLowerCaseKeys(sent);

    // The HTTP client refuses a name or a value that would break out of its header.
    auto request = BuildRequest("PUT", uri);
    request.headers.emplace_back(precondition.first, std::move(precondition.second));
    request.headers.emplace_back(Header::ContentMD5, MD5Utility::CalculateBase64EncodedMD5(put.file));
    for (const auto& [key, value] : sent) {
        if (!IsGeneratedKey(key))
            request.headers.emplace_back(std::string{Header::Metadata} + key, value.value_or(""));
    }
    request.headers.emplace_back(Header::BlobType, "BlockBlob");
    request.headers.emplace_back(Header::ContentType, put.contentType);
    request.body = std::move(put.file);

    const auto answer = co_await Service::SendRequest(std::move(request), progress, cancellation);
    MetadataMap metadata = GenerateMetadata(uri, answer.headers);
    for (const auto& [key, value] : sent) {
        if (!metadata.Contains(key))
            metadata.Add(key, value);
    }
    co_return UpdateResult{AbsolutePathOf(uri), std::move(metadata)};
}

} // namespace Brimlo::CloudStorage::SasProvider
