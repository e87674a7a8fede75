// Picture files: any bytes decode to a picture or fail with a reason, within the size limits.
#include <cstddef>
#include <cstdint>

#include "platform/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zd::Image image;
    std::string error;
    zd::DecodePng(data, size, "fuzz.png", image, &error);
    return 0;
}
