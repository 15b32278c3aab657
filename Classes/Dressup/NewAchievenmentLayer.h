// NewAchievenmentLayer is the notice that a diary goal has just been
// reached, added over a screen once per newly reached goal. This is its
// smallest form, a node its creator adds; its picture and the tap that
// takes it away belong to the notices' own screen code.
#pragma once

#include "engine/scene/Node.h"

class NewAchievenmentLayer : public engine::Node {
public:
    static NewAchievenmentLayer* create();
};
