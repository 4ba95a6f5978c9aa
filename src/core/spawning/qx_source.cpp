#include "core/spawning/qx_source.h"

#include <fmt/core.h>

#include "core/logging/debuger.h"
#include "core/shell_host.h"
#include "runtime/base/console.h"
#include "runtime/base/strings.h"
#include "script/override.h"

using runtime::EngineObject;

namespace QX::Framework {
namespace {

constexpr const char* noList = "QXSource 资源列表无效";

EngineObject* NullAfterWarning(const std::string& text) {
    runtime::Console::LogWarning(text);
    return nullptr;
}

}  // namespace

const runtime::Description QXSource::description = runtime::Describe<QXSource, Component>("QX.Framework.QXSource")
                                                       .HiddenField("source", &QXSource::Source, &QXSource::SetSource);

QXSource::QXSource() { OVERRIDABLE_NEW(QXSource); }

void QXSource::OnCreate() {
    OVERRIDABLE(OnCreate);
    nameLookup.emplace();
    for (const runtime::Value& entry : source) {
        if (const auto* asset = entry.As<EngineObject>()) nameLookup->try_emplace(asset->name(), entry);
    }
}

std::vector<EngineObject*> QXSource::Source() const {
    OVERRIDABLE(Source);
    std::vector<EngineObject*> assets;
    for (const runtime::Value& entry : source) assets.push_back(entry.As<EngineObject>());
    return assets;
}

void QXSource::SetSource(const std::vector<EngineObject*>& assets) {
    OVERRIDABLE(SetSource, assets);
    source = runtime::Values(assets.begin(), assets.end());
}

EngineObject* QXSource::Index(const std::string& name) const {
    OVERRIDABLE(Index, name);
    if (name.empty()) return nullptr;
    if (source.empty()) return NullAfterWarning(noList);
    if (EngineObject* exact = Named(name)) return exact;
    for (EngineObject* asset : Source()) {
        if (asset && runtime::Contains(asset->name(), name)) return asset;
    }
    return NullAfterWarning("QXSource 未找到资源: " + name);
}

EngineObject* QXSource::GetSource(const std::string& name) const {
    OVERRIDABLE(GetSource, name);
    if (name.empty()) return nullptr;
    if (!nameLookup) return NullAfterWarning(noList);
    EngineObject* asset = Named(name);
    if (!asset) Engine::Debuger::LogError("QXSource 资源不包含: {0}", {name});
    return asset;
}

EngineObject* QXSource::GetByIndex(int index) const {
    OVERRIDABLE(GetByIndex, index);
    if (source.empty()) return nullptr;
    if (index < 0 || index >= std::ssize(source)) return NullAfterWarning(fmt::format("QXSource 索引越界: {0}", index));
    return source[index].As<EngineObject>();
}

std::string QXSource::SwitchModuleName(const std::string& name) {
    OVERRIDABLE_STATIC(SwitchModuleName, name);
    switch (ShellHost::Get().gameEnv()) {
        case GameEnv::Low: return name + "_low";
        case GameEnv::Mid: return name + "mid";
        default: return name;
    }
}

EngineObject* QXSource::Named(const std::string& name) const {
    OVERRIDABLE(Named, name);
    return nameLookup && nameLookup->contains(name) ? nameLookup->at(name).As<EngineObject>() : nullptr;
}

}  // namespace QX::Framework
