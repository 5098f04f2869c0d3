#pragma once

#include <cstdint>
#include <span>

namespace Glimmerax::SignIn {

/// Random numbers for secrets, drawn from the system's source, four bytes a draw. Unlike `Engine::Random` it has no
/// seed, so no test can repeat its numbers.
class CryptoRandom {
public:
    /// From 0 to 2147483647.
    int Next();
    /// From 0 to `maxValue` - 1; throws `ArgumentOutOfRangeException` naming "maxValue" when it is negative.
    int Next(int maxValue);
    /// From `minValue` to `maxValue` - 1, each as likely as any other; `minValue` when both are equal. Throws
    /// `ArgumentOutOfRangeException` naming "minValue" when it is above `maxValue`.
    int Next(int minValue, int maxValue);
    /// From 0 up to 1, not included.
    double NextDouble();
    void NextBytes(std::span<std::uint8_t> buffer);

private:
    std::uint32_t NextWord();
};

} // namespace Glimmerax::SignIn
