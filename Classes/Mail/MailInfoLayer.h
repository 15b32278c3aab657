// MailInfoLayer is the mail reader: the mail's content on a letter frame
// and a back button. Its gift coins are paid once, on the first entering,
// with a box saying how many; entering also removes the mail being read
// from the manager's list, so the mail list shows it no more.
#pragma once

#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

class MailInfoLayer : public engine::LayerColor {
public:
    // A new scene holding a new reader of the mail at z 1.
    static engine::Scene* scene(const std::string& title, const std::string& content, int gift);
    static MailInfoLayer* create(const std::string& title, const std::string& content, int gift);

    // Builds the screen; the title is not shown, the gift is kept to pay.
    bool init(const std::string& title, const std::string& content, int gift);
    void onEnter() override;
    const char* typeName() const override { return "MailInfoLayer"; }

    // Pops the reader back to the mail list.
    void back(engine::Ref* sender);
    // The gift button's handler; the screen has no such button, and the gift
    // is paid on entering.
    void gift(engine::Ref* sender);

    int getGift() const { return giftCoins; }
    engine::Label* getContentLabel() const { return contentLabel; }

private:
    void payGift();

    // Layout scales.
    float sx = 0;
    float sy = 0;
    // Coins still to pay; 0 once paid.
    int giftCoins = 0;
    // A child.
    engine::Label* contentLabel = nullptr;
};
