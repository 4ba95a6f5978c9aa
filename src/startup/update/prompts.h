#pragma once

#include <string>

#include "runtime/loop/task.h"

/// Waiting for the user's answer in the message box.
namespace prompts {

constexpr const char* networkDown = "当前网络已经断开，请重连网络后再尝试！";
constexpr const char* diskFull = "存储空间不足，请清理存储空间后再尝试！";

/// Shows the text in the message box, once that is free, and gives the answer. With no box, the text is logged and
/// a short wait stands in for the user, who confirms only when there is no other choice.
runtime::Task<bool> Ask(std::string text, bool isOnlyYes);
/// Shows the text with one button, and then runs the action, which may prompt again.
runtime::Routine Confirm(std::string text, std::function<void()> action);

}  // namespace prompts
