#pragma once
// Where the washing screen puts things, in design pixels (origin top-left): the four tools on the
// table, where a taken tool waits, and the hand.

namespace zd::test {

inline constexpr double kTableX[] = {250, 510, 770, 1030};
inline constexpr double kTableY = 625, kToolX = 170, kToolY = 300, kHandX = 640, kHandY = 265;

}  // namespace zd::test
