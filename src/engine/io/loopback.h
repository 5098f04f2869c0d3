#pragma once

#include "engine/errors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Glimmerax::Engine {

/// The port is taken by another program.
using AddressInUseException = NamedException<"AddressInUseException", IOException>;

/// One peer's connection to a `ILoopbackServer`. Destroying it drops the connection, unless it was closed by `Answer`.
class ILoopbackConnection {
public:
    virtual ~ILoopbackConnection() = default;
    /// Told, on the main thread, each piece of what the peer sends. The handler may destroy the connection.
    virtual void OnReceived(std::function<void(std::string_view)> handler) = 0;
    /// Sends the bytes, then closes the connection once they have gone.
    virtual void Answer(std::string bytes) = 0;
};

/// A TCP server on 127.0.0.1, which no other machine can reach. Destroying it stops listening.
class ILoopbackServer {
public:
    virtual ~ILoopbackServer() = default;
    virtual std::uint16_t Port() const = 0;
    /// Told, on the main thread, of each new connection, which it then owns. The handler may destroy the server.
    virtual void OnConnection(std::function<void(std::unique_ptr<ILoopbackConnection>)> handler) = 0;
};

} // namespace Glimmerax::Engine
