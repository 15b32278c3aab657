// StatusBar is the one-line message ticker at the top of the screen. The
// game-state manager holds the one ticker and moves it to whichever scene
// shows a message. A message slides up from below into a strip 35 frame
// points high at the top of the window and fades in; with auto-hide it
// slides further up and fades out 3.5 s after it was asked for. Drawing is
// clipped to that strip, so the label waiting below it is not seen.
#pragma once

#include <string>

#include "Widgets/CustomWidget.h"

namespace engine {
class Label;
}

class StatusBar : public CustomWidget {
public:
    static StatusBar* create();
    ~StatusBar() override;
    bool init() override;

    // A message on a ticker that was not shown: it slides in from the
    // origin below the strip.
    void showMessage(const char* text, bool autoHide);
    // A message replacing the one a shown ticker held: the old one vanishes
    // and the new one slides in from the origin.
    void changeMessage(const char* text, bool autoHide);
    // After 3.5 s, slides the message out.
    void hide();

    const std::string& getMessage() const;
    bool isAutoHide() const { return autoHide_; }
    engine::Label* getLabel() const { return label_; }
    // Where the label waits, below the strip.
    const engine::Point& getOrigin() const { return origin_; }

    // The top strip of the window, in the bar's space.
    bool getClipRect(engine::Rect& rect) const override;

private:
    // Clears the label's actions and puts the new text on it.
    void resetLabel(const char* text, bool autoHide);

    engine::Label* label_ = nullptr;  // a child, also retained
    engine::Point origin_;
    bool autoHide_ = false;
};
