// MailMenu is one mail row of the mail list: the row picture with the
// mail's title on it. It keeps a copy of the mail's id, type and title, so
// the list can ask the service for that mail when the row is tapped.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class Label;
}

struct MailInfo;

class MailMenu : public engine::Sprite {
public:
    // Titles longer than this many bytes are cut.
    static const size_t kTitleLimit = 40;

    static MailMenu* spriteWithFile(const char* file);
    bool initWithFile(const std::string& file) override;
    const char* typeName() const override { return "MailMenu"; }

    // The unscaled box around the row's position, in its parent's space.
    engine::Rect rect();
    const std::string& getMailId() const { return id; }
    const std::string& getMailType() const { return type; }
    const std::string& getTitle() const { return title; }
    engine::Label* getTitleLabel() const { return titleLabel; }

    // Copies the mail (a null mail is ignored) and shows its title.
    void setMailInfo(const MailInfo* mail);
    // Shows the title, cut to 39 bytes and " . . ." when it is longer than
    // the limit; a null title is ignored.
    void setTitle(const char* text);

private:
    std::string id;
    std::string type;
    std::string title;
    // A child.
    engine::Label* titleLabel = nullptr;
};
