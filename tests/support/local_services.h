#pragma once

#include "engine/json.h"
#include "foundation/platform/service_settings.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

/// The local services that ctest starts for the tests that need them (the fixture "services"). Header-only: only the
/// tests that link the program's libraries use it.
namespace Glimmerax::Testing::LocalServices {

/// Their settings, from the file named by GLIMMERAX_SERVICES; read from the disk itself, so that a test can take them
/// before the program runs.
inline ServiceSettings Settings()
{
    const char* file = std::getenv("GLIMMERAX_SERVICES");
    if (!file)
        throw std::runtime_error{"GLIMMERAX_SERVICES names no settings: run under ctest, or start tools/services/run"};
    std::ifstream in{file, std::ios::binary};
    if (!in)
        throw std::runtime_error{std::string{"Cannot read the services' settings in "} + file};
    return ParseServiceSettings(Engine::ParseJson(std::string{std::istreambuf_iterator<char>{in}, {}}));
}

/// A user's access token from the authorization server for a host ("account" or "family"), got on its sign-in page
/// over plain HTTP.
inline std::string AccessToken(const std::string& username, const std::string& password,
                               const std::string& host = "account")
{
    const std::string command =
        "node " GLIMMERAX_SOURCE_DIR "/tools/services/test/access_token.js " + host + ' ' + username + ' ' + password;
    std::unique_ptr<FILE, int (*)(FILE*)> output{popen(command.c_str(), "r"), pclose};
    std::string token;
    std::array<char, 256> buffer{};
    while (const auto read = std::fread(buffer.data(), 1, buffer.size(), output.get()))
        token.append(buffer.data(), read);
    if (token.empty())
        throw std::runtime_error{"No access token for " + username};
    return token;
}

} // namespace Glimmerax::Testing::LocalServices
