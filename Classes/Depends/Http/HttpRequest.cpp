/*
 * Swaps the retained target in the setter and releases it on destruction.
 */
#include "Depends/Http/HttpRequest.h"

HttpRequest::~HttpRequest() { engine::safeRelease(target_); }

void HttpRequest::setMyTarget(engine::Ref* target) { engine::safeAssign(target_, target); }
