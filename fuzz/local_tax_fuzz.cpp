// T1CalculateOneLocalTax on any local record, between T1SetDate calls and
// state calculations (the Maryland rule reads the state code of the last one).
//
// It writes only LocalCode, and only to put the override name of the slot
// there when the override rate is used (positive wages, positive rate and
// positive annual wages); without the override its result is whole cents.
#include "harness.h"

namespace {

using levyfuzz::Fail;
using levyfuzz::View;

constexpr const char* kName = "T1CalculateOneLocalTax";

void CheckLocal(const LocalTaxRecord& before, const LocalTaxRecord& after, long double result) {
    // The override is in force when the annual wages (a Real6) are above 0 and
    // both the wages and the rate are.
    LevyReal6 annual;
    levycalc::StoreReal6(
        levycalc::ExtendedOf((levyfuzz::Value(before.GrossWages) - levyfuzz::Value(before.PretaxDeductions)) *
                             static_cast<long double>(before.PayPeriods)),
        annual.Bytes);
    const bool overridden = levyfuzz::Value(annual) > 0.0L && levyfuzz::Value(before.GrossWages) > 0.0L &&
                            levyfuzz::Value(before.LocalRate) > 0.0L;
    if (overridden) {
        const char* name = before.LocalIndex == 1 ? "OV LOC 1" : before.LocalIndex == 2 ? "OV LOC 2" : "OV LOCAL";
        if (after.LocalCode.Length != 8 || View(after.LocalCode) != name)
            Fail(kName, "left a LocalCode other than the override name %s", name);
        return;
    }
    if (std::memcmp(&before.LocalCode, &after.LocalCode, sizeof before.LocalCode) != 0)
        Fail(kName, "wrote LocalCode without the override");
    // Amounts this large have no cents left in a Real6.
    if (result < 1e9L) {
        const long double whole = std::nearbyint(result * 100.0L);
        LevyReal6 stored;
        levycalc::StoreReal6(levycalc::ExtendedOf(whole / 100.0L), stored.Bytes);
        if (!levyfuzz::SameBits(levyfuzz::Value(stored), result))
            Fail(kName, "without the override returned %.21Lg, not a whole number of cents", result);
    }
}

constexpr levyfuzz::Field kWritable[] = {LEVYFUZZ_FIELD(LocalTaxRecord, LocalCode)};

constexpr levyfuzz::ExportSpec<LocalTaxRecord> kLocal{
    kName, [](LocalTaxRecord* r) { return T1CalculateOneLocalTax(r); }, kWritable, CheckLocal, false};

// A state calculation between local ones moves the state code they read; its
// own checks are the state harness's.
void RunState(const std::uint8_t* bytes) {
    AllTaxRecord r;
    std::memcpy(&r, bytes, sizeof r);
    T1CalculateStateTax(&r);
}

constexpr levyfuzz::Step kSteps[] = {
    levyfuzz::SetDateStep(), levyfuzz::ExportStep<kLocal>(), {"T1CalculateStateTax", sizeof(AllTaxRecord), RunState}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return levyfuzz::RunSequence(data, size, kSteps);
}
