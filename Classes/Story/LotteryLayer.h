// LotteryLayer is the prize board: twelve garments on a ring of twelve
// cells, each with a random weight, and a highlight frame that runs along
// the ring and stops on the prize chosen by weight. A spin costs one free
// chance, or comes from a rewarded video watched at free-chance time. The
// prize joins the owned garments, is announced with "newClothes" and is
// shown on a garment card. The hub pushes the board; its back button pops it.
//
// The board carries node tag 994, by which the modal dialog knows it is over
// the board, and it is the receiver of the prize-board video (tag -1) while
// it is shown.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Data/DicManager.h"
#include "Dressup/DescriptionLayer.h"
#include "Widgets/GestureLayer.h"
#include "Widgets/GetCoinsDelegate.h"

namespace engine {
class FiniteTimeAction;
class Label;
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace engine

// One cell of the ring: its prize's weight, its centre in the base map's
// coordinates, its index and its garment id (0 for a cell left empty).
struct TurnEntry {
    float weight = 0;
    engine::Point centre;
    int index = 0;
    int garmentId = 0;
};

class LotteryLayer : public GestureLayer,
                     public GetCoinsDelegate,
                     public DescriptionDelegate,
                     public VideoRewardDelegate {
public:
    static const int kLayerTag = 994;
    static const int kCellCount = 12;
    static const int kBaseMapTag = 4321;

    // A new scene holding a new board at z 1.
    static engine::Scene* scene();
    static LotteryLayer* create();
    ~LotteryLayer() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    const char* typeName() const override { return "LotteryLayer"; }

    // Touches: claimed and swallowed behind the buttons' menu.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Buttons.
    void onTurnClicked(engine::Ref* sender);
    void onBackClicked(engine::Ref* sender);
    void showVideo(engine::Ref* sender);

    // One spin, from a free chance (paid by the start button) or a video:
    // drawn, its prize granted, and run; and its end, which runs a video
    // spin that waited for it.
    void onTurn();
    void onTurnOver();
    // The watched prize-board video starts a spin, without the chance check
    // and without using a chance; during a spin it is drawn and its prize
    // granted at once, and it runs when the running spin ends.
    void getVideoRewards(int tag) override;

    // Schedules.
    void update(float dt) override;
    void updateLotteryResetTime(float dt);
    void flashFunc(float dt);
    void showSPBoard(float dt);
    void setFreeChanceLabel();

    // The ring weighted by the ad policy's remote odds instead of the
    // board's own draw: cell i keeps its place and its prize and takes the
    // remote weight i, and the total becomes the remote sum. False, with the
    // ring left as it was, when the policy holds no complete set of odds.
    bool initTurnList();
    // The highlight stops and rests, fully shown, on cell 0.
    void resetTurn();
    // Spins counted today ("Lottery_Times" of the day "Last_Lottery_Date");
    // 0 on a day without any.
    static int getOverTimes();
    // Counts one more spin today, starting again from 1 on a new day.
    static void calcOverTimes();

    // The board neither reads the coins nor reacts to a closed card.
    void coinsBack() override {}
    void descriptionBack() override {}

    // The spin's arithmetic.
    // The first entry whose running weight sum reaches r; the entry count
    // when none does.
    static int pickWinner(const std::vector<float>& weights, int r);
    // Highlight steps from the start cell until it rests on the winner.
    static int stepCount(int start, int winner) { return winner + 48 - start; }
    // Fade time of step k (1-based) and the wait after it, of n steps.
    static float fadeTime(int k);
    static float waitTime(int k, int n);

    // State, for the screens and tests that look at it.
    const std::vector<std::string>& getPrizeList() const { return prizes_; }
    const std::vector<TurnEntry>& getTurnEntries() const { return turns_; }
    int getTotalWeight() const { return totalWeight_; }
    int getCurrentIndex() const { return currentIndex_; }
    bool isBusy() const { return busy_; }
    bool isSpinning() const { return spinning_; }
    // The prizes of the video spins waiting for the running one, in order.
    std::vector<int> getQueuedPrizes() const;
    engine::Sprite* getBaseMap() const { return baseMap_; }
    engine::Sprite* getHighlight() const { return highlight_; }
    engine::MenuItemImage* getStartButton() const { return startButton_; }
    engine::MenuItemImage* getBackButton() const { return backButton_; }
    engine::MenuItemImage* getVideoButton() const { return videoButton_; }
    engine::Label* getCountdownLabel() const { return countdownLabel_; }
    engine::Label* getChanceLabel() const { return chanceLabel_; }

private:
    // Building.
    void addBackdrops();
    void fillPrizeList();
    void assignWeights();
    void shufflePrizes();
    void addCells();
    void addButtons();
    void addClock();
    void addChanceLabel();
    engine::MenuItemImage* mapButton(const char* normal, const char* selected, engine::SEL_MenuHandler handler);
    float weightOf(int garmentId) const;

    // Spinning: a spin's start cell and winner (12 when no entry won, which
    // rests on cell 0).
    struct Spin {
        int start = 0;
        int winner = 0;
    };
    Spin drawSpin() const;
    void grantPrize(int cell);
    void runSpin(const Spin& spin);
    void setButtonsEnabled(bool enabled);
    engine::FiniteTimeAction* highlightRun(int n);

    // Layout.
    float sx_ = 1;
    float sy_ = 1;
    float height_ = 0;

    // Prizes, their weights in the order they joined, and the ring.
    std::vector<std::string> prizes_;
    std::vector<std::pair<float, int>> weights_;
    int totalWeight_ = 0;
    std::vector<TurnEntry> turns_;
    int currentIndex_ = 0;
    bool busy_ = false;
    // The ring runs, and the video spins that wait for it to end.
    bool spinning_ = false;
    std::deque<Spin> queuedSpins_;
    bool flashToggle_ = false;

    // Children (owned by the tree).
    engine::Sprite* baseMap_ = nullptr;
    engine::Sprite* highlight_ = nullptr;
    engine::MenuItemImage* startButton_ = nullptr;
    engine::MenuItemImage* backButton_ = nullptr;
    engine::MenuItemImage* videoButton_ = nullptr;
    engine::Label* countdownLabel_ = nullptr;
    engine::Label* chanceLabel_ = nullptr;
};
