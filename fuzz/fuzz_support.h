#pragma once

#include "engine/errors.h"
#include "platform/headless/headless_session.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

/// What every fuzz target shares: the engine that readers of files and answers run in, and the rule that a reader
/// may refuse its input only with one of the program's own errors. Any other exception escapes, and is a finding.
namespace Glimmerax::Fuzzing {

/// Made at the first input and kept for the whole run, since making one takes far longer than reading an input.
inline Platform::HeadlessSession& Session(Platform::HeadlessSettings settings = {})
{
    static Platform::HeadlessSession session{std::move(settings)};
    session.log.clear();
    return session;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// Runs a reader, and lets only its documented way of refusing pass.
template <class Reader>
void Read(Reader&& reader)
{
    try {
        reader();
    } catch (const Engine::Exception&) {
    }
}

} // namespace Glimmerax::Fuzzing
