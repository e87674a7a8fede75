#pragma once
// Reading the grown-up check off a screen map, as a grown-up reads it: the three numbers it asks for
// are written as words, to be tapped in that order.
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "touch_script.h"

namespace zd::test {

/// Where the check's words and hold button are on a map.
inline constexpr const char* kCheckWords = "/GrownUpGate/Check/Frame/Word";
inline constexpr const char* kCheckHold = "/GrownUpGate/Check/Frame/Hold";

/// The numbers the check's words ask for, in order (three when the check is open; fewer when not).
inline std::vector<int> AskedNumbers(const nlohmann::json& tree) {
    const nlohmann::json word = Widget(tree, kCheckWords);
    if (!word.is_object() || !word["text"].is_string()) return {};
    const char* const kWords[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::vector<int> out;
    std::istringstream in(word["text"].get<std::string>());
    for (std::string w; in >> w;)
        for (int n = 1; n <= 9; ++n)
            if (w == kWords[n - 1]) out.push_back(n);
    return out;
}

}  // namespace zd::test
