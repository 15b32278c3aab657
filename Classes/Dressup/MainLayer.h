// MainLayer is the hub, the game's home screen: the one scene that lives for
// the whole run, under every screen pushed over it. It shows the dress-up
// doll on the chosen background, the main buttons (task list, wardrobe,
// diary, rewarded video, mail), the settings sub-menu (music, help,
// statement), the more-games and change-clothes buttons and the badges that
// call the player back.
//
// It receives the game's notifications: "newClothes" and "receiveTask" light
// the badges, "GetMatch" stores the worn outfit as the running task's best
// match and "CleanClothes" undresses the doll. In dressing mode the menus
// give way to the dressing panels (the right panel and the garment strip),
// which talk to the hub through ChangeClothesDelegate. The hub keeps one live
// outfit (part key -> garment id) for its whole life; tasks store copies.
#pragma once

#include <string>

#include "Data/DicManager.h"
#include "Dressup/ChangeClothesDelegate.h"
#include "Dressup/DescriptionLayer.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Dictionary;
class Label;
class Layer;
class Menu;
class MenuItem;
class MenuItemToggle;
class Scene;
class Sprite;
}  // namespace engine

class ChangeClothesLayerDown;
class ChangeClothesLayerRight;
class Doll;

class MainLayer : public engine::LayerColor,
                  public ChangeClothesDelegate,
                  public DescriptionDelegate,
                  public VideoRewardDelegate {
public:
    // A new scene holding a new hub layer at z 1.
    static engine::Scene* scene();
    static MainLayer* create();
    ~MainLayer() override;
    bool init() override;
    void onEnter() override;
    const char* typeName() const override { return "MainLayer"; }

    // Tags of the hub's children.
    static const int kBackgroundTag = 1;
    static const int kTimeBarTag = 9;
    static const int kMenuLayerTag = 1221;
    // Tag of the sign-in board; while it is on the hub, the main menu,
    // settings, music, help and change-clothes buttons do nothing.
    static const int kSignBoardTag = 6554;
    // Tags of the buttons.
    static const int kTaskButtonTag = 12;
    static const int kWardrobeButtonTag = 13;
    static const int kDiaryButtonTag = 14;
    static const int kSettingsButtonTag = 16;
    static const int kChangeClothesButtonTag = 17;
    static const int kMusicToggleTag = 18;
    static const int kHelpButtonTag = 19;
    static const int kMailButtonTag = 20;

    // Menu handlers.
    void buttonClicked(engine::Ref* sender);
    void showSp(engine::Ref* sender);
    void settingClicked(engine::Ref* sender);
    void voiceClicked(engine::Ref* sender);
    void explanationClicked(engine::Ref* sender);
    void statementClicked(engine::Ref* sender);
    void moregameClicked(engine::Ref* sender);
    void clothesClicked(engine::Ref* sender);
    // The camera: a picture of the hub without its menus, saved as
    // "screenshot.jpg" and counted, with a flash and the shutter sound.
    void cameraClicked(engine::Ref* sender);

    // Schedules.
    void updateVedioResetTime(float dt);
    void blinkEye(float dt);
    void showGiftClothesTips(float dt);
    // The card of the second garment of a reward, when one is stored.
    void showGiftClothesTips2(float dt);
    void setSecondRewardGarmentId(const std::string& id) { secondRewardGarmentId_ = id; }
    // Reveals 30 garment cards drawn at random from the saleable garments;
    // nothing is granted.
    void bigLottery();

    // Login-day rewards: the once-a-run check, the sign-in board, taking
    // today's reward (the board's get button) and the notices after it.
    void checkRewardByLoginDays();
    void showRewardByLoginDays();
    void getRewardByLoginDays();
    void showGiftMoneyTips(float dt);
    void showMoreGames(float dt);
    // Pushes the prize board; the board's close at free-chance time, or the
    // check 0.1 s after the first entry when no reward is due.
    void turnToLott();
    void turnToLott(float dt);
    // The board's close outside free-chance time: nothing more to show.
    void showLIBAO() {}

    // Notification handlers.
    void newClothes(engine::Ref* object);
    void receiveTask(engine::Ref* object);
    void saveMatch(engine::Ref* object);
    // "CheckMatch": tells whether the doll wears clothes, storing nothing.
    void checkMatch(engine::Ref* object);
    void cleanClothes(engine::Ref* object);

    // The finished hub video (tag 1) hands out a random garment.
    void getVideoRewards(int tag) override;
    // A garment card the hub opened was closed.
    void descriptionBack() override;
    // Whether the hub's help was shown once ("isMainLayerLoaded").
    static bool isMainLayerLoaded();
    // One of the four purchase sounds, at random.
    static void playEffect();

    // ChangeClothesDelegate.
    void callClothes(engine::Ref* sender) override;
    void changeclothesClicked(engine::Ref* sender) override;
    void changeClothesLayerDownBackgroundTouched() override;
    void changeClothes(ClothesCell* cell) override;
    void clearLayerDown() override;
    void setBG(int index) override;

    // The doll and the outfit.
    // The worn outfit without the parts whose sprite is hidden; null before
    // the first garment was put on.
    engine::Dictionary* getMatchDic();
    // Shows the base T-shirt unless a dress, coat, top or bottom is worn.
    void showTshirt();
    void closeEye();
    void setEyeVisible();
    Doll* getDoll() const { return doll_; }

    // Dressing mode: the doll's move and the panels' slides.
    void girlLayerZoom(bool back, bool animated);
    void changeClothesLayerWillShowWithAction(bool show, bool animated);
    void changeClothesLayerWillShow(bool show);
    void changeClothesLayerDownWillShow(bool show);
    bool isDressingMode() const { return dressingMode_; }
    ChangeClothesLayerRight* getRightPanel() const { return right_; }
    ChangeClothesLayerDown* getStrip() const { return strip_; }

    // Parts of the screen, for the screens and tests that look at them.
    engine::Sprite* getBackground() const { return background_; }
    engine::MenuItem* getVideoButton() const { return videoButton_; }
    engine::MenuItem* getMailButton() const { return mailButton_; }
    engine::Label* getVideoLabel() const { return videoLabel_; }
    engine::Menu* getSettingsMenu() const { return settingsMenu_; }
    engine::Menu* getSecondMenu() const { return secondMenu_; }
    engine::MenuItemToggle* getMusicToggle() const { return musicToggle_; }
    engine::Sprite* getNewBadge() const { return newBadge_; }
    engine::Sprite* getTaskMark() const { return taskMark_; }
    engine::Sprite* getDiaryBadge() const { return diaryBadge_; }
    engine::Sprite* getMailBadge() const { return mailBadge_; }
    const std::string& getRewardGarmentId() const { return rewardGarmentId_; }

private:
    // Building.
    void addBackdrops();
    void addMenuLayer();
    void addMainMenu();
    void addSecondMenus();
    void addSettingsMenu();
    void addBadges();
    void addDressingPanels();
    void addObservers();
    engine::MenuItem* button(const char* normal, const char* selected, engine::SEL_MenuHandler handler, float x,
                             float y, int tag);
    engine::Sprite* picture(const char* file, float x, float y, engine::Node* parent, int z);
    engine::Point toScreen(float x, float y) const;

    // Entering.
    void showVideoAndMailButtons();
    // Whether the ad policy lets the hub offer videos at all.
    static bool videoOffered();
    // The first reward day's coins, paid once whatever the runs.
    void payFirstDayCoins();
    void newStrip();

    // Helpers.
    bool signBoardShown() const;
    void setNewBadgeShown(bool shown);
    void pushScene(engine::Scene* scene);
    // Gives a random saleable garment and tells the game; false, granting
    // nothing, when there is none to give.
    bool grantRandomGarment();
    // A random saleable garment id; empty when there is none.
    std::string randomSaleableGarment();
    void openGarmentCard(const std::string& id, DescriptionDelegate* delegate);
    void screenshot();
    engine::Point panelOffstage() const;

    // Layout.
    float sx_ = 1;
    float sy_ = 1;
    float m_ = 1;
    float dollOffset_ = 0;
    float width_ = 0;
    float height_ = 0;

    // Children (owned by the tree).
    engine::Sprite* background_ = nullptr;
    engine::Layer* menuLayer_ = nullptr;
    engine::Menu* mainMenu_ = nullptr;
    engine::MenuItem* videoButton_ = nullptr;
    engine::Label* videoLabel_ = nullptr;
    engine::MenuItem* mailButton_ = nullptr;
    engine::Menu* secondMenu_ = nullptr;
    engine::Menu* settingsMenu_ = nullptr;
    engine::MenuItemToggle* musicToggle_ = nullptr;
    engine::Sprite* mailBadge_ = nullptr;
    engine::Sprite* diaryBadge_ = nullptr;
    engine::Sprite* newBadge_ = nullptr;
    engine::Sprite* taskMark_ = nullptr;
    Doll* doll_ = nullptr;
    ChangeClothesLayerRight* right_ = nullptr;
    ChangeClothesLayerDown* strip_ = nullptr;

    // The worn outfit (retained), created by the first garment put on.
    engine::Dictionary* outfit_ = nullptr;
    bool dressingMode_ = false;

    // Garment rewards: the garment last given, whether its notice uses the
    // video wording, and what closing its card means (true: nothing more).
    std::string rewardGarmentId_;
    std::string secondRewardGarmentId_;
    // Login-day rewards: the count read by the check, and today's coins.
    int loginDays_ = 0;
    std::string rewardCoins_;
    bool videoWording_ = false;
    bool cardToggle_ = false;
};
