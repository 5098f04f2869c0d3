#pragma once

#include "account/backend/backend_stubs.h"
#include "engine/container.h"

namespace Account {

/// Gives every service stub of the offline mode the emulated network, for the life of the context.
class NetworkStubBinder : public Engine::IInitializable, public Engine::IDisposable {
public:
    NetworkStubBinder(Backend::Testing::INetworkStub* networkStub,
                      std::vector<Backend::INetworkServiceStub*> backendServiceStubs)
        : m_networkStub(networkStub), m_backendServiceStubs(std::move(backendServiceStubs))
    {}

    void Initialize() override
    {
        for (auto* stub : m_backendServiceStubs)
            stub->SetNetwork(m_networkStub);
    }
    void Dispose() override
    {
        for (auto* stub : m_backendServiceStubs)
            stub->SetNetwork(nullptr);
    }

private:
    Backend::Testing::INetworkStub* m_networkStub;
    std::vector<Backend::INetworkServiceStub*> m_backendServiceStubs;
};

} // namespace Account
