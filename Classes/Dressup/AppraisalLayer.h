// AppraisalLayer is the verdict screen of one story task. The task list
// pushes it (sceneWithTask) for a task whose appraisal wait is over.
//
// Entering it judges the outfit stored as the task's best match: the rank is
// worked out and the better one stored, an F is recorded for the diary, a
// task's first S earns a free prize-board turn, the next task opens unless
// the rank is F (all saved as one change), the appraisal is counted for the
// interstitial policy, the hub's doll is undressed and the judged outfit is
// drawn on a small doll. Then each tap reveals one step: the cat's comment,
// the rank badge, the coins
// (paid at once, the task completed and the not-for-sale garments won
// granted, as one change; a ready rewarded video offers to double the
// coins), the garments won, and the way back to the task
// list. The share button saves a screenshot and pays a task's first-share
// bonus. Leaving the appraisal of task 10 may open the rate dialogue.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Array;
class Dictionary;
class Label;
class Menu;
class Scene;
class Sprite;
}  // namespace engine

class NTask;

class AppraisalLayer : public engine::Layer {
public:
    // A new scene holding a new appraisal of the record at z 1.
    static engine::Scene* sceneWithTask(NTask* task);
    static AppraisalLayer* create();
    ~AppraisalLayer() override;
    bool init() override;
    void onEnter() override;
    const char* typeName() const override { return "AppraisalLayer"; }

    // Any touch the menus and modal layers above left: the next step.
    void ccTouchesBegan(const engine::TouchList& touches, engine::Event* event) override;

    // The task judged (retained); with the share switch on, marks a share
    // bonus still to earn. A null record is logged and an empty one used.
    void loadTask(NTask* task);
    NTask* getTask() const { return task_; }

    // Task store steps.
    void openNextTask();
    void setTaskComplete();

    // Scoring and awards, from the stored best match and grading.
    float getTotalScore();
    static int getScoreByRankString(const std::string& letter);
    static const char* getRankStringByRank(int rank);
    // This appraisal's rank into the record, the better rank stored, an F
    // recorded; once, on entry.
    void getRank();
    int getAward();
    // The not-for-sale garments won (taken out of the reserve).
    engine::Array* getAwardShiPins();
    // A random whole number a..b from the C library's generator (a when b < a).
    static int getRandomNumber(int a, int b);

    // The cat, its comment and the judged outfit.
    void showTarupoWithRank(int rank);
    std::string getTucao(int rank);
    void showTucao();
    void addClothesByMatch(engine::Dictionary* outfit);
    // Counts the appraisal for the interstitial policy.
    void showAD(int taskIndex);

    // Buttons.
    void showVideoAd(engine::Ref* sender);
    // Takes a screenshot and pays the share; a picture that could not be
    // saved is reported, pays nothing and leaves the button ready to try
    // again.
    void share(engine::Ref* sender);
    // Draws the screen into "screenshot.jpg" of the writable directory and,
    // once it is saved, shares it; answers whether it was saved.
    bool screenshot();
    void shareImage(const std::string& path);
    void flashView();
    // Back to the task list, or the rate dialogue after task 10 once.
    void popScene();
    void showGuideLayerRate();

    // What a finished rewarded video of the given tag brings this screen:
    // nothing, since the doubled coins are paid when the video is asked for.
    void getVideoRewards(int tag);

    // Digit 0..4 (ten-thousands .. units) of the shown score.
    int getNumAtNowScorePos(int position) const;
    // The number a five-digit score board shows: the shown score's last five
    // digits, put together from getNumAtNowScorePos.
    int pointOfNowBoard() const;
    // Hooks of a score board; the screen builds none, so the score itself is
    // never shown.
    void createPointBoard();
    void turnPoint(float dt);

    // What the taps revealed so far.
    int getTapCounter() const { return tapCounter_; }
    bool isShared() const { return shared_; }
    int getPreviousRank() const { return previousRank_; }
    bool isFirstOrRetry() const { return firstOrRetry_; }
    int getShownScore() const { return shownScore_; }
    int getAwardCoins() const { return award_; }
    engine::Sprite* getBoard() const { return board_; }
    engine::Label* getCommentLabel() const { return commentLabel_; }
    engine::Label* getAwardLabel() const { return awardLabel_; }
    engine::Sprite* getBadge() const { return badge_; }

    // Tags of the layer's own children.
    static const int kBackgroundTag = 1;
    static const int kTitleBarTag = 9;
    static const int kShareMenuTag = 123321;
    static const int kFirstShareMarkTag = 12322;
    // Name of the saved screenshot in the writable directory.
    static const char* const kScreenshotFile;

private:
    // A design point (x, y from the top) on the board.
    engine::Point onBoard(float x, float yFromTop) const;
    // The submitted outfit was the stored best match already (level 1).
    bool repeatsBestMatch() const;
    engine::Sprite* addToBoard(const char* picture, float x, float yFromTop, const engine::Point& anchor);
    void addShareButton();
    void showBadge();
    void showAward();
    void grantAwardedGarments();
    void showAwardedGarments();
    void addGarmentIcon(const std::string& id, int place);
    void addGarmentPictures(engine::Node* doll, const std::string& id, int z);
    // Puts back what the screenshot left out of the picture; the first-share
    // mark only when the share was not paid.
    void restoreAfterScreenshot(engine::Node* mark, bool saved);

    NTask* task_ = nullptr;
    // Layout: window size, scales, and the board's own height.
    float width_ = 0;
    float height_ = 0;
    float sx_ = 1;
    float sy_ = 1;
    float sm_ = 1;
    float boardHeight_ = 0;
    // Scoring results of the entry.
    int previousRank_ = 0;
    bool firstOrRetry_ = false;
    int shownScore_ = 0;
    // Tap steps.
    int tapCounter_ = 1;
    bool shared_ = false;
    int award_ = 0;
    // The garments won, granted with the coins and shown at the next tap.
    engine::Array* wonGarments_ = nullptr;
    // Children (owned through the tree).
    engine::Sprite* board_ = nullptr;
    engine::Sprite* cat_ = nullptr;
    engine::Label* commentLabel_ = nullptr;
    engine::Label* awardLabel_ = nullptr;
    engine::Sprite* badge_ = nullptr;
    engine::Menu* shareMenu_ = nullptr;
};

// Whether the rate prompt is due after a task: not rated yet and the task is
// 8, 20 or 50.
bool shouldShowRateAlertWithIndex(int taskIndex);
