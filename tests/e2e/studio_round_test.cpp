// The whole hand and its studio played headless through the real UI, as a child of four plays
// them: every nail opened, painted and applied in turn; undo step by step; what the studio makes is
// what the hand shows; back keeps the work and asks first where it would be lost; nothing below a
// popup takes a tap. Every control is found in the map the game writes.
#include <gtest/gtest.h>

#include "salon_session.h"

using namespace zd::test;

namespace {

using S = SalonSession;

// Marks a picture and map at this frame, plays the session so far and returns that map.
json After(S& s, const std::string& name) {
    // The mark must come before the run, because the run is what writes the map read back here.
    // Playing the whole session again is slow, so where the next tap needs no new map the tests
    // below just call Mark and leave the playing to a later Run.
    s.Mark(name);
    s.Run();
    return s.Map(name);
}

// The panels expected while the hand is open, bottom first as ScreenStack gives them. Comparing
// the whole list means a popup left open on top fails the check. The studio adds no panel of its
// own, so the stack is the same inside it; its Undo control is what tells the two apart.
const std::vector<std::string> kHand{"MainMenu", "HandDecorationPanel"};

// The studio's nail on screen, [x, y, w, h] in design pixels.
json NailRect(const json& studio) {
    // With no such entry Widget gives null, and looking up "rect" in that temporary gives null
    // again, so a missing nail only shows up when a caller reads numbers from the result.
    return Widget(studio, "/Studio/Content/NailClip/StudioNail")["rect"];
}

// Compares the same rectangle in two marked pictures, with fractions of a pixel cut off. The tests
// read a result below 0.5 as the same nail and one above 2 as a visible stroke or gem, which
// leaves room for small drawing differences.
double NailDifference(const S& s, const std::string& a, const std::string& b, const json& rect) {
    return S::RegionDifference(s.Picture(a), s.Picture(b), rect[0].get<int>(), rect[1].get<int>(),
                               rect[2].get<int>(), rect[3].get<int>());
}

// The polish tab, the base colour that holds `shade` (four shades each), then the shade in its grid.
void PickShade(S& s, const json& studio, const std::string& shade) {
    // The tab and the base colour are tapped where `studio` shows them, so a map from an earlier
    // visit will do as long as the studio is open now.
    s.Tap(S::Calling(studio, "TableItemListner", "0"), 24);
    // Integer division finds the base colour: shade 3 gives 3 / 4 = 0 and shade 6 gives 6 / 4 = 1.
    s.Tap(S::Calling(studio, "BaseColorItemClicked", std::to_string(std::stoi(shade) / 4)), 10);
    // The grid depends on the base colour just tapped, so it needs a new map. The frame number in
    // the name keeps the maps of repeated calls in one session apart.
    const json grid = After(s, "shades" + std::to_string(s.frame));
    s.Tap(S::Calling(grid, "ColorShadesItemClicked", shade), 10);
}

// The maps of the hand and the studio are each taken once and their positions reused for all six
// visits. That works only while each visit starts on the hand and ends with ApplyOnOne going back
// to it.
TEST(StudioRound, EveryNailOpensPaintsAndAppliesInTurnAndThePhotoShowsFiveDifferentNails) {
    S s("studio-every-nail");
    s.QuickPlayToTheHand();
    const json hand = After(s, "hand");
    json studio;
    // One shade per visit, not per nail. The sixth visit paints nail 0 again, with 6 after its
    // first 1, so the nails 0 to 4 end with 6, 3, 5, 7 and 0, all different, as the photo check
    // needs.
    const char* const shades[] = {"1", "3", "5", "7", "0", "6"};
    for (int k = 0; k < 6; ++k) {  // the first nail a second time at the end
        const std::string nail = std::to_string(k % 5);
        s.Tap(S::Calling(hand, "NailListner", nail), 50);
        s.Mark("open" + std::to_string(k));
        if (k == 0) studio = After(s, "open0");
        PickShade(s, studio, shades[k]);
        s.StrokeDown(NailRect(studio), 0.3 + 0.08 * k, 30);
        if (k == 2) {
            // In the middle of the round: another stroke and a gem, both taken back with undo.
            s.Mark("one_stroke");
            // Two changes follow the "one_stroke" mark, this stroke and then the gem, so exactly
            // two undo taps must lead back to that picture. The nail's first stroke was made
            // before the mark and has to stay.
            s.StrokeDown(NailRect(studio), 0.8);
            s.Tap(S::Calling(studio, "TableItemListner", "2"), 30);
            const json gems = After(s, "gems");
            s.Tap(S::Calling(gems, "OnItemClicked", "4"), 60);
            s.Mark("stroke_and_gem");
            s.Tap(S::Calling(studio, "OnUndoClicked"), 20);
            s.Tap(S::Calling(studio, "OnUndoClicked"), 40);
            s.Mark("undone");
        }
        // The next turn taps a nail at its place on the hand, so the studio must have closed by
        // the end of this wait.
        s.Tap(S::Calling(studio, "ApplyOnOne"), 70);
    }
    s.Tap(S::Calling(hand, "OnNextButtonClicked"), 80);
    const json photoStep = After(s, "photo_step");
    s.Tap(S::Calling(photoStep, "CameraBtnClick"), 60);
    // The camera tap was added after the last map was taken, so this is the one run that plays it.
    // The photo can be looked for only after this, and just one file is expected.
    s.Run();

    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("opening " + std::to_string(k));
        const json open = s.Map("open" + std::to_string(k));
        EXPECT_EQ(ScreenStack(open), kHand);
        const json undo = Widget(open, "/Studio/Content/Undo");
        // An assertion rather than an expectation, because reading "taps" from a null entry on the
        // next line would throw.
        ASSERT_TRUE(undo.is_object()) << "the studio's controls are not on screen";
        EXPECT_TRUE(undo["taps"].get<bool>());
        EXPECT_GT(S::Brightness(s.Picture("open" + std::to_string(k)), 0, 0, 1280, 720), 100)
            << "a dark screen";
    }
    const json nail = NailRect(studio);
    // This shows that the stroke and the gem were visible at all; without it, the undo check below
    // would also pass if neither had been drawn.
    EXPECT_GT(NailDifference(s, "stroke_and_gem", "one_stroke", nail), 2);
    EXPECT_LT(NailDifference(s, "undone", "one_stroke", nail), 0.5)
        << "undo took back the gem and the stroke";
    // The photo: five nails, each painted in its own colour, none the bare nail, no two alike.
    std::vector<std::string> photos;
    for (const auto& e : std::filesystem::directory_iterator(s.dir() + "/data/Pictures/Orelia Zire Daziv"))
        photos.push_back(e.path().string());
    ASSERT_EQ(photos.size(), 1u);
    // `bare` is the hand before any nail was painted. The outlines from the hand's map are laid on
    // both images, so the photo must show the hand at the same place and size as the screen does.
    zd::Image photo, bare = s.Picture("hand");
    std::string why;
    ASSERT_TRUE(zd::ReadPng(photos[0], photo, &why)) << why;
    std::vector<std::vector<int>> made, undressed;
    for (int k = 0; k < 5; ++k) {
        const json nail = S::NailOutline(hand, k);
        ASSERT_TRUE(nail.is_array()) << "nail " << k;
        made.push_back(S::NailColours(photo, nail));
        undressed.push_back(S::NailColours(bare, nail));
    }
    for (int a = 0; a < 5; ++a) {
        // Each nail is compared with its own bare look, then with the nails after it, so five
        // nails make ten pairs and none is compared twice.
        EXPECT_GT(S::MeanDifference(made[a], undressed[a]), 6) << "nail " << a << " is bare";
        for (int b = a + 1; b < 5; ++b)
            EXPECT_GT(S::MeanDifference(made[a], made[b]), 6) << "nails " << a << " and " << b;
    }
    EXPECT_EQ(s.log().find("error:"), std::string::npos) << s.log();
}

// The marks s0 to s3 go forward through two strokes and a gem, and u1 to u3 go back: u1 must match
// s2, u2 must match s1 and u3 must match s0.
TEST(StudioUndo, EachTapTakesBackTheLastStrokeOrGemAndAButtonIsNeverAStroke) {
    S s("studio-undo");
    s.QuickPlayToTheHand();
    const json hand = After(s, "hand");
    s.Tap(S::Calling(hand, "NailListner", "2"), 50);
    const json studio = After(s, "open");
    const json nail = NailRect(studio);
    PickShade(s, studio, "5");
    s.Wait(30);
    // Marked after the colour is picked and the screen has had time to settle, so that s1 differs
    // from it by the stroke alone.
    s.Mark("s0");
    s.StrokeDown(nail, 0.3, 30);
    s.Mark("s1");
    s.StrokeDown(nail, 0.7, 30);
    s.Mark("s2");
    // If this tap counted as a step, the second undo would be spent on it and u2 would still show
    // the second stroke instead of matching s1.
    s.Tap(S::Calling(studio, "TableItemListner", "2"), 30);  // a tab: a button, never a step
    const json gems = After(s, "gems");
    s.Tap(S::Calling(gems, "OnItemClicked", "4"), 60);
    s.Mark("s3");
    const json undo = S::Calling(studio, "OnUndoClicked");
    ASSERT_TRUE(undo.is_object());
    for (const char* mark : {"u1", "u2", "u3"}) {
        s.Tap(undo, 40);
        s.Mark(mark);
    }
    // Twenty-two dabs, then twenty-one taps back: the first dab is all that is left.
    PickShade(s, studio, "7");
    for (int k = 0; k < 22; ++k) {
        // The dabs run diagonally down the nail, from 0.2 of its width and height to 0.83 of the
        // width and 0.725 of the height, so they land on different spots inside its rectangle.
        const double x = nail[0].get<double>() + nail[2].get<double>() * (0.2 + 0.03 * k);
        const double y = nail[1].get<double>() + nail[3].get<double>() * (0.2 + 0.025 * k);
        s.Tap(x, y, 4);
        if (k == 0) {
            s.Wait(20);
            s.Mark("d1");
        }
    }
    for (int k = 0; k < 21; ++k) s.Tap(undo, 6);
    s.Wait(30);
    s.Mark("d21");
    s.Run();

    EXPECT_GT(NailDifference(s, "s1", "s0", nail), 2) << "the stroke shows";
    EXPECT_GT(NailDifference(s, "s3", "s2", nail), 2) << "the gem shows";
    // The map is checked as well as the picture: the gem's object must exist after the tap and be
    // gone after the first undo.
    EXPECT_TRUE(Widget(s.Map("s3"), "/GemParent/GemContainer/Gem(Clone)").is_object());
    EXPECT_LT(NailDifference(s, "u1", "s2", nail), 0.5) << "the gem is taken back";
    EXPECT_TRUE(Widget(s.Map("u1"), "/GemParent/GemContainer/Gem(Clone)").is_null());
    EXPECT_LT(NailDifference(s, "u2", "s1", nail), 0.5) << "then the second stroke";
    EXPECT_LT(NailDifference(s, "u3", "s0", nail), 0.5) << "then the first";
    // A dab is a single touch and changes far less of the nail's rectangle than a stroke, hence
    // the much lower bound.
    EXPECT_GT(NailDifference(s, "d1", "s0", nail), 0.05) << "a dab shows";
    EXPECT_LT(NailDifference(s, "d21", "d1", nail), 0.5) << "twenty-one steps back";
}

TEST(StudioLooks, TheHandShowsWhatTheStudioMadeAndANewRoundStartsWithCleanNails) {
    S s("studio-looks");
    s.QuickPlayToTheHand();
    const json hand = After(s, "hand");
    s.Tap(S::Calling(hand, "NailListner", "1"), 50);
    const json studio = After(s, "clean0");
    // Nail 1 is opened and left untouched, so "clean0" can serve as the clean look that "clean1"
    // is compared with after the reset.
    s.Tap(S::Calling(studio, "BackToHand"), 70);
    s.Tap(S::Calling(hand, "TableItemListner", "4"), 30);
    const json designs = After(s, "designs");
    s.Tap(S::Calling(designs, "OnItemClicked", "1"), 40);
    s.Mark("hand_design");
    s.Tap(S::Calling(hand, "NailListner", "1"), 50);
    s.Mark("studio_design");
    PickShade(s, studio, "5");
    s.StrokeDown(NailRect(studio), 0.5);
    // The hand and the studio share method names but not lists: argument 4 opened the designs on
    // the hand and opens the tips here. A control must therefore be looked up in the map of its
    // own screen.
    s.Tap(S::Calling(studio, "TableItemListner", "4"), 30);
    const json tips = After(s, "tips");
    s.Tap(S::Calling(tips, "OnItemClicked", "1"), 60);
    s.Mark("studio_made");
    s.Tap(S::Calling(studio, "ApplyOnOne"), 70);
    s.Mark("hand_made");
    // Start the hand afresh: the reset popup's yes.
    s.Tap(S::Calling(hand, "ResetHand"), 40);
    const json popup = After(s, "reset");
    s.Tap(S::Calling(popup, "OnYesButtonClicked"), 40);
    s.Tap(S::Calling(hand, "NailListner", "1"), 50);
    s.Mark("clean1");
    s.Run();

    const json made = s.Map("hand_made"), inStudio = s.Map("studio_made");
    EXPECT_TRUE(Widget(s.Map("clean0"), "/NailClip/Design")["picture"].is_null());
    EXPECT_EQ(Widget(s.Map("studio_design"), "/NailClip/Design")["picture"],
              Widget(s.Map("hand_design"), "/Nails/Nail1/Shape/Design")["picture"])
        << "the design chosen on the hand is in the studio";
    const json art = Widget(made, "/Nails/Nail1/Shape/Art");
    EXPECT_FALSE(art["picture"].is_null()) << "the tip came back to the hand";
    EXPECT_EQ(art["picture"], Widget(inStudio, "/NailClip/ArtHolder/Art")["picture"]);
    EXPECT_FALSE(Widget(made, "/Nails/Nail1/Shape/Polish")["picture"].is_null());
    // The entry with the smaller depth is the one underneath.
    EXPECT_LT(Widget(made, "/Nails/Nail1/Shape/Design")["depth"].get<int>(),
              Widget(made, "/Nails/Nail1/Shape/Polish")["depth"].get<int>())
        << "the paint lies over the design";
    const json outline = S::NailOutline(hand, 1);
    // The comparison starts from the hand that already wears the design, so the design cancels out
    // and only the paint and the tip count.
    EXPECT_GT(S::MeanDifference(S::NailColours(s.Picture("hand_made"), outline),
                                S::NailColours(s.Picture("hand_design"), outline)),
              8)
        << "the paint and the tip show on the hand";
    EXPECT_LT(NailDifference(s, "clean1", "clean0", NailRect(studio)), 0.5) << "a new hand has clean nails";
}

TEST(StudioBack, BackKeepsTheWorkAndTheGameAsksBeforeADressedHandIsLeft) {
    S s("studio-back");
    s.QuickPlayToTheHand();
    const json hand = After(s, "hand");
    s.Tap(S::Calling(hand, "NailListner", "2"), 50);
    const json studio = After(s, "studio");
    PickShade(s, studio, "5");
    s.StrokeDown(NailRect(studio), 0.5);
    // Neither this nail nor the next is applied with ApplyOnOne. Nail 2 is left with the key and
    // nail 3 with the button, so polish found on them later was kept by going back.
    s.Key("escape", 70);
    s.Mark("after_key");
    s.Tap(S::Calling(hand, "NailListner", "3"), 50);
    PickShade(s, studio, "7");
    s.StrokeDown(NailRect(studio), 0.5);
    s.Tap(S::Calling(studio, "BackToHand"), 70);
    s.Mark("after_button");
    s.Key("escape", 30);
    s.Mark("asked_on_back");
    const json asked = After(s, "asked_on_back");
    s.Tap(S::Calling(asked, "OnNoButtonClicked"), 30);
    s.Mark("stayed");
    s.Tap(S::Calling(hand, "OnNextButtonClicked"), 60);
    s.Key("escape", 30);
    s.Mark("photo_back");
    s.Tap(S::Calling(hand, "OnMenuButtonClicked"), 40);
    const json menu = After(s, "menu");
    s.Tap(S::Calling(menu, "ResetHand"), 30);
    s.Mark("asked_on_replay");
    // Leaving and replaying raise the same HandResetPopup, so the buttons found in `asked` serve
    // for both questions.
    s.Tap(S::Calling(asked, "OnNoButtonClicked"), 30);
    s.Key("escape", 30);
    s.Tap(S::Calling(asked, "OnYesButtonClicked"), 40);
    s.Mark("left");
    s.Run();

    for (const char* mark : {"after_key", "after_button"}) {
        SCOPED_TRACE(mark);
        const json m = s.Map(mark);
        EXPECT_EQ(ScreenStack(m), kHand);
        EXPECT_TRUE(Widget(m, "/Studio/Content/Undo").is_null()) << "back on the hand";
    }
    EXPECT_FALSE(Widget(s.Map("after_key"), "/Nails/Nail2/Shape/Polish")["picture"].is_null())
        << "nail 2 kept";
    EXPECT_FALSE(Widget(s.Map("after_button"), "/Nails/Nail3/Shape/Polish")["picture"].is_null())
        << "nail 3 kept";
    const json back = Widget(studio, "/Studio/Content/BackToHand");
    ASSERT_TRUE(back.is_object());
    const json r = back["tapRect"];
    // The smaller side of the area that takes taps must be at least 88 design pixels, so 120 by 88
    // passes and 120 by 80 fails. The area must also start at least 24 from the left and top
    // edges.
    EXPECT_GE(std::min(r[2].get<double>(), r[3].get<double>()), 88);
    EXPECT_GE(r[0].get<double>(), 24);
    EXPECT_GE(r[1].get<double>(), 24);
    EXPECT_EQ(ScreenStack(s.Map("asked_on_back")).back(), "HandResetPopup");
    EXPECT_EQ(ScreenStack(s.Map("stayed")), kHand);
    EXPECT_FALSE(Widget(s.Map("stayed"), "/Nails/Nail3/Shape/Polish")["picture"].is_null());
    const json photoBack = s.Map("photo_back");
    EXPECT_EQ(ScreenStack(photoBack), kHand);
    EXPECT_TRUE(Widget(photoBack, "/Photo/Camera").is_null()) << "the photo step is closed";
    EXPECT_TRUE(S::Calling(photoBack, "OnNextButtonClicked").is_object()) << "the hand's controls are back";
    EXPECT_TRUE(S::Calling(s.Map("menu"), "ResetHand", std::nullopt).is_object()) << "replay asks";
    EXPECT_EQ(ScreenStack(s.Map("asked_on_replay")).back(), "HandResetPopup");
    EXPECT_EQ(ScreenStack(s.Map("left")), std::vector<std::string>{"MainMenu"});

    // An undressed hand has nothing to lose: back leaves at once.
    S fresh("studio-back-fresh");
    fresh.QuickPlayToTheHand();
    fresh.Key("escape", 30);
    EXPECT_EQ(ScreenStack(After(fresh, "left")), std::vector<std::string>{"MainMenu"});
}

// Controls are located while they are in reach, then their places are tapped again with a popup
// open. The maps and pictures from before the popup are what the later ones are compared with.
TEST(Popups, NothingBelowAPopupTakesATapAndTheDimCoversEverything) {
    S s("popups");
    s.QuickPlayToTheHand();
    const json hand = After(s, "hand");
    s.Tap(S::Calling(hand, "TableItemListner", "0"), 30);
    const json shapes = After(s, "shapes");
    s.Tap(S::Calling(hand, "ResetHand"), 40);
    s.Mark("hand_popup");
    s.Tap(S::Calling(shapes, "OnItemClicked", "2"), 20);
    s.Tap(S::Calling(hand, "TableItemListner", "3"), 20);
    s.Mark("hand_popup_tapped");
    const json popup = After(s, "hand_popup");
    s.Tap(S::Calling(popup, "OnNoButtonClicked"), 30);
    s.Tap(S::Calling(hand, "NailListner", "1"), 50);
    const json studio = After(s, "studio");
    s.Tap(S::Calling(studio, "OnResetFingerClicked"), 40);
    s.Mark("finger_popup");
    s.Tap(S::Calling(studio, "TableItemListner", "3"), 20);
    s.Mark("finger_popup_tapped");
    s.Run();

    for (const char* mark : {"hand_popup", "finger_popup"}) {
        SCOPED_TRACE(mark);
        const json m = s.Map(mark);
        for (const json& w : m["widgets"]) {
            const std::string path = w["path"];
            // Both popups have this text in their object paths, so one test spares the popup's own
            // buttons and holds everything else on the map to taking no taps.
            if (path.find("ResetPopup(Clone)") == std::string::npos) {
                EXPECT_FALSE(w["taps"].get<bool>()) << path << " takes taps under the popup";
            }
        }
    }
    const json tapped = s.Map("hand_popup_tapped");
    EXPECT_EQ(Widget(tapped, "/Nails/Nail0/Shape")["picture"],
              Widget(shapes, "/Nails/Nail0/Shape")["picture"])
        << "a shape tapped under the popup changed the nails";
    // List 0 was open before the popup and must still be there, although the tab for list 3 was
    // tapped.
    EXPECT_TRUE(Widget(tapped, "/Lists/List0/ShapeView/Grid/0").is_object()) << "the tab below changed";
    EXPECT_TRUE(Widget(s.Map("finger_popup_tapped"), "/Lists/List3/DiamondView/Grid/0").is_null());
    // The dim lies over the strips and the tab column as over the rest.
    const auto shade = [&](const std::string& mark, const json& entry) {
        const json& r = entry["rect"];
        return S::Brightness(s.Picture(mark), r[0].get<int>(), r[1].get<int>(), r[2].get<int>(),
                             r[3].get<int>());
    };
    for (const json& e :
         {S::Calling(shapes, "OnItemClicked", "2"), S::Calling(hand, "TableItemListner", "4")})
        EXPECT_LT(shade("hand_popup", e), shade("shapes", e) * 0.8) << e["path"];
    const json tab = S::Calling(studio, "TableItemListner", "6");
    EXPECT_LT(shade("finger_popup", tab), shade("studio", tab) * 0.8);
}

}  // namespace
