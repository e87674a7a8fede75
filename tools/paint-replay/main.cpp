// paint-replay: runs the finger painter on a scripted list of touches, mouse presses, keys and
// calls, through the real engine frame, and writes the canvas it ends with. Only the ray cast is
// scripted (each pointer names the texture coordinate it hits); everything else is the painter's
// own code. See docs/paint-replay.md.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/type_registry.h"
#include "frame_index.h"
#include "game/core/game_manager.h"
#include "game/game_types.h"
#include "game/paint/daubix.h"
#include "game/paint/daubix_scripted_hits.h"
#include "platform/file_read.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/safe_file.h"
#include "replay_events.h"

namespace zd::replay {
namespace {

const char* const kUsage =
    "usage: paint-replay [--image PNG] [--mask PNG] [--brush PNG]... [--pattern PNG]...\n"
    "                    [--set NAME=VALUE]... --events FILE [--out RAW] [--png PNG]\n";

struct Options {
    std::string image, mask, events, out, png;
    std::vector<std::string> brushes, patterns, sets;
};

// Every failure ends the run with a message; the caller turns it into exit status 1.
struct Failure {
    std::string message;
};

[[noreturn]] void Fail(const std::string& message) {
    throw Failure{message};
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--image") {
            o.image = value();
        } else if (arg == "--mask") {
            o.mask = value();
        } else if (arg == "--brush") {
            o.brushes.push_back(value());
        } else if (arg == "--pattern") {
            o.patterns.push_back(value());
        } else if (arg == "--set") {
            o.sets.push_back(value());
        } else if (arg == "--events") {
            o.events = value();
        } else if (arg == "--out") {
            o.out = value();
        } else if (arg == "--png") {
            o.png = value();
        } else {
            Fail("unknown option '" + arg + "'");
        }
    }
    if (o.events.empty()) Fail("--events FILE is required");
    return o;
}

TexturePtr LoadPicture(const std::string& option, const std::string& path) {
    Image image;
    std::string why;
    if (!ReadPng(path, image, &why)) Fail(option + " " + path + ": cannot read the picture: " + why);
    return Texture::FromImage(image, path);
}

std::string ReadFile(const std::string& path) {
    // Only a regular file of bounded size: a FIFO, a device or a folder would hang or never end.
    constexpr size_t kMaxEventsBytes = size_t{256} << 20;
    std::string text, why;
    if (!ReadRegularFile(path, kMaxEventsBytes, text, &why)) Fail("cannot read the events file: " + why);
    return text;
}

const TypeInfo& PainterType() {
    return *TypeRegistry::Get().Find(Daubix::kTypeName);
}

LoadContext NoReferences(const std::string& where) {
    LoadContext ctx;
    ctx.resolve = [](const Json&, std::string&) -> Object* { return nullptr; };
    ctx.material = [](const std::string&) -> MaterialPtr { return nullptr; };
    ctx.where = where;
    return ctx;
}

// Writes a field by name as a scene would; `where` prefixes the message on failure.
void SetPainterField(Daubix& painter, const std::string& assignment, const std::string& where) {
    std::string name, value;
    if (!SplitAssignment(assignment, name, value))
        Fail(where + "expected NAME=VALUE, not '" + assignment + "'");
    if (!PainterType().FindField(name)) Fail(where + "Daubix has no field '" + name + "'");
    if (!TypeRegistry::Get().SetField(painter, name, FieldValue(value), NoReferences("")))
        Fail(where + "cannot set " + name + " to '" + value + "'");
}

Value ArgumentOf(const std::string& text) {
    const nlohmann::json j = FieldValue(text);
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    return text;
}

// Calls before the frames start, so a misspelt operation fails before anything runs.
void CheckCalls(const std::vector<Event>& events, const std::string& file) {
    std::set<int> mouseFrames;
    for (const Event& e : events) {
        const std::string where = file + ":" + std::to_string(e.line) + ": ";
        if (e.kind == EventKind::Mouse && !mouseFrames.insert(e.frame).second)
            Fail(where + "a second mouse event in frame " + std::to_string(e.frame));
        if (e.kind != EventKind::Call || e.name == "set" || e.name == "DrawCircle" || e.name == "DrawLine" ||
            e.name == "DrawPatternCircle")
            continue;
        const MethodInfo* method = PainterType().FindMethod(e.name);
        if (!method) Fail(where + "Daubix has no operation '" + e.name + "'");
        if ((method->kind == ArgKind::None) != e.args.empty())
            Fail(where + e.name + (e.args.empty() ? " needs an argument" : " takes no argument"));
    }
}

void RunCall(Daubix& painter, const Event& e, const std::string& where) {
    auto number = [&](size_t i) { return std::stof(e.args[i]); };
    auto whole = [&](size_t i) { return std::stoi(e.args[i]); };
    if (e.name == "set") {
        SetPainterField(painter, e.args[0], where);
    } else if (e.name == "DrawCircle") {
        painter.DrawCircle(whole(0), whole(1));
    } else if (e.name == "DrawPatternCircle") {
        painter.DrawPatternCircle(whole(0), whole(1));
    } else if (e.name == "DrawLine") {
        painter.DrawLine({number(0), number(1)}, {number(2), number(3)});
    } else {
        const Value arg = e.args.empty() ? Value{} : ArgumentOf(e.args[0]);
        if (!TypeRegistry::Get().Call(painter, e.name, arg))
            Fail(where + e.name + " failed (see the error above)");
    }
}

struct ReplayScene {
    Camera* camera = nullptr;
    Daubix* painter = nullptr;
};

// The game scene's parts the painter needs: a camera, the shared play state, and the painter's
// object with a mesh, a renderer whose material has the canvas and mask properties, and Daubix
// created after its fields are set.
ReplayScene BuildScene(const Options& o) {
    ReplayScene s;
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->tag = "Camera";
    s.camera = cameraObject->AddComponent<Camera>();
    GameObject* manager = GameObject::Create("GameManager");
    manager->tag = "GameManager";
    manager->AddComponent<GameManager>();

    TexturePtr image = o.image.empty() ? nullptr : LoadPicture("--image", o.image);
    Scene& scene = Scene::Current();
    GameObject* object = nullptr;
    {
        Scene::LifecycleHold hold(scene);
        object = GameObject::Create("Painter");
        object->layer = 8;
        object->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>();
        auto material =
            std::make_shared<Material>("NailCanvas", std::set<std::string>{"_MainTex", "_MaskTex"});
        object->AddComponent<MeshRenderer>()->material = material;
        s.painter = object->AddComponent<Daubix>();
        if (!o.mask.empty()) {
            s.painter->maskTex = LoadPicture("--mask", o.mask);
            s.painter->useMaskImage = true;
        }
        for (const std::string& path : o.brushes)
            s.painter->customBrushes.push_back(LoadPicture("--brush", path));
        for (const std::string& path : o.patterns)
            s.painter->customPatterns.push_back(LoadPicture("--pattern", path));
        for (const std::string& set : o.sets) SetPainterField(*s.painter, set, "--set " + set + ": ");
        // Bound as a nail binding would: the picture waits on the property the set-up reads.
        if (image) {
            if (!material->HasProperty(s.painter->targetTexture))
                Fail("--image: the canvas material has no property '" + s.painter->targetTexture + "'");
            material->SetTexture(s.painter->targetTexture, image);
        }
    }
    scene.AwakeTree(object);
    return s;
}

void RunFrames(ReplayScene& s, const std::vector<Event>& events, const std::string& file) {
    ScriptedHits hits(s.camera);
    FrameIndex index(events);
    const int last = index.LastFrame();
    for (int frame = 0; frame <= last; ++frame) {
        hits.Clear();
        InputFrame in;
        index.ForFrame(frame, [&](const Event& e) {
            switch (e.kind) {
                case EventKind::Call:
                    RunCall(*s.painter, e, file + ":" + std::to_string(e.line) + ": ");
                    break;
                case EventKind::Touch: {
                    const Vector2 p = hits.Add(e.uv);
                    in.touches.push_back({e.fingerId, e.phase, p.x, p.y});
                    break;
                }
                case EventKind::Mouse: {
                    const Vector2 p = hits.Add(e.uv);
                    in.mousePresent = true;
                    in.mouseX = p.x;
                    in.mouseY = p.y;
                    in.mouseDown[0] = e.mouse == MouseState::Down;
                    in.mouseHeld[0] = e.mouse != MouseState::Up;
                    in.mouseUp[0] = e.mouse == MouseState::Up;
                    break;
                }
                case EventKind::Key:
                    in.keysDown.push_back(e.name);
                    break;
            }
        });
        Engine::Get().Frame(1.0f / 60, in);
    }
}

void WriteOutputs(const Daubix& painter, const Options& o) {
    const std::vector<uint8_t>& pixels = painter.Pixels();
    const int w = painter.TexWidth(), h = painter.TexHeight();
    if (!o.out.empty()) {
        // Like every file written here: a temporary file beside it, never through a planted link.
        SafeFile out;
        std::string why;
        if (!out.Open(o.out, &why) || !out.Write(pixels.data(), pixels.size(), &why) || !out.Commit(&why))
            Fail("cannot write " + o.out + ": " + why);
        std::cout << w << "x" << h << "\n";
    }
    if (!o.png.empty()) {
        // The canvas keeps its bottom row first; a picture file starts at the top.
        Image image = ImageFromBottomUpRows(pixels.data(), w, h);
        std::string why;
        if (!WritePng(o.png, image, &why)) Fail("cannot write " + o.png + ": " + why);
    }
}

int Run(int argc, char** argv) {
    const Options o = ParseOptions(argc, argv);
    std::vector<Event> events;
    std::string why;
    if (!ParseEvents(ReadFile(o.events), events, why)) Fail(o.events + ":" + why);

    RegisterGameTypes();
    CheckCalls(events, o.events);
    ReplayScene scene = BuildScene(o);
    RunFrames(scene, events, o.events);
    WriteOutputs(*scene.painter, o);
    return 0;
}

}  // namespace
}  // namespace zd::replay

int main(int argc, char** argv) {
    try {
        return zd::replay::Run(argc, argv);
    } catch (const zd::replay::Failure& f) {
        // Messages quote file names and tokens from the command line and the events file.
        std::cerr << "paint-replay: " << zd::Log::Escape(f.message) << "\n";
        if (f.message.rfind("unknown option", 0) == 0 || f.message.find("required") != std::string::npos)
            std::cerr << zd::replay::kUsage;
        return 1;
    }
}
