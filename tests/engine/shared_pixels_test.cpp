// A texture's pixels handed out as they are (a save of the round reads them on its worker) never
// change under the holder: every way of writing to the texture writes to a copy of its own, made
// once.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/texture.h"

namespace zd {
namespace {

TEST(SharedPixels, EveryWriteAfterSharingLeavesTheSharedBytesAsTheyWere) {
    const std::vector<uint8_t> fresh(4 * 3 * 4, 200);
    const struct {
        const char* name;
        std::function<void(Texture&)> write;
    } writes[] = {
        {"one pixel",
         [](Texture& t) {
             t.SetPixel32(1, 1, {200, 200, 200, 200});
         }},
        {"some rows", [&fresh](Texture& t) { t.LoadRawTextureRows(fresh.data(), fresh.size(), 1, 1); }},
        {"all the bytes", [&fresh](Texture& t) { t.LoadRawTextureData(fresh.data(), fresh.size()); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        Texture t(4, 3);
        t.SetPixel32(0, 0, {9, 9, 9, 9});
        const auto shared = t.SharedPixels();
        const std::vector<uint8_t> before = *shared;
        w.write(t);
        EXPECT_EQ(*shared, before) << "the shared bytes changed";
        EXPECT_NE(t.data(), shared->data());
        EXPECT_EQ(t.GetPixel32(1, 1).r, 200) << "the texture has the new bytes";
        // The copy is the texture's own: the next write goes in place, with no copy again.
        const uint8_t* own = t.data();
        w.write(t);
        EXPECT_EQ(t.data(), own);
    }
}

}  // namespace
}  // namespace zd
