// Partial frames: whatever changes from frame to frame, a compositor that redraws only what changed
// shows byte for byte what one that redraws everything shows.
#include <cstring>
#include <random>
#include <sstream>

#include "render_fixtures.h"

namespace zd::test {
namespace {

// About a second in the optimised build, ten in the sanitizer build.
constexpr int kFrames = 12000;

using Rng = std::mt19937;

float Uniform(Rng& rng, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}
// Both bounds of the distribution are inclusive, so the result is 0 to n - 1. n must be at least
// 1, which is why callers keep their containers filled or test for empty first.
int Pick(Rng& rng, int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
}
// Takes one number from the generator whatever p is. Adding, removing or moving any draw shifts
// all later ones and so changes every world that follows.
bool Chance(Rng& rng, float p) {
    return Uniform(rng, 0, 1) < p;
}

// Pictures of every kind the compositor treats apart: opaque, see-through, soft-edged masks,
// RGB24, nearest filtered, one pixel, and clear canvases with a little paint on them.
TexturePtr RandomTexture(Rng& rng) {
    const int w = 1 + Pick(rng, 40), h = 1 + Pick(rng, 40);
    // 0 is opaque, 1 has varied alpha, 2 has alpha of only 0 or 255, 3 is RGB24 and 4 is a clear
    // canvas with one dab of paint.
    const int kind = Pick(rng, 5);
    const uint8_t seed = static_cast<uint8_t>(Pick(rng, 256));
    TexturePtr t;
    if (kind == 3) {
        t = std::make_shared<Texture>(w, h, TextureFormat::RGB24);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                t->SetPixel32(x, y, {uint8_t(x * 9 + seed), uint8_t(y * 7), uint8_t(seed), 255});
        t->Apply();
    } else if (kind == 4) {
        const int px = Pick(rng, w), py = Pick(rng, h);
        t = MakeTexture(w, h, [&](int x, int y) {
            // The dab is at most 5 x 5 pixels around (px, py) and is cut off at the picture's
            // edge. The clear pixels are white with alpha 0, so a colour that ignores alpha would
            // show up.
            const bool paint = std::abs(x - px) < 3 && std::abs(y - py) < 3;
            return paint ? Color32{240, 20, 90, 255} : Color32{255, 255, 255, 0};
        });
    } else {
        t = MakeTexture(w, h, [&](int x, int y) {
            // Kind 1 walks through the alpha values: x = 4, y = 3, seed = 10 gives 148 + 33 + 10 =
            // 191. Kind 2 clears every third diagonal, for instance x = 1, y = 2, where the sum is
            // 3.
            const uint8_t a = kind == 0   ? 255
                              : kind == 1 ? uint8_t((x * 37 + y * 11 + seed) % 256)
                                          : uint8_t(((x + y) % 3) ? 255 : 0);
            return Color32{uint8_t(seed + x * 5), uint8_t(y * 13), uint8_t(200 - x), a};
        });
    }
    if (Chance(rng, 0.3f)) t->filterMode = FilterMode::Point;
    return t;
}

// The origin falls up to 20 pixels outside the frame on each side, so pictures are often cut by
// its edges. Five of the six choices alter the placement further; the last keeps a plain shift by
// a fraction of a pixel.
Affine RandomTransform(Rng& rng, int w, int h) {
    Affine m = Affine::Translate(Uniform(rng, -20, float(w) + 20), Uniform(rng, -20, float(h) + 20));
    switch (Pick(rng, 6)) {
        case 0:  // whole pixels, own size
            m.x0 = std::round(m.x0), m.y0 = std::round(m.y0);
            return m;
        case 1:
            return m * Affine::Rotate(Uniform(rng, -180, 180));
        case 2:
            return m * Affine::Scale(Uniform(rng, 0.2f, 3), Uniform(rng, 0.2f, 3));
        case 3:
            // A negative x scale makes the picture extend to the left of its origin.
            return m * Affine::Scale(-1, 1);  // mirrored
        case 4:                               // off the frame, or collapsed to nothing
            return Chance(rng, 0.5f) ? Affine::Translate(1e7f, -1e7f) : m * Affine::Scale(0, 1);
        default:
            return m;
    }
}

// The scene that changes from frame to frame: a pool of textures and the commands that draw from
// it. Several commands may share one texture, so a single repaint can alter many places in the
// frame.
struct World {
    // The fixed seed makes a failing frame number repeatable with the same build. The standard
    // leaves the distributions' algorithms to the library, so another toolchain may produce
    // another sequence.
    Rng rng{20261223};
    int w = 160, h = 120;
    std::vector<TexturePtr> textures;
    std::vector<DrawCommand> commands;

    World() {
        // The textures must come first, since Insert builds commands that pick from this pool and
        // Pick cannot choose from an empty one.
        for (int i = 0; i < 10; ++i) textures.push_back(RandomTexture(rng));
        for (int i = 0; i < 14; ++i) Insert();
    }

    TexturePtr AnyTexture() { return textures[size_t(Pick(rng, int(textures.size())))]; }

    DrawCommand RandomCommand() {
        // Out of 20: 11 pictures, 2 rectangles, 1 text, 3 clip pushes and 3 pops.
        const int kind = Pick(rng, 20);
        if (kind < 11) {
            ImageCommand c = Image(AnyTexture(), {0, 0, float(1 + Pick(rng, 50)), float(1 + Pick(rng, 50))},
                                   RandomTransform(rng, w, h));
            // The texture's own size, so that together with an unscaled transform the picture is a
            // one-to-one copy.
            if (Chance(rng, 0.2f)) c.rect = {0, 0, float(c.texture->width()), float(c.texture->height())};
            if (Chance(rng, 0.3f)) c.alpha = Uniform(rng, 0, 1);
            if (Chance(rng, 0.2f)) c.tint = {Uniform(rng, 0, 1), Uniform(rng, 0, 1), 1, 1};
            if (Chance(rng, 0.2f)) {
                // Gives the values 1 to 3, leaving out 0.
                c.fill.method = static_cast<FillMethod>(1 + Pick(rng, 3));
                c.fill.amount = Uniform(rng, 0, 1);
                c.fill.origin = static_cast<FillOrigin>(Pick(rng, 4));
            }
            return c;
        }
        if (kind < 13) {
            RectCommand c;
            c.rect = {0, 0, Uniform(rng, 0, 60), Uniform(rng, 0, 60)};
            if (Chance(rng, 0.5f))
                c.rect = {0, 0, float(Pick(rng, 60)), float(Pick(rng, 60))};  // whole pixels
            c.color = {Uniform(rng, 0, 1), Uniform(rng, 0, 1), Uniform(rng, 0, 1), Uniform(rng, 0.2f, 1)};
            c.transform = RandomTransform(rng, w, h);
            return c;
        }
        if (kind < 14) {
            TextCommand c;
            c.text = Chance(rng, 0.5f) ? "Nail" : "Tap to paint";
            c.size = Uniform(rng, 8, 20);
            c.color = {1, Uniform(rng, 0, 1), 0.4f, 1};
            c.width = 60, c.height = 20;
            c.alignH = static_cast<TextAlignH>(Pick(rng, 3));
            c.transform = RandomTransform(rng, w, h);
            return c;
        }
        if (kind < 17) {
            PushClipCommand c;
            // In the other cases the mask stays unset and the clip has only its rectangle.
            if (Chance(rng, 0.7f)) c.mask = AnyTexture();
            c.rect = {0, 0, float(10 + Pick(rng, 80)), float(10 + Pick(rng, 80))};
            c.transform = RandomTransform(rng, w, h);
            c.alpha = Chance(rng, 0.5f) ? 1 : Uniform(rng, 0, 1);
            return c;
        }
        // Pushes and pops are placed independently, so a list may pop without a push or end with
        // clips still open. Both compositors must treat such lists alike.
        return PopClipCommand{};
    }

    void Insert() {
        // The + 1 allows a place after the last command, and also keeps Pick valid while the list
        // is empty.
        const size_t at = size_t(Pick(rng, int(commands.size()) + 1));
        commands.insert(commands.begin() + std::ptrdiff_t(at), RandomCommand());
    }

    // One random change of the kind a game makes between frames.
    void Change() {
        if (commands.empty()) return Insert();
        // Insert and erase may invalidate this reference, so the cases that call them return
        // without touching c again.
        DrawCommand& c = commands[size_t(Pick(rng, int(commands.size())))];
        // Values 0 to 6 are handled here; 7 to 11 fall through to the in-place edit at the end.
        switch (Pick(rng, 12)) {
            case 0:
                return Insert();
            case 1:
                commands.erase(commands.begin() + Pick(rng, int(commands.size())));
                return;
            case 2: {  // re-ordered
                const size_t i = size_t(Pick(rng, int(commands.size())));
                // Both indices may be the same, in which case the frame stays unchanged.
                std::swap(commands[i], commands[size_t(Pick(rng, int(commands.size())))]);
                return;
            }
            case 3: {  // new pixels in a picture
                TexturePtr t = AnyTexture();
                // The texture object stays the same and only its pixels change, so comparing
                // commands by texture alone would miss this.
                t->SetPixel32(Pick(rng, t->width()), Pick(rng, t->height()), {0, 255, 0, 128});
                t->Apply();
                return;
            }
            case 4:  // a picture replaced by one of another size
                // Only the pool slot is replaced. Commands that hold the old texture keep it alive
                // and go on drawing it until they are re-textured.
                textures[size_t(Pick(rng, int(textures.size())))] = RandomTexture(rng);
                return;
            case 5:
                c = RandomCommand();
                return;
            case 6: {  // a few rows painted and uploaded alone, as the painter does
                TexturePtr t = AnyTexture();
                // The rows always stay inside the picture: with height 10 and first = 7, count is
                // 1 to 3, so the last row is at most 9.
                const int first = Pick(rng, t->height()), count = 1 + Pick(rng, t->height() - first);
                const uint8_t alpha = Chance(rng, 0.5f) ? 255 : uint8_t(Pick(rng, 256));
                // Each row starts at a random column and advances by 1 to 3 pixels, leaving gaps
                // of untouched pixels between the painted ones.
                for (int y = first; y < first + count; ++y)
                    for (int x = Pick(rng, t->width()); x < t->width(); x += 1 + Pick(rng, 3))
                        t->SetPixel32(x, y, {uint8_t(Pick(rng, 256)), 0, 200, alpha});
                // The range passed is exactly the one written above, so no painted row is left out
                // of the upload.
                t->ApplyRows(first, count);
                return;
            }
        }
        // Moved, turned, scaled, recoloured, faded or re-textured in place.
        std::visit(
            [&](auto& v) {
                using T = std::decay_t<decltype(v)>;
                // A pop has neither transform nor alpha. The branch must be resolved at compile
                // time, or the code below would not compile for that type.
                if constexpr (std::is_same_v<T, PopClipCommand>) {
                    return;
                } else {
                    // Half of the edits nudge the position by a few pixels, and 30 percent of the
                    // others get a whole new transform. If no later draw hits either, the command
                    // stays as it was.
                    if (Chance(rng, 0.5f)) {
                        v.transform.x0 += Uniform(rng, -4, 4);
                        v.transform.y0 += Chance(rng, 0.5f) ? 1.0f : Uniform(rng, -3, 3);
                    } else if (Chance(rng, 0.3f)) {
                        v.transform = RandomTransform(rng, w, h);
                    }
                    v.alpha = Chance(rng, 0.7f) ? v.alpha : Uniform(rng, 0, 1);
                    if constexpr (std::is_same_v<T, ImageCommand>) {
                        if (Chance(rng, 0.3f)) v.texture = AnyTexture();
                        if (Chance(rng, 0.2f)) v.tint.r = Uniform(rng, 0, 1);
                        if (Chance(rng, 0.2f)) v.fill.amount = Uniform(rng, 0, 1);
                    }
                    if constexpr (std::is_same_v<T, PushClipCommand>)
                        if (Chance(rng, 0.3f)) v.mask = Chance(rng, 0.8f) ? AnyTexture() : nullptr;
                    if constexpr (std::is_same_v<T, TextCommand>)
                        if (Chance(rng, 0.3f)) v.text = v.text == "Nail" ? "Gem" : "Nail";
                }
            },
            c);
    }

    void Fill(DrawList& list) const {
        list.Clear();
        // Added first so that it lies beneath everything. Its 200 x 150 is also the largest size a
        // random resize can give, so it covers the frame completely.
        if (backdrop) list.Add(Image(backdrop, {0, 0, 200, 150}));
        for (const DrawCommand& c : commands) list.Add(c);
    }
    // A screen's opaque background under everything, as every game screen has: boxes where only
    // whole-pixel copies lie over it are laid down without cairo, the rest through it.
    TexturePtr backdrop;
};

// The list and the damage, for a failure message.
std::string Describe(const DrawList& list, const Compositor& comp) {
    std::ostringstream out;
    // Indexed by the variant's index(), so the order must match the order of the alternatives in
    // DrawCommand.
    const char* names[] = {"image", "text", "rect", "push", "pop"};
    for (const DrawCommand& c : list) {
        out << names[c.index()];
        std::visit(
            [&](const auto& v) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, PopClipCommand>)
                    out << " at " << v.transform.x0 << "," << v.transform.y0 << " m " << v.transform.xx << ","
                        << v.transform.yx << "," << v.transform.xy << "," << v.transform.yy << " a "
                        << v.alpha;
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, ImageCommand>)
                    out << " rect " << v.rect.width << "x" << v.rect.height << " tex " << v.texture->uid();
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, PushClipCommand>)
                    out << " rect " << v.rect.width << "x" << v.rect.height << " mask "
                        << (v.mask ? v.mask->uid() : 0);
            },
            c);
        out << "\n";
    }
    out << "damage:";
    for (const FrameRect& r : comp.Damage())
        out << " " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    return out.str();
}

::testing::AssertionResult SameFrame(const Compositor& a, const Compositor& b) {
    // Must come first, as the loop uses a's size to read both frames.
    if (a.width() != b.width() || a.height() != b.height())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.height(); ++y) {
        const uint8_t* ra = a.FrameData() + size_t(y) * size_t(a.FrameStride());
        const uint8_t* rb = b.FrameData() + size_t(y) * size_t(b.FrameStride());
        // Whole rows are compared first, and pixels are searched only in a row that differs. Just
        // width * 4 bytes count, because the two strides may differ and padding is not part of the
        // picture.
        if (std::memcmp(ra, rb, size_t(a.width()) * 4) == 0) continue;
        for (int x = 0; x < a.width(); ++x)
            if (std::memcmp(ra + x * 4, rb + x * 4, 4) != 0)
                return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
    }
    return ::testing::AssertionSuccess();
}

// Runs `frames` random frames; `stats` tells what the partial compositor did.
void PartialFramesEqualWholeRedraws(World& world, int frames, CompositorStats& stats) {
    // Both read the same textures, so a pixel change seen by one must remain visible to the other.
    Compositor partial(world.w, world.h), whole(world.w, world.h);
    whole.SetDamageTracking(false);
    DrawList list;
    int unchangedFrames = 0;
    for (int frame = 0; frame < frames; ++frame) {
        Rng& rng = world.rng;
        // Most frames change a little, some nothing at all (so pictures settle into their copies),
        // a few a lot; now and then the window is resized or the background changes.
        const int roll = Pick(rng, 100);
        // 30 percent of frames change nothing, 60 percent make one change and the rest make 2 to
        // 7. Rolls 98 and 99 belong to the last group, so a new background or size comes together
        // with several changes.
        const int changes = roll < 30 ? 0 : roll < 90 ? 1 : 2 + Pick(rng, 6);
        for (int k = 0; k < changes; ++k) world.Change();
        // Cuts the end of the list, which is what is drawn last. This keeps frames cheap and is
        // itself a large change.
        if (world.commands.size() > 40) world.commands.resize(30);
        if (roll == 99) {
            // The world's size is updated too, since later random transforms and the bounds check
            // on the damage use it.
            world.w = 1 + Pick(rng, 200), world.h = 1 + Pick(rng, 150);
            partial.Resize(world.w, world.h);
            whole.Resize(world.w, world.h);
        }
        if (roll == 98) {
            const Color bg{Uniform(rng, 0, 1), 0.2f, 0.4f, Chance(rng, 0.5f) ? 1.0f : 0.5f};
            partial.SetBackground(bg);
            whole.SetBackground(bg);
        }
        world.Fill(list);
        partial.Render(list);
        whole.Render(list);
        // Checked after every frame, because a stale area could be painted over later and the
        // fault would go unseen. A failure returns from here, before stats is filled in.
        ASSERT_TRUE(SameFrame(partial, whole)) << "frame " << frame << "\n" << Describe(list, partial);
        for (const FrameRect& r : partial.Damage())
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= world.w &&
                        r.y + r.height <= world.h)
                << "frame " << frame;
        unchangedFrames += partial.Damage().empty();
    }
    // The test exercises frames that draw nothing as well as frames that draw in part.
    EXPECT_GT(unchangedFrames, 0);
    stats = partial.stats();
}

TEST(DamageTest, PartialFramesEqualWholeRedrawsByteForByte) {
    Log::SetStderr(false);
    World world;
    CompositorStats stats;
    PartialFramesEqualWholeRedraws(world, kFrames, stats);
    // Pictures repainted a few rows at a time were among the changes.
    EXPECT_GT(stats.rowConversions, 100u);
}

TEST(DamageTest, PartialFramesOverAnOpaqueBackgroundEqualWholeRedraws) {
    Log::SetStderr(false);
    World world;
    // The pattern varies with x and y, so a piece of background copied to the wrong place would
    // differ. Setting it takes nothing from the generator, so this world starts out with the same
    // commands as the test above.
    world.backdrop = MakeTexture(200, 150, [](int x, int y) {
        return Color32{uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255};
    });
    CompositorStats stats;
    PartialFramesEqualWholeRedraws(world, kFrames / 2, stats);
    // Both ways of drawing a box were compared.
    EXPECT_GT(stats.placedBoxes, 100u);
}

TEST(DamageTest, AStillFrameDrawsNothingAndAMovedPictureOnlyItsOldAndNewPlace) {
    Log::SetStderr(false);
    Compositor comp(200, 100);
    auto blue = Solid(200, 100, kBlue), red = Solid(10, 10, kRed);
    DrawList list;
    // The list is cleared and rebuilt on each call, so an unchanged frame has to be recognised
    // from the commands' contents.
    auto frame = [&](float x) {
        list.Clear();
        list.Add(Image(blue, {0, 0, 200, 100}));
        list.Add(Image(red, {0, 0, 10, 10}, Affine::Translate(x, 30)));
        comp.Render(list);
    };
    frame(20);
    // Nothing has been drawn before, so the first frame is damaged as a whole.
    EXPECT_EQ(comp.Damage(), (std::vector<FrameRect>{{0, 0, 200, 100}}));
    frame(20);
    frame(20);
    EXPECT_TRUE(comp.Damage().empty());

    frame(150);
    int pixels = 0;
    // Sums the areas of the rectangles. The exact minimum is two places of 10 x 10, or 200 pixels;
    // the limit below is 288.
    for (const FrameRect& r : comp.Damage()) pixels += r.width * r.height;
    EXPECT_GT(pixels, 0);
    EXPECT_LE(pixels, 2 * 12 * 12);  // the old and the new place, with a pixel of margin
    EXPECT_TRUE(PixelNear(comp, 25, 35, kBlue, 0));
    EXPECT_TRUE(PixelNear(comp, 155, 35, kRed, 0));
}

}  // namespace
}  // namespace zd::test
