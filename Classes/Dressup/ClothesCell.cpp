/*
 * Holds one strip row's picture, in-use mark and garment data. The two sprites are made once in
 * init, and later calls only change what they show, so a cell can be reused for another row. The
 * catalogue record is retained until it is replaced or the cell dies.
 */
#include "Dressup/ClothesCell.h"

#include "Platform/ScreenLayout.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

// The icon's centre within a 240 x 120 row, in design points.
const Point kIconCentre(120, 60);

}  // namespace

ClothesCell* ClothesCell::create()
{
    return engine::createInitialized<ClothesCell>();
}

ClothesCell::~ClothesCell()
{
    safeRelease(record_);
}

bool ClothesCell::init()
{
    if (!TableViewCell::init()) return false;
    const float sx = ScreenLayout::sx();
    const float sy = ScreenLayout::sy();
    const Point centre(kIconCentre.x * sx, kIconCentre.y * sy);

    icon_ = Sprite::create();
    inUseMark_ = Sprite::create("D_use-hd.png");
    // The mark is added after the icon at the same centre, so it draws on top.
    for (Sprite* sprite : {icon_, inUseMark_}) {
        sprite->setPosition(centre);
        sprite->setScaleX(sx);
        sprite->setScaleY(sy);
        addChild(sprite);
    }
    inUseMark_->setVisible(false);
    return true;
}

void ClothesCell::setImage(const std::string& name)
{
    // Sheet frames win over files of the same name. If neither is found, the icon keeps its
    // previous picture.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name)) {
        icon_->setDisplayFrame(frame);
    } else if (FileUtils::getInstance()->isFileExist(name)) {
        Texture2D* texture = TextureCache::getInstance()->addImage(name);
        icon_->setTexture(texture);
        // Setting a texture leaves the old rectangle in place, so it is reset to show the whole
        // new picture.
        icon_->setTextureRect(Rect(Point(), texture->getContentSize()));
    } else {
        log("file image = %s", name.c_str());
    }
}

void ClothesCell::setSelected(bool selected)
{
    selected_ = selected;
    inUseMark_->setVisible(selected);
}

void ClothesCell::setGarment(const std::string& id, Dictionary* record)
{
    garmentId_ = id;
    safeAssign(record_, record);
}
