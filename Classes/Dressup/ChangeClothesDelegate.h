// ChangeClothesDelegate is how the dressing panels (the right panel and the
// garment strip) talk to the hub that owns them; the hub implements it. The
// panels never touch the doll themselves.
#pragma once

namespace engine {
class Ref;
}

class ClothesCell;

class ChangeClothesDelegate {
public:
    // Open the strip for the sender's tag: a part 1..8, or 99 for backgrounds.
    virtual void callClothes(engine::Ref* sender) = 0;
    // Turn dressing mode on or off; sender may be null.
    virtual void changeclothesClicked(engine::Ref* sender) = 0;
    // A touch outside the strip: close the strip, or leave dressing mode.
    virtual void changeClothesLayerDownBackgroundTouched() = 0;
    // Put on or take off the garment of a tapped row; the cell's tag is the part.
    virtual void changeClothes(ClothesCell* cell) = 0;
    // The strip has slid out at the end of dressing mode: remove it.
    virtual void clearLayerDown() = 0;
    // Change the hub background to number 0..4.
    virtual void setBG(int index) = 0;

protected:
    // Never deleted through this interface.
    ~ChangeClothesDelegate() = default;
};
