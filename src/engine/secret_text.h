#pragma once

#include <fmt/format.h>

#include <ostream>
#include <string>
#include <string_view>

namespace Glimmerax::Engine {

/// Text that must reach no log line, message or report: a token, an authorization code, a verifier. It prints as
/// "***"; only `Reveal` gives the text, for the request or the file that must carry it.
class SecretText {
public:
    static constexpr std::string_view Masked = "***";

    SecretText() = default;
    explicit SecretText(std::string text) : m_text(std::move(text)) {}

    const std::string& Reveal() const { return m_text; }
    bool Empty() const { return m_text.empty(); }
    /// Compares in a time that does not tell how much of the text matched.
    bool Matches(std::string_view other) const
    {
        if (other.size() != m_text.size())
            return false;
        unsigned char difference = 0;
        for (std::size_t index = 0; index < other.size(); ++index)
            difference |= static_cast<unsigned char>(m_text[index] ^ other[index]);
        return difference == 0;
    }
    bool operator==(const SecretText& other) const { return Matches(other.m_text); }

    friend std::ostream& operator<<(std::ostream& out, const SecretText&) { return out << Masked; }

private:
    std::string m_text;
};

} // namespace Glimmerax::Engine

template <>
struct fmt::formatter<Glimmerax::Engine::SecretText> : fmt::formatter<std::string_view> {
    auto format(const Glimmerax::Engine::SecretText&, format_context& context) const
    {
        return fmt::formatter<std::string_view>::format(Glimmerax::Engine::SecretText::Masked, context);
    }
};
