// T1CalculateFICATax on any Social Security record, between T1SetDate calls
// (the wage base is that of the last date set). It writes nothing. Wages net of
// deductions at or below 0 owe nothing.
#include "harness.h"

namespace {

constexpr const char* kName = "T1CalculateFICATax";

void CheckFica(const FicaTaxRecord& before, const FicaTaxRecord&, long double result) {
    const long double net = levyfuzz::Value(before.GrossWages) - levyfuzz::Value(before.PretaxDeductions);
    if (net <= 0.0L && result != 0.0L) levyfuzz::Fail(kName, "no net wages, yet returned %.21Lg", result);
}

constexpr levyfuzz::ExportSpec<FicaTaxRecord> kFica{
    kName, [](FicaTaxRecord* r) { return T1CalculateFICATax(r); }, {}, CheckFica, false};

constexpr levyfuzz::Step kSteps[] = {levyfuzz::SetDateStep(), levyfuzz::ExportStep<kFica>()};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return levyfuzz::RunSequence(data, size, kSteps);
}
