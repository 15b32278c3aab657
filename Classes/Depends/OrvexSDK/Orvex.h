// Orvex is the game service client's facade, a process-wide singleton. This
// is its smallest form: it can be initialised and offers the progress
// report, which stops at the closed session as every request does while no
// login has opened one.
#pragma once

class OrvexCallbackInterface;

class Orvex {
public:
    static Orvex* getInstance();

    // Readies the client; later calls change nothing. Always true.
    bool initialize(OrvexCallbackInterface* callback, bool debug);
    bool isInitialized() const { return initialized_; }

    // The player's progress as eight decimal texts; false while the client
    // is not initialised or has no session.
    bool acceptCurrency(const char* gold, const char* gold2, const char* gold3, const char* gold4, const char* gold5,
                        const char* gold6, const char* gold7, const char* gold8);

private:
    Orvex() = default;
    bool initialized_ = false;
};
