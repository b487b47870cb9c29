// T1CalculateStateTax on any combined record, between T1SetDate calls.
//
// It may write StateTax (the amount it returns), a blank StateCode (replaced by
// "CA" when a formula runs) and, for Maryland, Local1Code and Local2Code
// written back trimmed; nothing else. It sets the date and the state code from
// the record, so its result depends on the record alone.
#include "harness.h"

namespace {

using levyfuzz::Fail;
using levyfuzz::View;

constexpr const char* kName = "T1CalculateStateTax";

template <class Text>
void CheckLocalCode(const AllTaxRecord& before, const Text& was, const Text& now, const char* field) {
    if (std::memcmp(&was, &now, sizeof was) == 0) return;
    if (View(before.StateCode) != "MD") Fail(kName, "changed %s for state code other than MD", field);
    const std::string_view trimmed = levyfuzz::TrimBlanks(View(was));
    if (now.Length != trimmed.size() || View(now) != trimmed) Fail(kName, "wrote %s back other than trimmed", field);
}

void CheckStateTax(const AllTaxRecord& before, const AllTaxRecord& after, long double result) {
    if (!levyfuzz::SameBits(result, levyfuzz::Value(after.StateTax)))
        Fail(kName, "returned %.21Lg but left %.21Lg in StateTax", result, levyfuzz::Value(after.StateTax));
    if ((before.StateExemptions == 99 || levyfuzz::Value(before.GrossWages) <= 0.0L) && result != 0.0L)
        Fail(kName, "exempt or without wages, yet returned %.21Lg", result);

    if (std::memcmp(&before.StateCode, &after.StateCode, sizeof before.StateCode) != 0) {
        if (!levyfuzz::IsBlank(View(before.StateCode))) Fail(kName, "changed a state code that was not blank");
        if (after.StateCode.Length != 2 || View(after.StateCode) != "CA")
            Fail(kName, "replaced a blank state code by something other than CA");
    }
    CheckLocalCode(before, before.Local1Code, after.Local1Code, "Local1Code");
    CheckLocalCode(before, before.Local2Code, after.Local2Code, "Local2Code");
}

constexpr levyfuzz::Field kWritable[] = {
    LEVYFUZZ_FIELD(AllTaxRecord, StateTax),
    LEVYFUZZ_FIELD(AllTaxRecord, StateCode),
    LEVYFUZZ_FIELD(AllTaxRecord, Local1Code),
    LEVYFUZZ_FIELD(AllTaxRecord, Local2Code),
};

constexpr levyfuzz::ExportSpec<AllTaxRecord> kStateTax{kName, [](AllTaxRecord* r) { return T1CalculateStateTax(r); },
                                                       kWritable, CheckStateTax, true};

constexpr levyfuzz::Step kSteps[] = {levyfuzz::SetDateStep(), levyfuzz::ExportStep<kStateTax>()};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return levyfuzz::RunSequence(data, size, kSteps);
}
