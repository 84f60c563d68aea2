#pragma once
// A text in a rect: string, font size (reference units), colour, alignment, bold, word
// wrap and rich-text tags. The renderer turns it into a texture only when the string or
// the style changes (or the window scale does), and reuses that texture every frame.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace dw::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    /// Labels let pointers through to the widget under them unless a scene says otherwise.
    Text() { raycastTarget = false; }

    /// The text as the game set it, in English: what the game's own logic reads back.
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    /// A text made of a form and values put into its "{}" places: the form is translated,
    /// the values never are (a player's name). text() holds the English result.
    void SetText(std::string form, std::vector<std::string> values);
    /// The same, where a value marked in `translated` is a text of the game itself (a
    /// reason it gives) and is shown in the player's language too.
    void SetText(std::string form, std::vector<std::string> values, std::vector<bool> translated);
    /// What a reader sees: the text without its rich-text tags (as is when rich text is off).
    std::string plainText() const;

    /// The form of a text set with values ("Name: {}"); empty for a plain text.
    const std::string& form() const { return form_; }
    /// The text in the player's language: what is drawn and measured.
    const std::string& shownText() const;
    /// Off for texts that are the player's own or the game's log (an input field, the
    /// debug console): they are shown as they are in every language.
    bool translatable() const { return translatable_; }
    void SetTranslatable(bool on);
    /// On for texts written for a phone's tray (notifications): their emoji, which the
    /// desktop font cannot draw, are left out of what is shown, in every language.
    bool pictographsLeftOut() const { return pictographsLeftOut_; }
    void SetPictographsLeftOut(bool on);

    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool bold() const { return bold_; }
    void SetBold(bool on);
    /// Breaks lines at the rect's width; without it lines only break at "\n".
    bool wordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    bool richText() const { return richText_; }
    void SetRichText(bool on);

    /// Grows on every change of the string, the style or the shown language; the
    /// renderer's cache key.
    std::uint64_t version() const;

    /// Drawn by an input field while it has focus: a caret after the last character.
    bool showCaret = false;

    void Draw(UiDrawContext& ctx, const RectF& rect, const Affine& toScreen,
              float groupAlpha) const override;
    void Prepare(UiDrawContext& ctx, const RectF& rect, const Affine& toScreen,
                 float groupAlpha) const override;

  private:
    template <class T>
    void Change(T& field, T value);

    std::string text_;
    // A composed text keeps its form and values so a change of language recomposes it.
    std::string form_;
    std::vector<std::string> values_;
    std::vector<bool> translatedValues_;
    bool translatable_ = true;
    bool pictographsLeftOut_ = false;
    mutable std::string shown_;
    mutable std::uint64_t shownVersion_ = 0;
    mutable std::uint64_t shownGeneration_ = 0;
    float fontSize_ = 28.f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool bold_ = false;
    bool wordWrap_ = true;
    bool richText_ = true;
    std::uint64_t version_ = 1;
};

}  // namespace dw::ui
