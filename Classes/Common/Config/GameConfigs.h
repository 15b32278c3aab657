// GameConfigs is the game configuration read from "Game.xml": a map from
// element name to the text of its "value" attribute (the first element of a
// name wins). It also carries the platform id set at start-up and the share
// and more-games switches that the ad parameter string mirrors into it.
#pragma once

#include <map>
#include <string>

#include "Common/Config/Configs.h"

class GameConfigs : public Configs {
public:
    static GameConfigs* getInstance();

    // Always reads "Game.xml"; the argument is not used.
    bool initialize(const char* ignored = nullptr) override;
    // Also forgets the elements and the platform id.
    void finalize() override;
    bool addElementBegin(const char* name, const AttributeMap& attributes) override;
    bool addElementEnd(const char* name) override;

    // Lookups: the default is answered only when no element of that name was
    // read; a present but empty value answers "" (and 0). The text answered
    // by getAttr stays valid while the configuration is loaded.
    const char* getAttr(const char* name, const char* defaultValue) const;
    int getIntAttr(const char* name, int defaultValue) const;
    float getFloatAttr(const char* name, float defaultValue) const;

    // Platform id ("GOOGLE" once start-up has run).
    void setPlatform(const std::string& platform) { platform_ = platform; }
    std::string getPlatFormID() const { return platform_; }

    // Switches written by the ad parameter string.
    bool isWechatOn() const { return wechatOn_; }
    void setWechatOn(bool on) { wechatOn_ = on; }
    bool isMoregamesOn() const { return moregamesOn_; }
    void setMoregamesOn(bool on) { moregamesOn_ = on; }

private:
    GameConfigs() = default;
    const std::string* find(const char* name) const;

    bool wechatOn_ = false;
    bool moregamesOn_ = false;
    std::string platform_;
    std::map<std::string, std::string> elements_;
};
