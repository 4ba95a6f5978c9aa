#pragma once

#include "runtime/input/pointer_event.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text.h"

/// A text with two more kinds of markup. `<a href=NAME>words</a>` is a link: a click on its words raises
/// `onHrefClick` with the name. `<quad name=SPRITE size=N width=K />` is covered by a child image of that sprite.
class HyperLinkText final : public runtime::Text, public runtime::PointerClickHandler {
public:
    static const runtime::Description description;

    /// An object of its own, so that several texts can share one.
    struct HrefClickEvent final : runtime::Object, runtime::Event<const std::string&> {
        HrefClickEvent();
    };

    struct HyperLinkInfo {
        HyperLinkInfo();

        /// The first and the last vertex of its words.
        int startIndex = 0, endIndex = 0;
        std::string name;
        /// In the text's own space, one for each line on which it shows.
        std::vector<runtime::Rect> boxes;
    };

    /// Finds a placeholder's sprite; when it is not set, the built-in resources do.
    static inline std::function<std::shared_ptr<runtime::Sprite>(const std::string&)> funLoadSprite;

    HyperLinkText();

    std::shared_ptr<HrefClickEvent> onHrefClick() const;
    /// Null stands for an event with no listeners.
    void SetOnHrefClick(std::shared_ptr<HrefClickEvent> event);
    const std::vector<HyperLinkInfo>& links() const;

    void SetVerticesDirty() override;
    void OnPopulateMesh(runtime::Mesh& mesh) override;
    void OnPointerClick(runtime::PointerEvent& event) override;

private:
    const std::string& shownText() const override;

    /// Replaces the link tags by colour tags, and lists the links.
    std::string GetOutputText(const std::string& outputText);
    void UpdateQuadImage();
    void FillPool(size_t count);
    void ShowSprite(runtime::Image& image, const std::string& name);

    std::string m_OutputText;
    /// The k-th image covers the k-th placeholder.
    std::vector<runtime::Ref<runtime::Image>> m_ImagesPool;
    /// The last vertex of each placeholder.
    std::vector<int> m_ImagesVertexIndex;
    std::vector<HyperLinkInfo> m_HyperLinkInfos;
    std::string m_ColorText = "<color=blue>";
    std::shared_ptr<HrefClickEvent> m_OnHrefClick = std::make_shared<HrefClickEvent>();
    bool loadingSprite_ = false;
};
