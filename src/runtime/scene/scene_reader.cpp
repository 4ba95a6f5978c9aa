/*
 * Turns parsed JSON into template trees in two passes. `Build` creates objects and components and
 * queues each component's JSON; `SetPendingFields` then goes through the queue, looks up the
 * members in the class description and turns names and paths into the objects they stand for. The
 * second pass may start only when every root has been added, since a path can lead to any of them.
 */
#include "runtime/scene/scene_reader.h"

#include "runtime/assets/asset_store.h"
#include "runtime/base/class_info.h"
#include "runtime/base/json.h"

namespace runtime {
namespace {

// Turns down sequences too, which share the `Collection` class with maps. The reference leads into
// the collection that the value holds, so the value must outlive its use.
const Collection& AsMap(const Value& value) {
    const auto* map = value.As<Collection>();
    if (!map || map->IsSequence()) throw std::invalid_argument("a JSON object expected, got " + value.KindName());
    return *map;
}

/// Puts a label in front of the error of a step, so that the message reads as a path to the fault.
template <class Step>
void Within(const std::string& label, const Step& step) {
    try {
        step();
    } catch (const std::exception& error) {
        throw std::runtime_error(label + ": " + error.what());
    }
}

/// Builds every object and component first and sets the fields afterwards, so that references may point forward.
class Reader {
public:
    explicit Reader(AssetStore& origin) : origin_(origin) {}

    std::shared_ptr<SceneObject> AddRoot(const Value& json, const std::string& name) {
        // The given name is a default, which `Build` replaces if the JSON has one. `roots_` keeps
        // the tree alive for the raw pointers in `pending_`.
        roots_.push_back(SceneObject::CreateTemplate(name));
        Build(*roots_.back(), json);
        return roots_.back();
    }

    void SetPendingFields() {
        for (const auto& [component, members] : pending_) {
            // Relative paths in the fields start at this object, so it has to be set before
            // `SetFields` resolves them.
            owner_ = &component->sceneObject();
            Within(owner_->path() + ", " + ClassNameOf(*component), [&] { SetFields(*component, AsMap(members)); });
        }
    }

    void SetFields(Object& target, const Collection& members) {
        const ClassInfo& info = *ClassInfo::Of(target);
        for (const auto& [key, json] : members.Entries()) {
            // `AddComponents` has already used this key to pick the class; without the skip it
            // would count as an unknown field.
            if (key == Value("class")) continue;
            const Field* field = info.FindField(key.ToText());
            if (!field) throw std::invalid_argument("there is no field '" + key.ToText() + "'");
            Within(field->name, [&] { field->set(target, Resolve(json, *field->type)); });
        }
    }

private:
    void Build(SceneObject& object, const Value& json) {
        // Children wait until the labelled step is over. Their own labels are full paths, so
        // building them inside it would put "A: A/B: " in front of an error.
        Values children;
        Within("object", [&] {
            // The name comes before the other keys because the next label takes it from `path()`.
            if (const Value name = AsMap(json).Get("name"); !name.IsNull())
                object.SetName(FromValue<std::string>(name));
        });
        Within(object.path(), [&] {
            for (const auto& [key, member] : AsMap(json).Entries()) {
                const std::string name = key.ToText();
                if (name == "active") {
                    object.SetActive(FromValue<bool>(member));
                } else if (name == "layer") {
                    object.SetLayer(FromValue<int>(member));
                } else if (name == "components") {
                    AddComponents(object, FromValue<Values>(member));
                } else if (name == "children") {
                    children = FromValue<Values>(member);
                } else if (name != "name") {
                    throw std::invalid_argument("there is no key '" + name + "'");
                }
            }
        });
        for (const Value& child : children) Build(SceneObject::Create("SceneObject", &object.transform()), child);
    }

    void AddComponents(SceneObject& object, const Values& components) {
        for (const Value& json : components) {
            // Only the class is needed now. The fields wait, as they may name an object or
            // component that is not built yet.
            pending_.emplace_back(&object.AddComponent(Convert<ClassInfo>::From(AsMap(json).Get("class"))), json);
        }
    }

    /// Turns the names and paths inside a field's JSON into the objects that they stand for.
    Value Resolve(const Value& json, const ValueType& type) {
        // Text is a name only in a reference field; in a string field it passes through unchanged.
        // Lists and described records are rebuilt member by member, so ["A", "../B"] in a list of
        // references becomes a list of two objects.
        if (type.kind == ValueType::Reference && json.text()) return FindNamed(*json.text(), type);
        const auto* collection = json.As<Collection>();
        const ClassInfo* record = type.holds ? ClassInfo::Find(*type.type) : nullptr;
        if (!collection || (!type.element && !record)) return json;

        const auto resolved = collection->IsSequence() ? Table::Sequence() : Table::Map();
        for (const auto& [key, member] : collection->Entries()) {
            const Field* field = record ? record->FindField(key.ToText()) : nullptr;
            const ValueType* memberType = field ? field->type : type.element;
            resolved->Append(key, memberType ? Resolve(member, *memberType) : member);
        }
        return resolved;
    }

    Value FindNamed(const std::string& name, const ValueType& type) {
        const ClassInfo* info = ClassInfo::Find(*type.type);
        if (!info) throw std::invalid_argument(type.Name() + " cannot be named in a file");
        const bool isComponent = info->IsA(typeid(Component));
        if (!isComponent && !info->IsA(typeid(SceneObject))) return FindAsset(name, *info);

        // The ending decides: "Door.json" is a template to load, "Door" a path in this file. For a
        // component field, the component is then taken from the object found.
        SceneObject* object =
            name.ends_with(".json") ? FindAsset(name, *SceneObject::description).As<SceneObject>() : FindObject(name);
        if (!object) throw std::invalid_argument("there is no object '" + name + "'");
        if (!isComponent) return object;
        if (Component* component = object->GetComponent(*info)) return component;
        throw std::invalid_argument("'" + name + "' has no " + info->name);
    }

    Value FindAsset(const std::string& name, const ClassInfo& type) {
        if (const auto asset = origin_.LoadReferenced(name, type)) return asset;
        throw std::invalid_argument("there is no " + type.name + " '" + name + "'");
    }

    /// A path that begins with "/" starts at the file's top-level objects; any other at the field's own object.
    SceneObject* FindObject(std::string_view path) const {
        Transform* from = owner_ ? &owner_->transform() : nullptr;
        if (path.starts_with('/')) {
            // For "/Canvas/Title", `end` is 7, the root is "Canvas" and "Title" is left. For
            // "/Canvas" there is no second slash, so `end` becomes the length, and the empty rest
            // makes `Find` give the root itself.
            const size_t end = std::min(path.find('/', 1), path.size());
            from = nullptr;
            for (const auto& root : roots_) {
                if (!from && root->name() == path.substr(1, end - 1)) from = &root->transform();
            }
            path.remove_prefix(std::min(end + 1, path.size()));
        }
        const Transform* found = from ? from->Find(path) : nullptr;
        return found ? &found->sceneObject() : nullptr;
    }

    AssetStore& origin_;
    SceneObject::Children roots_;
    std::vector<std::pair<Component*, Value>> pending_;
    SceneObject* owner_ = nullptr;
};

}  // namespace

SceneObject::Children ReadScene(std::string_view json, AssetStore& origin) {
    const Value objects = AsMap(ParseJson(json)).Get("objects");
    if (!objects.As<Collection>()) throw std::invalid_argument("the list 'objects' is missing");
    Reader reader(origin);
    SceneObject::Children roots;
    for (const Value& object : FromValue<Values>(objects)) roots.push_back(reader.AddRoot(object, "SceneObject"));
    reader.SetPendingFields();
    return roots;
}

std::shared_ptr<SceneObject> ReadTemplate(std::string_view json, const std::string& name, AssetStore& origin) {
    Reader reader(origin);
    std::shared_ptr<SceneObject> root = reader.AddRoot(ParseJson(json), name);
    reader.SetPendingFields();
    return root;
}

// This reader has no roots and no owner, so an object path finds nothing and throws; assets and
// templates named by file can still be found.
void ReadFields(Object& target, const Collection& members, AssetStore& origin) {
    Reader(origin).SetFields(target, members);
}

void ReadFields(Object& target, const AssetFile& file) {
    // The parsed value is a temporary that lasts until the call returns, so the reference from
    // `AsMap` stays valid throughout.
    ReadFields(target, AsMap(ParseJson(file.Read())), file.store);
}

}  // namespace runtime
