#pragma once

#include "engine/event.h"

#include <filesystem>
#include <memory>

class QLocalServer;

namespace Glimmerax::Platform {

/// The links that open the program while it already runs. A second start with a link hands it over a local socket
/// that only this user can reach to the program that holds the same data folder, and ends; this side takes each link
/// and raises it as the platform's deep link.
class LinkReceiver {
public:
    /// The longest link taken; anything longer is dropped.
    static constexpr std::size_t MaxLinkLength = 8192;

    /// Listens for the program that keeps this data folder. Throws `IOException` when it cannot.
    explicit LinkReceiver(const std::filesystem::path& dataFolder);
    ~LinkReceiver();
    LinkReceiver(const LinkReceiver&) = delete;
    LinkReceiver& operator=(const LinkReceiver&) = delete;

private:
    std::unique_ptr<QLocalServer> m_server;
};

/// True when a running program with that data folder took the link.
bool ForwardLink(const std::filesystem::path& dataFolder, const std::string& link);

/// The name under which the program with that data folder listens.
std::string LinkServerName(const std::filesystem::path& dataFolder);

/// A link that a program would be opened with: a scheme, and no control character.
bool IsLink(std::string_view text);

} // namespace Glimmerax::Platform
