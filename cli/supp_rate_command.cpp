// levycalc supp-rate: a state's flat rate of withholding on supplemental
// wages.
#include <span>
#include <string>

#include "command_options.h"
#include "command_support.h"
#include "commands.h"
#include "help.h"
#include "messages.h"
#include "values.h"

namespace levycalc::cli {

std::string SuppRateHelp() {
    return R"(levycalc supp-rate - a state's flat supplemental withholding rate

Usage:
)" + Usage("supp-rate") +
           R"(
Prints the flat rate, in percent, that the state applies to supplemental
wages (T1CalculateStateSuppTaxRate), in the fewest digits that read back as
the library's value: 4.63, 6. A state without such a rate gives 0; a code the
library does not know is an error (codes are compared exactly: "co" is none).
The rate does not depend on the pay date or the rules.

Options:
)" + OptionList(SuppRateOptions(), 26) +
           R"(
Example:
  $ levycalc supp-rate CO
  4.63

)" + std::string(kExit);
}

int SuppRateCommand(std::span<char* const> argv) {
    const Arguments args("supp-rate", SuppRateOptions(), argv);
    if (args.Has("help")) {
        Print(SuppRateHelp());
        return 0;
    }
    if (args.Operands().size() != 1)
        throw UsageError(args.Operands().empty()
                             ? "needs a STATE code, e.g. levycalc supp-rate CO"
                             : "takes one STATE code, found " + std::to_string(args.Operands().size()) + " operands");
    const std::string& code = args.Operands().front();
    if (code.size() > 2 || code.find('\0') != std::string::npos)
        throw DataError("STATE: expected a state code of two letters, found " + Quoted(code));
    if (levy_state_kind(code.c_str()) == LEVY_STATE_NO_FORMULA) {
        std::string upper = code;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        const bool known = upper != code && levy_state_kind(upper.c_str()) != LEVY_STATE_NO_FORMULA;
        throw DataError("STATE: " + Quoted(code) + " is no state code the library knows (codes are compared exactly" +
                        (known ? ": " + upper + "?)" : ")"));
    }
    LevyString2 state{};
    levy_string2_set(&state, code.c_str());
    Engine engine(LEVY_RULES_COMPATIBLE);
    const std::string rate = RateText(levy_calculate_state_supp_tax_rate(engine.e, &state));
    if (args.Has("json")) {
        std::string out = "{";
        std::string c;
        AppendJsonString(c, code);
        AppendMember(out, "StateCode", c);
        AppendMember(out, "SuppRate", rate);
        Print(out + "}\n");
    } else {
        Print(rate + "\n");
    }
    return 0;
}

}  // namespace levycalc::cli
