#include "Depends/OrvexSDK/Orvex.h"

#include "engine/base/Log.h"

Orvex* Orvex::getInstance()
{
    static Orvex instance;
    return &instance;
}

bool Orvex::initialize(OrvexCallbackInterface*, bool)
{
    initialized_ = true;
    return true;
}

bool Orvex::acceptCurrency(const char*, const char*, const char*, const char*, const char*, const char*, const char*,
                           const char*)
{
    if (!initialized_) return false;
    engine::log("acceptCurrency failed: Please login first!");
    return false;
}
