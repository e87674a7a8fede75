#include "engine/scene_loader.h"

#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/scene_builder.h"
#include "platform/log.h"

namespace zd {
namespace {

std::string LineColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return std::to_string(line) + ":" + std::to_string(col);
}

// Error texts quote the input: keep them short and printable whatever the file holds.
std::string Printable(const std::string& s, size_t limit) {
    std::string out;
    for (unsigned char ch : s) {
        if (out.size() >= limit) {
            out += "...";
            break;
        }
        if (ch >= 0x20 && ch < 0x7f) {
            out += static_cast<char>(ch);
        } else {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

// Depth of the deepest array or object, walked without recursion.
int MaxDepth(const Json& root) {
    std::vector<std::pair<const Json*, int>> stack{{&root, 1}};
    int deepest = 0;
    while (!stack.empty()) {
        auto [j, d] = stack.back();
        stack.pop_back();
        if (!j->is_structured()) continue;
        deepest = std::max(deepest, d);
        if (d > SceneLoader::kMaxJsonDepth) return d;
        for (const Json& k : *j) stack.push_back({&k, d + 1});
    }
    return deepest;
}

// nlohmann's parser is iterative, so a deep file parses; the depth is checked right after.
struct DepthGuard {
    int depth = 0;
    bool tooDeep = false;
};

}  // namespace

bool SceneLoader::ParseText(const std::string& text, const std::string& fileName, Json& doc,
                            std::string& error) {
    DepthGuard guard;
    try {
        Json::parser_callback_t cb = [&guard](int depth, Json::parse_event_t event, Json&) {
            if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
                depth >= kMaxJsonDepth)
                guard.tooDeep = true;
            return !guard.tooDeep;
        };
        doc = Json::parse(text, cb);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // Keep the library's reason but drop its own position prefix: ours names file, line and column.
        auto pos = what.find(": ");
        if (pos != std::string::npos) what = what.substr(pos + 2);
        error = fileName + ":" + LineColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + Printable(what, 200);
        return false;
    } catch (const Json::exception& e) {
        // A number too large for a double ("1e999") is refused by the parser with no position.
        std::string what = e.what();
        auto pos = what.find("] ");
        if (pos != std::string::npos) what = what.substr(pos + 2);
        error = fileName + ":1:1: " + Printable(what, 200);
        return false;
    }
    if (guard.tooDeep || MaxDepth(doc) > kMaxJsonDepth) {
        error = fileName + ":1:1: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        error = fileName + ":1:1: a scene file is an object with an \"objects\" array";
        return false;
    }
    return true;
}

bool SceneLoader::ParseFile(const std::string& path, Json& doc, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = Printable(path, 200) + ":0:0: cannot open the file";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = Printable(path, 200) + ":0:0: not a regular file";
        return false;
    }
    if (static_cast<size_t>(st.st_size) > kMaxFileBytes) {
        error = Printable(path, 200) + ":0:0: larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Printable(path, 200) + ":0:0: cannot open the file";
        return false;
    }
    // Sized by the file, not by the limit (which every file of the scene would clear first); one
    // byte more shows a file that grew since, which is read on up to the limit.
    std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    char more[1 << 16];
    while (text.size() > static_cast<size_t>(st.st_size) && text.size() <= kMaxFileBytes && in) {
        in.read(more, sizeof more);
        text.append(more, static_cast<size_t>(in.gcount()));
    }
    if (text.size() > kMaxFileBytes) {
        error = Printable(path, 200) + ":0:0: larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
        return false;
    }
    return ParseText(text, path, doc, error);
}

namespace {

SceneLoadResult Build(const Json& doc, const std::string& fileName, bool asTemplate) {
    SceneLoadResult result;
    Scene& scene = Scene::Current();
    std::vector<std::pair<GameObject*, bool>> roots;
    {
        Scene::LifecycleHold hold(scene);
        roots = SceneBuilder(fileName, asTemplate).Build(doc);
    }
    for (auto& [root, isTemplate] : roots) {
        if (isTemplate)
            scene.MarkTemplate(root, true);
        else
            scene.AwakeTree(root);
        result.roots.push_back(root);
    }
    result.ok = true;
    return result;
}

}  // namespace

SceneLoadResult SceneLoader::LoadText(const std::string& text, const std::string& fileName, bool asTemplate) {
    SceneLoadResult r;
    Json doc;
    if (!ParseText(text, fileName, doc, r.error)) return r;
    return Build(doc, fileName, asTemplate);
}

SceneLoadResult SceneLoader::LoadFile(const std::string& path, bool asTemplate) {
    SceneLoadResult r;
    Json doc;
    if (!ParseFile(path, doc, r.error)) return r;
    return Build(doc, path, asTemplate);
}

}  // namespace zd
