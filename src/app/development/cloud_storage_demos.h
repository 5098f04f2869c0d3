#pragma once

#include "engine/resources.h"
#include "engine/scenes/scene_object.h"
#include "profiles/cloudstorage/cloud_storage_service.h"
#include "profiles/cloudstorage/config.h"

/// Both store the pixels of a picture, and write what happens to the log.
namespace Glimmerax::App {

/// Runs every operation of the signed-URL client once, as soon as it starts.
class CloudStorageSasServiceDemo : public Engine::Component {
public:
    CloudStorageSasServiceDemo(std::string token, std::string cloudStorageUri, const Engine::Picture& imageToUpload)
        : m_token(std::move(token)), m_cloudStorageUri(std::move(cloudStorageUri)), m_imageToUpload(imageToUpload)
    {}

    std::string GetPathToResource() const;

private:
    void Start() override { Run(); }
    Engine::Task<> Run();
    void Initalise();
    Engine::Task<> Create();
    Engine::Task<> Upload();

    std::string m_token;
    std::string m_cloudStorageUri;
    const Engine::Picture& m_imageToUpload;
    std::unique_ptr<Brimlo::CloudStorage::ICloudStorageService> m_cloudStorageSasService;
    std::optional<std::string> m_eTagCache = "";
};

/// Offers each operation of the front-end-proxy client by itself. Nobody awaits them, so a failure goes to the log.
class CloudStorageFrontEndProxyServiceDemo : public Engine::Component {
public:
    using Config = Brimlo::CloudStorage::Config::CloudStorageScriptableConfig;
    using StagingPhase = Brimlo::CloudStorage::Config::StagingPhase;

    CloudStorageFrontEndProxyServiceDemo(std::string token, const Engine::Picture& imageToUpload,
                                         std::shared_ptr<Config> scriptableConfig, StagingPhase stagingPhase)
        : m_token(std::move(token)),
          m_imageToUpload(imageToUpload),
          m_scriptableConfig(std::move(scriptableConfig)),
          m_stagingPhase(stagingPhase)
    {}

    std::string GetPathToResource() const;
    static void Report(float value);

    Engine::Task<> Upload();
    Engine::Task<> Download();
    Engine::Task<> Delete();
    Engine::Task<> Peek();
    Engine::Task<> List();

private:
    void Start() override;

    std::string m_token;
    const Engine::Picture& m_imageToUpload;
    std::shared_ptr<Config> m_scriptableConfig;
    StagingPhase m_stagingPhase;
    std::unique_ptr<Brimlo::CloudStorage::ICloudStorageService> m_cloudStorage;
};

} // namespace Glimmerax::App
