/*
 * Collects the textures a draw list still has to load, then lets several threads take them from
 * one shared counter.
 */
#include "render/internal/picture_reads.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <unordered_set>

#include "render/internal/surface_cache.h"

namespace zd::render_internal {

std::vector<const Texture*> UnreadPictures(const DrawList& list, const SurfaceCache& cache) {
    std::vector<const Texture*> unread;
    std::unordered_set<const Texture*> seen;
    // The insert runs last and fails for a repeat, so a texture used twice is listed once.
    auto add = [&](const TexturePtr& t) {
        if (t && !t->pixelsRead() && !cache.Holds(*t) && seen.insert(t.get()).second)
            unread.push_back(t.get());
    };
    for (const DrawCommand& c : list) {
        if (const auto* image = std::get_if<ImageCommand>(&c)) add(image->texture);
        if (const auto* clip = std::get_if<PushClipCommand>(&c)) add(clip->mask);
    }
    return unread;
}

void ReadPictures(const std::vector<const Texture*>& textures, unsigned threads) {
    // Each texture is read by exactly one thread; nothing else touches them meanwhile.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < textures.size(); i = next++) textures[i]->data();
    };
    // The caller works too: 4 threads and 3 textures give min(3, 2) = 2 helpers. The zero checks
    // keep the unsigned subtractions from wrapping.
    const size_t helpers =
        std::min<size_t>(threads > 0 ? threads - 1 : 0, textures.size() > 0 ? textures.size() - 1 : 0);
    std::vector<std::thread> pool;
    pool.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) pool.emplace_back(work);
    work();
    // The helpers use `next` and `textures` by reference, so they must end before this returns.
    for (std::thread& t : pool) t.join();
}

}  // namespace zd::render_internal
