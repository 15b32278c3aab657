/*
 * Makes the notice row from a picture file and reports the box around it.
 */
#include "Mail/NoticeMenu.h"

#include "Mail/MailScreenParts.h"

using namespace engine;

NoticeMenu* NoticeMenu::spriteWithFile(const char* file)
{
    auto* row = new NoticeMenu();
    if (!file || !row->initWithFile(file)) {
        // Not yet autoreleased here, so it is deleted directly.
        delete row;
        return nullptr;
    }
    row->setAnchorPoint(MailScreenParts::kCentre);
    row->autorelease();
    return row;
}

Rect NoticeMenu::rect()
{
    return MailScreenParts::unscaledBox(this);
}
