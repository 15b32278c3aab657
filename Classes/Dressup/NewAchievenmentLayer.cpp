#include "Dressup/NewAchievenmentLayer.h"

NewAchievenmentLayer* NewAchievenmentLayer::create()
{
    auto* notice = new NewAchievenmentLayer();
    if (!notice->init()) {
        delete notice;
        return nullptr;
    }
    notice->autorelease();
    return notice;
}
