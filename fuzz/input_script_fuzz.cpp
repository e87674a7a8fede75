// The headless input script: any text parses or is refused with a line number.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zd::InputScript script;
    std::string error;
    if (script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.jsonl", &error)) {
        script.FrameInput(script.lastFrame(), 1280, 720);
        script.FrameInput(0, 1, 1);
    }
    return 0;
}
