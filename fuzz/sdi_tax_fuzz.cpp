// T1CalculateSDITax on any disability insurance record, between T1SetDate calls
// (rates and wage bases are those of the last date set).
//
// It writes only the two codes: a blank StateCode becomes "CA", then a blank
// SdiStateCode becomes the (possibly just replaced) StateCode; a code that is
// not blank stays as it was.
#include "harness.h"

namespace {

using levyfuzz::Fail;
using levyfuzz::View;

constexpr const char* kName = "T1CalculateSDITax";

void CheckSdi(const SdiTaxRecord& before, const SdiTaxRecord& after, long double) {
    if (levyfuzz::IsBlank(View(before.StateCode))) {
        if (after.StateCode.Length != 2 || View(after.StateCode) != "CA")
            Fail(kName, "left a blank StateCode other than CA");
    } else if (std::memcmp(&before.StateCode, &after.StateCode, sizeof before.StateCode) != 0) {
        Fail(kName, "changed a StateCode that was not blank");
    }
    if (levyfuzz::IsBlank(View(before.SdiStateCode))) {
        if (after.SdiStateCode.Length != View(after.StateCode).size() ||
            View(after.SdiStateCode) != View(after.StateCode))
            Fail(kName, "replaced a blank SdiStateCode by something other than StateCode");
    } else if (std::memcmp(&before.SdiStateCode, &after.SdiStateCode, sizeof before.SdiStateCode) != 0) {
        Fail(kName, "changed an SdiStateCode that was not blank");
    }
}

constexpr levyfuzz::Field kWritable[] = {LEVYFUZZ_FIELD(SdiTaxRecord, SdiStateCode),
                                         LEVYFUZZ_FIELD(SdiTaxRecord, StateCode)};

constexpr levyfuzz::ExportSpec<SdiTaxRecord> kSdi{kName, [](SdiTaxRecord* r) { return T1CalculateSDITax(r); },
                                                  kWritable, CheckSdi, false};

constexpr levyfuzz::Step kSteps[] = {levyfuzz::SetDateStep(), levyfuzz::ExportStep<kSdi>()};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return levyfuzz::RunSequence(data, size, kSteps);
}
