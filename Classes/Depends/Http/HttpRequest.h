// HttpRequest is an engine HTTP request that also carries where its answer
// goes for HttpGetter: a target object, retained while the request lives,
// and the target's member function that receives the answer.
#pragma once

#include "engine/network/HttpRequest.h"

// The answer entry: (transfer succeeded, body text, body length).
using SEL_HttpGetterCallback = void (engine::Ref::*)(bool succeeded, const char* data, unsigned long length);
#define httpgetter_selector(f) static_cast<SEL_HttpGetterCallback>(&f)

class HttpRequest : public engine::HttpRequest {
public:
    HttpRequest() = default;
    ~HttpRequest() override;

    // Retains the new target and releases the old one.
    void setMyTarget(engine::Ref* target);
    engine::Ref* getMyTarget() const { return target_; }
    void setMyCallback(SEL_HttpGetterCallback callback) { callback_ = callback; }
    SEL_HttpGetterCallback getMyCallback() const { return callback_; }

private:
    engine::Ref* target_ = nullptr;
    SEL_HttpGetterCallback callback_ = nullptr;
};
