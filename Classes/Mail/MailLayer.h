// MailLayer is the mail list: a notice row, four mail rows a page of the
// manager's mail list, paging by swipes, and a back button. It takes every
// touch ahead of its own menu and acts on its own hit test: a tap on the
// notice row opens the host's more-games view and clears the red dot, a
// tap on a mail row asks the game service for that mail (the reader opens
// when the reply comes; until then further taps on the rows do nothing), a
// tap on the back button returns to the hub.
//
// Life: pushed by the mail list reply; each entering recounts the pages
// (keeping the current page within them) and redraws the rows, so a mail
// just read is gone when the reader is popped.
#pragma once

#include "Widgets/GestureLayer.h"

namespace engine {
class Label;
class Scene;
class Sprite;
}  // namespace engine

class MailMenu;
class NoticeMenu;

class MailLayer : public GestureLayer {
public:
    // Mail rows a page.
    static const int kRowsPerPage = 4;

    // A new scene holding a new mail list at z 1.
    static engine::Scene* scene();
    static MailLayer* create();

    bool init() override;
    void onEnter() override;
    const char* typeName() const override { return "MailLayer"; }

    // Targeted at -129, swallowing every touch.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Swipe right: previous page; swipe left: next page; tap: hit test.
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Paging, wrapping at both ends.
    void prevPage();
    void nextPage();
    void refreshMenu();
    void refreshPageLabel();
    // "current/count".
    std::string getPageString() const;

    // Handlers.
    void noticeClicked(engine::Ref* sender);
    void mailClicked(engine::Ref* sender);
    void back(engine::Ref* sender);
    // Opens the question writer; no control of the screen offers it.
    void call(engine::Ref* sender);
    // Swaps a call button between its plain and lit pictures; the screen
    // makes no such button and schedules no flashing.
    void flashFunc(engine::Sprite* button);

    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return pageCount; }
    // Row 0..3; null for any other index.
    MailMenu* getMailRow(int index) const
    {
        return index >= 0 && index < kRowsPerPage ? mailRows[index] : nullptr;
    }

private:
    void touchInItem(const engine::Point& point);
    void addRows();
    void addBackButton();
    void countPages();
    void turnPage(int page);

    // Layout scales.
    float sx = 0;
    float sy = 0;
    // Paging; pages count from 1.
    int currentPage = 1;
    int pageCount = 1;
    // Children.
    engine::Label* pageLabel = nullptr;
    NoticeMenu* noticeRow = nullptr;
    engine::Sprite* redDot = nullptr;
    MailMenu* mailRows[kRowsPerPage] = {};
    // Hit rectangles on screen.
    engine::Rect noticeRect;
    engine::Rect mailRects[kRowsPerPage];
    engine::Rect backRect;
};
