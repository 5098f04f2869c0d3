// Replays a fuzz target over the inputs kept in the given folders, as an ordinary test: each input that once found a
// fault, and the seeds, must pass again under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int index = 1; index < argc; ++index) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator{argv[index]}) {
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
        }
    }
    if (inputs.empty()) {
        std::cerr << "No inputs to replay\n";
        return 1;
    }
    for (const auto& input : inputs) {
        std::ifstream file{input, std::ios::binary};
        const std::string bytes{std::istreambuf_iterator<char>{file}, {}};
        std::cerr << "Replaying " << input.filename().string() << '\n';
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << inputs.size() << " inputs replayed\n";
    return 0;
}
