// One entry of a configuration table: a numeric id and its text. The table
// (Configs) owns its entries.
#pragma once

#include <string>

struct Config {
    int id = 0;
    std::string text;
};
