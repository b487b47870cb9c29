// T1CalculateStateSuppTaxRate on any state code, between T1SetDate calls (which
// it does not read). The guards hold the three bytes of the code alone, so a
// read past it is caught; the two 32-bit arguments after it are not read and
// get arbitrary values. It writes nothing.
#include "harness.h"

namespace {

constexpr levyfuzz::ExportSpec<LevyString2> kSuppRate{
    "T1CalculateStateSuppTaxRate",
    [](LevyString2* code) { return T1CalculateStateSuppTaxRate(code, INT32_MIN, -1); },
    {},
    nullptr,
    false};

constexpr levyfuzz::Step kSteps[] = {levyfuzz::SetDateStep(), levyfuzz::ExportStep<kSuppRate>()};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return levyfuzz::RunSequence(data, size, kSteps);
}
