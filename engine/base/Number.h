// Boxed scalars for arrays and dictionaries built in code. Property lists
// never produce these: they read every scalar as a String.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

// One boxed value of type T; Self is the concrete box, so create answers it
// and each box stays a type of its own for dynamic_cast.
template <typename T, typename Self>
class Boxed : public Ref {
public:
    static Self* create(T value)
    {
        auto* box = new Self(value);
        box->autorelease();
        return box;
    }
    explicit Boxed(T value) : value_(value) {}
    T getValue() const { return value_; }

private:
    T value_;
};

class Integer : public Boxed<int, Integer> {
public:
    using Boxed::Boxed;
};

class Double : public Boxed<double, Double> {
public:
    using Boxed::Boxed;
};

class Bool : public Boxed<bool, Bool> {
public:
    using Boxed::Boxed;
};

}  // namespace engine
