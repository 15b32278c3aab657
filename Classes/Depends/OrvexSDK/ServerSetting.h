// ServerSetting is where the game service client sends its requests: the
// configuration's "ServerPort", "ServerDomain" and "ServerHost" values as
// read, and the detail flag "1" or "0" that every request carries.
#pragma once

#include <string>

struct ServerSetting {
    std::string port;
    std::string domain;
    std::string host;
    std::string debug;
};
