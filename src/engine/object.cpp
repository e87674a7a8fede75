#include "engine/object.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace zd {
namespace {
// Ids are never reused in a run, so a stale reference can never reach a newer object.
std::atomic<InstanceId> nextId{1};
// Never destroyed: objects may outlive every other static at exit.
std::unordered_map<InstanceId, Object*>& Registry() {
    static auto* map = new std::unordered_map<InstanceId, Object*>();
    return *map;
}
}  // namespace

Object::Object() : id_(nextId++) {
    Registry()[id_] = this;
}

Object::~Object() {
    Registry().erase(id_);
}

Object* Object::FindById(InstanceId id) {
    auto& map = Registry();
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace zd
