#include "platform/system/link_forwarding.h"

#include "engine/application.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "platform/qt_application.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <algorithm>

namespace Glimmerax::Platform {

using namespace Engine;

namespace {

constexpr int ForwardMilliseconds = 2000;

QString ServerName(const std::filesystem::path& dataFolder)
{
    return QString::fromStdString(LinkServerName(dataFolder));
}

void Take(QLocalSocket* socket)
{
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > static_cast<qint64>(LinkReceiver::MaxLinkLength)) {
                Log::Warning("A link handed over by another start is too long, and is dropped");
                socket->abort();
            }
            return;
        }
        // Room for the longest link, a carriage return and the newline: a line that does not end within it is too
        // long, and is not cut to a link that nobody sent.
        const QByteArray line = socket->readLine(LinkReceiver::MaxLinkLength + 2);
        socket->disconnectFromServer();
        if (!line.endsWith('\n')) {
            Log::Warning("A link handed over by another start is too long, and is dropped");
            return;
        }
        const std::string link = line.trimmed().toStdString();
        if (!IsLink(link)) {
            Log::Warning("What another start handed over is no link, and is dropped");
            return;
        }
        Log::Info("A link came from another start");
        Log::Guarded([&] { Application::DeepLinkActivated().Raise(link); });
    });
}

} // namespace

// One name for each data folder, so that two players' programs, or a test's, never meet.
std::string LinkServerName(const std::filesystem::path& dataFolder)
{
    const auto folder = std::filesystem::weakly_canonical(dataFolder).native();
    const auto digest = QCryptographicHash::hash(QByteArray::fromStdString(folder), QCryptographicHash::Sha256);
    return "glimmerax-links-" + digest.toHex().left(24).toStdString();
}

bool IsLink(std::string_view text)
{
    const auto scheme = text.find("://");
    return scheme != text.npos && scheme > 0 && text.size() <= LinkReceiver::MaxLinkLength &&
           std::ranges::none_of(text, [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

LinkReceiver::LinkReceiver(const std::filesystem::path& dataFolder) : m_server(std::make_unique<QLocalServer>())
{
    EnsureQt();
    const QString name = ServerName(dataFolder);
    // The data folder's lock says that no other program listens under this name: what is there is left by a crash.
    QLocalServer::removeServer(name);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        throw IOException{"Cannot listen for links: " + m_server->errorString().toStdString()};
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [server = m_server.get()] {
        while (QLocalSocket* socket = server->nextPendingConnection())
            Take(socket);
    });
}

LinkReceiver::~LinkReceiver() = default;

bool ForwardLink(const std::filesystem::path& dataFolder, const std::string& link)
{
    if (!IsLink(link))
        return false;
    EnsureQt();
    QLocalSocket socket;
    socket.connectToServer(ServerName(dataFolder));
    if (!socket.waitForConnected(ForwardMilliseconds))
        return false;
    socket.write(QByteArray::fromStdString(link + "\n"));
    const bool sent = socket.waitForBytesWritten(ForwardMilliseconds);
    socket.disconnectFromServer();
    return sent;
}

} // namespace Glimmerax::Platform
