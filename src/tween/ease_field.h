#pragma once
// Ease fields in scene files are written by curve name ("OutBack"), never by number, so a scene
// stays readable and survives a reordering of the enumeration. Include this header in every file
// that registers a field of type Ease.
#include <string>

#include "engine/field_traits.h"
#include "tween/easing.h"

namespace zd {

template <>
struct FieldTraits<Ease> {
    static void Load(Ease& v, const Json& j, const LoadContext& c) {
        if (const std::string* name = JsonText(j))
            if (auto e = EaseFromName(*name)) {
                v = *e;
                return;
            }
        c.Fail("an ease name such as \"OutBack\"", j);
    }
    static void Remap(Ease&, const RemapTable&) {}
};

}  // namespace zd
