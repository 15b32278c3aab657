// Menu items: a tappable child of a Menu that calls a member function of its
// target when activated. Kinds: sprite items (normal, selected and disabled
// pictures), image items (the same from picture files), label items (a text
// that grows while pressed, greys when disabled) and toggles (steps through
// sub-items, wrapping, before the call-back). Items are anchored at their
// centre; their content size is their (normal) picture's or label's.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Array;
class Label;

class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    virtual bool initWithTarget(Ref* target, SEL_MenuHandler selector);

    // The call-back target is not retained (it usually owns the menu); it
    // is held only while its call runs.
    void setTarget(Ref* target, SEL_MenuHandler selector);
    // Calls the target when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item's box in its parent's (the menu's) space.
    Rect rect() const;

    const char* typeName() const override { return "MenuItem"; }

private:
    Ref* target_ = nullptr;
    SEL_MenuHandler selector_ = nullptr;
    bool selected_ = false;
    bool enabled_ = true;
};

// Shows the normal picture, the selected one while pressed and the disabled
// one while disabled (the normal one when a picture is missing).
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Ref* target,
                                  SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                  SEL_MenuHandler selector);
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                                      SEL_MenuHandler selector);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // Children cascade the item's opacity and colour.
    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;
    const char* typeName() const override { return "MenuItemSprite"; }

private:
    void replaceImage(Node*& slot, Node* image, int tag);
    void updateImagesVisibility();

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Ref* target, SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Ref* target,
                                 SEL_MenuHandler selector);
    const char* typeName() const override { return "MenuItemImage"; }
};

class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Ref* target, SEL_MenuHandler selector);
    static MenuItemLabel* create(Node* label);
    virtual bool initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector);

    Node* getLabel() const { return label_; }
    void setLabel(Node* label);
    // Sets the text when the label is a Label.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    const char* typeName() const override { return "MenuItemLabel"; }

private:
    Node* label_ = nullptr;
    Color3B colorBackup_;
    Color3B disabledColor_ = Color3B(126, 126, 126);
    float originalScale_ = 1;
};

class MenuItemToggle : public MenuItem {
public:
    // The list of items ends with nullptr.
    static MenuItemToggle* createWithTarget(Ref* target, SEL_MenuHandler selector,
                                            MenuItem* first, ...);
    static MenuItemToggle* create(Ref* target, SEL_MenuHandler selector,
                                  const std::vector<MenuItem*>& items);
    ~MenuItemToggle() override;

    void addSubItem(MenuItem* item);
    // Out-of-range indexes are ignored with a log line.
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return selectedIndex_; }
    MenuItem* selectedItem() const;
    Array* getSubItems() const { return subItems_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    const char* typeName() const override { return "MenuItemToggle"; }

private:
    Array* subItems_ = nullptr;
    unsigned int selectedIndex_ = 0;
};

}  // namespace engine
