#pragma once

#include "account/account.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

#include <string>

namespace Account {

/// Whether the account's servers can be reached at all, asked before every sign-in.
class IConnectionChecker {
public:
    virtual ~IConnectionChecker() = default;
    virtual const std::string& Endpoint() const = 0;
    /// True when anything answers at the endpoint, whatever its status; false only when nothing does.
    virtual Engine::Task<bool> Ping(Engine::CancellationToken cancellation) = 0;
};

/// Asks the endpoint with a HEAD request. Without an endpoint there is nothing to reach, as in the offline mode, and
/// the answer is true.
class ConnectionChecker : public IConnectionChecker {
public:
    struct Settings {
        std::string endpoint;
        /// How long a ping may wait for an answer before it counts as none.
        double timeoutSeconds = 10;
    };

    explicit ConnectionChecker(Settings settings) : m_settings(std::move(settings)) {}

    const std::string& Endpoint() const override { return m_settings.endpoint; }
    Engine::Task<bool> Ping(Engine::CancellationToken cancellation) override;

private:
    Settings m_settings;
};

} // namespace Account
