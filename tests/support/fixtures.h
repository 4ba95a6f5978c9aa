#pragma once

#include <gmock/gmock.h>

#include "support/shell_sandbox.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class RuntimeTest : public testing::Test, public Sandbox {};
class ShellTest : public testing::Test, public ShellSandbox {};

/// The message of the error that the action throws; "" when it throws none.
template <class Action>
std::string ErrorOf(const Action& action) {
    try {
        action();
        return "";
    } catch (const std::exception& error) {
        return error.what();
    }
}
