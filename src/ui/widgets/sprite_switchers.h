#pragma once

#include "runtime/ui/image.h"

namespace Engine::UIFrame {

/// Shows one of its sprites on an image, by index. A wrong index is logged and changes nothing.
class UIImageSwitcher final : public runtime::Component {
public:
    static const runtime::Description description;

    UIImageSwitcher();

    void SetSprite(int index);

private:
    std::optional<std::vector<std::shared_ptr<runtime::Sprite>>> spriteArray;
    /// The image on its own object when not set.
    runtime::Ref<runtime::Image> mMainImage;
};

/// Shows the first of its sprites that has a name on its object's image. A wrong name is logged and changes nothing.
class UISpriteSwitcher final : public runtime::Component {
public:
    static const runtime::Description description;

    struct NameSprite {
        static const runtime::Description description;

        NameSprite();

        std::string name;
        std::shared_ptr<runtime::Sprite> sprite;
    };

    UISpriteSwitcher();

    void Switch(const std::string& spriteName);

private:
    void OnCreate() override;

    std::vector<NameSprite> nameSprites;
    runtime::Ref<runtime::Image> _img;
};

}  // namespace Engine::UIFrame
