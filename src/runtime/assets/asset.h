#pragma once

#include "runtime/scene/engine_object.h"

namespace runtime {

/// Data that components share, held by `std::shared_ptr`. It lives while anyone holds it, unless it is destroyed
/// first (as when its bundle is unloaded with its assets): then it frees its data, and holders see `IsDestroyed`.
class Asset : public EngineObject {
public:
    static const Description description;

    void DestroyImmediate() final;

protected:
    /// Frees the data, and leaves an asset that is empty but safe to use.
    virtual void Release() {}
};

/// Any file as it stands.
class TextAsset final : public Asset {
public:
    static const Description description;

    explicit TextAsset(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string& bytes() const { return bytes_; }
    /// Without a byte-order mark.
    std::string text() const;

private:
    void Release() override { std::string().swap(bytes_); }

    std::string bytes_;
};

}  // namespace runtime
