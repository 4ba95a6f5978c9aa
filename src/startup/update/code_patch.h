#pragma once

#include "runtime/loop/task.h"

/// Reads the code patch from the hall's installed folder, if there is one, and runs it in an environment of its own
/// when the bytes read have the digest that the installed manifest gives. An error of the patch is passed on.
runtime::Routine ApplyCodePatch();
