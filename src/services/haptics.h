#pragma once
// A light vibration on a lock and on a solve, only while the haptics setting is on and the
// device has a vibrator (the browser, where it supports one).
namespace bm::Haptics {

inline constexpr int kLockMilliseconds = 15;
inline constexpr int kSolveMilliseconds = 40;

void pulse(int milliseconds);

}  // namespace bm::Haptics
