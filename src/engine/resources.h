#pragma once
// Resources by path: "shapeBig/3", "Lock", "Text" (no extension). Pictures are PNG files, clips WAV
// files, templates JSON object trees. Each path is looked up in the resource folders in order (the
// built pictures and sounds first, then the source assets). A missing resource is none, with one
// warning line per path, never a crash. Loaded resources are cached until unloaded.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/texture.h"

namespace zd {

class AudioClip;
class GameObject;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class ResourceStore {
  public:
    ResourceStore();
    void SetRoots(std::vector<std::string> roots) {
        roots_ = std::move(roots);
        realFolders_.clear();
    }
    const std::vector<std::string>& roots() const { return roots_; }

    TexturePtr LoadTexture(const std::string& path);
    /// The copy of a picture that item lists show, made by the art build at the size a list shows
    /// it: "list/PATH", or "list@2x/PATH" when `sharp` (a screen of more than 1.25 pixels per
    /// design unit). The picture itself where the build made no such copy (it is small already).
    TexturePtr LoadListPicture(const std::string& path, bool sharp);
    AudioClipPtr LoadClip(const std::string& path);
    /// A template tree (not live: no lifecycle, not found by searches); copy it with Instantiate.
    GameObject* LoadTemplate(const std::string& path);
    /// Full file path of a resource with this extension, or "" if none exists. A path holding a NUL
    /// or "..", an absolute path, and a file reached through a link leading out of its resource
    /// folder are refused ("", with one warning each for the NUL and the link).
    std::string Locate(const std::string& path, const std::string& extension) const;

    /// Drops cached pictures and clips that nothing else holds.
    int UnloadUnused();
    void Clear();

  private:
    void WarnMissing(const std::string& what, const std::string& path);

    std::vector<std::string> roots_;
    std::map<std::string, TexturePtr> textures_;
    std::map<std::string, AudioClipPtr> clips_;
    std::map<std::string, uint64_t> templates_;  // path -> template root id
    std::set<std::string> warned_;
    mutable std::set<std::string> refused_;
    // Folders with their links followed ("" where that failed), worked out once per folder: start-up
    // looks up hundreds of files in a few folders, and each full resolution asks the system about
    // every folder on the way.
    mutable std::map<std::string, std::string> realFolders_;
};

class Resources {
  public:
    static TexturePtr LoadTexture(const std::string& path);
    /// ResourceStore::LoadListPicture, sharp on a screen larger than 1.25 times the design size.
    static TexturePtr LoadListPicture(const std::string& path);
    static AudioClipPtr LoadClip(const std::string& path);
    static GameObject* LoadTemplate(const std::string& path);
    static void UnloadUnusedAssets();
};

}  // namespace zd
