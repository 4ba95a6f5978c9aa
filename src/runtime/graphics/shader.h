#pragma once

#include <map>

#include "runtime/assets/asset.h"
#include "runtime/base/math.h"

namespace runtime {

/// GLSL ES 3 source that colours a pixel; a ".shader" file loads as one. It defines `vec4 Shade()`, and may read
/// `color`, `uv0` to `uv3` (all `vec4`), `_MainTex` and `_Time` (game seconds) without declaring them. Each line
/// `uniform float|vec2|vec3|vec4|sampler2D NAME;` declares a property, and `// = 1 0 0 1` after it its default.
class Shader final : public Asset {
public:
    static const Description description;

    struct Property {
        /// How many numbers it takes; 0 for a texture.
        int size = 0;
        Vector4 initial;
    };

    /// "Default": the texture times the vertex colour times the property `_Color`.
    static std::shared_ptr<Shader> Default();
    /// The default shader, or one of the built-in resources or a loaded bundle. Null when there is none.
    static std::shared_ptr<Shader> Find(const std::string& name);
    /// A number that stands for a property's name for the rest of the run.
    static int PropertyId(const std::string& name);

    explicit Shader(std::string source);

    const std::string& source() const { return source_; }
    const std::map<std::string, Property>& properties() const { return properties_; }

private:
    std::string source_;
    std::map<std::string, Property> properties_;
};

/// A shader property, given by name or by `Shader::PropertyId`.
struct PropertyName {
    PropertyName(std::string name) : text(std::move(name)) {}
    PropertyName(const char* name) : text(name) {}
    /// Throws for a number that stands for no name.
    PropertyName(int id);

    std::string text;
};

}  // namespace runtime
