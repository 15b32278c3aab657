// HttpResponse is the outcome of one HttpRequest, handed to the request's
// target on the GL thread: the success flag (false when the transfer did not
// finish or the status was not 200), the HTTP status code (0 when no reply
// arrived), an error text for failures, and the body bytes as received.
// It holds the request that produced it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpRequest;

class HttpResponse : public Ref {
public:
    // Retains the request.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }

    // The outcome.
    bool isSucceed() const { return succeeded_; }
    long getResponseCode() const { return responseCode_; }
    const char* getErrorBuffer() const { return error_.c_str(); }
    std::vector<char>* getResponseData() { return &data_; }
    const std::vector<char>& getResponseDataBytes() const { return data_; }
    // The reply was longer than the client keeps; its body was dropped.
    bool isBodyTooLarge() const { return bodyTooLarge_; }

    // Filled by the client before the reply is handed over.
    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setErrorBuffer(std::string error) { error_ = std::move(error); }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setBodyTooLarge(bool tooLarge) { bodyTooLarge_ = tooLarge; }

private:
    HttpRequest* request_;
    bool succeeded_ = false;
    long responseCode_ = 0;
    std::string error_;
    std::vector<char> data_;
    bool bodyTooLarge_ = false;
};

}  // namespace engine
