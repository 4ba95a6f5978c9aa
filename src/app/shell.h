#pragma once

#include "app/options.h"

namespace app {

/// Checks the package, reads the settings and tells the engine layer what it runs as. Throws a one-line error.
void Configure(const Options& options);

/// The whole program. Gives its exit status.
int Run(int argc, const char* const* argv);

}  // namespace app
