// MyMenu is a menu for boards that must answer before the shop's own
// screens: on entering it registers a swallowing targeted handler at
// priority -130 in place of the menu's usual registration, so its items
// take a tap ahead of the paged screens and the notices at -129.
#pragma once

#include <vector>

#include "engine/input/Menu.h"

class MyMenu : public engine::Menu {
public:
    static MyMenu* createWithItems(const std::vector<engine::MenuItem*>& items);

    void registerWithTouchDispatcher() override;
    const char* typeName() const override { return "MyMenu"; }
};
