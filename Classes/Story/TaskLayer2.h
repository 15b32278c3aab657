// TaskLayer2 is the task dialogue screen: it plays one task's dialogue lines
// as a conversation between the heroine (upper left) and one partner
// character (lower right), one line per tap, with a voice per line and the
// speakers' portrait expressions. Its accept button takes the task on and
// returns to the hub; its complete button submits the doll's outfit after a
// yes/no confirmation and returns to the task list. The task list pushes it
// through sceneWithTask and hears through TaskLayer2BackDelegate when it
// closes.
#pragma once

#include "Story/GoAction.h"
#include "Story/TaskAction.h"
#include "engine/scene/LayerColor.h"

#include <string>

namespace engine {
class Label;
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace engine

class NTask;

// Told when the task dialogue screen is closing.
class TaskLayer2BackDelegate {
public:
    virtual void taskLayer2Back() = 0;

protected:
    ~TaskLayer2BackDelegate() = default;
};

class TaskLayer2 : public engine::LayerColor, public TaskActionDelegate, public GoActionDelegate {
public:
    // A new scene holding a new dialogue of the record at z 1 (no layer when
    // its init fails).
    static engine::Scene* sceneWithTask(NTask* task, TaskLayer2BackDelegate* backDelegate);
    static TaskLayer2* create();
    ~TaskLayer2() override;
    bool init() override;
    void onEnter() override;
    const char* typeName() const override { return "TaskLayer2"; }

    // Any touch the menus and modal layers above did not take: removes the
    // hint, or shows the next line.
    void ccTouchesBegan(const engine::TouchList& touches, engine::Event* event) override;

    // Confirmation answers.
    void goActionYES() override;
    void goActionNO() override;
    void taskActionYES() override;
    void taskActionNO() override;

    // Holds the record and starts at its first line.
    void loadTask(NTask* task);
    // Shows the current line; enables accept and complete by the task state.
    void showText();
    void refreshMenuItem();
    // The next line, if any.
    void right();
    // Voice and portrait of a line.
    void playVoick(const std::string& name, const std::string& expression);
    void changExpression(const std::string& name, const std::string& expression);

    // Buttons: accept, complete, back.
    void ok(engine::Ref* sender);
    void go(engine::Ref* sender);
    void back(engine::Ref* sender);

    // Whether the dialogue help was shown once already.
    static bool isTaskDialogLoaded();

    // Read access for callers and tests.
    NTask* getTask() const { return task_; }
    int getCurrentLine() const { return currentLine_; }
    int getLineCount() const { return lineCount_; }
    bool isHintShown() const { return hintShown_; }
    const std::string& getLastVoice() const { return lastVoice_; }
    engine::Sprite* getHeroinePortrait() const { return heroinePortrait_; }
    engine::Sprite* getPartnerPortrait() const { return partnerPortrait_; }
    engine::Label* getHeroineText() const { return heroineText_; }
    engine::Label* getPartnerText() const { return partnerText_; }
    engine::MenuItemImage* getAcceptItem() const { return acceptItem_; }
    engine::MenuItemImage* getCompleteItem() const { return completeItem_; }
    engine::Sprite* getTaskingMark() const { return taskingMark_; }

private:
    void buildDecor();
    void buildConversation();
    void buildMenu();
    void showHint();
    void removeHint();

    // The task and who hears of the close.
    NTask* task_ = nullptr;  // retained
    TaskLayer2BackDelegate* backDelegate_ = nullptr;
    int currentLine_ = 1;
    int lineCount_ = 0;
    // Conversation nodes (children).
    engine::Sprite* heroinePortrait_ = nullptr;
    engine::Sprite* partnerPortrait_ = nullptr;
    engine::Label* heroineText_ = nullptr;
    engine::Label* partnerText_ = nullptr;
    // Buttons and marks (children).
    engine::MenuItemImage* acceptItem_ = nullptr;
    engine::MenuItemImage* completeItem_ = nullptr;
    engine::Sprite* taskingMark_ = nullptr;
    engine::Sprite* hint_ = nullptr;
    bool hintShown_ = false;
    std::string lastVoice_;
};

// True when the object is present and its text equals the given text
// exactly (a whole-text comparison).
bool hasPrefix(engine::Ref* text, const std::string& value);
