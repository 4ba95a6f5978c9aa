#pragma once

#include <string>

/// Writes a line of the Java layer, "<level>|<text>", to the console at the severity of its level.
void RelayAndroidLog(const std::string& logData);
