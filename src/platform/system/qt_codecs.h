/*
 * Declares the engine's codecs as Qt provides them, with const methods that share no state and
 * need no order of calls.
 */
#pragma once

#include "engine/io/codecs.h"

namespace Glimmerax::Platform {

class QtCodecs : public Engine::ICodecs {
public:
    std::string Md5(std::string_view bytes) const override;
    std::string Sha256(std::string_view bytes) const override;
    std::string ToBase64(std::string_view bytes) const override;
    std::optional<std::string> FromBase64(std::string_view text) const override;
    std::optional<Engine::Instant> ParseDate(std::string_view text) const override;
    // Negative, zero or positive as `a` sorts before, with or after `b`.
    int Collate(std::string_view a, std::string_view b, std::string_view culture) const override;
};

} // namespace Glimmerax::Platform
