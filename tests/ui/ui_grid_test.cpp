// Grid layout: arrangement, lines, hidden children and sorting.
#include "ui/ui_grid.h"

#include "engine/transform.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

// Checks where a grid puts its children by printing their names and positions into one string.
// MakeGrid creates the children first, far from any cell, and then adds the grid, so a child that
// was not moved shows up at once. Layout is triggered either by calling Reposition directly or by
// running a frame.
class GridTest : public UiTest {
  protected:
    UIGrid* MakeGrid(std::vector<std::string> names) {
        GameObject* g = Make("grid");
        for (const auto& n : names) Make(n, g, {999, 999, 7});
        auto* grid = g->AddComponent<UIGrid>();
        grid->cellWidth = 100;
        grid->cellHeight = 50;
        return grid;
    }
    static std::string Positions(const UIGrid* grid) {
        std::string s;
        // GetChildList gives the grid's own order and leaves out children it treats as hidden, so
        // the string checks sorting and filtering too.
        for (Transform* t : grid->GetChildList())
            s += t->name() + "(" + std::to_string(static_cast<int>(t->localPosition.x)) + "," +
                 std::to_string(static_cast<int>(t->localPosition.y)) + ") ";
        return s;
    }
};

TEST_F(GridTest, RepositionLaysOutCellsByArrangement) {
    struct Case {
        UIGrid::Arrangement arrangement;
        int perLine;
        const char* expected;
    };
    const Case cases[] = {
        {UIGrid::Arrangement::Horizontal, 0, "a(0,0) b(100,0) c(200,0) d(300,0) e(400,0) "},
        {UIGrid::Arrangement::Horizontal, 2, "a(0,0) b(100,0) c(0,-50) d(100,-50) e(0,-100) "},
        {UIGrid::Arrangement::Vertical, 0, "a(0,0) b(0,-50) c(0,-100) d(0,-150) e(0,-200) "},
        {UIGrid::Arrangement::Vertical, 2, "a(0,0) b(0,-50) c(100,0) d(100,-50) e(200,0) "},
    };
    for (const Case& c : cases) {
        UIGrid* grid = MakeGrid({"a", "b", "c", "d", "e"});
        grid->arrangement = c.arrangement;
        grid->maxPerLine = c.perLine;
        grid->Reposition();
        EXPECT_EQ(Positions(grid), c.expected);
        EXPECT_FLOAT_EQ(grid->GetChildList()[0]->localPosition.z, 7);  // depth is kept
    }
}

TEST_F(GridTest, InactiveChildrenAndSorting) {
    UIGrid* grid = MakeGrid({"3", "1", "2"});
    grid->transform()->GetChild(1)->gameObject()->SetActive(false);
    Frame();  // the grid lays out when it starts
    // The hidden "1" takes no cell, so "2" moves up to x 100.
    EXPECT_EQ(Positions(grid), "3(0,0) 2(100,0) ");
    grid->hideInactive = false;
    grid->sorting = UIGrid::Sorting::Alphabetic;
    // Only a request: the next frame does the layout and clears the flag.
    grid->repositionNow = true;
    Frame();
    EXPECT_EQ(Positions(grid), "1(0,0) 2(100,0) 3(200,0) ");
    EXPECT_FALSE(grid->repositionNow);
}

}  // namespace
}  // namespace zd::test
