#include "Dressup/MyMenu.h"

using namespace engine;

namespace {

const int kTouchPriority = -130;

}  // namespace

MyMenu* MyMenu::createWithItems(const std::vector<MenuItem*>& items)
{
    MyMenu* menu = new MyMenu();
    menu->initWithItems(items);
    menu->autorelease();
    return menu;
}

void MyMenu::registerWithTouchDispatcher()
{
    // Every entering registers at the board priority, whatever was set
    // before; the menu's registration swallows what it claims.
    setTouchPriority(kTouchPriority);
    Menu::registerWithTouchDispatcher();
}
