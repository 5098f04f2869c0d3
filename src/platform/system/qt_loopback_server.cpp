/*
 * Accepts connections on the loopback address and passes their bytes to handlers. The server wraps
 * each accepted socket in a connection and gives it to its handler; the connection delivers what
 * arrives until it is answered, which happens once at most. Either handler may be set late, since
 * setting it takes up at once what is already waiting.
 */
#include "platform/system/qt_loopback_server.h"

#include "engine/log.h"

namespace Glimmerax::Platform {

QtLoopbackConnection::QtLoopbackConnection(QTcpSocket* socket) : m_socket(socket)
{
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { Deliver(); });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

QtLoopbackConnection::~QtLoopbackConnection()
{
    if (!m_socket)
        return;
    // An answered socket lives on after this object, and its readyRead handler holds a bare
    // pointer to the object, so that handler must go first.
    QObject::disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
    if (!m_answered) {
        m_socket->abort();
        // A handler may destroy the connection while the socket is still emitting readyRead, so
        // the socket cannot be deleted on the spot.
        m_socket->deleteLater();
    }
}

void QtLoopbackConnection::OnReceived(std::function<void(std::string_view)> handler)
{
    m_received = std::move(handler);
    Deliver();
}

void QtLoopbackConnection::Answer(std::string bytes)
{
    if (!m_socket || m_answered)
        return;
    // From here on `Deliver` passes nothing more to the handler, and a second answer is ignored.
    m_answered = true;
    m_socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Waits until what was written has gone, then closes; the socket then deletes itself.
    m_socket->disconnectFromHost();
}

void QtLoopbackConnection::Deliver()
{
    // Without a handler the bytes stay in the socket until `OnReceived` fetches them.
    if (!m_socket || !m_received || m_answered)
        return;
    const QByteArray bytes = m_socket->readAll();
    if (bytes.isEmpty())
        return;
    // The handler may destroy this connection, and so its own copy.
    const auto received = m_received;
    // The view is valid only during the call, and may hold just part of a message, as bytes are
    // passed on as they arrive.
    Engine::Log::Guarded(
        [&] { received(std::string_view{bytes.constData(), static_cast<std::size_t>(bytes.size())}); });
}

QtLoopbackServer::QtLoopbackServer(std::uint16_t port)
{
    if (!m_server.listen(QHostAddress::LocalHost, port)) {
        const std::string where = "127.0.0.1:" + std::to_string(port);
        if (m_server.serverError() == QAbstractSocket::AddressInUseError)
            throw Engine::AddressInUseException{"Another program is using " + where};
        throw Engine::IOException{"Cannot listen on " + where + ": " + m_server.errorString().toStdString()};
    }
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { AcceptPending(); });
}

void QtLoopbackServer::OnConnection(std::function<void(std::unique_ptr<Engine::ILoopbackConnection>)> handler)
{
    m_connected = std::move(handler);
    AcceptPending();
}

void QtLoopbackServer::AcceptPending()
{
    // The handler may destroy this server.
    const std::weak_ptr<bool> alive = m_alive;
    // `alive` is tested first because `m_connected` is gone too once a handler has destroyed the
    // server.
    while (!alive.expired() && m_connected) {
        QTcpSocket* socket = m_server.nextPendingConnection();
        if (!socket)
            return;
        // The server no longer owns the socket: the connection does, and the socket itself once answered.
        socket->setParent(nullptr);
        // The copy keeps the running handler alive if it replaces itself or destroys the server.
        const auto connected = m_connected;
        Engine::Log::Guarded([&] { connected(std::make_unique<QtLoopbackConnection>(socket)); });
    }
}

} // namespace Glimmerax::Platform
