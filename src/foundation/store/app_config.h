#pragma once

#include <string>

namespace com::glimmerax::store {

/// An application's identity in the stores. An empty id means that it is not in that store.
class IApp {
public:
    virtual ~IApp() = default;
    virtual std::string GetAppName() const = 0;
    virtual std::string GetAppIdIOS() const = 0;
    virtual std::string GetAppIdAndroid() const = 0;
    virtual std::string GetAppIdOSX() const = 0;
    virtual std::string GetAppIdWinRT() const = 0;
};

struct AppConfig : IApp {
    std::string GetAppName() const override { return appName; }
    std::string GetAppIdIOS() const override { return appIdIOS; }
    std::string GetAppIdAndroid() const override { return appIdAndroid; }
    std::string GetAppIdOSX() const override { return appIdOSX; }
    std::string GetAppIdWinRT() const override { return appIdMetro; }

    std::string appName;
    std::string productFullName;
    std::string standardProductFullName;
    std::string productId;
    std::string shortProductName;
    std::string appIdIOS;
    std::string appIdOSX;
    /// The Windows package family name.
    std::string appIdMetro;
    std::string appIdAndroid;
    bool onAmazon = false;
};

class IAppConfigService {
public:
    virtual ~IAppConfigService() = default;
    virtual AppConfig GetAppConfig() const = 0;
};

/// Reads this application's identity from its resource, and throws when that is missing.
class AppConfigService : public IAppConfigService {
public:
    static constexpr const char* RESOURCE_PATH = "Yarv_Store/AppConfig";

    AppConfigService();
    AppConfig GetAppConfig() const override { return m_appConfig; }

private:
    AppConfig m_appConfig;
};

} // namespace com::glimmerax::store
