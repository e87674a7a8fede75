#pragma once
// Calls into the phone's Java side: a static method of a named class with a typed argument list.
// On a phone this is the JNI bridge; the desktop and headless runs install their own bridges
// (notifications kept and shown on the desktop; logged only when headless).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zd {

/// One argument of a Java call, with its Java type.
struct JavaArg {
    enum class Type { Int, Long, String };
    Type type = Type::Int;
    int64_t number = 0;
    std::string text;

    static JavaArg Int(int32_t v) { return {Type::Int, v, {}}; }
    static JavaArg Long(int64_t v) { return {Type::Long, v, {}}; }
    static JavaArg String(std::string v) { return {Type::String, 0, std::move(v)}; }
    /// "int 2221", "long 43200000", "String \"Congratulations\"" (quotes and backslashes escaped).
    std::string ToString() const;
    bool operator==(const JavaArg&) const = default;
};

class NativeBridge {
  public:
    virtual ~NativeBridge() = default;
    /// Calls `method` of `className` with `args`. Nothing is reported back.
    virtual void CallStatic(const std::string& className, const std::string& method,
                            const std::vector<JavaArg>& args) = 0;

    /// The bridge the game calls; a logging bridge until the app installs another.
    static NativeBridge& Get();
    static void Install(std::shared_ptr<NativeBridge> bridge);
};

/// "Native call CLASS.METHOD(ARG, ARG, ...)", the line every bridge logs.
std::string DescribeNativeCall(const std::string& className, const std::string& method,
                               const std::vector<JavaArg>& args);

/// Headless: logs each call with its arguments and does nothing else.
class LoggingBridge : public NativeBridge {
  public:
    void CallStatic(const std::string& className, const std::string& method,
                    const std::vector<JavaArg>& args) override;
};

}  // namespace zd
