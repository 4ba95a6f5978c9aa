#pragma once

#include "runtime/graphics/frame.h"

namespace runtime {

/// Paints frames with OpenGL ES 3, into a picture of its own that can be read back at any time.
/// It needs a current context throughout, and leaves its last objects for that context to take along.
class Painter {
public:
    Painter();

    /// Throws when the driver cannot draw at that size.
    void Resize(int width, int height);
    void Paint(const Frame& frame);
    /// Stretches the picture over the window's.
    void Present(int windowWidth, int windowHeight) const;
    std::shared_ptr<Texture> Read() const;

private:
    /// The driver's copy of an asset.
    struct Uploaded {
        unsigned name = 0;
        uint64_t revision = 0;
    };
    template <class T>
    using Uploads = std::map<std::weak_ptr<T>, Uploaded, std::owner_less<>>;

    void PaintBatch(const Frame::Batch& batch, const Matrix& worldToClip);
    void Bind(const std::shared_ptr<Texture>& texture, int unit);
    /// 0 for one that does not compile.
    unsigned ProgramOf(const std::shared_ptr<Shader>& shader);
    void DropUnused();

    int width_ = 0, height_ = 0;
    unsigned framebuffer_ = 0, colorBuffer_ = 0, depthStencilBuffer_ = 0;
    Uploads<Texture> textures_;
    Uploads<Shader> programs_;
};

}  // namespace runtime
