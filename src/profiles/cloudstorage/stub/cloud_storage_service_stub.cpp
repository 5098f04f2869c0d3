#include "profiles/cloudstorage/stub/cloud_storage_service_stub.h"

#include "engine/tasks/waiting.h"
#include "profiles/cloudstorage/utilities.h"

#include <fmt/format.h>

namespace Brimlo::CloudStorage {

using Engine::CancellationToken;
using Engine::Task;
using enum Http::HttpStatusCode;
using CloudStorageUtility::AssertRequestBodySize;
using CloudStorageUtility::AssertUriLength;
using MD5Utility::CalculateBase64EncodedMD5;

namespace {

constexpr double TransferSeconds = 1;
constexpr double PeekSeconds = 0.5;
constexpr double ReportInterval = 0.05;

template <class... Args>
[[noreturn]] void Refuse(Http::HttpStatusCode status, fmt::format_string<Args...> message, Args&&... arguments)
{
    throw CloudStorageBackendException{status, fmt::format(message, std::forward<Args>(arguments)...)};
}

} // namespace

Task<UpdateResult> CloudStorageServiceStub::Create(CreateRequest create, std::string resourcePath, Progress progress,
                                                   CancellationToken cancellation)
{
    AssertUriLength(resourcePath);
    AssertRequestBodySize(create.file);
    co_await EmulateNetwork(cancellation);
    if (m_storage->Contains(resourcePath, authToken))
        Refuse(Forbidden, "Resource {} of user {} is already created", resourcePath, authToken);

    const auto resource = std::make_shared<ICloudStorageStub::Resource>(authToken, resourcePath, create.file,
                                                                        create.metadata.value_or(MetadataMap{}),
                                                                        CalculateBase64EncodedMD5(create.file));
    m_storage->Add(resource);
    co_await EmulateTransfer(TransferSeconds, progress, cancellation);
    SetWrittenKeys(*resource, Write::First);
    co_return UpdateResult{resourcePath, resource->metadata};
}

Task<ReadResult> CloudStorageServiceStub::Read(std::string resourcePath, Progress progress,
                                               CancellationToken cancellation)
{
    AssertUriLength(resourcePath);
    co_await EmulateNetwork(cancellation);
    const auto resource = m_storage->Get(resourcePath, authToken);
    if (!resource)
        Refuse(NotFound, "Resource {} not found for user {}", resourcePath, authToken);
    co_await EmulateTransfer(TransferSeconds, progress, cancellation);
    co_return ReadResult{resource->data, resource->metadata};
}

Task<UpdateResult> CloudStorageServiceStub::Update(UpdateRequest update, std::string resourcePath, Progress progress,
                                                   CancellationToken cancellation)
{
    AssertUriLength(resourcePath);
    AssertRequestBodySize(update.file);
    co_await EmulateNetwork(cancellation);
    const auto resource = m_storage->Get(resourcePath, authToken);
    if (!resource)
        Refuse(NotFound, "Resource {} of user {} not found", resourcePath, authToken);
    if (resource->identifier != update.identifier)
        Refuse(PreconditionFailed, "Resource {} of user {} cannot be replace: md5 do not match", resourcePath,
               authToken);

    resource->data = update.file;
    resource->metadata = update.metadata.value_or(resource->metadata);
    resource->identifier = CalculateBase64EncodedMD5(update.file);
    co_await EmulateTransfer(TransferSeconds, progress, cancellation);
    SetWrittenKeys(*resource, Write::Later);
    co_return UpdateResult{resourcePath, resource->metadata};
}

Task<> CloudStorageServiceStub::Delete(std::string resourcePath, std::optional<std::string> identifier,
                                       Progress /*progress*/, CancellationToken cancellation)
{
    AssertUriLength(resourcePath);
    co_await EmulateNetwork(cancellation);
    const auto resource = m_storage->Get(resourcePath, authToken);
    if (!resource && m_storage->Get(resourcePath))
        Refuse(Unauthorized, "Unauthorized resource {} for token", resourcePath);
    if (!resource)
        Refuse(PreconditionFailed, "Resource {} not found for token", resourcePath);
    if (resource->identifier != identifier)
        Refuse(PreconditionFailed, "Cannot delete because resource {} md5 does not match", resourcePath);
    m_storage->Remove(resource);
}

Task<MetadataResult> CloudStorageServiceStub::GetMetadata(std::string resourcePath, Progress progress,
                                                          CancellationToken cancellation)
{
    AssertUriLength(resourcePath);
    co_await EmulateNetwork(cancellation);
    const auto resource = m_storage->Get(resourcePath, authToken);
    if (!resource)
        Refuse(NotFound, "Resource {} not found", resourcePath);
    co_await EmulateTransfer(PeekSeconds, progress, cancellation);
    co_return MetadataResult{resource->metadata};
}

Task<MetadataListResult> CloudStorageServiceStub::GetMetadataList(Progress progress, CancellationToken cancellation)
{
    co_await EmulateNetwork(cancellation);
    co_await EmulateTransfer(TransferSeconds, progress, cancellation);
    MetadataListResult list;
    for (const auto& resource : m_storage->GetResources(authToken))
        list.inventory.emplace_back(resource->path, resource->metadata);
    co_return list;
}

Task<> CloudStorageServiceStub::EmulateNetwork(CancellationToken cancellation)
{
    if (m_network->networkError) {
        m_network->networkError = !m_network->singleError;
        throw CloudStorageNetworkException{"Simulated network error"};
    }
    if (const auto status = m_network->httpStatusCode; !IsSuccessStatusCode(status)) {
        if (m_network->singleError)
            m_network->httpStatusCode = OK;
        throw CloudStorageBackendException{status, ToString(status)};
    }
    co_await Engine::Delay(m_network->delay, cancellation);
}

Task<> CloudStorageServiceStub::EmulateTransfer(double duration, Progress progress, CancellationToken cancellation)
{
    const long steps = progress ? std::lround(duration / ReportInterval) : 0;
    for (long step = 1; step <= steps; ++step) {
        co_await Engine::Delay(ReportInterval, cancellation);
        progress(static_cast<float>(step) / static_cast<float>(steps));
    }
}

void CloudStorageServiceStub::SetWrittenKeys(ICloudStorageStub::Resource& resource, Write write) const
{
    namespace Field = Constants::MetadataField;
    const std::string now = CloudStorageUtility::ToGeneralDateText(Engine::Time::UtcNow() + nowDateTimeOffset);
    MetadataMap& metadata = resource.metadata;
    for (const char* key : {Field::Identifier, Field::Md5Hash, Field::ETag})
        metadata.Set(key, resource.identifier);
    metadata.Set(Field::ContentMD5, CalculateBase64EncodedMD5(resource.data));
    if (write == Write::First)
        metadata.Set(Field::CreatedOn, now);
    metadata.Set(Field::LastModified, now);
    metadata.Set(Field::ContentLength, std::to_string(resource.data.size()));
    metadata.Set(Field::FileName, resource.path.substr(resource.path.rfind('/') + 1));
    metadata.Set(Field::ContentType, "json");
}

Task<> CloudStorageServiceStubWithRefresh::RefreshToken(CancellationToken /*cancellation*/)
{
    authToken = m_authTokenOriginal;
    return Engine::CompletedTask();
}

} // namespace Brimlo::CloudStorage
