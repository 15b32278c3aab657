// HttpBodyReader is work on a reply's body that needs nothing of the GL
// thread, such as parsing it: a request that carries one has it run on the
// HTTP worker once its transfer succeeded, so that reading a large reply
// costs the frames nothing. The reply's target finds the finished reader on
// its request. A reader must touch no reference-counted object and no game
// state; the GL thread takes it over only after the reply is handed back.
#pragma once

#include <vector>

namespace engine {

class HttpBodyReader {
public:
    virtual ~HttpBodyReader() = default;
    // Runs on the worker with the body as received.
    virtual void read(const std::vector<char>& body) = 0;
};

}  // namespace engine
