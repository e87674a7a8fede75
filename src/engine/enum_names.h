#pragma once
// Names for an enum's values, as scene files write them. A table is checked against its enum when
// it is compiled: each name must be the enumerator of that value, and no value may follow the last
// name, so a value added, removed or reordered without its name fails to build.
#include <cstddef>
#include <string_view>
#include <utility>

namespace zd {

/// Specialise with a `names` array (of const char*) in value order, the enumerators' own spelling.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires {
    EnumNames<E>::names;
};

namespace enum_names_detail {

// The compiler spells a template's enum argument in its function name: "Pivot::TopLeft" (or
// "zd::TopLeft") for an enumerator, "(zd::Pivot)9" for a number that names none.
template <auto V>
constexpr std::string_view Signature() {
    return __PRETTY_FUNCTION__;
}

// The enumerator's name for V, or empty when V names no enumerator.
template <auto V>
constexpr std::string_view EnumeratorName() {
    std::string_view s = Signature<V>();
    size_t at = s.find("V = ");
    if (at == std::string_view::npos) return {};
    s.remove_prefix(at + 4);
    if (!s.empty() && s.front() == '(') return {};
    size_t end = s.find_first_of(";]");
    if (end != std::string_view::npos) s = s.substr(0, end);
    size_t colon = s.rfind("::");
    if (colon != std::string_view::npos) s.remove_prefix(colon + 2);
    // A digit or sign first: a number, not a name.
    if (!s.empty() && (s.front() == '-' || (s.front() >= '0' && s.front() <= '9'))) return {};
    return s;
}

template <class E, size_t... I>
constexpr bool NamesFollow(std::index_sequence<I...>) {
    return ((EnumeratorName<static_cast<E>(I)>() == std::string_view(EnumNames<E>::names[I])) && ...);
}

}  // namespace enum_names_detail

/// True when EnumNames<E> lists E's enumerators in value order, all of them.
template <class E>
constexpr bool EnumNamesFollowEnum() {
    constexpr size_t n = EnumNames<E>::names.size();
    return enum_names_detail::NamesFollow<E>(std::make_index_sequence<n>{}) &&
           enum_names_detail::EnumeratorName<static_cast<E>(n)>().empty();
}

}  // namespace zd
