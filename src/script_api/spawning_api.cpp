#include "core/spawning/qx_object_pool.h"
#include "core/spawning/qx_source.h"
#include "core/spawning/qx_spawn.h"
#include "script/api.h"
#include "script_api/component_factory.h"

namespace {

using namespace QX::Framework;
using script::Defaults;
using script::Select;

void Bind(script::Api& api) {
    api.Class<QXObjectPool>("QX.Framework.QXObjectPool")
        .Constructor<>()
        .StaticProperty("instance", &QXObjectPool::instance)
        .Method("FetchPoolObj", &QXObjectPool::FetchPoolObj, Defaults(true, false, nullptr))
        .Method("ReturnPoolObj", &QXObjectPool::ReturnPoolObj, Defaults(nullptr))
        .Method("PreFetchObj", &QXObjectPool::PreFetchObj, Defaults(1, nullptr))
        .Method("ClearAllPool", &QXObjectPool::ClearAllPool);

    api.Class<QXSpawn>()
        .Constructor<>()
        .Field("UnAllot", &QXSpawn::UnAllot)
        .Property("Name", &QXSpawn::Name)
        .Property("Live", &QXSpawn::Live)
        .Property("Visible", &QXSpawn::Visible)
        .Method("Fetch", [](QXSpawn& self) { return &self.Fetch(); })
        .Method("Fetch", [](QXSpawn& self, bool link) { return &self.Fetch(link); })
        .Method("Fetch", [](QXSpawn& self, const std::string& compname) { return self.Fetch(compname); })
        .Method("Recycle", Select<runtime::SceneObject&>(&QXSpawn::Recycle))
        .Method("Recycle", Select<runtime::Component&>(&QXSpawn::Recycle))
        .Method("SetContainer", &QXSpawn::SetContainer)
        .Method("SetGameObject", &QXSpawn::SetGameObject)
        .Method("RecycleAll", &QXSpawn::RecycleAll)
        .Method("Collect", &QXSpawn::Collect)
        .Method("Populate", &QXSpawn::Populate)
        .Method("Cache", &QXSpawn::Cache);

    api.Class<QXSpawner>()
        .Property("Default", &QXSpawner::Default)
        .Method("Catch", Select<int>(&QXSpawner::Catch))
        .Method("Catch", Select<const std::string&>(&QXSpawner::Catch));

    api.Class<QXSource>()
        .Factory(&OnNewObject<QXSource>)
        .Property("Source", &QXSource::Source, &QXSource::SetSource)
        .Method("Index", &QXSource::Index)
        .Method("GetSource", &QXSource::GetSource)
        .Method("GetByIndex", &QXSource::GetByIndex);
}

const script::Binding binding(Bind);

}  // namespace
