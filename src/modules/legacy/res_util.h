#pragma once

#include <vector>

#include "runtime/base/object.h"

enum class ResType { low = 0, mid = 1, high = 2 };

/// The package's list of resource types. The shell does not use it.
class ResUtil final : public runtime::Object {
public:
    ResUtil();
    /// Throws while the list cannot be read.
    static ResUtil& Instance();

    /// Reads "ResTypeConfig.txt".
    void Init();

    ResType resType = ResType::low;
    /// The file's lines.
    std::vector<std::string> fileModeTypes;

private:
    static inline std::shared_ptr<ResUtil> instance;
};
