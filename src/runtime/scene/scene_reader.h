#pragma once

#include "runtime/base/value.h"
#include "runtime/scene/scene_object.h"

// Scenes, templates and data assets from JSON; docs/formats.md has the form. The readers throw an error that names
// the object and the field, and leave the scene alone. Assets are looked up in `origin` first, then in the loaded
// bundles, then in the built-in resources.

namespace runtime {

class AssetStore;
struct AssetFile;

/// Gives the top-level objects, each as a template.
SceneObject::Children ReadScene(std::string_view json, AssetStore& origin);
/// The name is used when the file gives none.
std::shared_ptr<SceneObject> ReadTemplate(std::string_view json, const std::string& name, AssetStore& origin);
/// Sets the described fields of an object that is not in a scene from the members of a JSON object.
void ReadFields(Object& target, const Collection& members, AssetStore& origin);
/// The same, from a file that holds one.
void ReadFields(Object& target, const AssetFile& file);

}  // namespace runtime
