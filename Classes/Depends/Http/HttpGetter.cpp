#include "Depends/Http/HttpGetter.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpResponse.h"

namespace {
// How much of a reply body the log shows.
const size_t kLoggedBytes = 64;

// Owns the one helper and gives it up at exit; requests still in flight
// hold their own references.
struct SharedGetter {
    HttpGetter* getter = nullptr;
    ~SharedGetter() { engine::safeRelease(getter); }
};
}  // namespace

HttpGetter* HttpGetter::getInstance()
{
    static SharedGetter shared;
    if (!shared.getter) shared.getter = new HttpGetter();
    return shared.getter;
}

HttpGetter::~HttpGetter() = default;

bool HttpGetter::getRequest(const char* url, engine::Ref* target, SEL_HttpGetterCallback callback)
{
    HttpRequest* request = new HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setUrl(url);
    return send(request, target, callback);
}

bool HttpGetter::postRequest(const char* url, const char* data, unsigned int length, engine::Ref* target,
                             SEL_HttpGetterCallback callback)
{
    HttpRequest* request = new HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::POST);
    request->setUrl(url);
    request->setHeaders({"Content-Type: application/json; charset=utf-8"});
    request->setRequestData(data, length);
    return send(request, target, callback);
}

bool HttpGetter::send(HttpRequest* request, engine::Ref* target, SEL_HttpGetterCallback callback)
{
    // Target, callback and reply entry are set before the send, because the answer finds its way
    // back through them alone.
    request->setMyTarget(target);
    request->setMyCallback(callback);
    request->setResponseCallback(this, httpresponse_selector(HttpGetter::onHttpRequestCompleted));
    engine::HttpClient::getInstance()->send(request);
    // Drops the reference from new; from here the client's own reference keeps the request, and
    // through it the target, alive.
    request->release();
    return true;
}

void HttpGetter::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response)
{
    if (!response) return;
    engine::log("response code: %d", static_cast<int>(response->getResponseCode()));
    if (!response->isSucceed()) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->getErrorBuffer());
    }
    const std::vector<char>& bytes = response->getResponseDataBytes();
    std::string body(bytes.begin(), bytes.end());
    // A body may be large or carry private data: only its start is logged.
    engine::log("Http Test, dump data: \n%.*s%s (%zu bytes)", static_cast<int>(std::min(body.size(), kLoggedBytes)),
                body.c_str(), body.size() > kLoggedBytes ? "..." : "", body.size());

    auto* request = dynamic_cast<HttpRequest*>(response->getHttpRequest());
    if (!request) {
        engine::log("HttpGetter::onHttpRequestCompleted: getHttpRequest return null.");
        return;
    }
    engine::Ref* target = request->getMyTarget();
    if (!target) {
        engine::log("HttpGetter::onHttpRequestCompleted: getMyTarget return null.");
        return;
    }
    SEL_HttpGetterCallback callback = request->getMyCallback();
    if (!callback) {
        engine::log("HttpGetter::onHttpRequestCompleted: getMyCallback return null.");
        return;
    }
    (target->*callback)(response->isSucceed(), body.c_str(), body.size());
}
