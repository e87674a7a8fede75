// The whole-hand screen and its studio together: opening a nail, painting where the finger lands,
// carrying the nail back to one nail or all five, the decorations' container, reset and undo.
#include <functional>

#include "engine/physics.h"
#include "engine/resources.h"
#include "game/screens/decoration_drag.h"
#include "game/screens/hand_studio_fixture.h"

namespace zd::test {
namespace {

constexpr float kCx = 640, kCy = 360;  // the studio nail's centre on screen
constexpr int kW = 222, kH = 436;

std::vector<uint8_t> Bytes(const UITexture* w) {
    const TexturePtr& t = w->mainTexture;
    return t ? std::vector<uint8_t>(t->data(), t->data() + t->byteSize()) : std::vector<uint8_t>{};
}

// The design a nail of the hand shows over its polish: the nail's fifth child.
TexturePtr DesignOverlay(const UITexture* nail) {
    return nail->transform()->GetChild(4)->gameObject()->GetComponent<UITexture>()->mainTexture;
}

TEST_F(HandStudioTest, ATouchPaintsTheCanvasPixelUnderTheFinger) {
    OpenAndPaintWith(0, 0);
    ASSERT_EQ(painter->TexWidth(), kW);
    ASSERT_EQ(painter->TexHeight(), kH);
    const Color32 blank = CanvasAt(kW / 2, kH / 2);
    // Offsets from the nail's bottom-left corner, in screen pixels = canvas pixels.
    struct Spot {
        const char* where;
        int x, y;
    };
    const Spot spots[] = {{"bottom-left", 3, 3},
                          {"top-left", 3, kH - 4},
                          {"top-right", kW - 4, kH - 4},
                          {"bottom-right", kW - 4, 3},
                          {"centre", kW / 2, kH / 2}};
    for (const Spot& s : spots) {
        Tap(kCx - kW / 2.0f + s.x + 0.5f, kCy - kH / 2.0f + s.y + 0.5f);
        EXPECT_EQ(CanvasAt(s.x, s.y), (Color32{0, 0, 255, 255})) << s.where;
    }
    EXPECT_EQ(CanvasAt(kW / 2, kH / 4), blank) << "nothing between the touches";

    // Beside the nail (where the tabs and buttons are) a touch paints nothing at all.
    const std::vector<uint8_t> before = painter->Pixels();
    Tap(kCx + kW / 2.0f + 40, kCy);
    Tap(kCx, kCy + kH / 2.0f + 40);
    EXPECT_EQ(painter->Pixels(), before);
}

TEST_F(HandStudioTest, EachNailKeepsItsOwnPaintedCopy) {
    OpenAndPaintWith(1, 0);
    Tap(kCx, kCy);
    Studio()->ApplyOnOne();
    Frames(2);
    ASSERT_NE(Polish(1)->mainTexture, nullptr);
    const std::vector<uint8_t> nail1 = Bytes(Polish(1));
    EXPECT_NE(Polish(1)->mainTexture, painter->CanvasTexture()) << "a copy, not the painter's canvas";
    EXPECT_FALSE(studioObject->activeSelf());

    OpenAndPaintWith(2, 31);
    Tap(kCx, kCy);
    Tap(kCx + 50, kCy + 50);
    Studio()->ApplyOnOne();
    Frames(2);
    EXPECT_EQ(Bytes(Polish(1)), nail1) << "painting nail 2 leaves nail 1 as it was";
    EXPECT_NE(Bytes(Polish(2)), nail1);
    EXPECT_EQ(Polish(0)->mainTexture, nullptr);
    EXPECT_EQ(gm->previousTappedNail, 2);
}

TEST_F(HandStudioTest, ApplyingToOneMovesTheContainerAndToAllGivesFiveCopies) {
    // One nail: the same container goes back, its decorations no longer tappable.
    hand->OpenNail("3");
    Frames(2);
    Transform* container = Studio()->gemContainerParent->transform()->GetChild(0);
    ASSERT_NE(container, nullptr);
    Studio()->TableItemListner("2");
    Studio()->OnItemClicked("4");
    ASSERT_EQ(container->childCount(), 1);
    Studio()->ApplyOnOne();
    Frames(1);
    ASSERT_EQ(Holder(3)->childCount(), 1);
    EXPECT_EQ(Holder(3)->GetChild(0), container);
    EXPECT_FALSE(container->GetChild(0)->gameObject()->GetComponent<BoxCollider>()->enabled());

    // All five: every holder gets its own copy named "GemContainer"; the studio keeps none.
    hand->OpenNail("3");
    Frames(2);
    EXPECT_TRUE(container->GetChild(0)->gameObject()->GetComponent<BoxCollider>()->enabled());
    Studio()->OnItemClicked("7");
    Studio()->ApplyDecoration();
    Frames(1);
    EXPECT_EQ(Studio()->gemContainerParent->transform()->childCount(), 0);
    for (int j = 0; j < 5; ++j) {
        ASSERT_EQ(Holder(j)->childCount(), 1) << "nail " << j;
        Transform* copy = Holder(j)->GetChild(0);
        EXPECT_EQ(copy->gameObject()->name, "GemContainer");
        ASSERT_EQ(copy->childCount(), 2) << "nail " << j;
        EXPECT_FALSE(copy->GetChild(1)->gameObject()->GetComponent<BoxCollider>()->enabled());
        EXPECT_EQ(copy->localPosition, Vector3{});
    }
    EXPECT_NE(Holder(0)->GetChild(0), Holder(1)->GetChild(0));
}

TEST_F(HandStudioTest, ResettingTheFingerKeepsTheArtButWipesPaintPatternAndDecorations) {
    OpenAndPaintWith(0, 5);
    Tap(kCx, kCy);
    ASSERT_EQ(CanvasAt(kW / 2, kH / 2), (Color32{40, 0, 215, 255}));
    Studio()->TableItemListner("4");
    Studio()->OnItemClicked("2");
    UITexture* art = Studio()->screenTextures[0].get();
    ASSERT_NE(art->mainTexture, nullptr);
    EXPECT_EQ(art->transform()->localPosition, (Vector3{7, -185, 0}));
    Studio()->Pattren->mainTexture = Resources::LoadTexture("patterns/0");
    Studio()->TableItemListner("3");
    Studio()->OnItemClicked("1");
    Studio()->OngemClicked("2");
    Transform* container = Studio()->gemContainerParent->transform()->GetChild(0);
    ASSERT_EQ(container->childCount(), 2);

    Studio()->ResetFinger();
    Frames(3);
    EXPECT_EQ(container->childCount(), 0);
    EXPECT_EQ(Studio()->Pattren->mainTexture, nullptr);
    // The painter is bound to the blank nail again.
    EXPECT_EQ(CanvasAt(kW / 2, kH / 2),
              Resources::LoadTexture("NailShapes/NailShape1")->GetPixel32(kW / 2, kH / 2));
    EXPECT_NE(art->mainTexture, nullptr) << "the nail-art overlay stays";
}

TEST_F(HandStudioTest, UndoTakesBackTheLastStroke) {
    OpenAndPaintWith(0, 0);
    const Color32 blank = CanvasAt(kW / 2, kH / 2);
    Tap(kCx, kCy);
    ASSERT_NE(CanvasAt(kW / 2, kH / 2), blank);
    Studio()->OnUndoClicked();
    EXPECT_EQ(CanvasAt(kW / 2, kH / 2), blank);
}

TEST_F(HandStudioTest, TabsChooseWhatAnItemDoes) {
    hand->OpenNail("0");
    Frames(25);
    EXPECT_FALSE(studioObject->GetComponent<IsolatedFingerPanel>()->daubix->activeSelf())
        << "painting is off 0.3 s after the studio opens";
    IsolatedFingerPanel* s = Studio();
    // The fine-brush list runs through the colours backwards.
    struct Pick {
        const char* tab;
        const char* item;
        int entry;
        int brush;
    };
    for (const Pick& p : {Pick{"0", "3", 3, 30}, Pick{"1", "0", 31, 10}, Pick{"1", "31", 0, 10}}) {
        s->TableItemListner(p.tab);
        s->OnItemClicked(p.item);
        EXPECT_EQ(painter->paintColor, (Color32{uint8_t(p.entry * 8), 0, uint8_t(255 - p.entry * 8), 255}))
            << "tab " << p.tab << " item " << p.item;
        EXPECT_EQ(painter->brushSize, p.brush);
    }
    // A shade both switches painting on and sets the colour; the gem tab switches it off again
    // and shows the drag layer, the diamond tab hides it until a diamond is added.
    s->ColorShadesItemClicked(s->colorShadesGrid->transform()->GetChild(0)->gameObject());
    EXPECT_TRUE(s->daubix->activeSelf());
    EXPECT_EQ(painter->paintColor, (Color32{40, 0, 215, 255}));
    s->TableItemListner("2");
    EXPECT_FALSE(s->daubix->activeSelf());
    EXPECT_TRUE(s->panningObject->activeSelf());
    s->TableItemListner("3");
    EXPECT_FALSE(s->panningObject->activeSelf());
    s->OnItemClicked("1");
    EXPECT_TRUE(s->panningObject->activeSelf());
    EXPECT_TRUE(s->preview1->gameObject()->activeSelf());
    EXPECT_FALSE(s->preview->gameObject()->activeSelf());

    // Names that are not numbers stop the handler with an error line.
    const int tab = s->i;
    s->TableItemListner("two");
    EXPECT_EQ(s->i, tab);
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "IsolatedFingerPanel.TableItemListner: 'two' is not a number"));
}

TEST_F(HandStudioTest, DecorationsAreSelectedDeletedAndDrawnInFrontWhenTouched) {
    hand->OpenNail("0");
    Frames(1);
    EXPECT_EQ(gm->currentlyClickedDepth, 17);
    IsolatedFingerPanel* s = Studio();
    s->TableItemListner("2");
    s->OnItemClicked("1");
    s->OnItemClicked("2");
    GameObject* first = s->gemContainerParent->transform()->GetChild(0)->GetChild(0)->gameObject();
    GameObject* second = gm->currentlyClickedGem.get();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetComponent<UITexture>()->depth, 19);
    EXPECT_EQ(second->GetComponent<UITexture>()->mainTexture->name, "2");
    for (int depth : {20, 21}) {
        s->OngemCloneClicked(first);
        EXPECT_EQ(first->GetComponent<UITexture>()->depth, depth);
    }
    s->OnDeleteclicked();  // deletes `first`, selects the newest left
    EXPECT_EQ(gm->currentlyClickedGem.get(), second);
    s->OnDeleteclicked();
    EXPECT_EQ(gm->currentlyClickedGem.get(), nullptr);
    s->OnDeleteclicked();  // nothing left: nothing happens

    // A second opening starts the depth counter afresh.
    s->ApplyOnOne();
    hand->OpenNail("1");
    EXPECT_EQ(gm->currentlyClickedDepth, 17);
}

TEST_F(HandStudioTest, TheHandTabsDressEveryNailAndFinger) {
    hand->TableItemListner("4");
    hand->OnItemClicked("5");
    for (int j = 0; j < 5; ++j) {
        EXPECT_FALSE(hand->nailContainer[j]->enabled());
        EXPECT_NE(DesignOverlay(hand->nailContainer[j].get()), nullptr);
    }
    hand->TableItemListner("0");
    hand->OnItemClicked("3");
    for (int j = 0; j < 5; ++j) {
        EXPECT_TRUE(hand->nailContainer[j]->enabled());
        EXPECT_EQ(hand->nailContainer[j]->mainTexture->name, "3");
        EXPECT_EQ(DesignOverlay(hand->nailContainer[j].get()), nullptr);
    }
    // A finger tapped before any ring is chosen loses its ring; then the chosen ring goes on every
    // finger tapped.
    hand->fingerContainer[1]->mainTexture = Resources::LoadTexture("ringsnew/3");
    Log::Clear();
    hand->FingerListner("1");
    EXPECT_EQ(hand->fingerContainer[1]->mainTexture, nullptr);
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "ringsnew")) << "no picture is asked for";
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "ringsnew"));
    hand->TableItemListner("2");
    hand->OnItemClicked("7");
    EXPECT_TRUE(hand->guid->activeSelf());
    for (const char* finger : {"0", "3"}) hand->FingerListner(finger);
    EXPECT_FALSE(hand->guid->activeSelf());
    EXPECT_EQ(hand->fingerContainer[0]->mainTexture->name, "7");
    EXPECT_EQ(hand->fingerContainer[3]->mainTexture->name, "7");
    EXPECT_TRUE(hand->fingerContainer[3]->transform()->GetChild(0)->gameObject()->activeSelf());

    // The skin chosen here is the finger the studio shows.
    hand->TableItemListner("1");
    hand->OnItemClicked("3");
    EXPECT_EQ(gm->handimagename, "3");
    hand->OpenNail("2");
    EXPECT_EQ(Studio()->fingerTxt->GetComponent<UITexture>()->mainTexture,
              Resources::LoadTexture("FingerNew/3"));
}

TEST_F(HandStudioTest, ADraggedDecorationIsSelectedAndStaysOnItsNail) {
    hand->OpenNail("0");
    Frames(1);
    Studio()->TableItemListner("2");
    Studio()->OnItemClicked("1");
    Studio()->OnItemClicked("2");
    GameObject* first = Studio()->gemContainerParent->transform()->GetChild(0)->GetChild(0)->gameObject();
    ASSERT_NE(gm->currentlyClickedGem.get(), first);
    auto* drag = first->GetComponent<DecorationDrag>();
    ASSERT_NE(drag, nullptr);
    drag->OnDragStart();
    EXPECT_EQ(gm->currentlyClickedGem.get(), first);
    drag->OnDrag({30, -20});
    EXPECT_EQ(first->transform()->position(), (Vector3{30, -20, 0}));
    drag->OnDrag({1000, -1000});  // far off the nail: it stops at the nail's corner
    EXPECT_EQ(first->transform()->position(), (Vector3{kW / 2.0f, -kH / 2.0f, 0}));
}

TEST_F(HandStudioTest, NamesThatAreNotNumbersStopTheHandlerWithAnErrorLine) {
    struct Case {
        const char* handler;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"HandDecorationPanel.TableItemListner", [this] { hand->TableItemListner("ring"); }},
        {"HandDecorationPanel.OnItemClicked", [this] { hand->OnItemClicked("3a"); }},
        {"HandDecorationPanel.FingerListner", [this] { hand->FingerListner(""); }},
        {"HandDecorationPanel.NailListner", [this] { hand->OpenNail("one"); }},
        {"IsolatedFingerPanel.OnItemClicked", [this] { Studio()->OnItemClicked("9999999999"); }},
    };
    for (const Case& c : cases) {
        Log::Clear();
        c.call();
        bool named = false;
        for (const auto& e : Log::Entries())
            named |= e.level == LogLevel::Error && e.text.rfind(c.handler, 0) == 0;
        EXPECT_TRUE(named) << c.handler;
    }
    EXPECT_FALSE(studioObject->activeSelf()) << "no nail was opened";
    EXPECT_EQ(hand->i, 0);
}

TEST_F(HandStudioTest, OpeningANailWithoutAShapeBringsEveryShapeBackAndClearsTheDesigns) {
    hand->TableItemListner("4");
    hand->OnItemClicked("2");
    hand->nailContainer[1]->mainTexture = nullptr;
    hand->OpenNail("1");
    for (int j = 0; j < 5; ++j) {
        EXPECT_TRUE(hand->nailContainer[j]->enabled());
        EXPECT_EQ(DesignOverlay(hand->nailContainer[j].get()), nullptr);
    }
    // Rings come off fingers 0 to 3; their sparkles stay as they are.
    hand->TableItemListner("2");
    hand->OnItemClicked("1");
    hand->FingerListner("2");
    hand->RemoveRings();
    EXPECT_EQ(hand->fingerContainer[2]->mainTexture, nullptr);
    EXPECT_TRUE(hand->fingerContainer[2]->transform()->GetChild(0)->gameObject()->activeSelf());
}

}  // namespace
}  // namespace zd::test
