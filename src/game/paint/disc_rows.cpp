#include "game/paint/disc_rows.h"

#include <cmath>

namespace zd::paint {

int64_t IntegerSqrt(int64_t v) {
    if (v <= 0) return 0;
    // The double estimate is within one of the answer for every 63-bit value; fix it up exactly.
    auto m = static_cast<int64_t>(std::sqrt(static_cast<double>(v)));
    while (m > 0 && m * m > v) --m;
    while ((m + 1) * (m + 1) <= v) ++m;
    return m;
}

}  // namespace zd::paint
