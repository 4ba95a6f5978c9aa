/*
 * Joins the test framework's fixture with the screen sandbox, so that test bodies use both
 * directly.
 */
#pragma once

#include "support/fixtures.h"
#include "support/screen.h"

class ScreenTest : public testing::Test, public ScreenSandbox {};
