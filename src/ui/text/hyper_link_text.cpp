/*
 * Shows text with clickable links and inline images. `SetVerticesDirty` leads to
 * `UpdateQuadImage`, which rewrites the link markup as coloured text, notes the vertices that
 * links and image placeholders will occupy, and readies a pooled `Image` for each placeholder.
 * `OnPopulateMesh` looks up those vertices in the finished mesh, to give the links their boxes and
 * lay the images over their placeholders, and `OnPointerClick` tests the boxes. The indices hold
 * just for the text in `m_OutputText`, so that text, the links and `m_ImagesVertexIndex` have to
 * be renewed together.
 */
#include "ui/text/hyper_link_text.h"

#include <algorithm>

#include <re2/re2.h>

#include "runtime/assets/resources.h"
#include "runtime/base/strings.h"
#include "runtime/ui/text_layout.h"
#include "script/override.h"

using namespace runtime;

namespace {

// Tag characters count as well, so a place in the text converts directly into a place in the mesh.
constexpr int verticesPerCharacter = 4;

// Over bytes, so that a broken character cannot end a match.
const RE2 s_HrefRegex(R"((?s)(<a href=([^>\n\s]+)>(.*?)</a>))", RE2::Latin1);
// Name, size and width must come in this order, one space apart, with a space before the closing
// slash. Size and width may be fractions or percentages.
const RE2 s_ImageRegex(R"((?s)(<quad name=(.+?) size=\d*\.?\d+%? width=\d*\.?\d+%? />))", RE2::Latin1);

// Counts code points and not bytes, since a character of several bytes still has one quad.
int VertexCountOf(std::string_view text) { return static_cast<int>(ToCodePoints(text).size()) * verticesPerCharacter; }

struct Placeholder {
    int lastVertex;
    std::string sprite;
    float size;
};

std::vector<Placeholder> FindPlaceholders(const std::string& text, float fontSize) {
    std::vector<Placeholder> found;
    const char* counted = text.data();
    int vertex = 0;
    re2::StringPiece rest(text), tag;
    for (std::string sprite; RE2::FindAndConsume(&rest, s_ImageRegex, &tag, &sprite);) {
        // Adds the text from the previous tag's start up to this one. After two characters
        // `vertex` is 8, the tag's first character owns vertices 8 to 11, and `lastVertex` becomes
        // 11.
        vertex += VertexCountOf({std::exchange(counted, tag.data()), tag.data()});
        // Read as the layout reads it, so that the image and the space kept for it agree.
        const StyledCharacter first = StyleCharacters({tag.data(), tag.size()}, fontSize, true).front();
        if (first.kind == StyledCharacter::Placeholder) found.push_back({vertex + 3, sprite, first.size});
    }
    return found;
}

/// Around the quads of these characters; nothing when none of them is drawn.
std::optional<Rect> BoundsOf(const Mesh& mesh, size_t begin, size_t end) {
    constexpr float far = std::numeric_limits<float>::infinity();
    // Inverted at first, so that the first drawn quad replaces both corners; if they are still
    // inverted at the end, nothing was drawn.
    Vector2 low{far, far}, high{-far, -far};
    for (size_t character = begin; character < end; ++character) {
        const int first = static_cast<int>(character) * verticesPerCharacter;
        const Vector3 topRight = mesh.GetVertex(first + 1).position, bottomLeft = mesh.GetVertex(first + 3).position;
        // A quad without width shows nothing, and would stretch the box to its point.
        if (topRight.x <= bottomLeft.x) continue;
        low = {std::min(low.x, bottomLeft.x), std::min(low.y, bottomLeft.y)};
        high = {std::max(high.x, topRight.x), std::max(high.y, topRight.y)};
    }
    if (low.x > high.x) return std::nullopt;
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

std::vector<Rect> BoxesOf(const HyperLinkText::HyperLinkInfo& link, const Mesh& mesh, const TextLayout& layout) {
    // Vertices 8 to 19 are characters 2 up to but not including 5. A link broken over two lines
    // gets a box for each, so the space beside them does not react.
    const size_t begin = link.startIndex / verticesPerCharacter, end = (link.endIndex + 1) / verticesPerCharacter;
    std::vector<Rect> boxes;
    for (auto line = std::ranges::upper_bound(layout.lines, begin, {}, &TextLayout::Line::end);
         line != layout.lines.end() && line->begin < end; ++line) {
        if (const auto box = BoundsOf(mesh, std::max(begin, line->begin), std::min(end, line->end)))
            boxes.push_back(*box);
    }
    return boxes;
}

/// Moves the image onto the placeholder, whose own quad shrinks to a point.
void Cover(Mesh& mesh, int lastVertex, const Image& image) {
    Vertex corner = mesh.GetVertex(lastVertex);
    RectTransform& rect = image.rectTransform();
    // The last vertex is the quad's bottom-left corner, and the image's own lower-left corner is
    // brought there, whatever its pivot.
    rect.SetLocalPosition(WithZ(corner.position.xy() - rect.rect().min(), 0));
    corner.position = mesh.GetVertex(lastVertex - 3).position;
    for (int index = lastVertex - 2; index <= lastVertex; ++index) mesh.SetVertex(index, corner);
}

}  // namespace

const Description HyperLinkText::description =
    Describe<HyperLinkText, Text>("HyperLinkText").HiddenField("m_ColorText", &HyperLinkText::m_ColorText);

HyperLinkText::HrefClickEvent::HrefClickEvent() { OVERRIDABLE_NEW(HrefClickEvent); }

HyperLinkText::HyperLinkText() { OVERRIDABLE_NEW(HyperLinkText); }

HyperLinkText::HyperLinkInfo::HyperLinkInfo() { OVERRIDABLE_NEW(HyperLinkInfo); }

const std::vector<HyperLinkText::HyperLinkInfo>& HyperLinkText::links() const {
    OVERRIDABLE(links);
    return m_HyperLinkInfos;
}

const std::string& HyperLinkText::shownText() const {
    OVERRIDABLE(shownText);
    return m_OutputText;
}

std::shared_ptr<HyperLinkText::HrefClickEvent> HyperLinkText::onHrefClick() const {
    OVERRIDABLE(onHrefClick);
    return m_OnHrefClick;
}

void HyperLinkText::SetOnHrefClick(std::shared_ptr<HrefClickEvent> event) {
    OVERRIDABLE(SetOnHrefClick, event);
    // Null becomes a fresh event, so `OnPointerClick` can call it without a check.
    m_OnHrefClick = event ? std::move(event) : std::make_shared<HrefClickEvent>();
}

void HyperLinkText::SetVerticesDirty() {
    OVERRIDABLE(SetVerticesDirty);
    Text::SetVerticesDirty();
    UpdateQuadImage();
}

std::string HyperLinkText::GetOutputText(const std::string& outputText) {
    OVERRIDABLE(GetOutputText, outputText);
    m_HyperLinkInfos.clear();
    std::string output;
    int vertices = 0;
    const auto append = [&](std::string_view piece) {
        output += piece;
        vertices += VertexCountOf(piece);
    };

    re2::StringPiece rest(outputText), link;
    const char* copied = outputText.data();
    for (std::string name, words; RE2::FindAndConsume(&rest, s_HrefRegex, &link, &name, &words); copied = rest.data()) {
        append({copied, link.data()});
        append(m_ColorText);
        // Taken after the colour tag. With two characters before the link, a colour tag of 15 and
        // three characters of words, the link has vertices 68 to 79.
        const int start = vertices;
        append(words);
        HyperLinkInfo& info = m_HyperLinkInfos.emplace_back();
        info.startIndex = start;
        info.endIndex = vertices - 1;
        info.name = name;
        append("</color>");
    }
    // No link follows, so the tail needs no counting.
    return output.append(rest.data(), rest.size());
}

void HyperLinkText::UpdateQuadImage() {
    OVERRIDABLE(UpdateQuadImage);
    m_OutputText = GetOutputText(text());
    m_ImagesVertexIndex.clear();
    // A template, or a text that is still being read, must not grow children. Enabling brings it here again.
    if (!isActiveAndEnabled()) return;

    const std::vector<Placeholder> placeholders = FindPlaceholders(m_OutputText, static_cast<float>(fontSize()));
    for (const Placeholder& placeholder : placeholders) m_ImagesVertexIndex.push_back(placeholder.lastVertex);
    FillPool(placeholders.size());
    // A copy, since a sprite loader may change this text and so come back here and alter the pool.
    const auto images = m_ImagesPool;
    for (size_t k = 0; k < images.size(); ++k) {
        // Images beyond the placeholders are switched off and kept for a later text.
        if (images[k]) images[k]->SetEnabled(k < placeholders.size());
        if (!images[k] || k >= placeholders.size()) continue;
        images[k]->rectTransform().SetSizeDelta({placeholders[k].size, placeholders[k].size});
        ShowSprite(*images[k], placeholders[k].sprite);
    }
}

void HyperLinkText::FillPool(size_t count) {
    OVERRIDABLE(FillPool, count);
    // Without this, a text that has no placeholders would adopt its child images, and
    // `UpdateQuadImage` would then switch them off.
    if (count == 0) return;
    std::erase_if(m_ImagesPool, [](const Ref<Image>& image) { return !image; });
    if (m_ImagesPool.empty()) {
        for (Image* image : sceneObject().GetComponentsInChildren<Image>()) m_ImagesPool.emplace_back(image);
    }
    while (m_ImagesPool.size() < count) {
        SceneObject& object = SceneObject::Create("Image", &transform());
        object.SetLayer(sceneObject().layer());
        m_ImagesPool.emplace_back(&object.AddComponent<Image>());
    }
}

void HyperLinkText::ShowSprite(Image& image, const std::string& name) {
    OVERRIDABLE(ShowSprite, image, name);
    // A loader that changes this text would otherwise be asked again without end.
    if (loadingSprite_ || (image.sprite() && image.sprite()->name() == name)) return;
    const ScopedValue loading(loadingSprite_, true);
    // `load` is a copy, so a loader may replace `funLoadSprite` while it runs.
    Guarded([&, load = funLoadSprite] { image.SetSprite(load ? load(name) : Resources::Load<Sprite>(name)); });
}

void HyperLinkText::OnPopulateMesh(Mesh& mesh) {
    OVERRIDABLE(OnPopulateMesh, mesh);
    Text::OnPopulateMesh(mesh);
    const TextLayout layout = LayOut(wraps());
    // Comes before `Cover`, which takes the width from placeholder quads; an image within a link
    // thus still counts toward its box.
    for (HyperLinkInfo& link : m_HyperLinkInfos) link.boxes = BoxesOf(link, mesh, layout);
    for (size_t k = 0; k < std::min(m_ImagesVertexIndex.size(), m_ImagesPool.size()); ++k) {
        // The mesh may hold fewer vertices than the text would need.
        if (m_ImagesPool[k] && m_ImagesVertexIndex[k] < mesh.vertexCount())
            Cover(mesh, m_ImagesVertexIndex[k], *m_ImagesPool[k]);
    }
}

void HyperLinkText::OnPointerClick(PointerEvent& event) {
    OVERRIDABLE(OnPointerClick, event);
    const Vector2 point = rectTransform().ScreenToLocalPoint(event.position, event.pressCamera).value_or(Vector2{});
    const auto hit = std::ranges::find_if(m_HyperLinkInfos, [&](const HyperLinkInfo& link) {
        return std::ranges::any_of(link.boxes, [&](const Rect& box) { return box.Contains(point); });
    });
    if (hit == m_HyperLinkInfos.end()) return;
    // Copies, since a listener may change the text or the event.
    const std::string name = hit->name;
    const auto listeners = m_OnHrefClick;
    (*listeners)(name);
}
