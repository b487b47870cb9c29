// T1CalculateAllTax on any combined record. It sets the date and the state code
// from the record, and later single calls (a local tax here) read what it
// left, as in a host.
//
// It writes the seven results, each not negative and a Real6 value; a blank
// StateCode that reaches a state formula becomes "CA"; Maryland's local codes
// are written back trimmed. Nothing a single calculation writes into its own
// record (the disability codes, an override name) reaches the combined record.
#include "harness.h"

namespace {

using levyfuzz::Fail;
using levyfuzz::View;

constexpr const char* kName = "T1CalculateAllTax";

void CheckLocalCode(const AllTaxRecord& before, const LevyString10& was, const LevyString10& now, const char* field) {
    if (std::memcmp(&was, &now, sizeof was) == 0) return;
    if (View(before.StateCode) != "MD") Fail(kName, "changed %s for state code other than MD", field);
    const std::string_view trimmed = levyfuzz::TrimBlanks(View(was));
    if (now.Length != trimmed.size() || View(now) != trimmed) Fail(kName, "wrote %s back other than trimmed", field);
}

void CheckAll(const AllTaxRecord& before, const AllTaxRecord& after, long double) {
    const struct {
        const char* name;
        const LevyReal6& value;
    } results[] = {{"FedTax", after.FedTax},      {"FicaTax", after.FicaTax}, {"StateTax", after.StateTax},
                   {"SdiTax", after.SdiTax},      {"MedTax", after.MedTax},   {"Local1Tax", after.Local1Tax},
                   {"Local2Tax", after.Local2Tax}};
    for (const auto& r : results) {
        const long double v = levyfuzz::Value(r.value);
        if (!(v >= 0.0L)) Fail(kName, "left %s = %.21Lg", r.name, v);
        if (v == 0.0L && r.value.Bytes[5] & 0x80) Fail(kName, "left a negative zero in %s", r.name);
    }
    if (std::memcmp(&before.StateCode, &after.StateCode, sizeof before.StateCode) != 0) {
        if (!levyfuzz::IsBlank(View(before.StateCode))) Fail(kName, "changed a state code that was not blank");
        if (after.StateCode.Length != 2 || View(after.StateCode) != "CA")
            Fail(kName, "replaced a blank state code by something other than CA");
    }
    CheckLocalCode(before, before.Local1Code, after.Local1Code, "Local1Code");
    CheckLocalCode(before, before.Local2Code, after.Local2Code, "Local2Code");
    if ((before.StateExemptions == 99 || levyfuzz::Value(before.GrossWages) <= 0.0L) &&
        levyfuzz::Value(after.StateTax) != 0.0L)
        Fail(kName, "exempt or without wages, yet StateTax is %.21Lg", levyfuzz::Value(after.StateTax));
}

constexpr levyfuzz::Field kWritable[] = {
    LEVYFUZZ_FIELD(AllTaxRecord, FedTax),     LEVYFUZZ_FIELD(AllTaxRecord, FicaTax),
    LEVYFUZZ_FIELD(AllTaxRecord, StateTax),   LEVYFUZZ_FIELD(AllTaxRecord, SdiTax),
    LEVYFUZZ_FIELD(AllTaxRecord, MedTax),     LEVYFUZZ_FIELD(AllTaxRecord, Local1Tax),
    LEVYFUZZ_FIELD(AllTaxRecord, Local2Tax),  LEVYFUZZ_FIELD(AllTaxRecord, StateCode),
    LEVYFUZZ_FIELD(AllTaxRecord, Local1Code), LEVYFUZZ_FIELD(AllTaxRecord, Local2Code),
};

constexpr levyfuzz::ExportSpec<AllTaxRecord> kAll{kName,
                                                  [](AllTaxRecord* r) {
                                                      T1CalculateAllTax(r);
                                                      return 0.0L;
                                                  },
                                                  kWritable, CheckAll, true};

// A local calculation after the combined one reads the date and state code it
// left; its own checks are the local harness's.
void RunLocal(const std::uint8_t* bytes) {
    LocalTaxRecord r;
    std::memcpy(&r, bytes, sizeof r);
    levyfuzz::CheckResult("T1CalculateOneLocalTax", T1CalculateOneLocalTax(&r));
}

constexpr levyfuzz::Step kSteps[] = {levyfuzz::SetDateStep(),
                                     levyfuzz::ExportStep<kAll>(),
                                     {"T1CalculateOneLocalTax", sizeof(LocalTaxRecord), RunLocal}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return levyfuzz::RunSequence(data, size, kSteps);
}
