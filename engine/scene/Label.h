// Label is a line or block of TrueType text with a font name, size, colour,
// optional fixed dimensions and alignment. Its content size is the fixed
// dimensions (a zero height is measured), or the measured text. The render
// backend measures and draws it; without one a deterministic estimate is
// used (see estimateTextSize). Anchored at its centre.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    static Label* create();
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment,
                         TextVAlignment vAlignment);
    virtual bool initWithString(const std::string& text, const std::string& fontName,
                                float fontSize, const Size& dimensions,
                                TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    // Zero width: one line per line feed, no wrapping. Zero height: as tall
    // as the text needs.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The size of text without a backend: each character a width of 0.6 x
    // font size (1.0 x for characters beyond U+2E7F, i.e. CJK), lines of
    // 1.2 x font size, wrapped greedily at `width` when it is not zero.
    static Size estimateTextSize(const std::string& text, float fontSize, float width);

    const char* typeName() const override { return "Label"; }

private:
    void updateContentSize();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Center;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
};

}  // namespace engine
