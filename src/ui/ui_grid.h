#pragma once
// Lays out the children of its object in cells: along x first (Horizontal) or along y first
// (Vertical), `maxPerLine` cells per line (0: one line). The first child sits at the object's
// origin; x grows to the right and y downwards (towards -y), cell by cell. The layout runs when the
// grid starts, when `repositionNow` is set (next frame) and when Reposition() is called.
#include <array>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/field_traits.h"

namespace zd {

class Transform;

class UIGrid : public Component {
    ZD_COMPONENT("UIGrid")
  public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;
    /// Leave inactive children out of the layout (and of GetChildList).
    bool hideInactive = true;
    /// Lay out on the next frame.
    bool repositionNow = false;
    /// Code to run after each layout.
    std::function<void()> onReposition;

    static void Describe(TypeBuilder<UIGrid>& t);

    /// Lays out the children now.
    void Reposition();
    /// The children the layout places, in layout order (sorted when `sorting` asks for it).
    std::vector<Transform*> GetChildList() const;

  protected:
    void Start() override;
    void Update() override;
};

template <>
struct EnumNames<UIGrid::Arrangement> {
    static constexpr std::array<const char*, 2> names{"Horizontal", "Vertical"};
};
template <>
struct EnumNames<UIGrid::Sorting> {
    static constexpr std::array<const char*, 2> names{"None", "Alphabetic"};
};

}  // namespace zd
