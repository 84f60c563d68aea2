/*
 * Holds a label's English text, its form and values, and its style, and derives the shown string
 * on demand. Setters raise version_ when something differs, and shownText rebuilds its cached
 * string once that counter or the translator's generation has moved. Prepare and Draw pass the
 * text on with its colour for the group's alpha.
 */
#include "platform/ui/Text.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Translator.h"

#include "platform/ui/Pictographs.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiDrawContext.h"

namespace dw::ui {

// Writing an equal value leaves version_ alone, so what is keyed on version() stays valid.
template <class T>
void Text::Change(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    ++version_;
}

void Text::SetText(std::string text) {
    // With the old form left in place, shownText would compose from it instead of translating
    // text_.
    form_.clear();
    values_.clear();
    translatedValues_.clear();
    Change(text_, std::move(text));
}

void Text::SetText(std::string form, std::vector<std::string> values) {
    SetText(std::move(form), std::move(values), {});
}

void Text::SetText(std::string form, std::vector<std::string> values,
                   std::vector<bool> translated) {
    std::string english = FillForm(form, values);
    // Equal English is not enough to skip: "A {}" with "B" and "{} B" with "A" both read "A B" but
    // may translate differently.
    if (english == text_ && form == form_ && values == values_ && translated == translatedValues_)
        return;
    form_ = std::move(form);
    values_ = std::move(values);
    translatedValues_ = std::move(translated);
    text_ = std::move(english);
    ++version_;
}

void Text::SetTranslatable(bool on) {
    Change(translatable_, on);
}

void Text::SetPictographsLeftOut(bool on) {
    Change(pictographsLeftOut_, on);
}

const std::string& Text::shownText() const {
    const std::uint64_t generation = Translator::Generation();
    // version_ starts at 1 and shownVersion_ at 0, so the first call builds the string.
    if (shownVersion_ != version_ || shownGeneration_ != generation) {
        if (!translatable_)
            shown_ = text_;
        else if (!form_.empty()) {
            // Translates a copy: values_ stays in English for the next change of language. Values
            // beyond the end of translatedValues_ are shown as given.
            std::vector<std::string> values = values_;
            for (std::size_t i = 0; i < values.size() && i < translatedValues_.size(); ++i)
                if (translatedValues_[i]) values[i] = Translator::Translate(values[i]);
            shown_ = Translator::Compose(form_, values);
        } else
            shown_ = Translator::Translate(text_);
        // Runs last, so pictographs brought in by a translation or a value go too.
        if (pictographsLeftOut_) shown_ = WithoutPictographs(shown_);
        shownVersion_ = version_;
        shownGeneration_ = generation;
    }
    return shown_;
}

std::uint64_t Text::version() const {
    // A switch of language changes what is drawn without any change of the text; both
    // counters only grow, so their sum changes whenever either does.
    return version_ + Translator::Generation();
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
    // Strips the English text_, not the translated string that is drawn.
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
