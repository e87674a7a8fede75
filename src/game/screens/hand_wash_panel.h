#pragma once
// The hand-washing screen: the chosen girl's hand and a table of four tools used in a fixed order
// (soap, shower, towel, cream). The play state's washingTableSequence says which tool is next; this
// panel enables that tool's table button and, after the cream, shows the next button.
#include <vector>

#include "game/core/base_panel.h"

namespace zd {

class HandWashPanel : public BasePanel {
    ZD_COMPONENT("HandWashPanel")
  public:
    static constexpr const char* kSkinPrefix = "SkinShades/";
    static constexpr int kTools = 4;
    static constexpr int kDone = 4;

    /// The hand picture (a texture widget).
    Ref<GameObject> handTxt;
    /// The working tools by number (0 soap, 1 shower, 2 towel, 3 cream); each starts inactive.
    std::vector<Ref<GameObject>> screenItems;
    /// The table buttons, soap to cream; each one's parent (the holder) is named by its number.
    std::vector<Ref<GameObject>> tableItems;
    Ref<GameObject> nextButton;
    /// A hand that shows the drag from the taken tool to the girl's hand, until the child presses the tool.
    Ref<GameObject> dragGuide;

    /// Moves the table on to the play state's washingTableSequence (the "EnableNextItem" message).
    void EnableNextItem();
    /// Enables exactly table tool `itemIndexToOn`, or, once the washing is done, shows the next button.
    void EnableItem(int itemIndexToOn);
    /// A table tool was tapped: its working copy comes on screen. The holder's name is the number.
    void TableItemListner(GameObject* toolParent, GameObject* tool);
    /// The scene binds the table buttons with the tool alone; the holder is its parent.
    void TableItemClicked(GameObject* tool);
    void NextButton();
    void EnableWrapeMode(GameObject* grid);

    static void Describe(TypeBuilder<HandWashPanel>& t);

  protected:
    void Start() override;
    void Update() override;

  private:
    GameObject* TableItem(int k, const char* handler) const;
    // The highlight frame (the holder's child 3) marks the tool to take next and leaves finished ones.
    void ShowFrame(int k, bool shown) const;
};

}  // namespace zd
