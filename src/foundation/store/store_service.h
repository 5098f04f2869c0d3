#pragma once

#include "foundation/store/app_config.h"

namespace com::glimmerax::store {

class IStoreService {
public:
    virtual ~IStoreService() = default;
    virtual bool IsOnStore(const IApp& app) const = 0;
    virtual void OpenRateDialog(const IApp& app) const = 0;
    virtual void OpenBuyAppDialog(const IApp& app) const = 0;
};

/// Opens an application's page in the store of the platform that the program runs on.
class StoreService : public IStoreService {
public:
    /// A page whose host is not set is not opened.
    struct Settings {
        std::string appStoreHost;
        /// Reached over https, unless it states a scheme of its own.
        std::string amazonHost;
        std::string campaignToken;
    };

    explicit StoreService(Settings settings) : m_settings(std::move(settings)) {}

    bool IsOnStore(const IApp& app) const override;
    void OpenRateDialog(const IApp& app) const override;
    /// Does nothing on iOS.
    void OpenBuyAppDialog(const IApp& app) const override;

    void OpenAppstoreSiteIOS(const std::string& appId) const;
    static void OpenRateDialogMetro(const std::string& packageFamilyName);
    static void OpenURL(const std::string& url);
    /// The store's sheets inside an application need native code that this build does not have.
    static void OpenAppStoreDialogIOS(const std::string& /*appID*/) {}
    static void OpenAppStoreDialogPopupIOS(const std::string& /*appID*/) {}

private:
    void OpenPageIOS(const std::string& appId) const;
    void OpenRateDialogAndroid(const std::string& appName) const;
    static void AndroidStartActionViewActivity(const std::string& uri);

    Settings m_settings;
};

namespace OSes {

std::string GetOperatingSystemVersion();
/// These two throw `InvalidOperationException`: this build has no native iOS code.
std::string GetIOSVersionAsString();
int CompareIOSVersionTo(const std::string& to);

} // namespace OSes
} // namespace com::glimmerax::store
