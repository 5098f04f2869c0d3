/*
 * Gives tests one fixture that can make a cloud client of several kinds behind a single pointer
 * type. A test picks the kind with UseCloud, makes clients with NewClient, starts tasks on them,
 * and reads their outcome through FailureOf or RefusalOf, which run the session until the task is
 * done. Clients made by one fixture share its recording HTTP client, its stubs and its refresh
 * counter.
 */
#pragma once

#include "profiles/cloudstorage/proxy/front_end_proxy_service.h"
#include "profiles/cloudstorage/signed_url/cloud_storage_sas_service.h"
#include "profiles/cloudstorage/stub/cloud_storage_service_stub.h"
#include "tests/support/azurite.h"

#include <gmock/gmock.h>

namespace Glimmerax::Testing {

enum class CloudKind { Stub, SignedUrl, Proxy, Azurite };

// GoogleTest finds this by argument-dependent lookup and prints the kind's name instead of its
// bytes. The names follow the order of the enum; a kind added without a name makes at() throw.
inline void PrintTo(CloudKind kind, std::ostream* out)
{
    *out << std::array{"Stub", "SignedUrl", "Proxy", "Azurite"}.at(static_cast<std::size_t>(kind));
}

/// An engine, and one user's cloud of any kind.
class CloudTest : public testing::Test {
protected:
    using CloudPtr = Brimlo::Synchronization::CloudPtr;

    /// Skips the test when that kind cannot be had.
    void UseCloud(CloudKind cloudKind)
    {
        // NewClient reads this, so a client made before the call is of the earlier kind, at first
        // Stub.
        kind = cloudKind;
        if (kind != CloudKind::Azurite)
            return;
        if (!Azurite::IsRunning())
            GTEST_SKIP() << Azurite::NotRunning;
        Azurite::TakeOverBlobs(http, cloud, session);
    }

    CloudPtr NewClient()
    {
        using namespace Brimlo::CloudStorage;
        using namespace SasProvider;
        const std::string token = TestCloud::Token;
        if (kind == CloudKind::Stub)
            return Refreshable<CloudStorageServiceStub>("parent", network, storage);
        if (kind == CloudKind::Proxy)
            return Refreshable<FrontEndProxy::CloudStorageFrontEndProxyWithAuthTokenService>(token,
                                                                                             RecordingHttp::Url("//"));
        // SignedUrl and Azurite both end here: the client is the same, and only what TakeOverBlobs
        // changed in the shared http and cloud tells them apart.
        return Refreshable<CloudStorageSasService>(
            std::make_shared<SasProviderWithAuthTokenService>(token, RecordingHttp::Url("//")),
            std::make_shared<BlobStorageService>());
    }

    /// A client as a host makes it, whose token refreshes are counted in `refreshes`.
    template <class Client, class... Args>
    CloudPtr Refreshable(Args&&... args)
    {
        return std::make_shared<Refreshing<Client>>(refreshes, std::forward<Args>(args)...);
    }

    /// Why the task fails; null when it does not.
    template <class T>
    std::exception_ptr FailureOf(const Engine::Task<T>& task)
    {
        // A task that does not finish is recorded as a failed expectation, and the function still
        // goes on to read its error.
        EXPECT_TRUE(session.RunUntil([&] { return task.IsDone(); }));
        return task.Error();
    }

    /// The status with which the cloud refuses; 0 when it does not.
    template <class T>
    int RefusalOf(const Engine::Task<T>& task)
    {
        // A failure that carries no HTTP status also gives 0, so 0 alone does not prove success;
        // FailureOf tells the two apart.
        return static_cast<int>(Brimlo::CloudStorage::StatusOf(FailureOf(task)).value_or(Net::Http::HttpStatusCode{}));
    }

    // The order of these members matters: session and cloud are built on http, so it must be made
    // before them and destroyed after them.
    RecordingHttp http;
    Platform::HeadlessSession session{{.http = &http}};
    TestCloud cloud{http};
    std::shared_ptr<Brimlo::CloudStorage::Stubs::NetworkStub> network =
        std::make_shared<Brimlo::CloudStorage::Stubs::NetworkStub>(0.05f);
    std::shared_ptr<Brimlo::CloudStorage::CloudStorageStub> storage =
        std::make_shared<Brimlo::CloudStorage::CloudStorageStub>();
    CloudKind kind = CloudKind::Stub;

    // Clients hold a reference to this, not a copy. An error set in mid-test therefore reaches
    // clients that exist already, and no client may refresh after the fixture is gone.
    struct Refreshes {
        int count = 0;
        /// What they fail with, if anything.
        std::string error;
    } refreshes;

private:
    /// What a host makes of a client.
    template <class Client>
    class Refreshing : public Client, public Brimlo::Synchronization::ICloudStorageServiceWithRefreshableToken {
    public:
        template <class... Args>
        explicit Refreshing(Refreshes& refreshes, Args&&... args)
            : Client(std::forward<Args>(args)...), m_refreshes(refreshes)
        {}

        Engine::Task<> RefreshToken(Engine::CancellationToken) override
        {
            // Counted before the failure is thrown, so that refused refreshes count too.
            ++m_refreshes.count;
            if (!m_refreshes.error.empty())
                throw Engine::Exception{m_refreshes.error};
            co_return;
        }

    private:
        Refreshes& m_refreshes;
    };
};

} // namespace Glimmerax::Testing
