/*
 * Spoils one request of a synchronisation and checks that no save is damaged and that later
 * synchronisations bring both devices to the better one. The fixture first records three blobs
 * from devices that really played. Survive then seeds the files and the cloud of a new case from
 * those blobs, injects the fault, synchronises, sits out the expected pause and lets both devices
 * synchronise undisturbed. The interceptor and the stepping loop share a request counter and a
 * flag for a hanging request.
 */
#include "tests/game/cloud/device.h"
#include "tests/support/cloud_clients.h"

namespace Glimmerax::Algebra::Cloud {
namespace {

using namespace Testing;
using namespace testing;
using enum Reply::Delivery;

/// What the synchronisation that meets the fault has to do.
enum class Transfer { Create, Push, Pull };

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The array has to
// follow the order of the enumerators.
void PrintTo(Transfer transfer, std::ostream* out)
{
    *out << std::array{"Create", "Push", "Pull"}.at(static_cast<std::size_t>(transfer));
}

// Marks a fault whose pause ends only when the device is booted again, and is far longer than the
// other pauses in the table.
constexpr double UntilRestart = 1e6;
constexpr int LevelsAhead = 5;
// Has to stay below LevelsAhead. The other writer's 3 levels lie between the two, so the save with
// 5 levels must win at the end of each case.
constexpr int LevelsBehind = 2;

struct Fault {
    enum class Kind { Status, NoAnswer, Garbled, OtherWriter };

    std::string name;
    Kind kind;
    int status = 0;
    Reply::Delivery delivery = Whole;
    /// Whether the cloud does what it is asked, though the device does not learn of it.
    bool isServed = false;
    // Seconds for which the device has to hold off after the fault; with 0 it may ask again at
    // once.
    double pause = 0;
};

std::vector<Fault> AllFaults()
{
    using enum Fault::Kind;
    std::vector<Fault> faults{
        {"a time-out", NoAnswer, 0, Never},
        {"a time-out after the work", NoAnswer, 0, Never, true},
        {"a refused connection", NoAnswer, 0, Refused},
        {"a dropped connection", NoAnswer, 0, Dropped},
        {"a dropped connection after the work", NoAnswer, 0, Dropped, true},
        {"an answer cut short", NoAnswer, 0, CutShort, true},
        {"a garbled body", Garbled, 0, Whole, true},
        {"another writer", OtherWriter, 0, Whole, true},
    };
    // Pairs each status with the pause expected after it: 503 holds the device off for 15 seconds,
    // while 412 leaves it free.
    const std::pair<int, double> statuses[] = {{400, 0},
                                               {401, 0},
                                               {403, 0},
                                               {404, 0},
                                               {409, 0},
                                               {412, 0},
                                               {413, UntilRestart},
                                               {414, UntilRestart},
                                               {429, 5},
                                               {500, 15},
                                               {501, 0},
                                               {502, 15},
                                               {503, 15},
                                               {504, 15},
                                               {505, 0},
                                               {507, 15}};
    for (const auto& [status, pause] : statuses)
        faults.push_back({"status " + std::to_string(status), Status, status, Whole, false, pause});
    return faults;
}

/// Two devices, of which one is ahead, and a cloud that fails one request of one synchronisation.
class FaultyCloud : public CloudTest, public WithParamInterface<std::tuple<CloudKind, Transfer>> {
protected:
    // The blobs come from real runs, so their data and metadata fit together. The ids model5,
    // model2 and model3 give each run a file of its own in the shared folder.
    FaultyCloud()
    {
        kind = std::get<CloudKind>(GetParam());
        for (const auto& [levels, blob] :
             {std::pair{LevelsAhead, &m_aheadBlob}, {LevelsBehind, &m_behindBlob}, {3, &m_otherBlob}}) {
            Device device{m_folder.Path(), NewClient(), "model" + std::to_string(levels)};
            device.PlayThrough(levels);
            EXPECT_TRUE(Synchronize(device));
            *blob = cloud.Find(device.Synchronizer().RemoteResourcePath()).value();
        }
    }

    void Survive(const Fault& fault, int requestNumber)
    {
        SCOPED_TRACE(fault.name + " at request " + std::to_string(requestNumber));
        // A new id for each case leads to new file names, so no save of an earlier case is found.
        // Both devices get the same id, as they belong to one child.
        const std::string id = std::to_string(++m_cases);
        std::optional<Device> ahead, behind;
        Boot(ahead, "ahead", id);
        Boot(behind, "behind", id);
        Engine::Files().Write(ahead->file, m_aheadBlob.data);
        Engine::Files().Write(behind->file, m_behindBlob.data);
        const std::string path = ahead->Synchronizer().RemoteResourcePath();
        // For Create the cloud starts without a blob, a push meets the save with 2 levels, and a
        // pull meets the one with 5.
        if (m_transfer != Transfer::Create)
            cloud.Write(path, m_transfer == Transfer::Pull ? m_aheadBlob : m_behindBlob);

        auto& unlucky = m_transfer == Transfer::Pull ? behind : ahead;
        refreshes.count = 0;
        Inject(fault, requestNumber, path);
        const bool succeeded = Synchronize(*unlucky);
        cloud.Intercept({});
        // Without this check a request number that is never reached would pass, although no fault
        // had been injected.
        ASSERT_GE(m_requests, requestNumber + 1);

        EXPECT_EQ(ahead->Save(), m_aheadBlob.data);
        // The device may keep its own save or take either of the other two, but never a torn or
        // mixed one.
        EXPECT_THAT(behind->Save(), AnyOf(m_aheadBlob.data, m_behindBlob.data, m_otherBlob.data));
        // A reported success has to mean that the cloud and the device hold the same bytes. A
        // missing blob becomes empty data and so fails the comparison instead of throwing.
        if (succeeded)
            EXPECT_EQ(cloud.Find(path).value_or(TestCloud::Blob{}).data, unlucky->Save());
        // For 404 either outcome is accepted. Otherwise 409, with a pause of 0, has to end in
        // success, and 500, with 15, in failure.
        if (fault.kind == Fault::Kind::Status && fault.status != 404)
            EXPECT_EQ(succeeded, fault.pause == 0) << "a status without a pause is tried again at once";
        EXPECT_EQ(refreshes.count, fault.status == 401 ? 1 : 0);
        SitOutPause(*unlucky, fault.pause);
        // A new device has no pause, yet finds the same save, since the same folder and id give
        // the same path.
        if (fault.pause == UntilRestart)
            Boot(unlucky, m_transfer == Transfer::Pull ? "behind" : "ahead", id);

        // The order matters: this device first brings its save to the cloud if the fault kept it
        // out, and only then can the other one pull it.
        EXPECT_TRUE(Synchronize(*ahead));
        EXPECT_TRUE(Synchronize(*behind));
        EXPECT_EQ(ahead->Save(), m_aheadBlob.data);
        EXPECT_EQ(behind->Save(), m_aheadBlob.data);
    }

private:
    void Boot(std::optional<Device>& device, const std::string& name, const std::string& id)
    {
        device.emplace(m_folder.Path() / name, NewClient(), id);
        Engine::Files().CreateFolder(device->file.parent_path());
    }

    void Inject(const Fault& fault, int requestNumber, const std::string& path)
    {
        m_requests = 0;
        // The fault and the path are captured as copies, so the interceptor does not depend on the
        // arguments of this function. The counter is compared before it grows, so number 0 is the
        // first request; those before and after the chosen one are served normally.
        cloud.Intercept([=, this](const ReceivedRequest&, const std::function<Reply()>& serve) {
            if (m_requests++ != requestNumber)
                return serve();
            if (fault.kind == Fault::Kind::OtherWriter)
                cloud.Write(path, m_otherBlob);
            Reply reply = fault.isServed ? serve() : Reply{.status = fault.status};
            // Half of the genuine body is followed by the byte 0xff, which cannot occur in UTF-8.
            // An empty body becomes the tail alone.
            if (fault.kind == Fault::Kind::Garbled)
                reply.body = reply.body.substr(0, reply.body.size() / 2) + "\xff<html>";
            reply.delivery = fault.delivery;
            m_hanging = fault.delivery == Never;
            return reply;
        });
    }

    /// Time passes slowly while the server works, so that only a hanging request reaches its time limit.
    bool Synchronize(Device& device)
    {
        const auto request = device.Synchronize();
        while (!request.IsDone())
            session.Step(m_hanging ? 0.3 : 5e-4);
        // Cleared so that the next synchronisation starts with small steps again.
        m_hanging = false;
        return !request.Error();
    }

    void SitOutPause(Device& device, double seconds)
    {
        constexpr double Margin = 0.01;
        if (seconds > 0) {
            // For a pause of 15 seconds this goes to 14.99, where the device must still refuse,
            // and the step below goes on to 15.01, just past the end.
            session.Step(seconds - Margin);
            const auto request = device.Synchronize();
            EXPECT_TRUE(request.Error()) << "it fails at once, without asking the cloud";
            session.Step(2 * Margin);
        }
        EXPECT_EQ(device.Synchronizer().IsPaused(), seconds == UntilRestart);
    }

    const Transfer m_transfer = std::get<Transfer>(GetParam());
    Platform::TemporaryFolder m_folder;
    TestCloud::Blob m_aheadBlob, m_behindBlob, m_otherBlob;
    int m_cases = 0;
    // Atomic, like m_hanging, so that the interceptor may run on another thread than the test.
    std::atomic<int> m_requests = 0;
    std::atomic<bool> m_hanging = false;
};

INSTANTIATE_TEST_SUITE_P(During, FaultyCloud,
                         Combine(Values(CloudKind::SignedUrl, CloudKind::Proxy),
                                 Values(Transfer::Create, Transfer::Push, Transfer::Pull)));

TEST_P(FaultyCloud, NeverLosesTheBetterSaveAndConvergesAfterwards)
{
    // A peek and a transfer, each after a call to the provider if there is one.
    const int requests = kind == CloudKind::SignedUrl ? 4 : 2;
    // The list holds 8 named faults and 16 statuses, so there are 96 cases for SignedUrl and 48
    // for Proxy, in each of the three transfers.
    for (const Fault& fault : AllFaults()) {
        for (int request = 0; request < requests; ++request)
            Survive(fault, request);
    }
    EXPECT_FALSE(session.Logged(TestCloud::Token));
    EXPECT_FALSE(session.Logged(TestCloud::Signature));
}

} // namespace
} // namespace Glimmerax::Algebra::Cloud
