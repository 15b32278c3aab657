/*
 * A picture row that carries one mail's identity along with its visible title. The list makes the
 * row once and calls setMailInfo again for each mail it is to show, which overwrites the copied
 * fields and the label together.
 */
#include "Mail/MailMenu.h"

#include "Data/DicManager.h"
#include "Data/MailInfo.h"
#include "Mail/MailScreenParts.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace {

const char* const kEllipsis = " . . .";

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
    // A 40-byte title is shown whole; one of 41 bytes becomes its first 39 plus the 6-byte ending,
    // 45 in all. Only the label is cut, while the title member stays complete.
    if (shown.size() > kTitleLimit) shown = shown.substr(0, kTitleLimit - 1) + kEllipsis;
    titleLabel->setString(shown);
}
