// ProgressTimer shows part of a sprite as a percentage: a bar growing from
// the midpoint along the bar change rate (1, 0 = horizontal, 0, 1 =
// vertical), or a radial sweep. The render backend draws the visible part.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    virtual bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);
    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    // The shown part of a bar, in the sprite's content space.
    Rect barRect() const;

    const char* typeName() const override { return "ProgressTimer"; }

private:
    Sprite* sprite_ = nullptr;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0;
    Point midpoint_ = Point(0.5f, 0.5f);
    Point barChangeRate_ = Point(1, 1);
    bool reverse_ = false;
};

}  // namespace engine
