// The painter driven by touches and the mouse through real engine frames: stamps, joining lines,
// strokes per finger, leaving the canvas, undo by key, the area lock, the draw modes and the upload.
#include "../../../bench/paint_reference.h"
#include "daubix_fixture.h"

namespace zd::testing {
namespace {

// The 127 is 255 * 0.5 = 127.5 with the fraction dropped. Comparing with this value shows that a
// pixel was covered by exactly one stamp; where the stamps of a joining line overlap, the tests
// only ask that the pixel is no longer white.
constexpr Color32 kHalfRed{255, 127, 127, 255};  // red stamped once on white at strength 0.5
constexpr Color32 kBlue{0, 0, 255, 255};

// Counts differing RGBA pixels, not bytes: a pixel that changed in three channels still counts
// once. The loop is bounded by a's size alone, so b must be at least as long.
int ChangedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4) n += std::memcmp(&a[i], &b[i], 4) != 0;
    return n;
}

TEST_F(DaubixTest, TouchStampsAtTheHitAndHidesTheHints) {
    GameObject* swipe = GameObject::Create("SwipeText");
    GameObject* hint = GameObject::Create("Hint");
    Daubix* p = MakeWhitePainter([&](Daubix& d) {
        d.swipeTxt = Ref<GameObject>(swipe);
        d.hintTexture = Ref<GameObject>(hint);
    });
    // Runs a frame without input first, so that the hint being active here shows that only the
    // touch below hides it.
    Idle();
    EXPECT_TRUE(hint->activeSelf());

    // The .5 puts the point in the middle of a pixel, so dropping the fraction gives (100, 200)
    // and rounding noise cannot move the stamp to a neighbour.
    Touches({{0, TouchPhase::Began, Vector2{100.5f, 200.5f}}});
    EXPECT_EQ(At(100, 200), kHalfRed);
    // The disc test is strict. With the default brush of 24 an offset of 23 is inside (529 < 576),
    // while 24 is outside (576 < 576 fails).
    EXPECT_EQ(At(100 + 23, 200), kHalfRed);
    EXPECT_EQ(At(100 + 24, 200), kWhite);
    EXPECT_EQ(Bytes(*p->CanvasTexture()), p->Pixels());
    EXPECT_FALSE(swipe->activeSelf());
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(DaubixTest, RealRayCastsHitTheFullScreenQuadOnTheMaskedLayers) {
    hits.reset();  // the engine's own ray casts against the quad the set-up built
    struct Case {
        // A ray cast layer mask has one bit per layer. -1 sets every bit, 1 << 8 holds only layer
        // 8, where the quad is hit, and 1 << 3 leaves that layer out.
        int mask;
        bool paints;
    } cases[] = {{-1, true}, {1 << 8, true}, {1 << 3, false}};
    for (const Case& c : cases) {
        Daubix* p = MakePainter([&](Daubix& d) { d.paintLayerMask = c.mask; });
        const std::vector<uint8_t> before = p->Pixels();
        InputFrame in;
        in.touches.push_back({0, TouchPhase::Began, 640, 360});  // quad spans screen x 0..1232
        Engine::Get().Frame(1.0f / 60, in);
        // The touch at x = 640 gives u = 640 / 1232 = 0.519, and 0.519 * 222 is column 115; y =
        // 360 is half of the 720 screen rows, so 0.5 * 436 is row 218.
        EXPECT_EQ(At(115, 218) == kHalfRed, c.paints) << "mask " << c.mask;
        // Takes this case's painter out of the scene, so that its quad and its touch handling
        // cannot mix with the next case's.
        p->gameObject()->SetActive(false);
    }
}

TEST_F(DaubixTest, OneWholeUploadPerFrameHoweverManyStamps) {
    Daubix* p = MakeWhitePainter([](Daubix& d) { d.brushSize = 10; });
    // Held by reference through the whole test: the canvas must stay the same texture object while
    // painting, or the version numbers would not be comparable.
    const Texture& t = *p->CanvasTexture();
    std::vector<Finger> fingers;
    // Ten columns, 22 pixels apart, from 20.5 to 218.5. Brush 10 reaches 9 pixels to each side, so
    // neighbouring strokes do not overlap on the 256-wide canvas.
    for (int f = 0; f < 10; ++f) fingers.push_back({f, TouchPhase::Began, Vector2{20.5f + 22 * f, 20.5f}});
    for (int frame = 0; frame < 5; ++frame) {
        // Read before the touches, so the difference counts the uploads of this one frame, whether
        // it holds ten first stamps or ten stamps with joining lines.
        const uint64_t version = t.version();
        Touches(fingers);
        EXPECT_EQ(t.version(), version + 1) << "frame " << frame;
        EXPECT_EQ(Bytes(t), p->Pixels());
        for (Finger& f : fingers) {
            f.phase = TouchPhase::Moved;
            // 40 pixels is more than the brush size of 10, which is what makes the next frame draw
            // a line as well as a stamp.
            f.at->y += 40;  // a joining line per finger
        }
    }
    const uint64_t version = t.version();
    // The loop has already moved this position 40 pixels past the last painted one, so the
    // Stationary phase alone has to keep the frame from painting.
    Touches({{0, TouchPhase::Stationary, fingers[0].at}});
    Idle();
    EXPECT_EQ(t.version(), version) << "frames that paint nothing upload nothing";
}

TEST_F(DaubixTest, AMoveOfMoreThanTheBrushSizeIsJoinedByALine) {
    // The default brush size is 24 and the comparison is strict: a move of exactly 24 leaves the
    // two stamps unjoined, a move of 25 joins them.
    for (auto [distance, joined] : {std::pair{24.0f, false}, std::pair{25.0f, true}}) {
        // The test framework calls SetUp once per test, so the second distance needs its own clean
        // engine and scene.
        Engine::Get().Reset();
        SetUp();
        Daubix* lined = MakeWhitePainter();
        Daubix* plain = MakeWhitePainter([](Daubix& d) { d.connectBrushStokes = false; });
        // Both painters are in the scene and receive the same scripted stroke. They differ only in
        // connectBrushStokes, so any difference between their pixels comes from the joining line.
        Stroke({Vector2{40.5f, 100.5f}, Vector2{40.5f + distance, 100.5f}});
        EXPECT_EQ(lined->Pixels() != plain->Pixels(), joined) << "moved " << distance;
    }
}

TEST_F(DaubixTest, EachFingerJoinsOnlyItsOwnPoints) {
    MakeWhitePainter([](Daubix& d) { d.brushSize = 10; });
    // The two strokes are interleaved within each frame. If the last point were shared between
    // fingers, finger 0's move would start from finger 1's position and cross the rows between 100
    // and 300.
    Touches({{0, TouchPhase::Began, Vector2{50.5f, 100.5f}}, {1, TouchPhase::Began, Vector2{50.5f, 300.5f}}});
    Touches(
        {{0, TouchPhase::Moved, Vector2{110.5f, 100.5f}}, {1, TouchPhase::Moved, Vector2{110.5f, 300.5f}}});
    // Column 80 lies 30 pixels from both end points, out of reach of their brush 10 stamps, so
    // only a joining line can have coloured it.
    EXPECT_NE(At(80, 100), kWhite) << "finger 0's own line";
    EXPECT_NE(At(80, 300), kWhite) << "finger 1's own line";
    EXPECT_EQ(At(110, 200), kWhite) << "no line from one finger to the other";
    EXPECT_EQ(At(50, 200), kWhite);
}

TEST_F(DaubixTest, MouseStrokesAreNotJoinedAcrossStrokesOrAcrossTheCanvasEdge) {
    Daubix* p = MakeWhitePainter([](Daubix& d) { d.brushSize = 10; });
    // Creation switches the mouse off and touch on whatever the fields say, so mouse mode has to
    // be chosen after the painter is made.
    p->enableMouse = true;
    p->enableTouch = false;

    Mouse(Button::Down, Vector2{50.5f, 100.5f});
    Mouse(Button::Up, Vector2{50.5f, 100.5f});
    // The pointer travels 100 pixels with no button held. Neither this move nor the press that
    // follows may join back to the finished stroke.
    Mouse(Button::None, Vector2{150.5f, 100.5f});
    Mouse(Button::Down, Vector2{150.5f, 100.5f});
    EXPECT_EQ(At(50, 100), kHalfRed);
    EXPECT_EQ(At(150, 100), kHalfRed);
    EXPECT_EQ(At(100, 100), kWhite) << "a new stroke was joined to the last one";

    Mouse(Button::Held, Vector2{150.5f, 300.5f});
    EXPECT_NE(At(150, 200), kWhite) << "within a stroke the gap is joined";
    // With no hit the pointer is off the canvas while the button stays down. This drops the last
    // point, so the next hit starts afresh with a single stamp.
    Mouse(Button::Held, std::nullopt);
    Mouse(Button::Held, Vector2{220.5f, 300.5f});
    EXPECT_EQ(At(220, 300), kHalfRed);
    // Column 185 is 35 pixels from both 150 and 220, beyond either stamp, so it stays white unless
    // a line was drawn.
    EXPECT_EQ(At(185, 300), kWhite) << "coming back onto the canvas drew a line across the gap";
    // The point stamped on return becomes the new last point: this 100 pixel move is joined again
    // without a new press.
    Mouse(Button::Held, Vector2{220.5f, 400.5f});
    EXPECT_NE(At(220, 350), kWhite);
}

TEST_F(DaubixTest, ATouchThatLeavesTheCanvasIsJoinedWhenItComesBack) {
    MakeWhitePainter([](Daubix& d) { d.brushSize = 10; });
    // Touch differs from the mouse here: a finger's last point outlives a frame without a hit, so
    // (50, 100) is joined to (150, 100) and the midpoint gets painted.
    Stroke({Vector2{50.5f, 100.5f}, std::nullopt, Vector2{150.5f, 100.5f}});
    EXPECT_NE(At(100, 100), kWhite);
}

TEST_F(DaubixTest, KeyUUndoesOnlyInMouseMode) {
    Daubix* p = MakeWhitePainter([](Daubix& d) { d.undoEnabled = true; });
    const std::vector<uint8_t> white = p->Pixels();
    Stroke({Vector2{100.5f, 100.5f}});
    const std::vector<uint8_t> painted = p->Pixels();
    ASSERT_NE(painted, white);

    // Undo is enabled and there is a stroke to take back, so only the mouse mode check can stop
    // the key from acting.
    Mouse(Button::None, std::nullopt, {"u"});
    EXPECT_EQ(p->Pixels(), painted) << "touch mode reacted to the key";
    // Touch stays on as well; turning the mouse on is enough for the key to work.
    p->enableMouse = true;
    Mouse(Button::None, std::nullopt, {"u"});
    EXPECT_EQ(p->Pixels(), white);
}

TEST_F(DaubixTest, FingerIdsWithoutAStrokeSlotAreIgnored) {
    Daubix* p = MakeWhitePainter();
    const std::vector<uint8_t> white = p->Pixels();
    // Slots run from 0 to 19, so 20 is the first id past the end, -1 lies before the start and 57
    // is far outside.
    for (int id : {20, -1, 57}) {
        Touches({{id, TouchPhase::Began, Vector2{100.5f, 100.5f}}});
        // The jump is far longer than the brush size, so it would also draw a joining line if the
        // id were accepted. Going through Began, Moved and Ended covers each place where a slot
        // could be looked up.
        Touches({{id, TouchPhase::Moved, Vector2{200.5f, 300.5f}}});
        Touches({{id, TouchPhase::Ended, Vector2{200.5f, 300.5f}}});
        EXPECT_EQ(p->Pixels(), white) << "finger " << id;
    }
    Touches({{19, TouchPhase::Began, Vector2{100.5f, 100.5f}}});
    EXPECT_NE(At(100, 100), kWhite) << "the last slot is a real one";
}

// Pixels of the strict disc of radius r around (cx, cy) that fall on a w x h canvas, counted
// one candidate at a time.
int DiscPixelsOnCanvas(int cx, int cy, int r, int w, int h) {
    // Serves as an independent count for the stamp test. The centre may lie outside the canvas;
    // the disc is still built around it and then clipped, not shifted inwards.
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            n += dx * dx + dy * dy < r * r && cx + dx >= 0 && cy + dy >= 0 && cx + dx < w && cy + dy < h;
    return n;
}

TEST_F(DaubixTest, AStampPastTheEdgeIsCentredOnItsOwnPixelAndClipped) {
    // The blank 222 x 436 canvas, brush 12. Canvas points are u x 222, v x 436.
    struct Case {
        const char* name;
        Vector2 at;
        // The expected pixel is the point with its fraction cut towards zero, not floored: -4.9
        // becomes -4, 440.2 becomes 440 and 218.5 becomes 218.
        paint::CanvasPixel centre;
    } cases[] = {
        {"texture coordinate (1, 1)", {222, 436}, {222, 436}},
        {"u = 1 at mid height", {222, 218.5f}, {222, 218}},
        {"outside 0..1 on a custom mesh", {-4.9f, 440.2f}, {-4, 440}},
        {"the corner pixel itself", {0.5f, 0.5f}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh scene: one painter under the scripted touches
        Daubix* p = MakePainter([](Daubix& d) { d.brushSize = 12; });
        ASSERT_EQ(p->TexWidth(), 222);
        const std::vector<uint8_t> white = p->Pixels();
        Touches({{0, TouchPhase::Began, c.at}});
        // The count catches stray pixels, such as part of a disc wrapping round to the opposite
        // edge; the loop below then checks the position and colour of each pixel.
        EXPECT_EQ(ChangedPixels(white, p->Pixels()),
                  DiscPixelsOnCanvas(c.centre.x, c.centre.y, 12, 222, 436));
        for (int y = 0; y < 436; ++y)
            for (int x = 0; x < 222; ++x) {
                const int dx = x - c.centre.x, dy = y - c.centre.y;
                ASSERT_EQ(At(x, y), dx * dx + dy * dy < 144 ? kHalfRed : kWhite) << x << ", " << y;
            }
    }
    // Pins the helper to a number worked out by hand. Around (222, 436) only offsets of -1 or less
    // land on the canvas, and the columns hold 11+11+11+11+10+10+9+8+7+6+4 = 98 pixels.
    EXPECT_EQ(DiscPixelsOnCanvas(222, 436, 12, 222, 436), 98);
}

TEST_F(DaubixTest, AStrokeToAFarPointPaintsWhatTheFullWalkPaints) {
    // u = 1e7 on a custom mesh: the joining line walks two billion pixels, nearly all of them too
    // far off for a stamp to reach the canvas.
    Daubix* p = MakePainter();
    // Both sides start from the same blank canvas; the reference code then paints into this copy
    // while the painter works on its own.
    std::vector<uint8_t> expected = p->Pixels();
    const Vector2 points[] = {{111.5f, 218.5f}, {1e7f * 222, 218.5f}};
    Touches({{0, TouchPhase::Began, points[0]}});
    Touches({{0, TouchPhase::Moved, points[1]}});

    paint::BrushSettings brush;  // the painter's defaults
    Vector2 stroke[2];
    for (int i = 0; i < 2; ++i) {  // the stroke points the painter computes from the hits
        // The points go through texture coordinates and back in single precision, because the
        // product can differ slightly from the original position and the comparison is exact.
        const Vector2 uv = Uv(points[i]);
        stroke[i] = {uv.x * 222.0f, uv.y * 436.0f};
        // The far x is about 2.2 billion, more than a 32-bit int can hold. A plain cast would be
        // undefined there, so the conversion goes through paint::TruncateToInt.
        paint::reference::DrawCircle(expected, 222, 436, brush, paint::TruncateToInt(stroke[i].x),
                                     paint::TruncateToInt(stroke[i].y));
    }
    paint::reference::DrawLine(expected, 222, 436, brush, stroke[0], stroke[1]);
    EXPECT_EQ(p->Pixels(), expected);
}

TEST_F(DaubixTest, AFillSeedPastTheEdgeStartsAtTheNearestPixel) {
    // A strict disc of radius 1 contains only its centre, so the next touch marks the single pixel
    // (255, 511).
    Daubix* p = MakeWhitePainter([](Daubix& d) { d.brushSize = 1; });
    Touches({{0, TouchPhase::Began, Vector2{255.5f, 511.5f}}});
    // The mode and colour are changed after the marker is set, so the corner keeps its half red
    // and forms a one-pixel region that the fill must leave alone.
    p->drawMode = DrawMode::FloodFill;
    p->paintColor = kBlue;
    Touches({{1, TouchPhase::Began, Vector2{256, 256}}});  // (1, 0.5): the seed lands on column 255
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(255, 256), kBlue);
    EXPECT_EQ(At(255, 511), kHalfRed) << "a pixel of another colour is outside the region";
}

TEST_F(DaubixTest, TheAreaLockFollowsTheStrokeStartAndSurvivesARefusedStart) {
    // A black line at x = 128 splits the white nail in two.
    Daubix* p = MakePainter(
        [](Daubix& d) {
            d.useLockArea = true;
            d.canDrawOnBlack = false;
            // Brush 60 around x = 100 reaches column 159, well past the line at 128. What stops
            // the paint there is the lock and not the size of the disc.
            d.brushSize = 60;
        },
        MakePicture(256, 512, [](int x, int) { return x == 128 ? kBlack : kWhite; }));
    // Four bytes per pixel, all zero until a stroke starts and its area is computed.
    EXPECT_EQ(p->LockMaskPixels(), std::vector<uint8_t>(256 * 512 * 4, 0));

    Stroke({Vector2{100.5f, 200.5f}});
    EXPECT_EQ(At(80, 200), kHalfRed);
    EXPECT_EQ(At(128, 200), kBlack);
    EXPECT_EQ(At(150, 200), kWhite) << "painted beyond the line";

    Stroke({Vector2{128.5f, 300.5f}});  // starts on the black line: refused, the left lock stays
    // Row 300 is out of reach of the first stamp at row 200, so this paint comes from the second
    // stroke. It is kept to the left half by the lock that the first stroke made.
    EXPECT_EQ(At(110, 300), kHalfRed);
    EXPECT_EQ(At(140, 300), kWhite);
}

TEST_F(DaubixTest, DrawModesStampTheirOwnTools) {
    struct Case {
        const char* name;
        std::function<void(Daubix&)> fields;
        std::vector<std::pair<Vector2, Color32>> expected;  // canvas pixel -> colour after a tap at (50, 60)
    } cases[] = {
        {"custom brush: a 4 x 4 picture starting half its width before the point",
         [](Daubix& d) {
             d.drawMode = DrawMode::CustomBrush;
             // With additive colours off the tool's colour replaces the pixel, so the expected
             // values are the picture's own and not a blend with white. The picture covers columns
             // 48 to 51, since 50 - 4 / 2 = 48, and rows 58 to 61.
             d.useAdditiveColors = false;
             d.customBrushes = {Plain(4, 4, kBlue)};
         },
         {{{48, 58}, kBlue}, {{51, 61}, kBlue}, {{47, 58}, kWhite}, {{52, 61}, kWhite}, {{48, 57}, kWhite}}},
        {"pattern: tiles the canvas from its origin",
         [](Daubix& d) {
             d.drawMode = DrawMode::Pattern;
             d.useAdditiveColors = false;
             d.brushSize = 3;
             // Each texel encodes its own position. Canvas (50, 60) is texel (50 % 16, 60 % 16) =
             // (2, 12), hence red 32 and green 192; (52, 60) is texel (4, 12). Row 63 is 3 away
             // from the tap, so the strict disc of brush 3 leaves it out.
             d.customPatterns = {MakePicture(16, 16, [](int x, int y) {
                 return Color32{uint8_t(x * 16), uint8_t(y * 16), 7, 255};
             })};
         },
         {{{50, 60}, {32, 192, 7, 255}}, {{52, 60}, {64, 192, 7, 255}}, {{50, 63}, kWhite}}},
        {"fill: the whole white region",
         [](Daubix& d) { d.drawMode = DrawMode::FloodFill; },
         {{{0, 0}, kRed}, {{255, 511}, kRed}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        SetUp();
        Daubix* p = MakeWhitePainter(c.fields);
        p->ReadCurrentCustomBrush();  // the set-up reads the pattern but never the brush
        Touches({{0, TouchPhase::Began, Vector2{50.5f, 60.5f}}});
        // The fill case expects full red, not half red: a fill sets the paint colour outright, and
        // its region reaches both far corners of the 256 x 512 canvas.
        for (auto [pixel, colour] : c.expected)
            EXPECT_EQ(At(int(pixel.x), int(pixel.y)), colour) << pixel.x << "," << pixel.y;
    }
}

TEST_F(DaubixTest, OversizedBrushesAndOddPatternsStayInsideTheCanvas) {
    struct Case {
        const char* name;
        std::function<void(Daubix&)> fields;
    } cases[] = {
        {"brush larger than the canvas",
         [](Daubix& d) {
             d.drawMode = DrawMode::CustomBrush;
             // Wider and higher than the 256 x 512 canvas. It starts 150 columns and 300 rows
             // before the point, so even a tap in the middle overhangs on all four sides.
             d.customBrushes = {Plain(300, 600, kBlue)};
         }},
        {"pattern wider than high",
         [](Daubix& d) {
             d.drawMode = DrawMode::Pattern;
             d.useAdditiveColors = false;
             // Sides of 16 and 5, and 5 and 16 in the next case, show up a reader or a tiling that
             // uses one side for both directions and so indexes past the picture.
             d.customPatterns = {Plain(16, 5, kBlue)};
         }},
        {"pattern higher than wide",
         [](Daubix& d) {
             d.drawMode = DrawMode::Pattern;
             d.useAdditiveColors = false;
             d.customPatterns = {Plain(5, 16, kBlue)};
         }},
        {"radius whose square overflows", [](Daubix& d) { d.brushSize = 1 << 20; }},
    };
    // In the last case the radius is 2^20, whose square 2^40 does not fit in 32 bits; the disc
    // test needs wider arithmetic or a clamp to paint at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        SetUp();
        Daubix* p = MakeWhitePainter(c.fields);
        p->ReadCurrentCustomBrush();
        // Starts near one corner, runs close to the opposite one and ends in the middle, so both
        // the stamps and the joining lines are clipped at several edges.
        Stroke({Vector2{2.5f, 2.5f}, Vector2{250.5f, 500.5f}, Vector2{128.5f, 256.5f}});
        EXPECT_NE(At(128, 256), kWhite);
    }
}

TEST_F(DaubixTest, AnInactivePainterIgnoresTouchesAndKeepsItsCanvas) {
    Daubix* p = MakeWhitePainter();
    Stroke({Vector2{100.5f, 100.5f}});
    const std::vector<uint8_t> painted = p->Pixels();
    p->gameObject()->SetActive(false);
    Stroke({Vector2{200.5f, 300.5f}});
    // Switched on again before the comparison, so a canvas that was cleared or set up anew on
    // activation would be noticed too.
    p->gameObject()->SetActive(true);
    EXPECT_EQ(p->Pixels(), painted);
}

}  // namespace
}  // namespace zd::testing
