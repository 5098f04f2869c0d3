/*
 * Answers which releases exist, either from JSON documents fetched over HTTP or from a fixed list
 * of versions. Both public requests of the HTTP service build a route and leave address, fetch and
 * error handling to `SendRequest`, then parse the body it returns. The installer decides which of
 * the two implementations the container creates.
 */
#include "foundation/appversion/app_release_service.h"

#include "foundation/appversion/json_array_utility.h"
#include "foundation/net/http_status_code.h"
#include "foundation/net/web_request.h"

namespace Glimmerax::AccountServices::AppVersion::Releases {

using namespace Engine;
namespace AppInfo = Analytics::AppInfoUtility;

Task<std::vector<AppReleaseInfo>> AppReleaseService::GetReleases(std::string bundleId, std::string platform)
{
    // The route is the bundle alone, so the document is "game.json" for the bundle "game". The
    // platform is passed on just for the exception.
    co_return JsonArrayUtility::FromJsonArray<AppReleaseInfo>(co_await SendRequest(bundleId, bundleId, platform));
}

Task<AppReleaseInfo> AppReleaseService::GetRelease(std::string bundleId, std::string platform, std::string version)
{
    // Bundle "game" on "Android" with version "latest" is read from "game/Android/latest.json"
    // below the end point. "latest" and "minimal" are ordinary versions here, which the server has
    // to offer as documents.
    const std::string body = co_await SendRequest(bundleId + '/' + platform + '/' + version, bundleId, platform);
    co_return Yarv::Persistence::JsonUtilitySerializor{}.Deserialize<AppReleaseInfo>(body);
}

// The parameters are taken by value because the coroutine still needs them after the wait, when a
// caller's strings may be gone.
Task<std::string> AppReleaseService::SendRequest(std::string route, std::string bundleId, std::string platform) const
{
    const std::string noRelease = "No release found: ";
    if (m_endPoint.empty())
        throw NoReleaseException{noRelease + "no release service is set", bundleId, platform};
    try {
        co_return (co_await Net::Http::SendWebRequest({.url = m_endPoint + '/' + route + ".json"})).body;
    } catch (const Net::Http::HttpStatusException& error) {
        // Only the status 404 means that there is no such release. Other statuses are rethrown
        // unchanged, so that a failing server is not taken for a missing release.
        if (error.ResponseCode() != static_cast<int>(Net::Http::HttpStatusCode::NotFound))
            throw;
        // Keeps the HTTP error as the inner exception, so its details are not lost.
        throw NoReleaseException{noRelease + error.Message(), bundleId, platform, std::current_exception()};
    }
}

AppReleaseServiceStub::AppReleaseServiceStub(std::vector<std::string> versions) : m_versions(std::move(versions))
{
    // Guarantees at least one version, on which the call of `back` in `GetRelease` relies.
    if (m_versions.empty())
        m_versions.push_back(AppInfo::GetVersion());
}

Task<std::vector<AppReleaseInfo>> AppReleaseServiceStub::GetReleases(std::string bundleId, std::string)
{
    std::vector<AppReleaseInfo> releases;
    releases.reserve(m_versions.size());
    // The platform asked for is ignored, and each entry names the running one, with the present
    // moment as its release date.
    for (const auto& version : m_versions)
        releases.push_back({bundleId, version, Time::UtcNow(), AppInfo::GetPlatformName()});
    return CompletedTask(std::move(releases));
}

Task<AppReleaseInfo> AppReleaseServiceStub::GetRelease(std::string bundleId, std::string platform, std::string)
{
    return CompletedTask(AppReleaseInfo{std::move(bundleId), m_versions.back(), Time::UtcNow(), std::move(platform)});
}

void AppReleaseServiceInstaller::Install(Container& container, const AppReleaseServiceSettings& settings)
{
    // Settings that are already bound win over the ones passed in.
    if (!container.Has<AppReleaseServiceSettings>())
        container.BindInstance(std::make_shared<AppReleaseServiceSettings>(settings));
    // The choice of the stub comes from the settings passed in, while versions and address come
    // from the bound ones, which may be others. They are resolved when the service is created, not
    // when it is installed.
    container.Bind<IAppReleaseService>([stub = settings.stub](Container& scope) -> std::unique_ptr<IAppReleaseService> {
        const auto& bound = scope.Resolve<AppReleaseServiceSettings>();
        if (stub)
            return std::make_unique<AppReleaseServiceStub>(bound.stubVersions);
        return std::make_unique<AppReleaseService>(bound.endPoint);
    });
}

} // namespace Glimmerax::AccountServices::AppVersion::Releases
