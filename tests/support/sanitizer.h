#pragma once
// BM_UNDER_SANITIZER is defined in builds with AddressSanitizer (gcc or clang), whose
// tests run several times slower and get smaller workloads and looser bounds.
#if defined(__SANITIZE_ADDRESS__)
#define BM_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BM_UNDER_SANITIZER 1
#endif
#endif
