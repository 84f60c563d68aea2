#include "platform/ui/Text.h"
#include "platform/core/SceneObject.h"

#include "platform/ui/RichText.h"
#include "platform/ui/UiDrawContext.h"

namespace dw::ui {

template <class T>
void Text::Change(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    ++version_;
}

void Text::SetText(std::string text) {
    Change(text_, std::move(text));
}
void Text::SetFontSize(float size) {
    Change(fontSize_, size);
}
void Text::SetAlignment(TextAnchor a) {
    Change(alignment_, a);
}
void Text::SetBold(bool on) {
    Change(bold_, on);
}
void Text::SetWordWrap(bool on) {
    Change(wordWrap_, on);
}
void Text::SetRichText(bool on) {
    Change(richText_, on);
}

std::string Text::plainText() const {
    return richText_ ? StripRichText(text_) : text_;
}

void Text::Prepare(UiDrawContext& ctx, const RectF& rect, const Affine& toScreen,
                   float groupAlpha) const {
    ctx.PrepareText(*this, rect, toScreen, DrawColor(groupAlpha));
}

void Text::Draw(UiDrawContext& ctx, const RectF& rect, const Affine& toScreen,
                float groupAlpha) const {
    ctx.DrawText(*this, rect, toScreen, DrawColor(groupAlpha));
}

}  // namespace dw::ui
