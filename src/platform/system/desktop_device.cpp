#include "platform/system/desktop_device.h"

#include "engine/log.h"
#include "engine/text.h"
#include "platform/qt_application.h"

#include <QDesktopServices>
#include <QLocale>
#include <QSysInfo>
#include <QUrl>

#include <set>

namespace Glimmerax::Platform {

using Engine::Culture;

namespace {

Culture SpecificCulture(const QLocale& locale)
{
    const QString displayName =
        QLocale::languageToString(locale.language()) + " (" + QLocale::territoryToString(locale.territory()) + ')';
    return {locale.name().replace('_', '-').toStdString(), displayName.toStdString()};
}

Culture NeutralCulture(const QLocale& locale)
{
    return {QLocale::languageToCode(locale.language()).toStdString(),
            QLocale::languageToString(locale.language()).toStdString()};
}

} // namespace

Engine::DeviceInfo DesktopDevice::Info() const
{
    return {QSysInfo::currentCpuArchitecture().toStdString(), QSysInfo::productType().toStdString(),
            QSysInfo::productVersion().toStdString()};
}

void DesktopDevice::OpenUrl(const std::string& url)
{
    if (!QDesktopServices::openUrl(QUrl::fromEncoded(ToQtBytes(url))))
        Engine::Log::Warning("The desktop could not open the link");
}

Culture DesktopDevice::CurrentCulture() const
{
    const QLocale locale = QLocale::system();
    return locale.language() == QLocale::C ? Culture{} : SpecificCulture(locale);
}

std::optional<Culture> DesktopDevice::FindCulture(const std::string& name) const
{
    // Qt answers any name with its nearest locale, so only one that spells the same counts.
    const QLocale locale{ToQt(name)};
    for (const auto& culture : {SpecificCulture(locale), NeutralCulture(locale)}) {
        if (locale.language() != QLocale::C && Engine::EqualsIgnoringCase(culture.name, name))
            return culture;
    }
    return std::nullopt;
}

std::vector<Culture> DesktopDevice::AllCultures() const
{
    const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    std::vector<Culture> cultures;
    std::set<std::string> names;
    for (const auto cultureOf : {SpecificCulture, NeutralCulture}) {
        for (const auto& locale : locales) {
            if (auto culture = cultureOf(locale); locale.language() != QLocale::C && names.insert(culture.name).second)
                cultures.push_back(std::move(culture));
        }
    }
    return cultures;
}

} // namespace Glimmerax::Platform
