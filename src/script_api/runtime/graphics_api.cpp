/*
 * Registers textures, sprites, materials, meshes, cameras and renderers for scripts. Bind calls
 * BindTextures, then BindMaterials, and registers the rest itself. Material is opened three times,
 * once for its constructor and Copy and once for each key type, so repeated Class<Material> calls
 * have to add to one binding and not replace it.
 */
#include "runtime/graphics/display.h"
#include "runtime/graphics/font.h"
#include "runtime/graphics/renderer.h"
#include "script/api.h"

namespace {

using namespace runtime;
using script::Defaults;

void BindTextures(script::Api& api) {
    // The default fills the last channel: Color32(10, 20, 30) becomes 10, 20, 30, 255.
    api.Class<Color32>().Constructor<uint8_t, uint8_t, uint8_t, uint8_t>(Defaults(255));

    // Decode's lambda fixes the script signature at one byte string. ReadPixels may be called
    // without its last two arguments, which then become 0.
    api.Class<Texture>()
        .Constructor<int, int>()
        .Static("Decode", [](const std::string& bytes) { return Texture::Decode(bytes); })
        .Property("width", &Texture::width)
        .Property("height", &Texture::height)
        .Method("GetPixel", &Texture::GetPixel)
        .Method("SetPixel", &Texture::SetPixel)
        .Method("GetPixels", &Texture::GetPixels)
        .Method("SetPixels", &Texture::SetPixels)
        .Method("ReadPixels", &Texture::ReadPixels, Defaults(0, 0))
        .Method("EncodeToPng", &Texture::EncodeToPng);

    // active is one static variable, not a value per target, so a script's write stays in force
    // until something writes it again.
    api.Class<RenderTarget>()
        .Constructor<int, int>()
        .Method("Blit", &RenderTarget::Blit)
        .StaticField("active", &RenderTarget::active);

    // The three defaults match the last three of five parameters: Sprite(texture, rect) also
    // passes (0.5, 0.5), 100 and a default Vector4. Whole is a second way to create a sprite, with
    // its own parameters.
    api.Class<Sprite>()
        .Constructor<std::shared_ptr<Texture>, Rect, Vector2, float, Vector4>(
            Defaults(Vector2{0.5f, 0.5f}, 100, Vector4()))
        .Factory(&Sprite::Whole)
        .Property("texture", &Sprite::texture)
        .Property("rect", &Sprite::rect)
        .Property("pivot", &Sprite::pivot)
        .Property("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Property("border", &Sprite::border);

    api.Class<Font>().Static("Default", &Font::Default).StaticEvent("textureRebuilt", Font::textureRebuilt());
    api.Class<Display>("Runtime.Display")
        .Static("Capture", &Display::Capture)
        .StaticProperty("isOpen", &Display::isOpen);
}

/// A property goes by its name or by its number.
template <class Key>
void BindProperties(script::Api& api) {
    // With std::string and int as Key, each of the nine names gets two overloads, such as
    // SetFloat("glow", 1) and SetFloat(3, 1). The lambdas spell out the parameters, so Key selects
    // the matching Material overload. A method added here reaches scripts in both forms.
    api.Class<Material>()
        .Method("HasProperty", [](Material& self, Key key) { return self.HasProperty(key); })
        .Method("GetFloat", [](Material& self, Key key) { return self.GetFloat(key); })
        .Method("SetFloat", [](Material& self, Key key, float value) { self.SetFloat(key, value); })
        .Method("GetColor", [](Material& self, Key key) { return self.GetColor(key); })
        .Method("SetColor", [](Material& self, Key key, Color value) { self.SetColor(key, value); })
        .Method("GetVector", [](Material& self, Key key) { return self.GetVector(key); })
        .Method("SetVector", [](Material& self, Key key, Vector4 value) { self.SetVector(key, value); })
        .Method("GetTexture", [](Material& self, Key key) { return self.GetTexture(key); })
        .Method("SetTexture",
                [](Material& self, Key key, std::shared_ptr<Texture> value) { self.SetTexture(key, value); });
}

void BindMaterials(script::Api& api) {
    api.Enum<Blend>("Runtime.Blend",
                    {{"Alpha", Blend::Alpha}, {"Additive", Blend::Additive}, {"Opaque", Blend::Opaque}});
    api.Class<Shader>().Static("Find", &Shader::Find).Static("PropertyId", &Shader::PropertyId);
    // Material() without an argument passes a null shader, so the constructor has to accept one.
    api.Class<Material>().Constructor<std::shared_ptr<Shader>>(Defaults(nullptr)).Method("Copy", &Material::Copy);
    BindProperties<std::string>(api);
    BindProperties<int>(api);
}

void Bind(script::Api& api) {
    BindTextures(api);
    BindMaterials(api);

    api.Class<Vertex>().Constructor<>();
    // AddRect's last argument becomes Rect{0, 0, 1, 1} when a script leaves it out.
    api.Class<Mesh>()
        .Constructor<>()
        .Property("vertexCount", &Mesh::vertexCount)
        .Method("Clear", &Mesh::Clear)
        .Method("AddVertex", &Mesh::AddVertex)
        .Method("AddTriangle", &Mesh::AddTriangle)
        .Method("AddRect", &Mesh::AddRect, Defaults(Rect{0, 0, 1, 1}))
        .Method("GetVertex", &Mesh::GetVertex)
        .Method("SetVertex", &Mesh::SetVertex);

    // main is static, while the two conversions need a camera instance, so a script can write
    // Camera.main and call them on the result.
    api.Class<Camera>()
        .StaticProperty("main", &Camera::main)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint);

    // Assigning material runs SetMaterial and doesn't write a field directly.
    api.Class<Renderer>().Property("material", &Renderer::material, &Renderer::SetMaterial);
    api.Class<SpriteRenderer>();
    api.Class<MeshRenderer>();
}

const script::Binding binding(Bind);

}  // namespace
