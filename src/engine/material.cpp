/*
 * Stores textures by property name, refusing names outside the set the material was built with.
 */
#include "engine/material.h"

#include "platform/log.h"

namespace zd {

Material::Material(std::string n, std::set<std::string> properties, int renderQueue)
    : name(std::move(n)), properties_(std::move(properties)), renderQueue_(renderQueue) {}

void Material::SetTexture(const std::string& property, TexturePtr texture) {
    if (!HasProperty(property)) {
        Log::Error("Material '" + name + "' doesn't have a texture property '" + property + "'");
        return;
    }
    // Replaces any earlier texture. Setting null keeps the entry, yet GetTexture then answers
    // null, just as for a property never set.
    textures_[property] = std::move(texture);
}

TexturePtr Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace zd
