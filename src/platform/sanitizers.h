#pragma once

// ZD_ADDRESS_SANITIZER is 1 in a build under the address sanitizer, whichever compiler made it: GCC
// names it one way and clang another, and code that must know (resident-size checks, leak
// suppressions) asks only here.
#if defined(__SANITIZE_ADDRESS__)
#define ZD_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZD_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ZD_ADDRESS_SANITIZER
#define ZD_ADDRESS_SANITIZER 0
#endif
