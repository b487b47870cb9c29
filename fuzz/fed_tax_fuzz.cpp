// T1CalculateFEDTax on any federal record, between T1SetDate calls (the tables
// and the allowance are those of the last date set). It writes nothing. An
// exempt employee (99) and wages at or below 0 owe nothing, whatever the
// overrides and extras say.
#include "harness.h"

namespace {

constexpr const char* kName = "T1CalculateFEDTax";

void CheckFed(const FedTaxRecord& before, const FedTaxRecord&, long double result) {
    if ((before.Exemptions == 99 || levyfuzz::Value(before.GrossWages) <= 0.0L) && result != 0.0L)
        levyfuzz::Fail(kName, "exempt or without wages, yet returned %.21Lg", result);
}

constexpr levyfuzz::ExportSpec<FedTaxRecord> kFed{
    kName, [](FedTaxRecord* r) { return T1CalculateFEDTax(r); }, {}, CheckFed, false};

constexpr levyfuzz::Step kSteps[] = {levyfuzz::SetDateStep(), levyfuzz::ExportStep<kFed>()};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return levyfuzz::RunSequence(data, size, kSteps);
}
