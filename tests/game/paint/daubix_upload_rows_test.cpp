// Each frame the painter uploads only the rows its strokes changed, so the renderer converts only
// those rows again.
#include "daubix_fixture.h"

namespace zd::testing {
namespace {

TEST_F(DaubixTest, AStampUploadsOnlyTheRowsItTouched) {
    Daubix* p = MakeWhitePainter([](Daubix& d) { d.brushSize = 6; });
    const Texture& t = *p->CanvasTexture();
    struct Case {
        Vector2 at;
    } cases[] = {{{50.5f, 100.5f}}, {{120.5f, 3.5f}}, {{200.5f, 430.5f}}};
    for (const Case& c : cases) {
        const uint64_t version = t.version();
        Touches({{0, TouchPhase::Began, c.at}});
        Touches({{0, TouchPhase::Ended, c.at}});
        int first = -1, end = -1;
        ASSERT_TRUE(t.ChangedRowsSince(version, &first, &end));
        // The disc's rows, no others: a brush of 6 reaches 6 rows either side of its centre.
        const int y = static_cast<int>(c.at.y);
        EXPECT_GE(first, std::max(0, y - 6)) << y;
        EXPECT_LE(end, std::min(t.height(), y + 7)) << y;
        EXPECT_LT(first, end) << y;
        EXPECT_EQ(Bytes(t), p->Pixels()) << y;
    }
}

}  // namespace
}  // namespace zd::testing
