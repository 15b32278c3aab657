// DiaryLayer is the collection diary: the 32 diary goals, four to a page on
// eight pages. Each slot shows the goal's picture, a progress bar with its
// count, the goal's award (a coin amount or a garment picture) and an award
// badge; a reached goal's badge is tapped once to take the award, which pays
// coins or grants garments and shows a popup until the next touch.
//
// The layer takes every touch itself (targeted, swallowing, ahead of the
// menus): a swipe pages, a tap hits the badges and the back button through
// rectangles taken once in init. The 28 slot nodes are built once; a redraw
// only swaps textures, texts, visibility and positions.
#pragma once

#include <string>

#include "Widgets/GestureLayer.h"
#include "engine/base/Geometry.h"

namespace engine {
class Array;
class Label;
class MenuItem;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

// One goal slot of the page: its seven nodes, built once and re-dressed on
// every redraw.
struct DiarySlot {
    engine::Sprite* goalPicture = nullptr;
    engine::MenuItem* badge = nullptr;
    engine::Sprite* barBackground = nullptr;
    engine::ProgressTimer* bar = nullptr;
    engine::Sprite* newMark = nullptr;
    engine::Sprite* awardPicture = nullptr;
    engine::Label* progressLabel = nullptr;
    // The coin amount beside the count and its icon, added on the first
    // redraw as children of the progress label.
    engine::Label* amountLabel = nullptr;
    engine::Sprite* coinIcon = nullptr;
};

class DiaryLayer : public GestureLayer {
public:
    // A new scene holding a new diary layer at z 1.
    static engine::Scene* scene();
    static DiaryLayer* create();
    ~DiaryLayer() override;
    bool init() override;
    void onEnter() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void registerWithTouchDispatcher() override;
    const char* typeName() const override { return "DiaryLayer"; }

    // Slots on a page, goals in all, and the tag of every award popup node.
    static const int kSlotCount = 4;
    static const int kGoalCount = 32;
    static const int kPopupTag = 999;
    // touchInItem's answers besides a badge index.
    static const int kHitBack = -1;
    static const int kHitNothing = -4;
    // Tags of the coin amount and coin icon under a slot's progress label.
    static const int kAmountLabelTag = 245;
    static const int kCoinIconTag = 246;

    // Paging.
    int getPages() const { return 8; }
    int getCurrentPage() const { return currentPage; }
    std::string getPageString() const;
    void refreshPageLabel();
    void prevpage();
    void nextpage();
    // Redraws the four slots of the current page.
    void refreshDiaryMenu();
    // Plays the button sound and pops back to the hub.
    void back(engine::Ref* sender);

    // The coin award of a goal as decimal text, "0" for a garment goal.
    static std::string getAwardByIndex(int goal);
    // The garment ids a garment goal awards, in order (a new array; empty
    // for a coin goal).
    static engine::Array* getAwardShiPinsByIndex(int goal);

    // Takes the award of the slot whose tag the sender (a badge) carries;
    // nothing when that badge is not enabled.
    void getAward(engine::Ref* sender);
    // The first badge (0..3) whose rectangle holds the touch, kHitBack for
    // the back button, kHitNothing for neither.
    int touchInItem(engine::Touch* touch) const;

    bool isAwardPopupShown() const { return awardPopupShown; }
    const DiarySlot& slotAt(int index) const { return slots[index]; }

private:
    // Building, in init.
    engine::Point toScreen(float x, float y) const;
    engine::Sprite* addPicture(const std::string& file, float x, float y, const engine::Point& anchor, int z,
                               int tag = engine::kNodeTagInvalid);
    engine::Label* addLabel(const std::string& text, const char* font, float size, float x, float y,
                            const engine::Point& anchor, const engine::Color3B& color, int z,
                            int tag = engine::kNodeTagInvalid);
    void addBackdrops();
    void addSlot(int index, engine::Node* badgeMenu);
    void addBackButton();
    engine::Rect hitRectOf(engine::MenuItem* item) const;

    // Redrawing.
    int goalOfSlot(int slot) const;
    void redrawSlot(int slot);
    void showProgress(DiarySlot& slot, int goal);
    void showBadge(DiarySlot& slot, int goal);
    void showAward(DiarySlot& slot, int index, int goal);
    void addCoinAmount(DiarySlot& slot);
    void turnPage(int step);

    // The award popup.
    void showCoinAward(int coins);
    void showGarmentAward(int goal);
    void addGarmentIcon(const std::string& id, int place);
    void closeAwardPopup();

    // Layout scales and window height.
    float sx = 1;
    float sy = 1;
    float height = 0;

    // Paging state.
    int currentPage = 1;
    int pageCount = 8;
    engine::Label* pageLabel = nullptr;

    // The slots, and the hit rectangles of the four badges and the back
    // button in window points.
    DiarySlot slots[kSlotCount];
    engine::Rect badgeRects[kSlotCount];
    engine::Rect backRect;

    bool awardPopupShown = false;
};
