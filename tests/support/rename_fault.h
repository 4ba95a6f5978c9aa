#pragma once

#include <functional>

/// Makes this process's renames go wrong. Moments count from 1: before the first rename, after it, before the
/// second, and so on.
namespace rename_fault {

/// Runs the work in a child process that is killed at that moment. False when the work ended before it.
/// The process must have no other threads.
bool KillAt(int moment, const std::function<void()>& work);
/// Has that many renames fail, after so many have gone through.
void Fail(int after, int count);

}  // namespace rename_fault
