// The actions that act at once: place, show, hide and the call-backs. A
// call-back's target (and CallFuncO's object) is retained until the action
// goes.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    void update(float t) override;

private:
    Point position_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

// Calls target->selector().
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    ~CallFunc() override;
    void update(float t) override;

protected:
    void setCallTarget(Ref* target);
    virtual void execute();
    Ref* callTarget_ = nullptr;

private:
    SEL_CallFunc selector_ = nullptr;
};

// Calls target->selector(node), the node running the action.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);

protected:
    void execute() override;

private:
    SEL_CallFuncN nodeSelector_ = nullptr;
};

// Calls target->selector(node, data); the data pointer is not owned.
class CallFuncND : public CallFunc {
public:
    static CallFuncND* create(Ref* target, SEL_CallFuncND selector, void* data);

protected:
    void execute() override;

private:
    SEL_CallFuncND dataSelector_ = nullptr;
    void* data_ = nullptr;
};

// Calls target->selector(object); the object is retained.
class CallFuncO : public CallFunc {
public:
    static CallFuncO* create(Ref* target, SEL_CallFuncO selector, Ref* object);
    ~CallFuncO() override;
    Ref* getObject() const { return object_; }

protected:
    void execute() override;

private:
    SEL_CallFuncO objectSelector_ = nullptr;
    Ref* object_ = nullptr;
};

}  // namespace engine
