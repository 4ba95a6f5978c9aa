#pragma once

#include <string>

namespace qxserve {

/// Opens the body of a signed request and gives its parameters, as the JSON text that the client wrote.
/// Throws, saying why, unless the trailer, the content key and the signature are all right.
std::string OpenEnvelope(const std::string& body, const std::string& secret);

}  // namespace qxserve
