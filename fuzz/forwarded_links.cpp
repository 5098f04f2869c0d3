// What reaches the running program's local socket, where a second start hands over the link it was opened with: the
// link and its newline, or anything else that a program of the same user writes there. The first byte chooses how
// the rest is cut into writes. What is raised as a deep link is a link, and the first line sent, whole.
#include "engine/application.h"
#include "fuzz/fuzz_support.h"
#include "platform/system/link_forwarding.h"

#include <QLocalSocket>

#include <algorithm>
#include <vector>

using namespace Glimmerax;

namespace {

/// The link that the receiver may raise for what was sent: its first line without the spaces around it, if the line
/// ends within the longest link taken.
std::optional<std::string> FirstLine(std::string_view sent)
{
    const auto end = sent.find('\n');
    if (end == std::string_view::npos)
        return std::nullopt;
    auto line = QByteArrayView{sent.substr(0, end)}.trimmed().toByteArray().toStdString();
    if (line.size() > Platform::LinkReceiver::MaxLinkLength)
        return std::nullopt;
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    auto& session = Fuzzing::Session();
    static const Platform::TemporaryFolder folder;
    static const Platform::LinkReceiver receiver{folder.Path()};
    const std::string_view sent = Fuzzing::Text(data + 1, size - 1);
    const std::size_t piece = std::max<std::size_t>(1, data[0]) * 64;

    std::vector<std::string> links;
    const auto heard =
        Engine::Application::DeepLinkActivated().Subscribe([&](const std::string& link) { links.push_back(link); });
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(Platform::LinkServerName(folder.Path())));
    if (!socket.waitForConnected(2000))
        __builtin_trap();
    for (std::size_t at = 0; at < sent.size() && socket.state() == QLocalSocket::ConnectedState; at += piece) {
        const auto part = sent.substr(at, piece);
        // The kernel takes a local socket's writes at once; one the program has hung up on is not waited for.
        socket.write(part.data(), static_cast<qint64>(part.size()));
        socket.waitForBytesWritten(50);
        session.Step();
    }
    for (int step = 0; step < 4 && socket.state() == QLocalSocket::ConnectedState; ++step) {
        socket.waitForDisconnected(5);
        session.Step();
    }
    socket.abort();
    session.Step();

    if (links.size() > 1)
        __builtin_trap();
    for (const auto& link : links)
        if (!Platform::IsLink(link) || FirstLine(sent) != link)
            __builtin_trap();
    return 0;
}
