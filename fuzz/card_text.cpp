// The equation text of level files, such as "add(mult(N2;Key);-N3)".
#include "equations/notation/card_decoder.h"
#include "fuzz/fuzz_support.h"

using namespace Glimmerax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Algebra::Core::EquationCardBank bank;
    Fuzzing::Read([&] {
        const auto decoded = Algebra::Core::CardDecoder::Decode(bank, Fuzzing::Text(data, size));
        if (decoded.card)
            (void)decoded.card->ToString();
    });
    return 0;
}
