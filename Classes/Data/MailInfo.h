// MailInfo is one mail of the game service's mail list, as the service's
// list reply carries it and the manager's mail list holds it.
#pragma once

#include <string>

struct MailInfo {
    std::string id;
    std::string type;
    std::string title;
};
