/*
 * Finds a shader's properties by scanning its source, supplies the default shader, and numbers
 * property names. The scan compiles nothing; the painter does that later and sets a uniform for
 * each property found here.
 */
#include "runtime/graphics/shader.h"

#include <algorithm>
#include <sstream>

#include "runtime/assets/resources.h"
#include "runtime/base/class_info.h"
#include "runtime/base/strings.h"

namespace runtime {
namespace {

constexpr const char* defaultName = "Default";
constexpr const char* defaultSource = R"(uniform vec4 _Color; // = 1 1 1 1
vec4 Shade() { return texture(_MainTex, uv0.xy) * color * _Color; }
)";

[[maybe_unused]] const bool kind =
    AssetKind::Register({&typeid(Shader), {".shader"}, [](const AssetFile& file) -> std::shared_ptr<EngineObject> {
                             return std::make_shared<Shader>(file.Read());
                         }});

std::vector<std::string>& PropertyNames() {
    static std::vector<std::string> names;
    return names;
}

// Numbers that are left out keep Vector4's initial values: "// = 0.5 2" sets only x and y.
Vector4 DefaultIn(const std::string& line) {
    constexpr std::string_view mark = "// =";
    Vector4 value;
    if (const size_t at = line.find(mark); at != std::string::npos) {
        std::istringstream(line.substr(at + mark.size())) >> value.x >> value.y >> value.z >> value.w;
    }
    return value;
}

}  // namespace

const Description Shader::description = Describe<Shader, Asset>("Runtime.Shader");

std::shared_ptr<Shader> Shader::Default() {
    static std::shared_ptr<Shader> shared;
    if (!shared || shared->IsDestroyed()) {
        shared = std::make_shared<Shader>(defaultSource);
        shared->SetName(defaultName);
    }
    return shared;
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    // Tested first, so no resource can take this name.
    if (name == defaultName) return Default();
    return std::static_pointer_cast<Shader>(Resources::store().LoadReferenced(name, *description));
}

// The number is the name's place in a list that only grows: the first name asked for gets 0, and
// gets it again each time.
int Shader::PropertyId(const std::string& name) {
    std::vector<std::string>& names = PropertyNames();
    const auto id = std::ranges::find(names, name) - names.begin();
    if (id == std::ssize(names)) names.push_back(name);
    return static_cast<int>(id);
}

// _MainTex is a property from the start, because the painter's preamble declares it and the source
// need not.
Shader::Shader(std::string source) : source_(std::move(source)), properties_{{"_MainTex", {}}} {
    const std::map<std::string, int> sizes = {{"sampler2D", 0}, {"float", 1}, {"vec2", 2}, {"vec3", 3}, {"vec4", 4}};
    for (const std::string& line : Split(source_, "\n")) {
        std::string keyword, type, name;
        // Cutting at the semicolon keeps it out of the name. A line with a precision, such as
        // "uniform highp float x;", is passed over, since "highp" is read as the type.
        std::istringstream(line.substr(0, line.find(';'))) >> keyword >> type >> name;
        if (keyword == "uniform" && sizes.contains(type)) properties_[name] = {sizes.at(type), DefaultIn(line)};
    }
}

PropertyName::PropertyName(int id) {
    if (id < 0 || id >= std::ssize(PropertyNames())) throw std::out_of_range("no shader property has that number");
    text = PropertyNames()[id];
}

}  // namespace runtime
