/*
 * Reads the application's store identity from a JSON resource once, during construction, and hands
 * out copies afterwards.
 */
#include "foundation/store/app_config.h"

#include "engine/errors.h"
#include "engine/json.h"
#include "engine/resources.h"

namespace com::glimmerax::store {

using namespace Glimmerax::Engine;

AppConfigService::AppConfigService()
{
    const auto text = Resources::LoadText(RESOURCE_PATH);
    if (!text)
        throw Exception{std::string{"Resources/"} + RESOURCE_PATH + ".asset missing"};

    const Json json = ParseJson(*text);
    // The fallback serves only for an absent member. One that is present with another kind of
    // value, such as null for a string, throws and so ends the construction.
    m_appConfig.appName = json.value("m_AppName", "");
    m_appConfig.productFullName = json.value("m_ProductFullName", "");
    m_appConfig.standardProductFullName = json.value("m_StandardProductFullName", "");
    m_appConfig.productId = json.value("m_ProductId", "");
    m_appConfig.shortProductName = json.value("m_ShortProductName", "");
    m_appConfig.appIdIOS = json.value("m_AppIdIOS", "");
    m_appConfig.appIdOSX = json.value("m_AppIdOSX", "");
    m_appConfig.appIdMetro = json.value("m_AppIdMetro", "");
    m_appConfig.appIdAndroid = json.value("m_AppIdAndroid", "");
    m_appConfig.onAmazon = json.value("m_OnAmazon", false);
}

} // namespace com::glimmerax::store
