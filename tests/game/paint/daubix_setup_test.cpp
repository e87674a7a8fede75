// The painter's creation, set-up, nail binding, clearing, undo and canvas copies.
#include <filesystem>

#include "daubix_fixture.h"
#include "engine/resources.h"
#include "game/core/game_manager.h"
#include "game/screens/set_render_queue.h"
#include "platform/image.h"
#include "ui/ui_texture.h"

namespace zd::testing {
namespace {

// Distinct bytes in every channel, alpha included, so a copy that flips or shifts rows shows.
Color32 Varied(int x, int y) {
    // At (221, 435) this gives 11, 25, 144 and 221, because the first three channels wrap at 256.
    // Alpha stays within 128 to 255, so a copy that forces it to 255 shows as well.
    return {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 3), static_cast<uint8_t>(x + y),
            static_cast<uint8_t>(128 + x % 128)};
}

// The whole text has to match, unlike the Log::Contains checks below, which look for a fragment.
// Tests clear the log first, so a line left by an earlier case cannot satisfy the check.
bool Logged(LogLevel level, const std::string& text) {
    for (const LogEntry& e : Log::Entries())
        if (e.level == level && e.text == text) return true;
    return false;
}

TEST_F(DaubixTest, CreationTurnsTouchOnAndMouseOffWhateverTheSceneSet) {
    struct Case {
        // `warns` is true only for the case with both switches on. The warning therefore has to be
        // judged on the values the scene set, before creation forces mouse off and touch on.
        bool mouse, touch, warns;
    } cases[] = {{true, true, true}, {true, false, false}, {false, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        Log::Clear();
        // The lambda runs while the scene's lifecycle is held, so creation sees these values.
        // Setting them on the returned painter would be too late, since AwakeTree has run by then.
        Daubix* p = MakePainter([&](Daubix& d) {
            d.enableMouse = c.mouse;
            d.enableTouch = c.touch;
            d.useNewUI = true;
        });
        SCOPED_TRACE(::testing::Message() << "mouse " << c.mouse << " touch " << c.touch);
        EXPECT_FALSE(p->enableMouse);
        EXPECT_TRUE(p->enableTouch);
        EXPECT_FALSE(p->useNewUI);
        EXPECT_EQ(p->PaintCamera(), camera);
        EXPECT_EQ(
            Logged(
                LogLevel::Warning,
                "You have enabled both Mouse & Touch, that can cause problems. Also UI hiding won't work.."),
            c.warns);
    }
}

TEST_F(DaubixTest, EmptyMaterialGivesTheBlankCanvasClearedToClearColor) {
    // The second colour has an alpha of 40, so a clear that writes only the colour channels, or
    // makes every pixel opaque, fails.
    for (Color32 clear : {kWhite, Color32{10, 20, 30, 40}}) {
        Daubix* p = MakePainter([&](Daubix& d) { d.clearColor = clear; });
        ASSERT_EQ(p->TexWidth(), 222);
        ASSERT_EQ(p->TexHeight(), 436);
        ASSERT_EQ(p->Pixels().size(), 222u * 436 * 4);
        // A sparse grid keeps the loop short: rows 0 to 435 in steps of 5 and columns 0 to 219 in
        // steps of 3. At() reads the painter's own pixel buffer; the byte comparison at the end
        // ties the uploaded texture to it.
        for (int y = 0; y < 436; y += 5)
            for (int x = 0; x < 222; x += 3) ASSERT_EQ(At(x, y), clear);
        const Texture& t = *p->CanvasTexture();
        EXPECT_EQ(material->GetTexture("_MainTex"), p->CanvasTexture());
        EXPECT_EQ(t.width(), 222);
        EXPECT_EQ(t.height(), 436);
        EXPECT_EQ(t.format(), TextureFormat::RGBA32);
        EXPECT_FALSE(t.mipmaps());
        EXPECT_EQ(t.wrapMode, TextureWrapMode::Clamp);
        EXPECT_EQ(t.filterMode, FilterMode::Point);
        EXPECT_EQ(Bytes(t), p->Pixels());
    }
}

TEST_F(DaubixTest, BindingANailPictureCopiesItAndClearingRestoresIt) {
    Daubix* p = MakePainter();
    TexturePtr nail = MakePicture(300, 500, Varied);
    // Taken before the picture is bound, so it serves both as the expected canvas and as proof
    // later that the source picture was left alone.
    const std::vector<uint8_t> original = Bytes(*nail);
    p->AssignNailTexture(nail);

    ASSERT_EQ(p->TexWidth(), 300);
    ASSERT_EQ(p->TexHeight(), 500);
    EXPECT_EQ(p->Pixels(), original);
    // This compares pointers: the canvas has to be a texture of its own, or strokes would be
    // painted into the caller's picture.
    EXPECT_NE(p->CanvasTexture(), nail);
    EXPECT_EQ(material->GetTexture("_MainTex"), p->CanvasTexture());
    EXPECT_EQ(Bytes(*p->CanvasTexture()), original);

    // Points are in canvas pixels, with .5 for a pixel's centre. The fixture divides them by the
    // painter's current size, here 150.5 / 300 and 250.5 / 500, so a stroke has to come after the
    // binding that sets the size.
    Stroke({Vector2{150.5f, 250.5f}, Vector2{200.5f, 300.5f}});
    EXPECT_NE(p->Pixels(), original);
    EXPECT_EQ(Bytes(*nail), original) << "painting must never touch the bound picture";

    // With a picture bound, clearing goes back to that picture and not to clearColor.
    p->ClearImage();
    EXPECT_EQ(p->Pixels(), original);
    EXPECT_EQ(Bytes(*p->CanvasTexture()), original);
}

TEST_F(DaubixTest, ANullPictureGivesABlankCanvasOfTheDefaultSizeWhateverWasBoundBefore) {
    // A nail never painted opens blank: an earlier nail's picture (of any size) is not its paint.
    struct Case {
        // In the last case the earlier picture already has the default size, so the size checks
        // cannot tell old from new and only the pixel comparison catches paint left over from it.
        const char* name;
        int earlierW, earlierH;  // 0: no picture bound before
    } cases[] = {
        {"first binding", 0, 0},
        {"after a nail of another size", 300, 500},
        {"after a nail of the default size", 222, 436},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh scene, and SetUp resets the engine itself. Objects of the
        // previous pass are gone after this, so no pointer to them may be kept across passes.
        SetUp();
        Daubix* p = MakePainter([](Daubix& d) { d.clearColor = {10, 20, 30, 40}; });
        TexturePtr earlier = c.earlierW ? MakePicture(c.earlierW, c.earlierH, Varied) : nullptr;
        if (earlier) p->AssignNailTexture(earlier);
        // Cleared after the earlier binding, so the last check covers only what the null binding
        // and the clear log.
        Log::Clear();
        const uint64_t before = p->CanvasVersion();
        p->AssignNailTexture(nullptr);
        ASSERT_EQ(p->TexWidth(), 222);
        ASSERT_EQ(p->TexHeight(), 436);
        // 222 x 436 pixels of 4 bytes, 387,168 in all, each filled with the painter's clearColor
        // including its alpha of 40.
        std::vector<uint8_t> blank(222 * 436 * 4);
        for (size_t i = 0; i < blank.size(); i += 4) std::memcpy(&blank[i], &p->clearColor, 4);
        EXPECT_EQ(p->Pixels(), blank);
        // The version has to grow even when the size stays 222 x 436, because then it is the sign
        // that the contents were replaced.
        EXPECT_GT(p->CanvasVersion(), before);
        p->ClearImage();
        EXPECT_EQ(p->Pixels(), blank) << "clearing keeps it blank";
        EXPECT_FALSE(Log::Contains(LogLevel::Warning, "does not fit the canvas"));
    }
}

TEST_F(DaubixTest, RestoreCanvasPutsEarlierBytesBackAtTheirOwnSize) {
    Daubix* p = MakePainter();
    p->AssignNailTexture(MakePicture(222, 436, Varied));
    // A copy of the bytes, not a reference, since the next binding replaces the painter's buffer.
    const std::vector<uint8_t> kept = p->Pixels();
    p->ReassignNailTexture();  // whatever size the blank nail has
    const uint64_t before = p->CanvasVersion();
    // Width and height are passed along because the byte count alone does not fix the shape. The
    // canvas has to take this size whatever size the blank nail gave it.
    ASSERT_TRUE(p->RestoreCanvas(kept, 222, 436));
    EXPECT_EQ(p->Pixels(), kept);
    EXPECT_EQ(p->TexWidth(), 222);
    EXPECT_EQ(p->CanvasTexture()->width(), 222);
    EXPECT_GT(p->CanvasVersion(), before);
    Log::Clear();
    // Ten bytes cannot fill 222 x 436 pixels, which need 387,168. The call has to refuse before it
    // touches the buffer, so the canvas restored above is still there afterwards.
    EXPECT_FALSE(p->RestoreCanvas(std::vector<uint8_t>(10), 222, 436));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not 222 x 436"));
    EXPECT_EQ(p->Pixels(), kept) << "a refused restore changes nothing";
}

TEST_F(DaubixTest, ReassignBindsTheBlankNailAndTheWidgetShowsTheCanvasAfterTheDelay) {
    const std::filesystem::path root = std::filesystem::path(ZD_BINARY_DIR) / "daubix_test_assets";
    std::filesystem::create_directories(root / "NailShapes");
    Image blank;
    blank.width = 40;
    blank.height = 60;
    // Pixel 41, the second one of the second row, gets 41, 200, 1, 255. The third byte is the row
    // number, so rows that are swapped or flipped do not compare equal.
    for (int i = 0; i < 40 * 60; ++i)
        for (uint8_t b : {uint8_t(i % 251), uint8_t(200), uint8_t(i / 40), uint8_t(255)})
            blank.rgba.push_back(b);
    ASSERT_TRUE(WritePng((root / "NailShapes" / "NailShape1.png").string(), blank));
    // The member copies the current roots when `restore` is constructed, so it has to be declared
    // before SetRoots below. The destructor puts them back even when an ASSERT leaves the test
    // early, which keeps later tests off this folder.
    struct RestoreRoots {
        std::vector<std::string> roots = Engine::Get().resources.roots();
        ~RestoreRoots() { Engine::Get().resources.SetRoots(roots); }
    } restore;
    Engine::Get().resources.SetRoots({root.string()});
    // The expected bytes come through the same loader and not from `blank`, so they are already in
    // a texture's row order.
    const std::vector<uint8_t> expected = Bytes(*Resources::LoadTexture("NailShapes/NailShape1"));

    UITexture* widget = GameObject::Create("Nail")->AddComponent<UITexture>();
    Daubix* p = MakePainter([&](Daubix& d) { d.nailTexture = Ref<UITexture>(widget); });
    p->AssignNailTexture(MakePicture(300, 500, Varied));
    // Two frames are about 0.033 s, longer than the 0.01 s delay. The widget update of the first
    // binding is over by then and cannot be mistaken for that of the next one.
    Idle(2);
    p->ReassignNailTexture();

    ASSERT_EQ(p->TexWidth(), 40);
    ASSERT_EQ(p->TexHeight(), 60);
    EXPECT_EQ(p->Pixels(), expected);
    // The painter has its new canvas at once, but the widget must not show it yet.
    EXPECT_NE(widget->mainTexture, p->CanvasTexture());
    Engine::Get().Frame(0.005f, InputFrame{});
    EXPECT_NE(widget->mainTexture, p->CanvasTexture()) << "shown before 0.01 s passed";
    // 0.005 + 0.006 = 0.011 s, just past the delay. The two short frames pin it from both sides,
    // which one normal frame of about 0.017 s could not do.
    Engine::Get().Frame(0.006f, InputFrame{});
    EXPECT_EQ(widget->mainTexture, p->CanvasTexture());
}

TEST_F(DaubixTest, WithTheRenderQueueHelperOnItsObjectTheNailWidgetShowsTheLiveCanvas) {
    // Both components put the object's texture on the same widget; whichever wrote last, it is the
    // canvas the painter uploads to.
    UITexture* widget = GameObject::Create("Nail")->AddComponent<UITexture>();
    SetRenderQueue* queue = nullptr;
    // The helper is added inside the callback, while the lifecycle is held, so both components are
    // on the object with their widget set before either one wakes.
    Daubix* p = MakePainter([&](Daubix& d) {
        d.nailTexture = Ref<UITexture>(widget);
        queue = d.gameObject()->AddComponent<SetRenderQueue>();
        queue->nailTex = Ref<UITexture>(widget);
    });
    Idle();  // the helper's start gives the object its own material and shows its texture
    EXPECT_EQ(widget->mainTexture, p->CanvasTexture());

    p->AssignNailTexture(MakePicture(30, 40, Varied));
    Idle(2);  // the painter shows the new canvas after 0.01 s
    EXPECT_EQ(widget->mainTexture, p->CanvasTexture());
    // Called directly, with no frame after it, so the helper itself has to put the current canvas
    // on the widget and not one it remembered from before the binding.
    queue->ReassignNailTexture();
    EXPECT_EQ(widget->mainTexture, p->CanvasTexture());

    // The bytes are read through the widget's texture, so equal contents mean that the stroke's
    // upload reached what the player sees, not just the painter's buffer.
    Stroke({Vector2{15.5f, 20.5f}});
    EXPECT_EQ(Bytes(*widget->mainTexture), p->Pixels());
}

TEST_F(DaubixTest, UndoRestoresTheCanvasOfBeforeAStrokeOrAClearAsOftenAsAsked) {
    Daubix* p = MakeWhitePainter([](Daubix& d) { d.undoEnabled = true; });
    const std::vector<uint8_t> white = p->Pixels();

    Stroke({Vector2{100.5f, 100.5f}, Vector2{140.5f, 180.5f}});
    const std::vector<uint8_t> painted = p->Pixels();
    ASSERT_NE(painted, white);
    // The second undo has to give white again. An undo that swapped the two states would bring the
    // stroke back on the second call.
    for (int i = 0; i < 2; ++i) {
        p->DoUndo();
        EXPECT_EQ(p->Pixels(), white) << "undo " << i;
        EXPECT_EQ(Bytes(*p->CanvasTexture()), white) << "undo must upload at once";
    }

    // The same stroke on the same white canvas has to give the same bytes, so undo must leave
    // nothing behind that alters the next stroke.
    Stroke({Vector2{100.5f, 100.5f}, Vector2{140.5f, 180.5f}});
    ASSERT_EQ(p->Pixels(), painted);
    p->ClearImage();
    ASSERT_EQ(p->Pixels(), white);
    // Here too the second undo stays at the painted canvas. A history that stepped further back
    // would reach the white one from before the stroke.
    for (int i = 0; i < 2; ++i) {
        p->DoUndo();
        EXPECT_EQ(p->Pixels(), painted) << "undo after clear " << i;
    }

    // The canvas holds the stroke at this point, and clearing makes it white. If undo still
    // worked, the stroke would come back and the last check would fail.
    p->undoEnabled = false;
    p->ClearImage();
    p->DoUndo();
    EXPECT_EQ(p->Pixels(), white) << "with undo off nothing is restored";
}

TEST_F(DaubixTest, CanvasCopyIsSeparateAndScaledCopiesSampleTheNearestPixel) {
    Daubix* p = MakePainter();
    p->AssignNailTexture(MakePicture(300, 500, Varied));

    TexturePtr copy = p->GetCanvasAsTexture();
    ASSERT_EQ(copy->width(), 300);
    ASSERT_EQ(copy->height(), 500);
    EXPECT_EQ(copy->format(), TextureFormat::RGBA32);
    EXPECT_FALSE(copy->mipmaps());
    const std::vector<uint8_t> before = p->Pixels();
    EXPECT_EQ(Bytes(*copy), before);
    // The stroke runs nearly corner to corner, so a copy that shared its pixels with the canvas
    // would change.
    Stroke({Vector2{10.5f, 10.5f}, Vector2{290.5f, 490.5f}});
    EXPECT_EQ(Bytes(*copy), before) << "later painting changed the copy";

    // The scaler divides the size: 300 x 500 becomes 150 x 250. Pixel (x, y) of the copy is then
    // canvas pixel (2x, 2y), with no blending of neighbours.
    p->resolutionScaler = 2.0f;
    TexturePtr half = p->GetCanvasAsTexture();
    ASSERT_EQ(half->width(), 150);
    ASSERT_EQ(half->height(), 250);
    for (int y = 0; y < 250; y += 7)
        for (int x = 0; x < 150; x += 5) ASSERT_EQ(half->GetPixel32(x, y), At(2 * x, 2 * y)) << x << "," << y;

    p->resolutionScaler = 3.0f;  // 300 / 3 = 100, 500 / 3 = 166.67 truncated
    TexturePtr third = p->GetCanvasAsTexture();
    EXPECT_EQ(third->width(), 100);
    EXPECT_EQ(third->height(), 166);
    // The step is the canvas size over the truncated size, not the scaler itself. Row 165 reads
    // 165 * 500 / 166 = 496.98, cut to 496, where a step of 3 would read 495. Column 99 reads 99 *
    // 300 / 100 = 297.
    EXPECT_EQ(third->GetPixel32(99, 165), At(297, 496));
}

TEST_F(DaubixTest, ScreenshotReadsTheFrameFromItsBottomLeftCorner) {
    // A 400 x 600 frame, top row first, whose pixel at screen (x, y) from the bottom-left encodes x and y.
    Engine::Get().app.captureFrame = [] {
        Image frame;
        frame.width = 400;
        frame.height = 600;
        // The height needs two bytes, as it goes up to 599. The column fits in one because only
        // the first 222 columns are read.
        for (int row = 0; row < 600; ++row)
            for (int x = 0; x < 400; ++x)
                for (uint8_t b : {uint8_t(x), uint8_t(599 - row), uint8_t((599 - row) >> 8), uint8_t(200)})
                    frame.rgba.push_back(b);
        return frame;
    };
    Daubix* p = MakePainter();
    TexturePtr shot = p->GetScreenshot();
    ASSERT_EQ(shot->width(), 222);
    ASSERT_EQ(shot->height(), 436);
    EXPECT_EQ(shot->format(), TextureFormat::RGB24);
    EXPECT_EQ(shot->GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
    // 435 is 256 + 179, so green is 179 and blue is 1. Alpha is 255 and not the frame's 200,
    // because the RGB24 shot has no alpha channel.
    EXPECT_EQ(shot->GetPixel32(221, 435), (Color32{221, 435 & 255, 1, 255}));
}

TEST_F(DaubixTest, DrawModeSettersByName) {
    Daubix* p = MakePainter();
    // Brush, with value 0, comes last so that the mode has to move back from 3. Placed first, it
    // could pass on a mode that was 0 already.
    const std::pair<const char*, int> cases[] = {
        {"SetDrawModeShapes", 1}, {"SetDrawModeFill", 2}, {"SetDrawModePattern", 3}, {"SetDrawModeBrush", 0}};
    for (auto [method, value] : cases) {
        // The methods are called by their registered names, so renaming one or dropping its
        // registration fails here even though the code compiles.
        ASSERT_TRUE(TypeRegistry::Get().Call(*p, method)) << method;
        EXPECT_EQ(static_cast<int>(p->drawMode), value) << method;
    }
}

TEST_F(DaubixTest, SetBrushSizeLogsTheNumberAndTakesAnyValue) {
    Daubix* p = MakePainter();
    // Zero and a negative size are stored as they come, without clamping.
    for (int size : {7, 0, -3}) {
        Log::Clear();
        ASSERT_TRUE(TypeRegistry::Get().Call(*p, "SetBrushSize", size));
        EXPECT_EQ(p->brushSize, size);
        EXPECT_TRUE(Logged(LogLevel::Info, std::to_string(size)));
    }
}

TEST_F(DaubixTest, RepeatedSetUpKeepsTheQuadOffsetAndOneCollider) {
    Daubix* p = MakePainter();
    // The scene's (-32, 0) is given for a 480-pixel-high screen; this one is 720 high (the factor
    // is 1.5 in single precision, a hair above).
    const float factor = 1.0f * (720.0f * 0.0020833334f);
    const Vector2 scaled{-32 * factor, 0};
    // Compared exactly, so `factor` has to be worked out with the same single-precision steps as
    // in the painter. The check after it gives the readable value, -32 * 1.5 = -48.
    EXPECT_EQ(p->canvasSizeAdjust, scaled);
    EXPECT_NEAR(scaled.x, -48, 1e-4);
    const MeshPtr mesh = p->GetComponent<MeshFilter>()->mesh;
    const float d = camera->nearClipPlane + 0.1f;
    // Corners run bottom left, top left, top right, bottom right, 0.1 beyond the near plane so
    // that the quad is not clipped. The right edge is 1280 - 48 = 1232. The uv and triangle lists
    // below depend on this order.
    const std::vector<Vector3> quad = {
        camera->ScreenToWorldPoint({0, 0, d}), camera->ScreenToWorldPoint({0, 720, d}),
        camera->ScreenToWorldPoint({1232, 720, d}), camera->ScreenToWorldPoint({1232, 0, d})};
    EXPECT_EQ(mesh->vertices, quad);
    EXPECT_EQ(mesh->uv, (std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh->tangents, std::vector<Vector4>(4, Vector4{1, 0, 0, -1}));
    ASSERT_EQ(mesh->normals.size(), 4u);

    // Each binding runs the set-up again. Scaling the offset a second time would turn -48 into -72
    // and move the quad, and adding a collider each time would pile them up.
    for (int i = 0; i < 3; ++i) p->AssignNailTexture(Plain(64, 64, kWhite));
    p->ReassignNailTexture();
    EXPECT_EQ(p->canvasSizeAdjust, scaled);
    EXPECT_EQ(mesh->vertices, quad);
    ASSERT_EQ(p->gameObject()->GetComponents<MeshCollider>().size(), 1u);
    EXPECT_EQ(p->GetComponent<MeshCollider>()->sharedMesh, mesh);

    p->canvasSizeAdjust = {-64, 10};  // a control moved the quad: scaled from the new value
    p->InitializeEverything();
    const Vector2 moved{-64 * factor, 10 * factor};
    EXPECT_EQ(p->canvasSizeAdjust, moved);
    // The offset is now -96, 15. A repeated run has to recognise it as a value it scaled itself
    // and leave it alone.
    p->InitializeEverything();
    EXPECT_EQ(p->canvasSizeAdjust, moved);
}

TEST_F(DaubixTest, SetUpLogsEachProblemAndCarriesOn) {
    using Line = std::pair<LogLevel, std::string>;
    const std::string maskLine =
        "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling ";
    struct Case {
        const char* name;
        std::function<void(Daubix&)> fields;
        // Becomes the material's name. The mask case uses "CanvasWithAlpha (nail)", so the check
        // has to accept extra text after the name it looks for.
        std::string material;
        // Lines that have to appear with exactly this level and text; others may be logged besides
        // them.
        std::vector<Line> lines;
    } cases[] = {
        {"custom mesh without collider",
         [](Daubix& d) { d.createCanvasMesh = false; },
         "NailCanvas",
         {{LogLevel::Warning,
           "Custom mesh used, but connectBrushStokes is enabled, it can cause problems on the mesh borders "
           "wrapping"},
          {LogLevel::Error, "MeshCollider is missing, won't be able to raycast to canvas object"}}},
        {"mask flag without a mask",
         [](Daubix& d) { d.useMaskImage = true; },
         "NailCanvas",
         {{LogLevel::Warning, "maskImage is not assigned. Setting 'useMaskImage' to false"}}},
        {"mask on a material that cannot take one",
         [](Daubix& d) {
             // Both flags are set because each is switched off with a log line of its own.
             d.useMaskImage = true;
             d.useMaskLayerOnly = true;
             d.maskTex = Plain(64, 32, kBlack);
         },
         "CanvasWithAlpha (nail)",
         {{LogLevel::Warning, maskLine + "'useMaskImage'"},
          {LogLevel::Warning, maskLine + "'useMaskLayerOnly'"}}},
        {"missing texture property",
         [](Daubix& d) { d.targetTexture = "_PaintTex"; },
         "NailCanvas",
         {{LogLevel::Error, "Fatal error: Current shader doesn't have a property: '_PaintTex'"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        Daubix* p = MakePainter(c.fields, nullptr, c.material);
        for (const Line& line : c.lines) EXPECT_TRUE(Logged(line.first, line.second)) << line.second;
        // Every case still ends with a usable blank canvas and the mask switched off.
        EXPECT_EQ(p->TexWidth(), 222);
        EXPECT_EQ(p->TexHeight(), 436);
        // The last pixel, at the top right. No case sets clearColor, so white here is the
        // painter's default.
        EXPECT_EQ(At(221, 435), kWhite);
        EXPECT_FALSE(p->useMaskImage);
        EXPECT_FALSE(p->useMaskLayerOnly);
        EXPECT_EQ(p->maskTex, nullptr);
    }

    Log::Clear();
    Daubix* p = MakePainter([](Daubix& d) { d.createCanvasMesh = false; });
    // MakePainter gives the object a mesh each time, so this problem is made by taking the mesh
    // away afterwards and running the set-up again.
    p->GetComponent<MeshFilter>()->mesh = nullptr;
    p->InitializeEverything();
    EXPECT_TRUE(
        Logged(LogLevel::Warning, "Mesh or MeshFilter is missing, won't be able to see the canvas object"));
}

TEST_F(DaubixTest, MaskPictureSetsTheCanvasSizeAndTheMaterialMask) {
    // The left half is opaque and the right half clear. The material has no main picture here, so
    // 64 x 32 can only come from the mask and not from the blank canvas size.
    TexturePtr mask = MakePicture(64, 32, [](int x, int) { return x < 32 ? kBlack : Color32{0, 0, 0, 0}; });
    Daubix* p = MakePainter([&](Daubix& d) {
        d.useMaskImage = true;
        d.maskTex = mask;
    });
    EXPECT_EQ(p->TexWidth(), 64);
    EXPECT_EQ(p->TexHeight(), 32);
    EXPECT_EQ(material->GetTexture("_MaskTex"), mask);
    EXPECT_TRUE(p->useMaskImage);
}

TEST_F(DaubixTest, PatternReaderNamesThePainterWhenThereIsNoPattern) {
    const std::string line = "Problem: No custom patterns assigned on Painter";
    struct Case {
        // The cases are an empty list, an index past the end, a negative index and a null entry.
        // Each has to end in the log line and not in a read outside the list.
        std::vector<TexturePtr> patterns;
        int selected;
    } cases[] = {{{}, 0}, {{Plain(8, 8, kRed)}, 1}, {{Plain(8, 8, kRed)}, -1}, {{nullptr}, 0}};
    for (const Case& c : cases) {
        Log::Clear();
        Daubix* p = MakePainter([&](Daubix& d) {
            d.customPatterns = c.patterns;
            d.selectedPattern = c.selected;
        });
        p->ReadCurrentCustomPattern();
        EXPECT_TRUE(Logged(LogLevel::Error, line)) << c.patterns.size() << " patterns, index " << c.selected;
    }
}

TEST_F(DaubixTest, StartHandsThePainterToTheSharedPlayState) {
    Daubix* p = MakePainter();
    // One frame has to run first, because the painter hands itself over at Start and not when it
    // is created.
    Idle();
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->daubix.get(), p);
}

}  // namespace
}  // namespace zd::testing
