/*
 * Keeps a list of enabled layers and picks the one the back key acts on. Enabling stamps a layer
 * with a rising number and appends it; disabling or destroying takes it out.
 */
#include "game/core/back_key_closes.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/object.h"

namespace zd {
namespace {

long stampCounter = 0;

std::vector<Ref<BackKeyCloses>>& OpenLayers() {
    static std::vector<Ref<BackKeyCloses>> open;
    return open;
}

void Forget(BackKeyCloses* layer) {
    std::erase_if(OpenLayers(), [layer](const Ref<BackKeyCloses>& r) { return !r || r.get() == layer; });
}

}  // namespace

long BackKeyCloses::NextStamp() {
    return ++stampCounter;
}

BackKeyCloses* BackKeyCloses::Topmost() {
    BackKeyCloses* best = nullptr;
    for (const Ref<BackKeyCloses>& r : OpenLayers()) {
        BackKeyCloses* l = r.get();
        if (!l || !l->gameObject()->activeInHierarchy()) continue;
        // Priority decides before the stamp: of priorities 0, 0 and 1 with stamps 5, 7 and 2, the
        // last wins; without it, stamp 7 does.
        if (!best || l->priority > best->priority ||
            (l->priority == best->priority && l->openedAt_ > best->openedAt_))
            best = l;
    }
    return best;
}

void BackKeyCloses::CloseByBackKey() {
    if (onBack.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    const std::vector<MethodCall> calls = onBack;  // a call may destroy this component
    for (const MethodCall& c : calls) c.Invoke();
}

void BackKeyCloses::OnEnable() {
    openedAt_ = NextStamp();
    // Taken out first, so a layer is never listed twice.
    Forget(this);
    OpenLayers().emplace_back(this);
}

void BackKeyCloses::OnDisable() {
    Forget(this);
}

void BackKeyCloses::OnDestroy() {
    Forget(this);
}

}  // namespace zd
