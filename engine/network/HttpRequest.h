// HttpRequest describes one HTTP exchange for HttpClient: the method, the
// URL, a tag that tells replies apart, optional header lines, a body, and
// the target whose member function receives the reply.
//
// The caller makes a request with `new`, fills it, hands it to
// HttpClient::send and releases its own reference; the client keeps it
// until the reply has been handed back, and the reply carries this very
// object (so a caller may send a subclass and cast the reply's request back).
// The reply target is retained from setResponseCallback until the request
// is destroyed, so it stays alive while the request is in flight.
// A request may carry an HttpBodyReader, which the client's worker runs on
// the body of a successful reply before the reply is handed back.
// A request must not be changed once it has been sent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpBodyReader;
class HttpClient;
class HttpResponse;

// The reply entry: a member of the target taking the client and the reply.
using SEL_HttpResponse = void (Ref::*)(HttpClient*, HttpResponse*);
#define httpresponse_selector(f) static_cast<engine::SEL_HttpResponse>(&f)

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, UNKNOWN };

    HttpRequest() = default;
    ~HttpRequest() override;

    // What to send.
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(const char* url) { url_ = url ? url : ""; }
    const char* getUrl() const { return url_.c_str(); }
    // Copies `length` bytes; a null buffer empties the body.
    void setRequestData(const char* data, unsigned int length);
    const char* getRequestData() const { return data_.data(); }
    unsigned int getRequestDataSize() const { return static_cast<unsigned int>(data_.size()); }
    // Whole header lines such as "Content-Type: text/plain".
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const char* tag) { tag_ = tag ? tag : ""; }
    const char* getTag() const { return tag_.c_str(); }

    // Who hears the reply; the target is retained (null clears it).
    void setResponseCallback(Ref* target, SEL_HttpResponse selector);
    Ref* getTarget() const { return target_; }
    SEL_HttpResponse getSelector() const { return selector_; }

    // What reads the reply's body on the worker; none by default.
    void setBodyReader(std::shared_ptr<HttpBodyReader> reader) { bodyReader_ = std::move(reader); }
    const std::shared_ptr<HttpBodyReader>& getBodyReader() const { return bodyReader_; }

private:
    Type type_ = Type::UNKNOWN;
    std::string url_;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string tag_;
    Ref* target_ = nullptr;
    SEL_HttpResponse selector_ = nullptr;
    std::shared_ptr<HttpBodyReader> bodyReader_;
};

}  // namespace engine
