// ClothesCell is one row of the dressing strip: an icon (a garment's, or a
// background's picture) with an in-use mark over it. When a garment row is
// tapped the strip fills in the garment's id and catalogue record and tags
// the cell with the part number 1..8 before handing it to the hub, which
// reads them to dress the doll.
#pragma once

#include <string>

#include "engine/input/TableViewCell.h"

namespace engine {
class Dictionary;
class Sprite;
}  // namespace engine

class ClothesCell : public engine::TableViewCell {
public:
    static ClothesCell* create();
    ~ClothesCell() override;
    bool init() override;
    const char* typeName() const override { return "ClothesCell"; }

    // Shows a sprite-sheet frame of that name, else the picture file of
    // that name; logs the name when neither exists.
    void setImage(const std::string& name);
    // The in-use mark follows the selected flag.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    // The garment the row stands for; the record is retained.
    void setGarment(const std::string& id, engine::Dictionary* record);
    const std::string& getGarmentId() const { return garmentId_; }
    engine::Dictionary* getGarmentRecord() const { return record_; }

    engine::Sprite* getIcon() const { return icon_; }
    engine::Sprite* getInUseMark() const { return inUseMark_; }

private:
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* inUseMark_ = nullptr;
    bool selected_ = false;
    std::string garmentId_;
    engine::Dictionary* record_ = nullptr;
};
