// Command lines: the input is the argument vector, arguments separated by NUL bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    std::string error;
    if (auto options = zd::ParseOptions(args, &error)) {
        zd::OptionWarnings(*options, options->frames);
        zd::OptionWarnings(*options, 600);
    }
    return 0;
}
