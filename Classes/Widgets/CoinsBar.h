// CoinsBar is the coin counter in the top-right corner. The game-state
// manager holds the one counter, moves it to whichever screen shows it and
// sets its refresh flag when the money changes; the counter's one-second
// tick then shows the stored money. setCoins and coinsBack show a value at
// once. Its coin button opens the first offer wall where there is one.
#pragma once

#include <string>

#include "Widgets/CustomWidget.h"
#include "Widgets/GetCoinsDelegate.h"

namespace engine {
class Label;
}

class CoinsBar : public CustomWidget, public GetCoinsDelegate {
public:
    static CoinsBar* create();
    bool init() override;
    // Starts the one-second tick (again) wherever the counter is shown.
    void onEnter() override;

    // Shows the text at once.
    void setCoins(const char* coins);
    const std::string& getCoins() const;
    // Asks the next tick to show the stored money.
    void setNeedsRefresh(bool refresh) { needsRefresh_ = refresh; }
    bool needsRefresh() const { return needsRefresh_; }

    // Shows the stored money at once.
    void coinsBack() override;
    // The one-second tick: shows the stored money when asked to.
    void updadeCoins(float dt);

private:
    void coinsClicked(engine::Ref* sender);

    bool needsRefresh_ = false;
    engine::Label* label_ = nullptr;  // a child
};
