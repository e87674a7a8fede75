// The paint-replay events file, and the field values its "set" calls carry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "replay_events.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<zd::replay::Event> events;
    std::string error;
    zd::replay::ParseEvents(std::string(reinterpret_cast<const char*>(data), size), events, error);
    for (const zd::replay::Event& e : events) {
        std::string name, value;
        for (const std::string& a : e.args)
            if (zd::replay::SplitAssignment(a, name, value)) zd::replay::FieldValue(value);
    }
    return 0;
}
