/*
 * Holds a text and its font settings and keeps the node's content size in step with them. Creation
 * and the setters for text, font and dimensions end in updateContentSize, which asks the render
 * backend for a measurement or falls back on estimateTextSize. The estimate reads the text as
 * UTF-8 through nextCodePoint.
 */
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/RenderBackend.h"

namespace engine {

namespace {

// The code point starting at text[at]; moves `at` past it.
unsigned int nextCodePoint(const std::string& text, size_t& at)
{
    unsigned char lead = static_cast<unsigned char>(text[at++]);
    // The lead byte tells how many continuation bytes follow; the mask below then keeps its
    // payload bits. For E4 B8 AD, extra is 2, the mask is 0x0F and the result is 0x4E2D.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    unsigned int cp = extra == 0 ? lead : lead & (0x3F >> extra);
    // A sequence cut off by the end of the text stops there instead of reading past it.
    for (int i = 0; i < extra && at < text.size(); ++i) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return cp;
}

}  // namespace

Label* Label::create()
{
    return create("", "", 12);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment)
{
    return create(text, fontName, fontSize, dimensions, hAlignment, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment,
                     TextVAlignment vAlignment)
{
    Label* label = new Label();
    label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    label->autorelease();
    return label;
}

bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment,
                           TextVAlignment vAlignment)
{
    setAnchorPoint(Point(0.5f, 0.5f));
    text_ = text;
    fontName_ = fontName;
    // A size of zero or less becomes 12 here, whereas setFontSize ignores such a value and keeps
    // the old size.
    fontSize_ = fontSize > 0 ? fontSize : 12;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    updateContentSize();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    updateContentSize();
}

void Label::setFontName(const std::string& name)
{
    fontName_ = name;
    updateContentSize();
}

void Label::setFontSize(float size)
{
    if (size <= 0) return;
    fontSize_ = size;
    updateContentSize();
}

void Label::setDimensions(const Size& dimensions)
{
    dimensions_ = dimensions;
    updateContentSize();
}

void Label::updateContentSize()
{
    RenderBackend* backend = Director::getInstance()->getRenderBackend();
    Size measured = backend ? backend->measureText(text_, fontName_, fontSize_, dimensions_)
                            : estimateTextSize(text_, fontSize_, dimensions_.width);
    // Each axis is settled separately, so a fixed width with zero height keeps the width and takes
    // the measured height.
    setContentSize(Size(dimensions_.width > 0 ? dimensions_.width : measured.width,
                        dimensions_.height > 0 ? dimensions_.height : measured.height));
}

// At font size 10 and width 15, "abc" advances 6 per letter: c would reach 18, so it wraps, giving
// a size of 12 x 24.
Size Label::estimateTextSize(const std::string& text, float fontSize, float width)
{
    float widest = 0;
    float line = 0;
    int lines = 1;
    size_t at = 0;
    while (at < text.size()) {
        unsigned int cp = nextCodePoint(text, at);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        float advance = fontSize * (cp > 0x2E7F ? 1.0f : 0.6f);
        // The test for line > 0 lets a character wider than the whole width stand on its own line
        // without first adding an empty one.
        if (width > 0 && line > 0 && line + advance > width) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += advance;
    }
    widest = std::max(widest, line);
    return Size(widest, float(lines) * fontSize * 1.2f);
}

}  // namespace engine
