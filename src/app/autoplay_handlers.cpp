/*
 * Keeps a fixed table of type and method names, and answers from it by method name alone or as a
 * whole span. The registry check takes its list as an argument, so it judges the span it is given
 * and not just this table.
 */
#include "app/autoplay_handlers.h"

#include <algorithm>
#include <string_view>

#include "engine/type_registry.h"

namespace zd {
namespace {

// Both strings must match the registered names letter for letter, odd spellings included. One
// method may stand under several types, and each pair is then checked on its own.
constexpr AutoplayHandler kHandlers[] = {
    {"MainMenuPanel", "PlayButton"},
    {"GameNavigationController", "PushPanel"},
    {"SelectionScreenPanel", "CharacterClicked"},
    {"CharacterTapScreen", "CharacterClicked"},
    {"HandWashPanel", "TableItemListner"},
    {"HandWashPanel", "NextButton"},
    {"HandDecorationPanel", "TableItemListner"},
    {"HandDecorationPanel", "OnItemClicked"},
    {"HandDecorationPanel", "FingerListner"},
    {"HandDecorationPanel", "NailListner"},
    {"HandDecorationPanel", "OnNextButtonClicked"},
    {"HandDecorationPanel", "OnClickHomeButton"},
    {"IsolatedFingerPanel", "TableItemListner"},
    {"IsolatedFingerPanel", "OnItemClicked"},
    {"IsolatedFingerPanel", "BaseColorItemClicked"},
    {"IsolatedFingerPanel", "ColorShadesItemClicked"},
    {"IsolatedFingerPanel", "ApplyDecoration"},
    {"IsolatedFingerPanel", "ApplyOnOne"},
    {"IsolatedFingerPanel", "OnUndoClicked"},
    {"CaptureScreenShot", "CameraBtnClick"},
    {"HouseAdView", "OnCloseClicked"},
};

}  // namespace

std::span<const AutoplayHandler> AutoplayHandlers() {
    return kHandlers;
}

// Compares the method alone: "CharacterClicked" matches whichever of its two types the caller
// means.
bool IsAutoplayHandler(const std::string& method) {
    return std::any_of(std::begin(kHandlers), std::end(kHandlers),
                       [&](const AutoplayHandler& h) { return method == h.method; });
}

std::vector<std::string> MissingHandlers(std::span<const AutoplayHandler> handlers) {
    std::vector<std::string> missing;
    for (const AutoplayHandler& h : handlers) {
        // An unknown type gives null here, so it is tested before its methods are asked for.
        const TypeInfo* info = TypeRegistry::Get().Find(h.type);
        if (!info || !info->FindMethod(h.method)) missing.push_back(std::string(h.type) + "." + h.method);
    }
    return missing;
}

}  // namespace zd
