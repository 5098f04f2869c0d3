/*
 * Turns bytes from the device's secure source into integers, fractions and filled buffers. The
 * numbers are all built on NextWord; the object itself keeps no state between calls.
 */
#include "foundation/signin/crypto_random.h"

#include "engine/device.h"
#include "engine/errors.h"

#include <array>

namespace Glimmerax::SignIn {

std::uint32_t CryptoRandom::NextWord()
{
    std::array<std::uint8_t, 4> buffer{};
    Engine::Device().FillSecureRandom(buffer);
    // Lowest byte first on every machine: the bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
    return std::uint32_t{buffer[0]} | std::uint32_t{buffer[1]} << 8 | std::uint32_t{buffer[2]} << 16 |
           std::uint32_t{buffer[3]} << 24;
}

int CryptoRandom::Next()
{
    return static_cast<int>(NextWord() & 0x7FFFFFFFu);
}

int CryptoRandom::Next(int maxValue)
{
    if (maxValue < 0)
        throw Engine::ArgumentOutOfRangeException{"maxValue must not be negative"};
    return Next(0, maxValue);
}

int CryptoRandom::Next(int minValue, int maxValue)
{
    if (minValue > maxValue)
        throw Engine::ArgumentOutOfRangeException{"minValue must not be above maxValue"};
    if (minValue == maxValue)
        return minValue;
    // Draws above the last whole multiple of the range are thrown back, so that no result is likelier than another.
    const std::uint64_t range = static_cast<std::uint64_t>(std::int64_t{maxValue} - minValue);
    // For a range of 10 the limit is 4294967290, so the six words from there up are drawn again. A
    // range that is a power of two gives 2^32 itself, which needs the 64 bits.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / range * range;
    std::uint64_t value = NextWord();
    while (value >= limit)
        value = NextWord();
    return static_cast<int>(std::int64_t{minValue} + static_cast<std::int64_t>(value % range));
}

double CryptoRandom::NextDouble()
{
    return NextWord() / 4294967296.0;
}

void CryptoRandom::NextBytes(std::span<std::uint8_t> buffer)
{
    Engine::Device().FillSecureRandom(buffer);
}

} // namespace Glimmerax::SignIn
