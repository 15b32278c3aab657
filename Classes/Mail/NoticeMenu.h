// NoticeMenu is the notice row at the top of the mail list: a picture whose
// tap opens the host's more-games view.
#pragma once

#include "engine/scene/Sprite.h"

class NoticeMenu : public engine::Sprite {
public:
    static NoticeMenu* spriteWithFile(const char* file);
    const char* typeName() const override { return "NoticeMenu"; }

    // The unscaled box around the row's position, in its parent's space.
    engine::Rect rect();
};
