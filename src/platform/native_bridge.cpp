/*
 * Turns Java calls into one readable log line and holds the single bridge that the process calls
 * through. Get and Install reach that shared pointer under one mutex, and the logging bridge is
 * created only when a call finds none installed.
 */
#include "platform/native_bridge.h"

#include <mutex>

#include "platform/log.h"

namespace zd {

std::string JavaArg::ToString() const {
    switch (type) {
        case Type::Int:
            return "int " + std::to_string(number);
        case Type::Long:
            return "long " + std::to_string(number);
        case Type::String:
            break;
    }
    std::string out = "String \"";
    for (char c : text) {
        // Text such as a"b comes out as String "a\"b", so a quote inside an argument cannot be
        // taken for its end.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string DescribeNativeCall(const std::string& className, const std::string& method,
                               const std::vector<JavaArg>& args) {
    std::string line = "Native call " + className + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i].ToString();
    return line + ")";
}

void LoggingBridge::CallStatic(const std::string& className, const std::string& method,
                               const std::vector<JavaArg>& args) {
    Log::Info(DescribeNativeCall(className, method, args));
}

namespace {

std::mutex& BridgeLock() {
    static std::mutex m;
    return m;
}

// Touch the returned pointer only with BridgeLock held.
std::shared_ptr<NativeBridge>& Current() {
    static std::shared_ptr<NativeBridge> bridge;
    return bridge;
}

}  // namespace

NativeBridge& NativeBridge::Get() {
    std::lock_guard guard(BridgeLock());
    // Installing null therefore brings logging back at the next Get.
    if (!Current()) Current() = std::make_shared<LoggingBridge>();
    return *Current();
}

void NativeBridge::Install(std::shared_ptr<NativeBridge> bridge) {
    std::lock_guard guard(BridgeLock());
    Current() = std::move(bridge);
}

}  // namespace zd
