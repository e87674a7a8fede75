// Scene and template text from anywhere: the loader must answer with a result, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/scene_loader.h"
#include "game/game_types.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        zd::Log::SetStderr(false);
        zd::RegisterGameTypes();
        return true;
    }();
    (void)ready;
    zd::Engine& engine = zd::Engine::Get();
    engine.Reset();
    // A small resource folder beside the corpus: pieces, `set` overrides, `{"file": ...}` references
    // and list items are fuzzed too (the file cycles and the list inside its own item were found
    // this way). No pictures: decoding them is the PNG target's work.
    engine.resources.SetRoots({ZD_FUZZ_RESOURCES});
    const std::string text(reinterpret_cast<const char*>(data), size);
    zd::SceneLoader::LoadText(text, "fuzz.json");
    zd::SceneLoader::LoadText(text, "fuzz.json", true);
    engine.Reset();
    zd::Log::Clear();
    return 0;
}
