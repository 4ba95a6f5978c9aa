/*
 * Reads a scene completely before it touches the present one: `Read` gives templates, and
 * `Activate` hands them to the world, then raises `loaded`. A load asked for while the world is
 * replacing its objects is posted to the loop, so that replacements do not nest. `LoadAsync` runs
 * the same steps from the loop and reports through the shared `SceneLoad`.
 */
#include "runtime/scene/scenes.h"

#include "runtime/assets/asset_bundle.h"
#include "runtime/assets/resources.h"
#include "runtime/base/scoped.h"
#include "runtime/io/local_address.h"
#include "runtime/loop/application.h"
#include "runtime/loop/loop.h"
#include "runtime/scene/scene_reader.h"
#include "runtime/scene/world.h"

namespace runtime {
namespace {

std::string currentName;
bool isReplacing = false;

SceneObject::Children Read(const std::string& name) {
    const std::string file = "scenes/" + name + ".json";
    try {
        const std::string address = local::PackageAddress(Application::package(), file);
        // The package wins over a bundle that has the same file; among bundles, the first in the
        // list wins.
        if (local::Exists(address)) return ReadScene(local::Read(address), Resources::store());
        for (const auto& bundle : AssetBundle::Loaded()) {
            if (const auto json = bundle->store().ReadNamed(file)) return ReadScene(*json, bundle->store());
        }
    } catch (const std::exception& error) {
        throw std::runtime_error(file + ": " + error.what());
    }
    throw std::runtime_error(file + ": there is no such scene");
}

void Activate(const std::string& name, const SceneObject::Children& objects) {
    if (isReplacing) return Loop::Post([name, objects] { Activate(name, objects); });
    {
        // Ends before the event is raised, so a listener that calls `Load` replaces the scene at
        // once.
        const ScopedValue replacing(isReplacing, true);
        currentName = name;
        World::Get().ReplaceScene(objects);
    }
    Scenes::loaded().RaiseGuarded(name);
}

void ActivateWhenAllowed(const std::shared_ptr<SceneLoad>& load, const std::string& name,
                         const SceneObject::Children& objects) {
    // Posts itself again until activation is allowed, holding on to the objects already read.
    if (!load->allowActivation) return Loop::Post([=] { ActivateWhenAllowed(load, name, objects); });
    Activate(name, objects);
    load->progress = 1;
    load->isDone = true;
}

}  // namespace

void Scenes::Load(const std::string& name) { Activate(name, Read(name)); }

std::shared_ptr<SceneLoad> Scenes::LoadAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    Loop::Post([load, name] {
        try {
            const SceneObject::Children objects = Read(name);
            load->progress = 0.9f;
            ActivateWhenAllowed(load, name, objects);
        } catch (const std::exception& error) {
            // A failed load also counts as done, so that nobody waits for it forever; `progress`
            // stays below 1.
            load->isDone = true;
            ReportUnhandled(error);
        }
    });
    return load;
}

const std::string& Scenes::current() { return currentName; }

Event<const std::string&>& Scenes::loaded() {
    static Event<const std::string&> event;
    return event;
}

}  // namespace runtime
