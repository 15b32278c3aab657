// Boxed scalars for arrays and dictionaries built in code. Property lists
// never produce these: they read every scalar as a String.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Integer : public Ref {
public:
    static Integer* create(int value);
    explicit Integer(int value) : value_(value) {}
    int getValue() const { return value_; }

private:
    int value_;
};

class Double : public Ref {
public:
    static Double* create(double value);
    explicit Double(double value) : value_(value) {}
    double getValue() const { return value_; }

private:
    double value_;
};

class Bool : public Ref {
public:
    static Bool* create(bool value);
    explicit Bool(bool value) : value_(value) {}
    bool getValue() const { return value_; }

private:
    bool value_;
};

}  // namespace engine
