// HttpGetter sends one-off HTTP GET and POST requests and hands each answer
// to a member function of any engine object: the success flag, the body
// text and its length, also for failed transfers. The target is retained
// until its request is done. A process-wide singleton.
#pragma once

#include "Depends/Http/HttpRequest.h"
#include "engine/base/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class HttpGetter : public engine::Ref {
public:
    static HttpGetter* getInstance();

    // GET the URL. Always true.
    bool getRequest(const char* url, engine::Ref* target, SEL_HttpGetterCallback callback);
    // POST `length` bytes of `data` as JSON. Always true.
    bool postRequest(const char* url, const char* data, unsigned int length, engine::Ref* target,
                     SEL_HttpGetterCallback callback);

    // The engine client's reply entry, on the GL thread.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    ~HttpGetter() override;

private:
    HttpGetter() = default;
    bool send(HttpRequest* request, engine::Ref* target, SEL_HttpGetterCallback callback);
};
