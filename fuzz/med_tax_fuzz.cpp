// T1CalculateMEDTax on any Medicare record, between T1SetDate calls (which it
// does not read). It writes nothing. Wages net of deductions at or below 0 owe
// nothing.
#include "harness.h"

namespace {

constexpr const char* kName = "T1CalculateMEDTax";

void CheckMed(const MedTaxRecord& before, const MedTaxRecord&, long double result) {
    const long double net = levyfuzz::Value(before.GrossWages) - levyfuzz::Value(before.PretaxDeductions);
    if (net <= 0.0L && result != 0.0L) levyfuzz::Fail(kName, "no net wages, yet returned %.21Lg", result);
}

constexpr levyfuzz::ExportSpec<MedTaxRecord> kMed{
    kName, [](MedTaxRecord* r) { return T1CalculateMEDTax(r); }, {}, CheckMed, false};

constexpr levyfuzz::Step kSteps[] = {levyfuzz::SetDateStep(), levyfuzz::ExportStep<kMed>()};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return levyfuzz::RunSequence(data, size, kSteps);
}
