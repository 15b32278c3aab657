/*
 * Each backend enters a shared list when constructed and leaves it when destroyed; the list is
 * built on first use, so even static construction finds it ready.
 */
#include "engine/scene/RenderBackend.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<RenderBackend*>& backends()
{
    static std::vector<RenderBackend*> all;
    return all;
}

}  // namespace

RenderBackend::RenderBackend() { backends().push_back(this); }

RenderBackend::~RenderBackend()
{
    auto& all = backends();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<RenderBackend*>& RenderBackend::liveBackends() { return backends(); }

}  // namespace engine
