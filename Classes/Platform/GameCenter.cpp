/*
 * Holds the one shared object, made on first use.
 */
#include "Platform/GameCenter.h"

GameCenter* GameCenter::getInstance()
{
    static GameCenter instance;
    return &instance;
}
