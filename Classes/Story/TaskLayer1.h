// TaskLayer1 is the task selection screen: the story's tasks five to a
// page, one TaskMenu button per task with its rank badge, state badge and
// lock. A swipe turns the page (the pages wrap around); a tap on a task
// opens its dialogue, or the appraisal once its verdict is ready. The
// appraisal wait of a submitted task runs on its button here; when it ends
// the button tells this screen, which redraws its five buttons.
//
// Life: the hub and the dressing panel push a new list; entering it (also
// on returning from the dialogue or the appraisal) redraws the buttons from
// fresh task records; leaving it stores the page shown, so the next list
// opens there. The back button pops it.
#pragma once

#include <string>

#include "Story/TaskLayer2.h"
#include "Story/TaskMenu.h"
#include "Widgets/GestureLayer.h"

namespace engine {
class Label;
class Menu;
class Scene;
class Sprite;
}  // namespace engine

class TaskLayer1 : public GestureLayer, public TaskLayer2BackDelegate, public TaskMenuDelegate {
public:
    // Task buttons a page.
    static const int kButtonsPerPage = 5;
    // Tag of the back button's menu.
    static const int kBackMenuTag = -87;

    // A new scene holding a new task list at z 1 (no layer when its init
    // fails).
    static engine::Scene* scene();
    static TaskLayer1* create();
    ~TaskLayer1() override;
    const char* typeName() const override { return "TaskLayer1"; }

    bool init() override;
    // The header picture follows whether a task of the page is appraising.
    void update(float dt) override;
    void onEnter() override;
    // Stores the page shown.
    void onExit() override;

    // Targeted at -129, swallowing every touch.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Swipe right: previous page; swipe left: next page; tap: hit test.
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Paging, wrapping at both ends.
    void prevPage();
    void nextPage();
    void refreshTaskMenu();
    void refreshPageLabel();
    // "current/count".
    std::string getPageString() const;
    // 0..4 for the button under the point, -1 for the back button, -4 for
    // none.
    int touchInItem(const engine::Point& point) const;

    // Handlers.
    void taskClicked(engine::Ref* sender);
    void back(engine::Ref* sender);

    bool hasTaskAppraising() const;
    static bool isTaskSelectionLoaded();
    // The task list's help, once in the game's life, on the first page
    // shown that holds an appraising task.
    void showTaskAppraisedHelpifNeeded();

    void taskLayer2Back() override;
    void taskMenuUpdate() override;

    int getCurrentPage() const { return currentPage_; }
    int getPageCount() const { return pageCount_; }
    TaskMenu* getButton(int i) const { return buttons_[i]; }
    engine::Sprite* getHeader() const { return header_; }
    engine::Sprite* getPlaceholder() const { return placeholder_; }
    bool isBusy() const { return busy_; }

private:
    // The task index of button i on the current page.
    int taskIndexOf(int button) const;
    void addButtons();
    void addBackButton();
    void turnPage(int page);
    void openDialogue(NTask* task);
    void openAppraisal(NTask* task);

    // Layout scales.
    float sx_ = 0;
    float sy_ = 0;
    // Paging; pages count from 1.
    int currentPage_ = 1;
    int pageCount_ = 1;
    int taskCount_ = 0;
    // Children.
    TaskMenu* buttons_[kButtonsPerPage] = {};
    engine::Label* pageLabel_ = nullptr;
    engine::Sprite* header_ = nullptr;
    engine::Sprite* placeholder_ = nullptr;
    // Hit rectangles on screen.
    engine::Rect buttonRects_[kButtonsPerPage];
    engine::Rect backRect_;
    // A scene change started from a tap here is under way.
    bool busy_ = false;
};
