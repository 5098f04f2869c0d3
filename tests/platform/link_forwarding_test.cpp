/*
 * Checks how a second start hands its link to the game already running, found by a name made from
 * the data folder. ForwardLink reaches the LinkReceiver of that folder, and an accepted link comes
 * out of DeepLinkActivated while the session runs.
 */
#include "engine/application.h"
#include "platform/headless/headless_session.h"
#include "platform/system/link_forwarding.h"

#include <QLocalSocket>
#include <gmock/gmock.h>

namespace Glimmerax::Platform {
namespace {

using namespace Engine;
using testing::ElementsAre;

TEST(LinkForwarding, ASecondStartHandsItsLinkToTheGameThatHasTheSameDataFolder)
{
    HeadlessSession session;
    const TemporaryFolder folder, otherFolder;
    std::vector<std::string> links;
    const auto heard =
        Application::DeepLinkActivated().Subscribe([&](const std::string& link) { links.push_back(link); });
    const LinkReceiver receiver{folder.Path()};

    EXPECT_TRUE(ForwardLink(folder.Path(), "glimmerax://open?userId=7&referrerProfile=2"));
    EXPECT_FALSE(ForwardLink(otherFolder.Path(), "glimmerax://open")) << "nobody plays with that folder";
    EXPECT_FALSE(ForwardLink(folder.Path(), "no link at all"));
    ASSERT_TRUE(session.RunUntil([&] { return !links.empty(); }, 5));
    EXPECT_THAT(links, ElementsAre("glimmerax://open?userId=7&referrerProfile=2"));

    // What is no link, or too long to be one, goes no further: a line just too long is not cut to a link either.
    links.clear();
    // The prefix has 17 characters, so with the filling it makes exactly MaxLinkLength, and the
    // rest goes over. Cut at the limit, the line would pass for a whole link, as the space comes
    // just after.
    const std::string justTooLong =
        "glimmerax://open?" + std::string(LinkReceiver::MaxLinkLength - 17, 'a') + " &userId=7\n";
    for (const std::string& sent : {std::string{"glimmerax://a\x1b[2Jb\n"}, std::string(20000, 'x'), justTooLong}) {
        // Written straight to the socket, because ForwardLink turns away what is no link before
        // the receiver could see it.
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(LinkServerName(folder.Path())));
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(QByteArray::fromStdString(sent));
        socket.waitForBytesWritten(2000);
        // Leaves time for a link to come through, as its absence is what counts.
        session.RunFor(0.5);
    }
    EXPECT_THAT(links, testing::IsEmpty());
    EXPECT_TRUE(session.Logged("is no link"));
    EXPECT_TRUE(session.Logged("too long"));
}

} // namespace
} // namespace Glimmerax::Platform
