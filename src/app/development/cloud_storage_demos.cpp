/*
 * Exercises two cloud storage services with a sample picture and logs what comes back. The first
 * demo runs its whole sequence in one call: create, update, read, metadata, list and delete,
 * passing an identifier from step to step in m_eTagCache. The second offers its steps separately
 * and keeps no identifier, since it works out a hash of the picture when one is needed. Its Start
 * must run before the other steps, as it creates the service that they use.
 */
#include "app/development/cloud_storage_demos.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/text.h"
#include "profiles/cloudstorage/proxy/front_end_proxy_service.h"
#include "profiles/cloudstorage/signed_url/cloud_storage_sas_service.h"
#include "profiles/cloudstorage/utilities.h"

namespace Glimmerax::App {

using namespace Engine;
using namespace Brimlo::CloudStorage;
using MD5Utility::CalculateHexEncodedMD5Hash;
using Resources::RawPixels;

namespace {

/// "profile1/My+Image"
std::string PathOf(const Picture& picture)
{
    // Keeps only the last part of the picture's path. "Cards/My Image" gives "My Image", then
    // "My%20Image", then "My+Image"; the encoding has to come first, because the replacement looks
    // for "%20".
    return "profile1/" + ReplaceAll(PercentEncode(Split(picture.path, '/').back()), "%20", "+");
}

void LogMetadata(const IMetadataHolder& holder)
{
    // A key without a value is still logged, with nothing after the colon.
    for (const auto& [key, value] : holder.Metadata())
        Log::Info(key + " : " + value.value_or(""));
}

void LogDownload(const ReadResult& blob)
{
    Log::Info(fmt::format("File: {} bytes", blob.file.size()));
    LogMetadata(blob);
}

void LogInventory(const MetadataListResult& list)
{
    // Starts as an object, so an empty list is logged as {} and not as null.
    Json inventory = Json::object();
    for (const auto& [path, entry] : list.inventory)
        inventory[path] = entry.metadata;
    Log::Info(ToJsonText(inventory));
}

MetadataMap SampleMetadata(const char* first, const char* second, const char* third)
{
    return {{"additionalprop1", first}, {"additionalprop2", second}, {"additionalprop3", third}};
}

} // namespace

std::string CloudStorageSasServiceDemo::GetPathToResource() const
{
    // Puts the application's identifier in lower case before the picture's path, as in
    // "com.example.game/profile1/My+Image".
    return ToLower(Application::Identifier()) + '/' + PathOf(m_imageToUpload);
}

// Create and Upload log their own exceptions, so a failure there does not stop the run. The steps
// after them catch nothing: if one throws, the task ends with that error and Delete is not
// reached, which leaves the uploaded file in place.
Task<> CloudStorageSasServiceDemo::Run()
{
    Initalise();
    co_await Create();
    co_await Upload();

    ICloudStorageService& cloud = *m_cloudStorageSasService;
    Log::Info("Try Download");
    LogDownload(co_await cloud.Read(GetPathToResource()));
    Log::Info("Try Get Metadata");
    LogMetadata(co_await cloud.GetMetadata(GetPathToResource()));
    Log::Info("Try List");
    LogInventory(co_await cloud.GetMetadataList());
    Log::Info("Try Delete");
    // Passes the identifier from the last create or update that succeeded, since a failed one
    // leaves m_eTagCache unchanged.
    co_await cloud.Delete(GetPathToResource(), m_eTagCache);
}

void CloudStorageSasServiceDemo::Initalise()
{
    using namespace SasProvider;
    m_cloudStorageSasService = std::make_unique<CloudStorageSasService>(
        std::make_shared<SasProviderWithAuthTokenService>(m_token, m_cloudStorageUri),
        std::make_shared<BlobStorageService>());
}

Task<> CloudStorageSasServiceDemo::Create()
{
    Log::Info("Try Create");
    CreateRequest request{.file = RawPixels(m_imageToUpload),
                          .metadata = SampleMetadata("string1", "string2", "string3")};
    Log::Info("Uploading to: " + GetPathToResource());
    try {
        const auto result = co_await m_cloudStorageSasService->Create(std::move(request), GetPathToResource());
        Log::Info("File successfully created.");
        LogMetadata(result);
        // Reached only on success. Upload sends this value as the identifier in its request.
        m_eTagCache = MetadataHolderExtensions::GetETag(result);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

Task<> CloudStorageSasServiceDemo::Upload()
{
    Log::Info("Try Upload");
    // Uses other sample values than Create, so the log shows whether the metadata was replaced:
    // "string4" where "string1" stood.
    UpdateRequest request{.identifier = m_eTagCache,
                          .file = RawPixels(m_imageToUpload),
                          .metadata = SampleMetadata("string4", "string5", "string6")};
    Log::Info("Uploading to: " + GetPathToResource());
    try {
        const auto result = co_await m_cloudStorageSasService->Update(std::move(request), GetPathToResource());
        Log::Info("File successfully uploaded.");
        LogMetadata(result);
        // Replaces the value from Create, so that Delete names the state after this update.
        m_eTagCache = MetadataHolderExtensions::GetIdentifier(result);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

void CloudStorageFrontEndProxyServiceDemo::Start()
{
    // The address is looked up once, for the staging phase set at this moment; a later change of
    // phase needs another Start.
    m_cloudStorage = std::make_unique<FrontEndProxy::CloudStorageFrontEndProxyWithAuthTokenService>(
        m_token, m_scriptableConfig->GetUri(m_stagingPhase).value_or(""));
}

std::string CloudStorageFrontEndProxyServiceDemo::GetPathToResource() const
{
    return PathOf(m_imageToUpload);
}

// Takes progress as a fraction from 0 to 1 and logs it as a percentage: 0.256 becomes "25.60 %".
void CloudStorageFrontEndProxyServiceDemo::Report(float value)
{
    Log::Info(fmt::format("Progress: {:.2f} %", value * 100));
}

Task<> CloudStorageFrontEndProxyServiceDemo::Upload()
{
    const std::string data = RawPixels(m_imageToUpload);
    // The identifier is the MD5 hash of the very bytes being sent, so the pixels are read once and
    // used for both.
    UpdateRequest request{.identifier = CalculateHexEncodedMD5Hash(data),
                          .file = data,
                          .metadata = SampleMetadata("string", "string", "string")};
    Log::Info("Uploading to: " + GetPathToResource());
    const auto result = co_await m_cloudStorage->Update(std::move(request), GetPathToResource(), Report);
    Log::Info("File successfully uploaded to: " + result.pathToResource);
}

Task<> CloudStorageFrontEndProxyServiceDemo::Download()
{
    Log::Info("Downloading file from " + GetPathToResource());
    LogDownload(co_await m_cloudStorage->Read(GetPathToResource(), Report));
}

Task<> CloudStorageFrontEndProxyServiceDemo::Delete()
{
    Log::Info("Deleting file at " + GetPathToResource());
    // Works out the hash again from the picture instead of remembering it from Upload. The two
    // agree only while the picture's pixels stay the same.
    co_await m_cloudStorage->Delete(GetPathToResource(), CalculateHexEncodedMD5Hash(RawPixels(m_imageToUpload)));
}

// Asks for the metadata alone, so the log shows no file size as Download does.
Task<> CloudStorageFrontEndProxyServiceDemo::Peek()
{
    Log::Info("Peek at: " + GetPathToResource());
    const auto result = co_await m_cloudStorage->GetMetadata(GetPathToResource());
    Log::Info(ToJsonText(result.metadata));
}

Task<> CloudStorageFrontEndProxyServiceDemo::List()
{
    Log::Info("Listing files in cloud storage");
    LogInventory(co_await m_cloudStorage->GetMetadataList());
}

} // namespace Glimmerax::App
