/*
 * Tells the engine about the machine, its cultures and its network, and opens links, programs and
 * loopback servers, for the most part through Qt. Nothing is cached here, so each call asks the
 * system again, and Hardware may create an OpenGL context just to read its strings. Cultures are
 * built in two forms from one Qt locale, a specific one with a territory and a neutral one with
 * the language alone, and the lookups try the specific form first. Qt's C locale stands for no
 * culture throughout.
 */
#include "platform/system/desktop_device.h"

#include "engine/log.h"
#include "engine/text.h"
#include "platform/qt_application.h"
#include "platform/system/qt_loopback_server.h"

#include <QDesktopServices>
#include <QLocale>
#include <QNetworkInterface>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QProcess>
#include <QQuickWindow>
#include <QSysInfo>
#include <QUrl>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <set>

namespace Glimmerax::Platform {

using Engine::Culture;

namespace {

Culture SpecificCulture(const QLocale& locale)
{
    const QString displayName =
        QLocale::languageToString(locale.language()) + " (" + QLocale::territoryToString(locale.territory()) + ')';
    // Qt writes en_US where the engine's names have en-US; the display name is then English
    // (United States).
    return {locale.name().replace('_', '-').toStdString(), displayName.toStdString()};
}

Culture NeutralCulture(const QLocale& locale)
{
    return {QLocale::languageToCode(locale.language()).toStdString(),
            QLocale::languageToString(locale.language()).toStdString()};
}

std::string ProcessorName()
{
    std::ifstream facts{"/proc/cpuinfo"};
    for (std::string line; std::getline(facts, line);) {
        // The file repeats the line for each logical processor, so the first is enough: "model
        // name : Example CPU" gives "Example CPU".
        if (line.starts_with("model name"))
            return std::string{Engine::Trim(std::string_view{line}.substr(line.find(':') + 1))};
    }
    // Not every architecture's kernel writes a model name, so the architecture itself, such as
    // arm64, stands in for it.
    return QSysInfo::currentCpuArchitecture().toStdString();
}

void DescribeGraphics(Engine::HardwareInfo& hardware)
{
    // Comes before the questions about the backend: if nothing has started Qt yet, this start
    // chooses the software renderer, and the answer is then Software.
    EnsureQt();
    const bool usesOpenGl =
        QQuickWindow::sceneGraphBackend() != "software" && QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL;
    hardware.graphicsApi = usesOpenGl ? "OpenGL" : "Software";
    if (!usesOpenGl)
        return;

    // The strings can only be read while a context is current, which an offscreen surface allows
    // without a window. The surface is declared first so that it outlives the context. If no
    // context can be made, the API's name stands without the other details.
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return;
    const auto ask = [&](GLenum name) {
        const GLubyte* answer = context.functions()->glGetString(name);
        // glGetString may answer null, from which a string must not be built.
        return answer ? std::string{reinterpret_cast<const char*>(answer)} : std::string{};
    };
    hardware.graphicsVersion = ask(GL_VERSION);
    hardware.graphicsDevice = ask(GL_RENDERER);
    hardware.graphicsVendor = ask(GL_VENDOR);
}

} // namespace

Engine::DeviceInfo DesktopDevice::Info() const
{
    return {QSysInfo::currentCpuArchitecture().toStdString(), QSysInfo::productType().toStdString(),
            QSysInfo::productVersion().toStdString(), QSysInfo::machineHostName().toStdString(),
            QLocale::system().nativeTerritoryName().toStdString()};
}

Engine::HardwareInfo DesktopDevice::Hardware() const
{
    constexpr long Megabyte = 1024L * 1024;
    // Pages times page size: 4194304 pages of 4096 bytes give 16384 megabytes.
    Engine::HardwareInfo hardware{.processor = ProcessorName(),
                                  .memoryMegabytes = sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) / Megabyte};
    DescribeGraphics(hardware);
    return hardware;
}

void DesktopDevice::OpenUrl(const std::string& url)
{
    // A link that does not open is only logged, whereas StartProgram throws when its program does
    // not start.
    if (!QDesktopServices::openUrl(QUrl::fromEncoded(ToQtBytes(url))))
        Engine::Log::Warning("The desktop could not open the link");
}

void DesktopDevice::StartProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList qtArguments;
    // Each argument stays an entry of its own, so one with spaces reaches the program whole,
    // without a shell to split it.
    for (const auto& argument : arguments)
        qtArguments.append(QString::fromStdString(argument));
    if (!QProcess::startDetached(QString::fromStdString(program), qtArguments))
        throw Engine::IOException{"Cannot start " + program};
}

std::unique_ptr<Engine::ILoopbackServer> DesktopDevice::ListenOnLoopback(std::uint16_t port)
{
    EnsureQt();
    return std::make_unique<QtLoopbackServer>(port);
}

void DesktopDevice::FillSecureRandom(std::span<std::uint8_t> bytes)
{
    // The kernel's source, which waits until it has been seeded and never falls back to a weaker one.
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        // A signal may interrupt the wait, which is no failure: the -1 then counts as 0 bytes
        // below and the loop asks again. A short answer is continued where it ended, so 256 of 300
        // bytes leave 44 to ask for.
        if (got < 0 && errno != EINTR)
            throw Engine::IOException{"The system gives no random bytes"};
        filled += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    }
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
    // The name "EN" yields en-US and en, and the neutral one matches, returned in Qt's spelling.
    // An unknown territory falls back to another locale of the language, whose names both differ
    // from what was asked, so nothing is found.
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
    // All specific cultures come before the neutral ones. The set keeps the first of each name:
    // en_US and en_GB give two specific cultures but a single en.
    for (const auto cultureOf : {SpecificCulture, NeutralCulture}) {
        for (const auto& locale : locales) {
            if (auto culture = cultureOf(locale); locale.language() != QLocale::C && names.insert(culture.name).second)
                cultures.push_back(std::move(culture));
        }
    }
    return cultures;
}

bool DesktopDevice::NetworkReachable() const
{
    // A desktop has a network while any interface but the loopback is up, running and has an address.
    const auto interfaces = QNetworkInterface::allInterfaces();
    return std::ranges::any_of(interfaces, [](const QNetworkInterface& network) {
        const auto flags = network.flags();
        return !flags.testFlag(QNetworkInterface::IsLoopBack) && flags.testFlag(QNetworkInterface::IsUp) &&
               flags.testFlag(QNetworkInterface::IsRunning) && !network.addressEntries().isEmpty();
    });
}

} // namespace Glimmerax::Platform
