/*
 * Keeps its own copy of the body bytes and a counted reference to the reply target, given up on
 * replacement or destruction.
 */
#include "engine/network/HttpRequest.h"

#include "engine/network/HttpBodyReader.h"

namespace engine {

HttpRequest::~HttpRequest() { safeRelease(target_); }

void HttpRequest::setRequestData(const char* data, unsigned int length)
{
    if (data) {
        data_.assign(data, data + length);
    } else {
        data_.clear();
    }
}

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector)
{
    safeAssign(target_, target);
    selector_ = selector;
}

}  // namespace engine
