#pragma once
// Materials: a name, the texture properties its shader has, the textures set on them, a colour and a
// render-queue value (higher draws later). Materials are shared by pointer; copying makes a new one.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/texture.h"

namespace zd {

class Material {
  public:
    Material() = default;
    /// A material whose shader has these texture properties.
    Material(std::string name, std::set<std::string> properties, int renderQueue = 3000);
    Material(const Material&) = default;

    std::string name;
    Color color = Color::white();

    bool HasProperty(const std::string& property) const { return properties_.count(property) > 0; }
    const std::set<std::string>& properties() const { return properties_; }
    /// Sets a texture; a property the shader does not have is logged and ignored.
    void SetTexture(const std::string& property, TexturePtr texture);
    TexturePtr GetTexture(const std::string& property) const;
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }

    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int q) { renderQueue_ = q; }

  private:
    std::set<std::string> properties_{"_MainTex"};
    std::map<std::string, TexturePtr> textures_;
    int renderQueue_ = 3000;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace zd
