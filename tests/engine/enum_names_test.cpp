// The check that an enum's names follow the enum runs at compile time; these tables show what it
// catches with this compiler (a file that registers a drifted table does not build).
#include "engine/enum_names.h"

#include <gtest/gtest.h>

#include <array>

namespace zd {
namespace {

enum class Side { Left, Centre, Right };
enum class Missing { A, B, C };
enum class Swapped { A, B };
enum class Misspelt { Soap, Sponge };
struct Holder {
    enum class Nested : int { First = 0, Second = 1 };
};

}  // namespace

template <>
struct EnumNames<Side> {
    static constexpr std::array<const char*, 3> names{"Left", "Centre", "Right"};
};
template <>
struct EnumNames<Missing> {
    static constexpr std::array<const char*, 2> names{"A", "B"};
};
template <>
struct EnumNames<Swapped> {
    static constexpr std::array<const char*, 2> names{"B", "A"};
};
template <>
struct EnumNames<Misspelt> {
    static constexpr std::array<const char*, 2> names{"Soap", "Spunge"};
};
template <>
struct EnumNames<Holder::Nested> {
    static constexpr std::array<const char*, 2> names{"First", "Second"};
};

namespace {

TEST(EnumNames, ATableThatDriftsFromItsEnumFailsToCompile) {
    static_assert(EnumNamesFollowEnum<Side>());
    static_assert(EnumNamesFollowEnum<Holder::Nested>());
    static_assert(!EnumNamesFollowEnum<Missing>(), "a value without its name");
    static_assert(!EnumNamesFollowEnum<Swapped>(), "names out of order");
    static_assert(!EnumNamesFollowEnum<Misspelt>(), "a name that is not the enumerator's");
    SUCCEED();
}

}  // namespace
}  // namespace zd
