#include "Story/GuideLayer.h"

#include "Common/Config/StringManager.h"
#include "Data/DicManager.h"
#include "Platform/ScreenLayout.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace {

const int kTouchPriority = -129;

// Each script: its first string id and its number of lines; the cat speaks
// the odd lines, the heroine the even ones.
struct Script {
    int firstId;
    int lines;
};
const Script kScripts[] = {{501, 9}, {510, 12}};

Dictionary* dialogueLine(const char* speaker, const char* content)
{
    Dictionary* line = Dictionary::create();
    line->setObject(String::create(speaker), "name");
    line->setObject(String::create("1"), "expression");
    line->setObject(String::create(content), "content");
    return line;
}

}  // namespace

GuideLayer* GuideLayer::create()
{
    auto* layer = new GuideLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GuideLayer::~GuideLayer()
{
    removeAllChildrenWithCleanup(true);
    safeRelease(script_);
}

bool GuideLayer::init()
{
    if (!Layer::init()) return false;
    float sx = ScreenLayout::sx();
    float sy = ScreenLayout::sy();
    text_ = Label::create("", DicManager::getFontName(), 26, Size(262 * sx, 224 * sy), TextHAlignment::Left);
    text_->setColor(Color3B(0, 0, 0));
    text_->setAnchorPoint(Point(0, 1));
    text_->setPosition(ScreenLayout::toScreen(84, 480));
    addChild(text_);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void GuideLayer::setType(GuideLayerType type)
{
    type_ = type;
    const Script& script = kScripts[type == GuideLayerTypeSecond ? 1 : 0];
    Array* lines = Array::create();
    for (int k = 0; k < script.lines; ++k) {
        const char* speaker = k % 2 == 0 ? "tarupo" : "sutovatova";
        lines->addObject(dialogueLine(speaker, StringManager::getInstance()->getString(script.firstId + k)));
    }
    safeAssign(script_, lines);
    currentLine_ = 0;
}

bool GuideLayer::nextDialog()
{
    if (!script_ || currentLine_ >= static_cast<int>(script_->count())) return false;
    auto* line = static_cast<Dictionary*>(script_->objectAtIndex(currentLine_));
    text_->setString(line->valueForKey("content")->getString());
    ++currentLine_;
    return true;
}

bool GuideLayer::ccTouchBegan(Touch*, Event*)
{
    if (leaving_ || nextDialog()) return true;
    leaving_ = true;
    Director::getInstance()->popScene();
    return true;
}
