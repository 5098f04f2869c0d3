/*
 * Carries out the storage calls as JSON requests to a single service. Each call builds a request,
 * awaits `SendRequest` and hands the body to the converter for that kind of answer. Results then
 * get their content hash as identifier, which a caller passes back to `Update` or `Delete` to name
 * the version it means. Creation has no request of its own and runs through `Update`.
 */
#include "profiles/cloudstorage/proxy/front_end_proxy_service.h"

#include "engine/io/codecs.h"
#include "profiles/cloudstorage/json_answers.h"
#include "profiles/cloudstorage/utilities.h"

namespace Brimlo::CloudStorage::FrontEndProxy {

using Engine::CancellationToken;
using Engine::Json;
using Engine::OrNull;
using Engine::Task;

namespace {

// Overwrites any identifier that came with the answer. `GetMD5Hash` returns a copy, which `Set`
// needs because adding an entry may move the list. An answer without the hash throws
// `KeyNotFoundException`.
template <std::derived_from<MetadataResult> Result>
Result PatchMD5HashIdentifier(Result result)
{
    result.metadata.Set(Constants::MetadataField::Identifier, MetadataHolderExtensions::GetMD5Hash(result));
    return result;
}

// The one identifier goes out under two names, and as null under both when there is none. Absent
// metadata is sent as an empty object.
Json BodyOf(const UpdateRequest& update)
{
    return {{"File", Engine::Codecs().ToBase64(update.file)},
            {"Metadata", update.metadata.value_or(MetadataMap{})},
            {"Md5HashOfFileToReplace", OrNull(update.identifier)},
            {"Identifier", OrNull(update.identifier)}};
}

Json BodyOf(const DeleteRequest& deletion)
{
    return {{"Md5HashOfFileToDelete", OrNull(deletion.md5HashOfFileToDelete)}};
}

} // namespace

// Initialisers run in the order of the fields, so the hash is taken before the file is moved away.
// Placing `file` ahead of `identifier` in `UpdateRequest` would break this.
Task<UpdateResult> CloudStorageFrontEndProxyServiceBase::Create(CreateRequest create, std::string resourcePath,
                                                                Progress progress, CancellationToken cancellation)
{
    // The service takes a blob that replaces itself for a new one.
    UpdateRequest update{.identifier = MD5Utility::CalculateBase64EncodedMD5(create.file),
                         .file = std::move(create.file),
                         .metadata = std::move(create.metadata)};
    return Update(std::move(update), std::move(resourcePath), std::move(progress), std::move(cancellation));
}

Task<ReadResult> CloudStorageFrontEndProxyServiceBase::Read(std::string resourcePath, Progress progress,
                                                            CancellationToken cancellation)
{
    const auto answer = co_await SendRequest(BuildRequest(resourcePath, "GET"), progress, cancellation);
    co_return PatchMD5HashIdentifier(ReadResultConverter::Read(answer.body));
}

Task<UpdateResult> CloudStorageFrontEndProxyServiceBase::Update(UpdateRequest update, std::string resourcePath,
                                                                Progress progress, CancellationToken cancellation)
{
    // Checked before anything is sent: the converter lowers the keys of the answer, so a key like
    // "MyKey" would come back as "mykey".
    if (update.metadata)
        RequireLowerCaseKeys(*update.metadata);
    const auto answer =
        co_await SendRequest(BuildJsonRequest(resourcePath, "POST", BodyOf(update)), progress, cancellation);
    co_return PatchMD5HashIdentifier(UpdateResultConverter::Read(answer.body));
}

Task<> CloudStorageFrontEndProxyServiceBase::Delete(std::string resourcePath, std::optional<std::string> identifier,
                                                    Progress /*progress*/, CancellationToken cancellation)
{
    auto request = BuildJsonRequest(resourcePath, "DELETE", BodyOf(DeleteRequest{identifier}));
    // An empty progress is passed on, so the caller's is never told anything. The answer's body is
    // not read.
    co_await SendRequest(std::move(request), {}, cancellation);
}

Task<MetadataResult> CloudStorageFrontEndProxyServiceBase::GetMetadata(std::string resourcePath, Progress progress,
                                                                       CancellationToken cancellation)
{
    // The path "a/b" is asked for as "meta/a/b".
    const auto answer = co_await SendRequest(BuildRequest("meta/" + resourcePath, "GET"), progress, cancellation);
    co_return PatchMD5HashIdentifier(MetadataResultConverter::Read(answer.body));
}

Task<MetadataListResult> CloudStorageFrontEndProxyServiceBase::GetMetadataList(Progress progress,
                                                                               CancellationToken cancellation)
{
    const auto answer = co_await SendRequest(BuildRequest("", "GET"), progress, cancellation);
    MetadataListResult list = ListResultConverter::Read(answer.body);
    // An entry without a hash makes the whole list fail, since the exception leaves this loop.
    for (auto& [path, entry] : list.inventory)
        entry = PatchMD5HashIdentifier(std::move(entry));
    co_return list;
}

Engine::HttpRequest CloudStorageFrontEndProxyServiceBase::BuildJsonRequest(const std::string& endpoint,
                                                                           std::string method, const Json& body) const
{
    auto request = BuildRequest(endpoint, std::move(method));
    Engine::SetField(request.headers, "Content-Type", "application/json");
    request.body = Engine::ToJsonText(body);
    return request;
}

} // namespace Brimlo::CloudStorage::FrontEndProxy
