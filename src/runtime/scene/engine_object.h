#pragma once

#include "runtime/base/object.h"

namespace runtime {

/// What the engine can destroy on request: scene objects, components and assets.
///
/// Destruction is safe from inside any callback. A destroyed scene object or component reads as null through
/// every `Ref` at once, but its memory lasts until the end of the frame, so a plain pointer on the stack stays good.
class EngineObject : public Object {
public:
    static const Description description;

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    std::string ToString() const override;

    /// At the end of this frame, or of the frame that is `delay` game seconds away.
    void Destroy(float delay = 0);
    virtual void DestroyImmediate() = 0;

private:
    std::string name_;
};

}  // namespace runtime
