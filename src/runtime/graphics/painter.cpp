/*
 * Turns a frame, which is one vertex list, one index list and passes made of batches, into draw
 * calls on an offscreen framebuffer that can then be stretched over the window or read back.
 * Painting first drops the driver objects of assets that are gone, then uploads both lists, and
 * clears and draws pass after pass. Textures and programs are made on first use and cached under
 * weak pointers, so the cache keeps no asset alive. Resize has to come before the first Paint,
 * since it gives the framebuffer its storage.
 */
#include "runtime/graphics/painter.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include "runtime/base/console.h"
#include "runtime/base/strings.h"
#include "runtime/loop/time.h"

namespace runtime {
namespace {

// The locations follow the order in which DescribeVertices numbers the attributes, so the two must
// change together. As cornerUv0 is flat, all pixels of a triangle get the uv0 of one of its
// vertices, not a blend.
constexpr const char* vertexStage = R"(#version 300 es
uniform mat4 worldToClip;
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 inColor;
layout(location = 2) in vec4 inUv0;
layout(location = 3) in vec4 inUv1;
layout(location = 4) in vec4 inUv2;
layout(location = 5) in vec4 inUv3;
out vec4 color, uv0, uv1, uv2, uv3;
flat out vec4 cornerUv0;
void main() {
    gl_Position = worldToClip * vec4(position, 1.0);
    color = inColor; uv0 = inUv0; uv1 = inUv1; uv2 = inUv2; uv3 = inUv3; cornerUv0 = inUv0;
}
)";

// Goes in front of the shader's own source, which supplies the body of Shade(). GLSL wants
// #version first, so that source cannot bring its own. The closing #line makes error messages
// count from the first line of the shader file.
constexpr const char* beforeShader = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform float _Time;
uniform float leastAlpha;
in vec4 color, uv0, uv1, uv2, uv3;
flat in vec4 cornerUv0;
out vec4 shaded;
vec4 Shade();
void main() {
    shaded = Shade();
    if (shaded.a < leastAlpha) discard;
}
#line 1
)";

// Does not ask whether the stage compiled: a broken one makes the link fail, and by then its log
// is already in errors.
void AttachStage(GLuint program, GLenum kind, const std::string& source, std::string& errors) {
    const GLuint stage = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);
    char log[1024] = "";
    glGetShaderInfoLog(stage, sizeof log, nullptr, log);
    errors += log;
    glAttachShader(program, stage);
    // Only marks the stage: it lives on while attached, and goes when the program is deleted.
    glDeleteShader(stage);
}

/// 0, after logging why, when it does not compile.
GLuint Compile(const Shader& shader) {
    const GLuint program = glCreateProgram();
    std::string errors;
    AttachStage(program, GL_VERTEX_SHADER, vertexStage, errors);
    AttachStage(program, GL_FRAGMENT_SHADER, beforeShader + shader.source(), errors);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // Logs of a program that links, such as warnings, are dropped.
    if (linked) return program;

    char log[1024] = "";
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Console::LogError(fmt::format("the shader {} does not compile: {}", shader.name(), Trim(errors + log)));
    glDeleteProgram(program);
    return 0;
}

// The pointers refer to the buffer bound to GL_ARRAY_BUFFER at the time of the call, so one must
// be bound first.
void DescribeVertices() {
    GLuint location = 0;
    const auto next = [&](int size, GLenum type, size_t offset) {
        glEnableVertexAttribArray(location);
        // Bytes are normalised, so a colour byte of 255 arrives as 1.0 and 51 as 0.2; floats
        // arrive unchanged.
        glVertexAttribPointer(location++, size, type, type != GL_FLOAT, sizeof(Vertex),
                              reinterpret_cast<void*>(offset));
    };
    next(3, GL_FLOAT, offsetof(Vertex, position));
    next(4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    for (const size_t uv :
         {offsetof(Vertex, uv0), offsetof(Vertex, uv1), offsetof(Vertex, uv2), offsetof(Vertex, uv3)}) {
        next(4, GL_FLOAT, uv);
    }
}

// Replaces the whole store of the bound buffer, so the size may change from frame to frame while
// the attribute pointers stay valid.
template <class T>
void Upload(GLenum target, const std::vector<T>& items) {
    glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_STREAM_DRAW);
}

/// The picture stays opaque, whatever is drawn into it: only clearing writes its alpha.
void Clear(std::optional<Color> background) {
    // Clearing obeys the write masks, and the last batch may have left them closed, so they are
    // opened first.
    glColorMask(true, true, true, true);
    glDepthMask(true);
    glStencilMask(0xFF);
    if (background) glClearColor(background->r, background->g, background->b, 1);
    // Without a background the colours painted so far stay, and only depth and stencil start
    // afresh.
    glClear((background ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// Both tables are indexed by enum value, so their order must match that of the enums in Stencil.
void Apply(const Stencil& stencil) {
    constexpr GLenum comparisons[] = {GL_ALWAYS, GL_EQUAL, GL_NOTEQUAL};
    constexpr GLenum operations[] = {GL_KEEP, GL_REPLACE, GL_ZERO};
    // A default stencil switches the test off, which also stops writes to the stencil buffer.
    Switch(GL_STENCIL_TEST, stencil != Stencil());
    glStencilFunc(comparisons[static_cast<int>(stencil.comparison)], stencil.reference, stencil.readMask);
    // Only a pixel that passes both the stencil and the depth test changes the stencil.
    glStencilOp(GL_KEEP, GL_KEEP, operations[static_cast<int>(stencil.operation)]);
    glStencilMask(stencil.writeMask);
    glColorMask(stencil.writesColor, stencil.writesColor, stencil.writesColor, false);
}

// Passes on the first `size` numbers: 2 picks glUniform2fv, which reads x and y. The size must be
// 1 to 4; textures, whose size is 0, are handled apart in PaintBatch.
void SetUniform(GLint location, int size, Vector4 value) {
    constexpr decltype(&glUniform1fv) setters[] = {glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv};
    const float numbers[] = {value.x, value.y, value.z, value.w};
    setters[size - 1](location, 1, numbers);
}

}  // namespace

Painter::Painter() {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthStencilBuffer_);
    // The names are not kept, because both buffers stay bound from here on. Binding others to
    // these targets would redirect the uploads in Paint.
    for (const GLenum target : {GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER}) {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        glBindBuffer(target, buffer);
    }
    DescribeVertices();
    // Lets a later batch at equal depth draw over an earlier one, which the default GL_LESS would
    // reject.
    glDepthFunc(GL_LEQUAL);
}

void Painter::Resize(int width, int height) {
    // An unchanged size keeps the picture; a new one discards it.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(colorBuffer_, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(depthStencilBuffer_, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(fmt::format("cannot draw at {}x{}", width, height));
    }
    // New storage has undefined contents, so it is cleared before Read or Present can show it.
    Clear(Color());
}

void Painter::Paint(const Frame& frame) {
    DropUnused();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    Upload(GL_ARRAY_BUFFER, frame.vertices);
    Upload(GL_ELEMENT_ARRAY_BUFFER, frame.indices);
    // Covers a frame without passes, or one whose first pass has no background.
    Clear(Color());
    for (const Frame::Pass& pass : frame.passes) {
        Clear(pass.background);
        for (const Frame::Batch& batch : pass.batches) PaintBatch(batch, pass.worldToClip);
    }
}

// Leaves the window as the draw target, which is why Paint binds its own framebuffer each time.
void Painter::Present(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glColorMask(true, true, true, true);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

// OpenGL returns the bottom row first, which is also how Texture stores its rows, so nothing is
// flipped.
std::shared_ptr<Texture> Painter::Read() const {
    auto picture = std::make_shared<Texture>(width_, height_);
    std::vector<Color32> pixels(picture->pixels().size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    picture->SetPixels(0, 0, width_, height_, pixels);
    return picture;
}

void Painter::PaintBatch(const Frame::Batch& batch, const Matrix& worldToClip) {
    const Material& material = batch.material->base();
    Apply(batch.stencil);
    // Switching the test off stops depth writes too, so what is not solid leaves no depth behind.
    Switch(GL_DEPTH_TEST, material.solid);
    Switch(GL_BLEND, material.blend != Blend::Opaque);
    // With an alpha of 0.25, additive blending adds a quarter of the colour to what is there;
    // otherwise what is there is first cut to 0.75.
    glBlendFunc(GL_SRC_ALPHA, material.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);

    // When the material's shader has no program, the default replaces it entirely: the loop below
    // then goes through the default's properties.
    const std::shared_ptr<Shader> shader = ProgramOf(material.shader()) ? material.shader() : Shader::Default();
    const GLuint program = ProgramOf(shader);
    // A uniform that the program does not use gives -1, which the glUniform calls ignore.
    const auto uniform = [&](const char* name) { return glGetUniformLocation(program, name); };
    glUseProgram(program);
    glUniformMatrix4fv(uniform("worldToClip"), 1, false, worldToClip.data());
    glUniform1f(uniform("_Time"), static_cast<float>(Time::gameTime()));
    // A mask takes its shape from the pixels that show.
    glUniform1f(uniform("leastAlpha"), batch.stencil.writeMask ? 0.001f : 0);
    int unit = 0;
    for (const auto& [name, property] : shader->properties()) {
        if (property.size > 0) {
            const Vector4 value = material.HasProperty(name) ? material.GetVector(name) : property.initial;
            SetUniform(uniform(name.c_str()), property.size, value);
            continue;
        }
        // The main texture comes from the batch alone, even if the material has one of its own.
        const std::shared_ptr<Texture> texture = name == "_MainTex" ? batch.texture : material.GetTexture(name);
        Bind(texture && !texture->IsDestroyed() ? texture : Texture::White(), unit);
        glUniform1i(uniform(name.c_str()), unit++);
    }
    // The last argument is a byte offset into the index buffer: a firstIndex of 6 gives 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(batch.firstIndex * sizeof(uint32_t)));
}

void Painter::Bind(const std::shared_ptr<Texture>& texture, int unit) {
    Uploaded& uploaded = textures_[texture];
    if (!uploaded.name) glGenTextures(1, &uploaded.name);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, uploaded.name);
    // Stores the current revision and uploads only if it differs from the stored one. An entry
    // starts at 0, so the first upload depends on the texture's count differing from that.
    if (std::exchange(uploaded.revision, texture->revision()) != texture->revision()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->pixels().data());
    }
    // Set at each bind, since smooth and repeats can change without a new revision. The minifying
    // filter also matters because OpenGL's default expects mipmaps, and none are uploaded.
    for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
        glTexParameteri(GL_TEXTURE_2D, filter, texture->smooth ? GL_LINEAR : GL_NEAREST);
    }
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, texture->repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

// A failed compile is remembered as 0, so its error is logged once and not for each batch.
unsigned Painter::ProgramOf(const std::shared_ptr<Shader>& shader) {
    const auto [known, isNew] = programs_.try_emplace(shader);
    if (isNew) known->second.name = Compile(*shader);
    return known->second.name;
}

// A destroyed asset counts as gone even while something still points to it. OpenGL ignores the
// name 0, which shaders that failed to compile have here.
void Painter::DropUnused() {
    const auto drop = [](auto& uploads, void (*release)(GLuint)) {
        std::erase_if(uploads, [&](const auto& upload) {
            const auto asset = upload.first.lock();
            const bool isGone = !asset || asset->IsDestroyed();
            if (isGone) release(upload.second.name);
            return isGone;
        });
    };
    drop(textures_, [](GLuint name) { glDeleteTextures(1, &name); });
    drop(programs_, glDeleteProgram);
}

}  // namespace runtime
