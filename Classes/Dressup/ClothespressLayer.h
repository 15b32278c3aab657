// ClothespressLayer is the wardrobe's coin shop for one garment part: the
// part's garments on twelve hangers a page (three rows of four), cheapest
// first, each with its price, a question mark while not owned and a "new"
// badge where the catalogue marks one. A horizontal swipe slides to the next
// or previous page (the old page, drawn once into a texture, slides out as
// the new one slides in); a tap on a hanger swings it and opens, by the
// garment's state, its garment card, the not-for-sale notice or the purchase
// confirmation, whose yes pays the price and makes the garment owned. While
// a board it opened shows, the page ignores its own touches; its back button
// answers above every board and pops back to the category screen.
//
// The category screen pushes it through sceneWithTag; a new page is built
// for every visit. The shop's purchase lock is DicManager::popupLock.
//
// WardrobeFrame, beside it, holds the layout both wardrobe screens share.
#pragma once

#include <string>

#include "Dressup/ClothesAction.h"
#include "Dressup/DescriptionLayer.h"
#include "Dressup/NoSacle.h"
#include "Widgets/GestureLayer.h"
#include "engine/input/EditBox.h"

namespace engine {
class Array;
class Label;
class Menu;
class MenuItem;
class MenuItemSprite;
class Scene;
class Sprite;
}  // namespace engine

// The wardrobe screens' frame: the layout scales, and the pictures both
// screens place by a design point measured from the top-left corner of the
// 640 x 960 frame, or of the hanger panel's own (unscaled) frame.
struct WardrobeFrame {
    float sx = 1;
    float sy = 1;
    float top = 0;

    // The scales and window height of the running director.
    static WardrobeFrame current();
    // The window point of a design point.
    engine::Point at(float x, float y) const { return engine::Point(x * sx, top - y * sy); }
    // A picture on a screen layer, scaled by (sx, sy).
    engine::Sprite* place(const char* file, float x, float y, const engine::Point& anchor, engine::Node* parent,
                          int z) const;
    // An image button anchored by its top-left corner, scaled by (sx, sy).
    engine::MenuItemSprite* button(const char* normal, const char* pressed, float x, float y, engine::Ref* target,
                                   engine::SEL_MenuHandler handler) const;
    // The window rectangle of a picture placed at a design point by its
    // top-left corner and scaled by (sx, sy).
    engine::Rect rectAt(float x, float y, const engine::Size& picture) const;

    // The hanger panel (with its rack) at the top-left corner; answers it.
    engine::Sprite* addHangerPanel(engine::Node* layer) const;
    // The top bar (tag kTopBarTag).
    void addTopBar(engine::Node* layer) const;
    // The coins frame and the coins label (tag kCoinsLabelTag); answers the label.
    engine::Label* addCoins(engine::Node* layer, bool shown) const;

    // The buttons of a yes/no board and the menu that holds them.
    struct YesNo {
        engine::MenuItem* yes = nullptr;
        engine::MenuItem* no = nullptr;
        engine::Menu* menu = nullptr;
    };
    // A board picture hung by its top-right corner at (532, 341), with its
    // no and yes buttons hung the same way at (481, 508) and (300, 508), in
    // a menu at the origin with the given touch priority.
    YesNo addYesNoBoard(engine::Node* board, const char* picture, engine::Ref* target, engine::SEL_MenuHandler yes,
                        engine::SEL_MenuHandler no, int menuPriority) const;

    // A point of the hanger panel's own frame, y down from its top edge.
    static engine::Point inPanel(const engine::Node* panel, float x, float y);
    // A picture in the hanger panel's frame, not scaled again.
    static engine::Sprite* placeInPanel(const char* file, float x, float y, const engine::Point& anchor,
                                        const engine::Node* panel, engine::Node* parent, int z);
    // A hanger of the rack at slot (0 … 11; tagged with it), in the panel's
    // frame, calling the handler.
    static engine::MenuItemSprite* hanger(int slot, const engine::Node* panel, engine::Ref* target,
                                          engine::SEL_MenuHandler handler);
    // The hanger's picture at swing step 1..4 (left, middle, right, middle).
    static const char* swingPicture(int step);

    // Tags both screens use.
    static constexpr int kCoinsLabelTag = 1;
    static constexpr int kTopBarTag = 9;
    // Where the hangers hang in the panel: by column, and by row.
    static const float kHangerX[4];
    static const float kHangerY[3];
    // The swing's four pictures.
    static constexpr int kSwingSteps = 4;
    static const char* const kHangerPicture;
};

class ClothespressLayer : public GestureLayer,
                          public ClothesActionDelegate,
                          public DescriptionDelegate,
                          public NoSacleDelegate,
                          public engine::EditBoxDelegate {
public:
    // A new scene holding a new page of the part (0 … 7) at z 1.
    static engine::Scene* sceneWithTag(int part);
    static ClothespressLayer* create();
    ~ClothespressLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "ClothespressLayer"; }

    // Touches: targeted at the paged screens' priority, claimed while no
    // board is open; a finished touch swipes or taps.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // The slot (0 … 11) of the hanger under the touch, kBackHit on the back
    // button, kNothingHit elsewhere.
    int touchInItem(engine::Touch* touch) const;

    // Page content.
    void loadClothes(int part);
    void refreshClothes();
    void refreshPageLabel();
    int getPages() const;
    std::string getPagesString() const;

    // The buy flow of a hanger, and the back button.
    void buyClothes(engine::Ref* sender);
    void back(engine::Ref* sender);

    // The page slide and its end.
    void changeBackgroundSpriteFromRightToLeft(bool toNext);
    void callBack(engine::Node* node);
    // The hanger swing: one hanger, or all twelve after a slide.
    void yijiaanimate(engine::Ref* sender);
    void step(float dt);

    // The coins label; also the "addMoney" observer.
    void refreshMoneyLabel(engine::Ref* sender);

    // Sends the code typed into an edit box laid on the page to the game
    // service's exchange; the page has no box of its own, and without a box
    // or a code nothing is sent.
    void DuiHuan(engine::Ref* sender);
    // An edit box that reports to the page changes nothing.
    void editBoxEditingDidBegin(engine::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::EditBox* editBox) override;
    void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::EditBox* editBox) override;

    // The boards' calls.
    void clothesActionYES() override;
    void clothesActionNO() override;
    void descriptionBack() override;
    void nosaleBack() override;

    // State, for the screens and tests that look at it.
    int getPart() const { return part_; }
    int getPage() const { return page_; }
    bool isBoardOpen() const { return boardOpen_; }
    bool isSliding() const { return sliding_; }
    engine::Array* getGarmentList() const { return garments_; }
    engine::MenuItemSprite* getHanger(int slot) const { return slots_[slot].hanger; }
    engine::Sprite* getIcon(int slot) const { return slots_[slot].icon; }
    engine::Sprite* getQuestionMark(int slot) const { return slots_[slot].questionMark; }
    engine::Label* getPriceLabel(int slot) const { return slots_[slot].price; }
    engine::Sprite* getNewBadge(int slot) const { return slots_[slot].newBadge; }
    engine::Sprite* getSnapshot() const { return snapshot_; }
    engine::Sprite* getPageContainer() const { return container_; }
    engine::Menu* getButtonMenu() const { return buttonMenu_; }

    static constexpr int kTag = 995;
    static constexpr int kSlots = 12;
    static constexpr int kPageLabelTag = 2;
    static constexpr int kButtonMenuTag = -86;
    // Touch priorities: the page, and its back-button menu once entered
    // (above every board the page opens).
    static constexpr int kTouchPriority = -129;
    static constexpr int kBackMenuPriority = -228;
    // touchInItem's answers besides a slot.
    static constexpr int kBackHit = -1;
    static constexpr int kNothingHit = -2;

private:
    // One hanger's place on the page and what shows on it.
    struct Slot {
        engine::MenuItemSprite* hanger = nullptr;
        engine::Rect rect;
        engine::Sprite* icon = nullptr;
        engine::Sprite* questionMark = nullptr;
        engine::Label* price = nullptr;
        engine::Sprite* newBadge = nullptr;
    };

    // Building.
    void addHeader();
    void addPage();
    void addButtons();
    void addSlotContent(int slot);

    // The slot rule: what slot s of the current page shows.
    void fillSlot(int slot, engine::Dictionary* catalogue);
    void setIconPicture(engine::Sprite* icon, const std::string& garmentId);
    // The list index of a slot on the current page.
    int garmentIndex(int slot) const;
    // The garment id at a list index, or "" past the end.
    std::string garmentAt(int index) const;
    // Opens a board over the page and marks it open.
    void openBoard(engine::Node* board);
    int coins() const;
    void setSwingPicture(engine::MenuItemSprite* hanger, int step);

    WardrobeFrame frame_;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* snapshot_ = nullptr;
    engine::Sprite* container_ = nullptr;
    engine::Menu* buttonMenu_ = nullptr;
    engine::Rect backRect_;
    Slot slots_[kSlots];

    int part_ = 0;
    engine::Array* garments_ = nullptr;  // retained
    int page_ = 1;
    int pages_ = 0;

    bool boardOpen_ = false;
    bool sliding_ = false;
    bool swingAll_ = false;
    int swingStep_ = 1;
    engine::MenuItemSprite* swingingHanger_ = nullptr;  // a child
    int tappedSlot_ = 0;
};
