// UserSession is the player's identity towards the game service, written
// all at once by OrvexImpl::login and sent with the requests. The passport
// is accountId + "@" + mailDomain + ".com".
#pragma once

#include <string>

struct UserSession {
    std::string accountId;
    std::string game;
    std::string version;
    std::string userId;
    std::string userua;
    std::string chanId;
    std::string mailDomain;
    std::string passport;
    std::string mobile;
};
