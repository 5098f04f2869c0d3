/*
 * Asks the session bus for a cookie that keeps the screensaver away, and hands it back when it is
 * no longer wanted. `KeepAwake` records the wish and lets one request at most be under way; the
 * answer comes later and is checked against the wish as it then stands. The object must be owned
 * by a shared pointer, because the pending answer finds it through a weak one.
 */
#include "platform/system/screen_saver.h"

#include "engine/log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace Glimmerax::Platform {

namespace {

constexpr const char* Service = "org.freedesktop.ScreenSaver";
constexpr const char* Path = "/org/freedesktop/ScreenSaver";
constexpr const char* Interface = "org.freedesktop.ScreenSaver";

} // namespace

void ScreenSaverInhibitor::KeepAwake(bool awake)
{
    // Recorded even while a request is under way, when neither branch below runs. Calls with true,
    // false and true before the answer thus send a single request, and its cookie is kept.
    m_wanted = awake;
    if (awake && !m_cookie && !m_asking)
        Inhibit();
    else if (!awake && m_cookie)
        Release();
}

void ScreenSaverInhibitor::Inhibit()
{
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Unavailable("there is no session bus");
        return;
    }
    auto message = QDBusMessage::createMethodCall(Service, Path, Interface, "Inhibit");
    message << QStringLiteral("Glimmerax Algebra") << QStringLiteral("A video is playing");
    m_asking = true;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message));
    // The answer comes on the main thread in a later turn of the event loop.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [weak = weak_from_this()](QDBusPendingCallWatcher* call) {
                         // The watcher has no parent, so it is disposed of here, before the return
                         // for an inhibitor that is gone.
                         call->deleteLater();
                         const auto self = weak.lock();
                         if (!self)
                             return;
                         // Cleared before the error is looked at, so that a later `KeepAwake` can
                         // ask again after a failure.
                         self->m_asking = false;
                         const QDBusPendingReply<std::uint32_t> reply = *call;
                         if (reply.isError()) {
                             self->Unavailable("the desktop has no screensaver service");
                             return;
                         }
                         self->m_cookie = reply.value();
                         // The video may have ended while the desktop answered.
                         if (!self->m_wanted)
                             self->Release();
                     });
}

void ScreenSaverInhibitor::Release()
{
    auto message = QDBusMessage::createMethodCall(Service, Path, Interface, "UnInhibit");
    message << *m_cookie;
    // The message already has its copy of the cookie. With the member empty, the next
    // `KeepAwake(true)` asks for a new one.
    m_cookie.reset();
    QDBusConnection::sessionBus().send(message);
}

void ScreenSaverInhibitor::Unavailable(const char* why)
{
    // A failed request may be repeated each time a video plays, but only the first failure is
    // logged.
    if (std::exchange(m_told, true))
        return;
    Engine::Log::Info(std::string{"The desktop cannot be kept awake while a video plays: "} + why);
}

} // namespace Glimmerax::Platform
