#pragma once
// Characters travel as decimal text ("1" to "4"): a grid entry's name, the play state's
// characterIndex. This reads one, refusing anything else with an error line.
#include <optional>
#include <string>

namespace zd {

/// The character number in `text` when it is a whole decimal number from 1 to `count`; otherwise
/// none, with an error line naming `where`.
std::optional<int> ParseCharacterNumber(const std::string& text, int count, const char* where);

}  // namespace zd
