// The elements of the game service's list replies. Each is built from one
// "list" entry of a reply, whose text joins a fixed number of pieces with
// "@" (see OrvexImpl's reply readers for which piece fills which field).
// They are plain records; the list reply that holds them owns them.
#pragma once

#include <string>

// One leaderboard row: a rank-like number, a name and a score-like number.
struct LeaderboardElement {
    int number1 = 0;
    int number2 = 0;
    std::string text;
};

// One mail of the mail list; the manager's mail list and the mail rows use
// it too. On the wire the pieces are type, id, title.
struct MailInfo {
    std::string id;
    std::string type;
    std::string title;
};

// One push message: three texts.
struct PushInfo {
    std::string value1;
    std::string value2;
    std::string value3;
};

// One friend: a number (the friend's user id) and a name.
struct FriendInfo {
    int number = 0;
    std::string text;
};

// One notice: two texts.
struct NoticeInfo {
    std::string text1;
    std::string text2;
};

// One granted item: `kind` "1" is `amount` coins, "2" the garment whose id
// is `name`.
struct ItemInfo {
    int amount = 0;
    std::string name;
    std::string kind;
    std::string extra1;
    std::string extra2;
};
