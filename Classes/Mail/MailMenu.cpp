#include "Mail/MailMenu.h"

#include <algorithm>

#include "Data/DicManager.h"
#include "Data/MailInfo.h"
#include "Mail/MailScreenParts.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace {

const char* const kEllipsis = " . . .";

// The bytes of the whole characters that fit in `limit` bytes; a byte that
// starts no character counts as one.
size_t wholeCharacters(const std::string& text, size_t limit)
{
    size_t end = 0;
    while (end < text.size()) {
        const size_t length = std::max<size_t>(decodeUtf8(text, end).length, 1);
        if (end + length > limit) break;
        end += length;
    }
    return end;
}

}  // namespace

MailMenu* MailMenu::spriteWithFile(const char* file)
{
    auto* row = new MailMenu();
    if (!file || !row->initWithFile(file)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool MailMenu::initWithFile(const std::string& file)
{
    if (!Sprite::initWithFile(file)) return false;
    setAnchorPoint(MailScreenParts::kCentre);
    titleLabel = Label::create("", DicManager::getFontName(), 26);
    titleLabel->setColor(Color3B(0, 0, 0));
    titleLabel->setAnchorPoint(Point(0, 0));
    titleLabel->setPosition(135, 60);
    titleLabel->setHorizontalAlignment(TextHAlignment::Left);
    addChild(titleLabel);
    return true;
}

Rect MailMenu::rect()
{
    return MailScreenParts::unscaledBox(this);
}

void MailMenu::setMailInfo(const MailInfo* mail)
{
    // A null mail leaves the former id and title in place, so the caller has to hide the row
    // itself.
    if (!mail) return;
    id = mail->id;
    type = mail->type;
    title = mail->title;
    setTitle(title.c_str());
}

void MailMenu::setTitle(const char* text)
{
    if (!text) return;
    std::string shown = text;
    if (shown.size() > kTitleLimit) shown = shown.substr(0, wholeCharacters(shown, kTitleLimit - 1)) + kEllipsis;
    titleLabel->setString(shown);
}
