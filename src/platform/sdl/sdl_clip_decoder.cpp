/*
 * Loads sound clips on a worker thread in index order, or on the thread calling Get if it arrives
 * first. Whoever moves a clip from Queued to Converting under the mutex owns its conversion, which
 * runs unlocked. The result and Done are then set under the lock, and waiters are woken.
 */
#include "platform/sdl/sdl_clip_decoder.h"

#include <SDL_mixer.h>

#include "platform/log.h"

namespace zd {

// The thread may run at once; worker_ is declared last, so the members it uses already exist.
SdlClipDecoder::SdlClipDecoder() : worker_([this] { Work(); }) {}

SdlClipDecoder::~SdlClipDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // After the join the worker can no longer store a chunk while the loop frees them.
    worker_.join();
    for (auto& c : clips_)
        if (c->chunk) Mix_FreeChunk(c->chunk);
}

size_t SdlClipDecoder::Add(const std::string& path) {
    size_t index;
    {
        std::lock_guard lock(mutex_);
        index = clips_.size();
        clips_.push_back(std::make_unique<Clip>(Clip{path}));
    }
    changed_.notify_all();
    return index;
}

bool SdlClipDecoder::Ready(size_t clip) const {
    std::lock_guard lock(mutex_);
    return clip < clips_.size() && clips_[clip]->state == State::Done;
}

Mix_Chunk* SdlClipDecoder::Get(size_t clip) {
    std::unique_lock lock(mutex_);
    if (clip >= clips_.size()) return nullptr;
    // Stays valid while unlocked, even if Add grows the vector: each Clip has its own allocation.
    Clip& c = *clips_[clip];
    if (c.state == State::Queued) {
        c.state = State::Converting;
        lock.unlock();
        Mix_Chunk* chunk = Convert(c.path);
        lock.lock();
        c.chunk = chunk;
        c.state = State::Done;
        changed_.notify_all();
    }
    changed_.wait(lock, [&c] { return c.state == State::Done; });
    return c.chunk;
}

Mix_Chunk* SdlClipDecoder::Convert(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Log::Error("cannot load sound clip " + path + ": " + Mix_GetError());
        return nullptr;
    }
    // The conversion leaves the clip in its working buffer, several times the converted sound
    // (every step's worst case of widening and resampling): keep only the sound.
    if (chunk->allocated && chunk->alen > 0)
        if (auto* exact = static_cast<Uint8*>(SDL_malloc(chunk->alen))) {
            // Mix_FreeChunk later releases this buffer, hence SDL_malloc.
            SDL_memcpy(exact, chunk->abuf, chunk->alen);
            SDL_free(chunk->abuf);
            chunk->abuf = exact;
        }
    return chunk;
}

void SdlClipDecoder::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || nextQueued_ < clips_.size(); });
        if (stopping_) return;
        // Advances before the state check, so a clip Get took is passed once: with clip 0 Done,
        // nextQueued_ becomes 1 and clip 1 follows.
        Clip& c = *clips_[nextQueued_++];
        if (c.state != State::Queued) continue;  // the main thread needed it first
        c.state = State::Converting;
        lock.unlock();
        Mix_Chunk* chunk = Convert(c.path);
        lock.lock();
        c.chunk = chunk;
        c.state = State::Done;
        changed_.notify_all();
    }
}

}  // namespace zd
