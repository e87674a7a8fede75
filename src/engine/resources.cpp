/*
 * Turns resource paths without an extension into pictures, sounds and template objects. A load
 * first looks in the map for its kind, then asks Locate for a file under the resource folders,
 * reads it and stores the result under the path. Failed loads return null and are not stored, so
 * the next call tries the disk again. Pictures and sounds are held by shared pointer, templates
 * only by instance id. The static Resources functions forward to the one store held by the engine.
 */
#include "engine/resources.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/scene_loader.h"
#include "platform/image.h"
#include "platform/log.h"

namespace zd {

namespace fs = std::filesystem;

ResourceStore::ResourceStore() {
#if defined(ZD_GENERATED_ASSETS) && defined(ZD_SOURCE_ASSETS)
    // Order matters: Locate returns the first match, so a generated file hides a source file with
    // the same path.
    roots_ = {ZD_GENERATED_ASSETS, ZD_SOURCE_ASSETS};
#endif
}

namespace {

// `folder` with its links followed, from `known` or worked out and added to it; "" when it cannot be.
const std::string& RealFolder(std::map<std::string, std::string>& known, const fs::path& folder) {
    // The entry starts as "", so a folder that cannot be resolved is remembered as such and not
    // tried again until Clear. The returned reference stays valid while more folders are added, as
    // map insertions do not move entries.
    auto [it, added] = known.try_emplace(folder.string());
    if (added) {
        std::error_code ec;
        fs::path real = fs::canonical(folder, ec);
        if (!ec) it->second = real.string();
    }
    return it->second;
}

// True when `file` (links followed) lies inside `root` (links followed).
bool LiesInside(std::map<std::string, std::string>& known, const fs::path& root, const fs::path& file) {
    const fs::path realRoot = RealFolder(known, root);
    if (realRoot.empty()) return false;
    // A file that is no link is where its folder really is; a link is followed all the way.
    std::error_code ec;
    fs::path realFile;
    // If the link check itself fails, the full resolution decides, and a failure there counts as
    // outside.
    if (fs::is_symlink(file, ec) || ec) {
        realFile = fs::canonical(file, ec);
        if (ec) return false;
    } else {
        const std::string& folder = RealFolder(known, file.parent_path());
        if (folder.empty()) return false;
        realFile = fs::path(folder) / file.filename();
    }
    auto r = realRoot.begin(), f = realFile.begin();
    // Compares whole path parts, not characters: with root /data/res, the file /data/res2/a.png
    // differs at "res2" and is outside, though its text begins with the root's.
    for (; r != realRoot.end(); ++r, ++f)
        if (f == realFile.end() || *r != *f) return false;
    return true;
}

}  // namespace

std::string ResourceStore::Locate(const std::string& path, const std::string& ext) const {
    // Resource paths are relative and stay inside the resource folders. A NUL would cut the name
    // short at the system call ("scene/game.json\0" + ".png" opens the scene as a picture).
    if (path.find('\0') != std::string::npos) {
        if (refused_.insert(path).second)
            Log::Warning("Resource path '" + path + "' holds a NUL character; refused");
        return "";
    }
    // Any ".." is refused, even inside a name such as "a..b". Nothing is logged here; the loaders
    // report the empty result as missing.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return "";
    std::error_code ec;
    for (const std::string& root : roots_) {
        for (const char* sub : {"", "templates/"}) {
            // Only .json files have the second place to look: "shop" tries shop.json, then
            // templates/shop.json, before moving to the next root.
            if (*sub && ext != ".json") continue;
            fs::path p = fs::path(root) / (std::string(sub) + path + ext);
            if (!fs::is_regular_file(p, ec)) continue;
            // A link may point anywhere: only what it leads to inside the folder is a resource.
            if (!LiesInside(realFolders_, root, p)) {
                if (refused_.insert(p.string()).second)
                    Log::Warning("Resource '" + path + "' leads outside the resource folder " + root +
                                 " through a link; refused");
                // A refused link does not end the search; a later folder may still supply the
                // file.
                continue;
            }
            return p.string();
        }
    }
    return "";
}

void ResourceStore::WarnMissing(const std::string& what, const std::string& path) {
    // The kind is part of the key, so a path missing both as picture and as sound is logged once
    // for each.
    if (warned_.insert(what + ":" + path).second)
        Log::Warning("Resource not found: " + what + " '" + path + "'");
}

TexturePtr ResourceStore::LoadTexture(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    std::string file = Locate(path, ".png");
    if (file.empty()) {
        WarnMissing("picture", path);
        return nullptr;
    }
    // Only the header now: the pixels are read when the picture is first drawn or touched.
    int width = 0, height = 0;
    std::string err;
    if (!ReadPngSize(file, width, height, &err)) {
        Log::Error("Cannot read picture '" + path + "': " + err);
        return nullptr;
    }
    std::string name =
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    TexturePtr t = Texture::FromPngFile(file, width, height, name);
    t->resourcePath = path;
    textures_[path] = t;
    return t;
}

TexturePtr ResourceStore::LoadListPicture(const std::string& path, bool sharp) {
    const std::string small = (sharp ? "list@2x/" : "list/") + path;
    // Looks before loading so that a missing small version logs no warning. Without a list@2x/
    // file the full picture is used, not the one in list/.
    if (textures_.count(small) || !Locate(small, ".png").empty()) return LoadTexture(small);
    return LoadTexture(path);
}

AudioClipPtr ResourceStore::LoadClip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::string file = Locate(path, ".wav");
    // A .wav in any root wins over an .ogg, since all roots are searched for .wav first.
    if (file.empty()) file = Locate(path, ".ogg");
    if (file.empty()) {
        WarnMissing("sound", path);
        return nullptr;
    }
    AudioDevice& dev = Engine::Get().audio.device();
    ClipHandle h = dev.LoadClip(file);
    if (!h) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    clip->handle = h;
    clip->length = dev.ClipLength(h);
    clips_[path] = clip;
    return clip;
}

GameObject* ResourceStore::LoadTemplate(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) {
        // The id may outlive its object. A destroyed template is no longer found, so its entry is
        // dropped and the file is loaded afresh.
        if (auto* g = dynamic_cast<GameObject*>(Object::FindById(it->second)); g && !g->IsDestroyed())
            return g;
        templates_.erase(it);
    }
    std::string file = Locate(path, ".json");
    if (file.empty()) {
        WarnMissing("template", path);
        return nullptr;
    }
    SceneLoadResult r = SceneLoader::LoadFile(file, true);
    if (!r.ok) {
        Log::Error("Cannot load template '" + path + "': " + r.error);
        return nullptr;
    }
    if (r.roots.empty()) {
        Log::Error("Template '" + path + "' holds no object");
        return nullptr;
    }
    if (r.roots.size() > 1)
        Log::Warning("Template '" + path + "' holds several root objects; the first is used");
    templates_[path] = r.roots.front()->GetInstanceID();
    return r.roots.front();
}

int ResourceStore::UnloadUnused() {
    int n = 0;
    // A use count of 1 means that only this map still holds the picture. Templates are not touched
    // here.
    for (auto it = textures_.begin(); it != textures_.end();)
        if (it->second.use_count() == 1)
            it = textures_.erase(it), ++n;
        else
            ++it;
    for (auto it = clips_.begin(); it != clips_.end();)
        if (it->second.use_count() == 1)
            it = clips_.erase(it), ++n;
        else
            ++it;
    return n;
}

// Also forgets resolved folders and logged warnings, so changed links are noticed and problems are
// reported again. Pictures and clips still held elsewhere live on, but a later load makes new
// ones.
void ResourceStore::Clear() {
    textures_.clear();
    clips_.clear();
    templates_.clear();
    warned_.clear();
    refused_.clear();
    realFolders_.clear();
}

TexturePtr Resources::LoadTexture(const std::string& p) {
    return Engine::Get().resources.LoadTexture(p);
}
TexturePtr Resources::LoadListPicture(const std::string& p) {
    // Design size 1280 x 720: a screen with more pixels per unit than this draws lists sharper.
    const ApplicationState& app = Engine::Get().app;
    // Both sides must exceed 1.25 times the design size, that is 1600 and 900. 1920 x 1080 is
    // sharp; exactly 1600 x 900 is not.
    const bool sharp = app.screenWidth * 4 > 1280 * 5 && app.screenHeight * 4 > 720 * 5;
    return Engine::Get().resources.LoadListPicture(p, sharp);
}
AudioClipPtr Resources::LoadClip(const std::string& p) {
    return Engine::Get().resources.LoadClip(p);
}
GameObject* Resources::LoadTemplate(const std::string& p) {
    return Engine::Get().resources.LoadTemplate(p);
}
void Resources::UnloadUnusedAssets() {
    Engine::Get().resources.UnloadUnused();
}

}  // namespace zd
