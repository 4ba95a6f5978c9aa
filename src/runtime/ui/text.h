#pragma once

#include "runtime/graphics/font.h"
#include "runtime/ui/alignment.h"
#include "runtime/ui/graphic.h"

namespace runtime {

class TextLayout;

/// Shows UTF-8 text. Its mesh has one quad (top-left, top-right, bottom-right, bottom-left) for every code point,
/// in order; those of blanks, line feeds, markup and cut-off lines have no area.
///
/// Rich text knows `<color=#RRGGBB>` (also with alpha, or a name), `<size=N>`, `<b>` and `<i>` with their closing
/// tags, and `<quad size=N width=K />`, which keeps a clear space N high and N × K wide in its first quad.
/// N may be a percentage of the font size, and K a percentage too.
class Text : public Graphic {
public:
    static const Description description;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { ChangeLayout(text_, std::move(text)); }
    /// Never null: the default font stands in.
    std::shared_ptr<Font> font() const;
    void SetFont(std::shared_ptr<Font> font) { ChangeLayout(font_, std::move(font)); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { ChangeLayout(fontSize_, size); }
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { Change(alignment_, alignment); }
    /// A factor on the distance between lines.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { ChangeLayout(lineSpacing_, spacing); }
    bool richText() const { return richText_; }
    void SetRichText(bool rich) { ChangeLayout(richText_, rich); }
    /// Whether lines break at the rectangle's width.
    bool wraps() const { return wraps_; }
    void SetWraps(bool wraps) { ChangeLayout(wraps_, wraps); }
    /// Whether lines beyond the rectangle's height are cut off.
    bool truncates() const { return truncates_; }
    void SetTruncates(bool truncates) { Change(truncates_, truncates); }

    /// Has the mesh rebuilt for the font's new texture. The engine calls it for every text that needs it.
    void FontTextureChanged() { Graphic::SetVerticesDirty(); }

    std::shared_ptr<Texture> mainTexture() const override { return font()->texture(); }
    /// Without wrapping.
    float preferredWidth() const override;
    /// At the rectangle's present width.
    float preferredHeight() const override;
    void OnPopulateMesh(Mesh& mesh) override;

protected:
    /// What is measured and drawn, for a subclass that shows something other than the text as it was set.
    virtual const std::string& shownText() const { return text_; }
    TextLayout LayOut(bool wrapped) const;

private:
    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 24;
    Alignment alignment_ = Alignment::UpperLeft;
    float lineSpacing_ = 1;
    bool richText_ = true;
    bool wraps_ = true;
    bool truncates_ = false;
};

}  // namespace runtime
