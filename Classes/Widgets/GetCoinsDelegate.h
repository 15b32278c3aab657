// GetCoinsDelegate is told that the coin count may have changed, so the
// receiver can show the stored money again. The coin counter implements it;
// screens that open the offer walls call it when they close.
#pragma once

class GetCoinsDelegate {
public:
    virtual void coinsBack() = 0;

protected:
    ~GetCoinsDelegate() = default;
};
