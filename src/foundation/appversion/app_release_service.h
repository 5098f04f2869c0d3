#pragma once

#include "engine/container.h"
#include "engine/tasks/task.h"
#include "foundation/appversion/app_release_info.h"
#include "foundation/platform/app_info_utility.h"

namespace Glimmerax::AccountServices::AppVersion::Releases {

/// The service has no such document.
class NoReleaseException : public Engine::NamedException<"NoReleaseException"> {
public:
    explicit NoReleaseException(const std::string& message, std::string bundleId = {}, std::string platform = {},
                                std::exception_ptr inner = nullptr)
        : NamedException(message, std::move(inner)), bundleId(std::move(bundleId)), platform(std::move(platform))
    {}

    std::string bundleId;
    std::string platform;
};

/// Tells which releases of an application there are. Platforms are named as `AppInfoUtility::GetPlatformName` does.
/// A request fails with `NoReleaseException` or `WebRequestException`, or for an answer that cannot be read.
class IAppReleaseService {
public:
    virtual ~IAppReleaseService() = default;
    /// Those of all platforms, whichever is asked for.
    virtual Engine::Task<std::vector<AppReleaseInfo>> GetReleases(std::string bundleId, std::string platform = {}) = 0;
    virtual Engine::Task<AppReleaseInfo> GetRelease(std::string bundleId, std::string platform,
                                                    std::string version) = 0;

    Engine::Task<AppReleaseInfo> GetLatestRelease(std::string bundleId = Analytics::AppInfoUtility::GetBundleId(),
                                                  std::string platform = Analytics::AppInfoUtility::GetPlatformName())
    {
        return GetRelease(std::move(bundleId), std::move(platform), "latest");
    }
    /// The oldest that is still allowed.
    Engine::Task<AppReleaseInfo> GetMinimalRelease(std::string bundleId = Analytics::AppInfoUtility::GetBundleId(),
                                                   std::string platform = Analytics::AppInfoUtility::GetPlatformName())
    {
        return GetRelease(std::move(bundleId), std::move(platform), "minimal");
    }
};

/// Fetches the release documents over HTTP, without a time limit.
class AppReleaseService : public IAppReleaseService {
public:
    /// The address ends in "/releases". While it is empty nothing is asked, and there are no releases.
    explicit AppReleaseService(std::string endPoint) : m_endPoint(std::move(endPoint)) {}

    const std::string& EndPoint() const { return m_endPoint; }
    Engine::Task<std::vector<AppReleaseInfo>> GetReleases(std::string bundleId, std::string platform = {}) override;
    Engine::Task<AppReleaseInfo> GetRelease(std::string bundleId, std::string platform, std::string version) override;

private:
    Engine::Task<std::string> SendRequest(std::string route, std::string bundleId, std::string platform) const;

    std::string m_endPoint;
};

/// Answers at once from a list of versions. Whichever single release is asked for, it gives the last.
class AppReleaseServiceStub : public IAppReleaseService {
public:
    /// Without versions, the only one is the running one.
    explicit AppReleaseServiceStub(std::vector<std::string> versions);

    Engine::Task<std::vector<AppReleaseInfo>> GetReleases(std::string bundleId, std::string platform = {}) override;
    Engine::Task<AppReleaseInfo> GetRelease(std::string bundleId, std::string platform, std::string version) override;

private:
    std::vector<std::string> m_versions;
};

struct AppReleaseServiceSettings {
    bool stub = false;
    std::vector<std::string> stubVersions;
    std::string endPoint;
};

namespace AppReleaseServiceInstaller {

/// Binds the service or its stub, and the settings unless some are bound.
void Install(Engine::Container& container, const AppReleaseServiceSettings& settings);

} // namespace AppReleaseServiceInstaller
} // namespace Glimmerax::AccountServices::AppVersion::Releases
