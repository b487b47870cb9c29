// T1CalculateEICTax on any earned income credit record, between T1SetDate calls
// (the schedule is that of the last date set). It writes nothing. Annual wages
// (GrossWages x PayPeriods) at or below 0 earn no credit.
#include "harness.h"

namespace {

constexpr const char* kName = "T1CalculateEICTax";

void CheckEic(const EicRecord& before, const EicRecord&, long double result) {
    if (levyfuzz::Value(before.GrossWages) * before.PayPeriods <= 0.0L && result != 0.0L)
        levyfuzz::Fail(kName, "no annual wages, yet returned %.21Lg", result);
}

constexpr levyfuzz::ExportSpec<EicRecord> kEic{
    kName, [](EicRecord* r) { return T1CalculateEICTax(r); }, {}, CheckEic, false};

constexpr levyfuzz::Step kSteps[] = {levyfuzz::SetDateStep(), levyfuzz::ExportStep<kEic>()};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return levyfuzz::RunSequence(data, size, kSteps);
}
