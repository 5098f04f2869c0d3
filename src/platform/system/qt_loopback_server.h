/*
 * Declares a loopback server and the connections it hands out. Each connection belongs to the
 * server's handler from the moment it is passed on, so it does not depend on the server's
 * lifetime.
 */
#pragma once

#include "engine/io/loopback.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace Glimmerax::Platform {

/// A connection accepted by `QtLoopbackServer`. The socket outlives it when it has been answered, until the answer has
/// gone.
class QtLoopbackConnection : public Engine::ILoopbackConnection {
public:
    explicit QtLoopbackConnection(QTcpSocket* socket);
    ~QtLoopbackConnection() override;

    void OnReceived(std::function<void(std::string_view)> handler) override;
    void Answer(std::string bytes) override;

private:
    void Deliver();

    // Turns null once the socket has deleted itself after disconnecting, so it is tested before
    // use.
    QPointer<QTcpSocket> m_socket;
    std::function<void(std::string_view)> m_received;
    bool m_answered = false;
};

class QtLoopbackServer : public Engine::ILoopbackServer {
public:
    explicit QtLoopbackServer(std::uint16_t port);

    // With port 0 the system picks a free port, and this tells which.
    std::uint16_t Port() const override { return m_server.serverPort(); }
    void OnConnection(std::function<void(std::unique_ptr<Engine::ILoopbackConnection>)> handler) override;

private:
    void AcceptPending();

    QTcpServer m_server;
    std::function<void(std::unique_ptr<Engine::ILoopbackConnection>)> m_connected;
    // Only its lifetime matters, not its value: `AcceptPending` watches it through a weak pointer.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Glimmerax::Platform
