// GLView is the window as the engine sees it: its frame size in pixels, the
// design resolution the game is laid out in, and the entry for touches from
// the host. Touches arrive in view pixels (origin top-left, y down) and are
// converted to design GL coordinates (origin bottom-left, y up) before they
// reach the touch dispatcher.
#pragma once

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch;

enum class ResolutionPolicy { ExactFit };

class GLView : public Ref {
public:
    static GLView* create(const std::string& name = "tovatova");
    ~GLView() override;

    // Sizes.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    // With exact fit the whole design area is visible.
    Size getVisibleSize() const { return designSize_; }
    Point getVisibleOrigin() const { return Point(); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    const std::string& getViewName() const { return name_; }

    // View pixels (y down) to design GL coordinates, and back.
    Point viewToDesign(const Point& viewPixels) const;
    Point designToView(const Point& design) const;

    // Touches from the host, in view pixels; ids are the host's pointer ids.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    // Ends every touch in progress as cancelled (the app going to background).
    void cancelAllTouches();

    // The on-screen keyboard; the host overrides to show it.
    virtual void setIMEKeyboardState(bool open);
    bool isIMEKeyboardOpen() const { return imeOpen_; }

protected:
    explicit GLView(std::string name);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void handleTouches(Phase phase, int count, const int ids[], const float xs[], const float ys[]);
    void updateScale();

    std::string name_;
    Size frameSize_ = Size(640, 960);
    Size designSize_ = Size(640, 960);
    float scaleX_ = 1;
    float scaleY_ = 1;
    bool imeOpen_ = false;
    std::map<int, Touch*> touches_;  // touches in progress by host id
};

}  // namespace engine
