/*
 * Puts one of several configured sprites on an image, chosen by position in one component and by
 * name in the other. Both check the choice first and return after logging a miss, so the image
 * keeps its picture. One looks for its image when it is used, the other in OnCreate, which
 * therefore has to run before Switch.
 */
#include "ui/widgets/sprite_switchers.h"

#include <algorithm>

#include "core/logging/debuger.h"
#include "runtime/base/console.h"
#include "script/override.h"
#include "ui/required.h"

using namespace runtime;

namespace Engine::UIFrame {

const Description UIImageSwitcher::description = Describe<UIImageSwitcher, Component>("Engine.UIFrame.UIImageSwitcher")
                                                     .HiddenField("spriteArray", &UIImageSwitcher::spriteArray)
                                                     .HiddenField("mMainImage", &UIImageSwitcher::mMainImage);

UIImageSwitcher::UIImageSwitcher() { OVERRIDABLE_NEW(UIImageSwitcher); }

void UIImageSwitcher::SetSprite(int index) {
    OVERRIDABLE(SetSprite, index);
    // An image that was set in the data wins over the one on the object. While none is found, each
    // call looks again.
    if (!mMainImage) mMainImage = GetComponent<Image>();
    // A missing array is reported apart from an empty one, for which the next check turns down
    // even index 0.
    if (!spriteArray) return Console::LogError("没有配置Sprite ！");
    // The access below does not check its index, so both ends are tested here: with three sprites,
    // 0 to 2 pass.
    if (index < 0 || index >= std::ssize(*spriteArray))
        return Console::LogError("索引越界, index = " + std::to_string(index));
    Required(mMainImage, "UIImageSwitcher's Image").SetSprite((*spriteArray)[index]);
}

const Description UISpriteSwitcher::NameSprite::description =
    Describe<NameSprite>("Engine.UIFrame.UISpriteSwitcher.NameSprite")
        .Field("name", &NameSprite::name)
        .Field("sprite", &NameSprite::sprite);

const Description UISpriteSwitcher::description =
    Describe<UISpriteSwitcher, Component>("Engine.UIFrame.UISpriteSwitcher")
        .HiddenField("nameSprites", &UISpriteSwitcher::nameSprites);

UISpriteSwitcher::NameSprite::NameSprite() { OVERRIDABLE_NEW(NameSprite); }

UISpriteSwitcher::UISpriteSwitcher() { OVERRIDABLE_NEW(UISpriteSwitcher); }

void UISpriteSwitcher::OnCreate() {
    OVERRIDABLE(OnCreate);
    _img = GetComponent<Image>();
}

void UISpriteSwitcher::Switch(const std::string& spriteName) {
    OVERRIDABLE(Switch, spriteName);
    // The search goes from the front and needs the exact name, including its case.
    const auto found = std::ranges::find(nameSprites, spriteName, &NameSprite::name);
    if (found == nameSprites.end()) return Debuger::LogError("没有找到指定名的Sprite");
    Required(_img, "UISpriteSwitcher's Image").SetSprite(found->sprite);
}

}  // namespace Engine::UIFrame
