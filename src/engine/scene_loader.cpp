#include "engine/scene_loader.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/engine.h"
#include "engine/scene_builder.h"
#include "platform/file_read.h"
#include "platform/log.h"

namespace zd {
namespace {

// Line and column start at 1, while byte is an offset from 0. Columns count bytes, so a two-byte
// UTF-8 character moves on by two. In "{\n x" the offset 3 gives "2:2", the place of the x.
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
    // unsigned char keeps bytes from 0x80 up positive, as the indexing into hex needs. The limit
    // is tested before each byte, so a four-character escape and the dots can run slightly past
    // it.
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
    // The root counts as 1 and plain values add nothing, so {"objects":[]} has depth 2.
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

// Where the parser is, to name a key that appears twice in one object (the parser keeps the last
// silently): each open object or array with the key or index being read.
class KeyTracker {
  public:
    void Event(Json::parse_event_t event, const Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                frames_.push_back({event == E::object_start, {}, {}, 0});
                break;
            case E::key:
                if (!frames_.empty()) {
                    Frame& top = frames_.back();
                    top.key = parsed.is_string() ? parsed.get<std::string>() : "";
                    if (!top.keys.insert(top.key).second) duplicates_.push_back(Path());
                }
                break;
            case E::object_end:
            case E::array_end:
                if (!frames_.empty()) frames_.pop_back();
                Completed();
                break;
            case E::value:
                Completed();
                break;
        }
    }
    const std::vector<std::string>& duplicates() const { return duplicates_; }

  private:
    struct Frame {
        bool object;
        std::set<std::string> keys;
        std::string key;
        size_t index;
    };
    void Completed() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }
    std::string Path() const {
        std::string p;
        for (const Frame& f : frames_)
            p += (p.empty() ? "" : "/") + (f.object ? f.key : std::to_string(f.index));
        return p;
    }
    std::vector<Frame> frames_;
    std::vector<std::string> duplicates_;
};

// Files being loaded, outermost first: a `{"file": ...}` reference that leads back into one of
// them would load it again and again until the stack ran out.
thread_local std::vector<std::string> filesLoading;
// Files that name files that name files: real scenes go three deep.
constexpr size_t kMaxFileNesting = 32;

std::string SamePathKey(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : p.string();
}

}  // namespace

bool SceneLoader::ParseText(const std::string& text, const std::string& fileName, Json& doc,
                            std::string& error) {
    DepthGuard guard;
    KeyTracker keys;
    try {
        Json::parser_callback_t cb = [&guard, &keys](int depth, Json::parse_event_t event, Json& parsed) {
            if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
                depth >= kMaxJsonDepth)
                guard.tooDeep = true;
            if (!guard.tooDeep) keys.Event(event, parsed);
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
    for (const std::string& where : keys.duplicates())
        Log::Error(Printable(fileName, 200) + ": " + Printable(where, 200) +
                   ": the key appears twice in one object; the last one is used");
    return true;
}

bool SceneLoader::ParseFile(const std::string& path, Json& doc, std::string& error) {
    // Read into a buffer of the file's own size; a FIFO, a folder or a device is refused unread.
    std::string text, why;
    if (!ReadRegularFile(path, kMaxFileBytes, text, &why)) {
        const std::string name = Printable(path, 200);
        const std::string reason = why.rfind(path + ": ", 0) == 0 ? why.substr(path.size() + 2) : why;
        error = name + ":0:0: " + Printable(reason, 200);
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
        // The hold lasts until everything is built and ends with this block, before the first root
        // is awakened.
        Scene::LifecycleHold hold(scene);
        roots = SceneBuilder(fileName, asTemplate).Build(doc);
    }
    // Roots are awakened in file order, after the fields of all of them are loaded. Templates are
    // marked instead.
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
    const std::string key = SamePathKey(path);
    for (const std::string& open : filesLoading)
        if (open == key) {
            r.error = Printable(path, 200) + ":0:0: refers back to itself through " +
                      std::to_string(filesLoading.size()) +
                      " file(s) being loaded; the reference is left out";
            return r;
        }
    if (filesLoading.size() >= kMaxFileNesting) {
        r.error = Printable(path, 200) + ":0:0: files refer to files more than " +
                  std::to_string(kMaxFileNesting) + " deep (from " + Printable(filesLoading.front(), 200) +
                  "); this one is left out";
        return r;
    }
    Json doc;
    if (!ParseFile(path, doc, r.error)) return r;
    filesLoading.push_back(key);
    struct Pop {
        ~Pop() { filesLoading.pop_back(); }
    } pop;
    return Build(doc, path, asTemplate);
}

}  // namespace zd
