// How long the HTTP worker takes to answer one service reply, checked and
// parsed or refused, for the dearest replies of up to 1 MiB: each case is
// timed alone, and the worst of them is reported beside the limit of 50 ms
// every reply must be answered within.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Depends/OrvexSDK/ParsedReply.h"

namespace {

const double kLimitMs = 50;
const size_t kMaxBody = 1u << 20;

// `head`, then `unit` as often as fits in 1 MiB with `tail`, then `tail`.
std::vector<char> filled(const std::string& head, const std::string& unit, const std::string& tail)
{
    std::string body = head;
    while (body.size() + unit.size() + tail.size() <= kMaxBody) body += unit;
    body += tail;
    return std::vector<char>(body.begin(), body.end());
}

std::string attributes(int count, size_t valueLength)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + "='" + std::string(valueLength, 'v') + "'";
    return text;
}

struct Case {
    const char* name;
    std::vector<char> body;
    bool read;  // parsed, rather than refused
};

std::string times(const std::string& unit, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += unit;
    return text;
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = [] {
        const std::string reply = "<r><hret>0</hret>";
        const int levels = 255;   // with the root, as deep as a reply is read
        const int entries = 998;  // with the root and "hret", as many as are read
        return std::vector<Case>{
            // Refused at the first element past a limit.
            {"deep_nesting", filled(reply, "<a>", "</r>"), false},
            {"many_elements", filled(reply, "<a/>", "</r>"), false},
            {"many_attributes", filled(reply + "<a", " a='1'", "/></r>"), false},
            // Read whole, as large as a reply gets within the limits.
            {"deepest_read", filled(reply + times("<a>", levels), "t", times("</a>", levels) + "</r>"), true},
            {"widest_read", filled(reply + times("<e" + attributes(16, 55) + "/>", entries), "<!---->", "</r>"), true},
            {"longest_entries",
             filled(reply + times("<list>" + std::string(1030, 'x') + "</list>", entries), " ", "</r>"), true},
            {"long_text", filled(reply + "<nickname>", "n", "</nickname></r>"), true},
            {"many_references", filled(reply + "<nickname>", "&#60;", "</nickname></r>"), true},
            {"many_named_references", filled(reply + "<nickname>", "&amp;", "</nickname></r>"), true},
            {"many_comments", filled(reply, "<!---->", "</r>"), true},
            {"many_character_data", filled(reply, "<![CDATA[]]>", "</r>"), true},
            {"many_wide_characters", filled(reply + "<nickname>", "\xEF\xBC\x8C", "</nickname></r>"), true},
        };
    }();
    return all;
}

double answerMs(const std::vector<char>& body)
{
    const auto start = std::chrono::steady_clock::now();
    {
        ParsedReply reply;
        reply.read(body);
        benchmark::DoNotOptimize(reply.root());
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_AnswerReply(benchmark::State& state, const Case* c)
{
    ParsedReply check;
    check.read(c->body);
    if (check.isReadable() != c->read) {
        state.SkipWithError(c->read ? "the reply was refused" : "the reply was read");
        return;
    }
    for (auto _ : state) {
        ParsedReply reply;
        reply.read(c->body);
        benchmark::DoNotOptimize(reply.root());
    }
    state.counters["bytes"] = double(c->body.size());
    state.counters["limit_ms"] = kLimitMs;
}

// Every case answered once a round (the time shown is the round's); the
// worst case's mean over the rounds is `worst_ms`, named in the label.
void BM_WorstReply(benchmark::State& state)
{
    std::vector<double> totals(cases().size(), 0);
    for (auto _ : state) {
        for (size_t i = 0; i < cases().size(); ++i) totals[i] += answerMs(cases()[i].body);
    }
    const size_t worst = size_t(std::max_element(totals.begin(), totals.end()) - totals.begin());
    state.SetLabel(cases()[worst].name);
    state.counters["worst_ms"] = totals[worst] / double(state.iterations());
    state.counters["limit_ms"] = kLimitMs;
}

// One benchmark a case, then the worst of them.
const bool registered = [] {
    for (const Case& c : cases()) {
        benchmark::RegisterBenchmark((std::string("BM_AnswerReply/") + c.name).c_str(), BM_AnswerReply, &c)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_WorstReply", BM_WorstReply)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
