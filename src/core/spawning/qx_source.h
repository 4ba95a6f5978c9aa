#pragma once

#include <optional>
#include <unordered_map>

#include "runtime/base/value.h"
#include "runtime/scene/component.h"

namespace QX::Framework {

/// A list of assets that the art has put together. A look-up that finds nothing is logged and gives null.
class QXSource final : public runtime::Component {
public:
    using EngineObject = runtime::EngineObject;

    static const runtime::Description description;

    QXSource();

    std::vector<EngineObject*> Source() const;
    /// Exact names go on meaning the assets that the component was created with.
    void SetSource(const std::vector<EngineObject*>& assets);

    /// By the exact name, or else the first whose name contains it.
    EngineObject* Index(const std::string& name) const;
    /// By the exact name only.
    EngineObject* GetSource(const std::string& name) const;
    /// Counts from 0.
    EngineObject* GetByIndex(int index) const;

    /// With the suffix of the resource quality.
    static std::string SwitchModuleName(const std::string& name);

private:
    void OnCreate() override;
    EngineObject* Named(const std::string& name) const;

    runtime::Values source;
    /// Nothing until the component is created.
    std::optional<std::unordered_map<std::string, runtime::Value>> nameLookup;
};

}  // namespace QX::Framework
