/*
 * Keeps the layer names in one table, indexed by layer number; reading and naming by number share
 * a range check.
 */
#include "runtime/scene/layers.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace runtime {
namespace {

std::array<std::string, 32> names{"Default", "UI"};

std::string& EntryOf(int layer) {
    if (layer < 0 || layer >= std::ssize(names)) throw std::out_of_range("there is no layer " + std::to_string(layer));
    return names[layer];
}

}  // namespace

int Layers::NumberOf(const std::string& name) {
    const auto found = std::ranges::find(names, name);
    // Unnamed layers hold an empty string, so without this test an empty name would find the first
    // of them.
    return name.empty() || found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::string Layers::NameOf(int layer) { return EntryOf(layer); }

void Layers::SetName(int layer, std::string name) { EntryOf(layer) = std::move(name); }

}  // namespace runtime
