// Engines on many threads at once, one engine per thread, every thread on the
// whole mixed payroll (each starting at another case, so that at any moment the
// threads work on different dates and state codes): every thread's trace is
// the trace of one thread alone, byte for byte. Under ThreadSanitizer any
// state the engines shared would also show as a race.
#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "mixed_cases.h"

namespace levycalc::testing {
namespace {

// Every case of the payroll on one engine, in order from case `first` on, each
// case's trace kept in its place. The paycheck of plain values runs too.
std::vector<std::string> RunPayroll(const std::vector<MixedCase>& cases, std::size_t first) {
    std::vector<std::string> traces(cases.size());
    LevyEngine* engine = levy_engine_create();
    EngineCalls calls{engine};
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::size_t i = (first + k) % cases.size();
        Trace trace;
        PlayCase(calls, cases[i], trace);
        PaycheckTexts texts;
        const LevyPaycheck p = PaycheckOf(cases[i], texts);
        LevyPaycheckResult r;
        levy_paycheck_result_init(&r);
        levy_calculate_paycheck(engine, &p, &r);
        trace.Paycheck(r);
        traces[i] = trace.Bytes();
    }
    levy_engine_free(engine);
    return traces;
}

TEST(EngineThreads, EachThreadGetsTheResultsOfOneThread) {
    const std::vector<MixedCase> cases = MixedCases();
    const std::vector<std::string> expected = RunPayroll(cases, 0);

    constexpr int kThreads = 8;
    std::vector<std::vector<std::string>> got(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();  // all at once
            got[t] = RunPayroll(cases, static_cast<std::size_t>(t) * cases.size() / kThreads);
        });
    for (std::thread& th : threads) th.join();

    for (int t = 0; t < kThreads; ++t)
        for (std::size_t i = 0; i < cases.size(); ++i)
            ASSERT_EQ(got[t][i], expected[i])
                << "thread " << t << ", case " << i << " ('" << cases[i].stateCode << "')";
}

}  // namespace
}  // namespace levycalc::testing
