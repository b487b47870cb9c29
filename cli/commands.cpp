#include "commands.h"

#include <new>
#include <span>
#include <string>
#include <string_view>

#include "command_options.h"
#include "command_support.h"
#include "help.h"
#include "io.h"
#include "manual.h"
#include "messages.h"
#include "options.h"
#include "payroll.h"

namespace levycalc::cli {

namespace {

constexpr std::string_view kNumbers[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight"};

// How many commands there are, as a word: "four".
std::string_view CommandCount() {
    const std::size_t n = Commands().size();
    return n < std::size(kNumbers) ? kNumbers[n] : "many";
}

// Each command with its usage and what it does, and how many there are.
// "levycalc has four commands: calc, batch, eic and supp-rate (and help)."
std::string CommandSentence() {
    const std::span<const CommandSpec> all = Commands();
    std::string s = "levycalc has " + std::string(CommandCount()) + " commands: ";
    for (std::size_t i = 0; i < all.size(); ++i)
        s += (i == 0 ? "" : i + 1 == all.size() ? " and " : ", ") + std::string(all[i].name);
    return s + " (and help).";
}

std::string CommandList() {
    std::string out;
    for (const CommandSpec& c : Commands())
        out += Entry("  levycalc " + std::string(c.name) + " " + std::string(c.usage), c.summary, 34);
    return out;
}

}  // namespace

std::string MainHelp() {
    return R"(levycalc - United States payroll tax withholding for pay dates of 2001 to 2008

Usage:
)" + CommandList() +
           R"(  levycalc help [COMMAND]         this text, or the full text of a command
  levycalc --version              the version of the command and its library

)" + CommandSentence() +
           R"(
Every figure is the library's own (liblevycalc, the combined calculation of
T1CalculateAllTax): Social Security, Medicare, federal income tax, state
income tax, state disability insurance and two local taxes, chosen by the pay
date, to the last bit.

Examples:
  levycalc calc --tax-date 06/13/2008 --gross-wages 2500 --pay-periods biweekly \
      --fed-status S --fed-exemptions 1 --state-code NY --state-status S \
      --state-exemptions 1 --local1-code NYC
  levycalc batch payroll.csv --output taxes.csv
  levycalc batch --format jsonl --warnings < payroll.csv > taxes.jsonl
  levycalc supp-rate CO

Run "levycalc COMMAND --help" for each command's options, formats and examples.

)" + std::string(kExit);
}

int Main(int argc, char** argv) {
    const std::span<char* const> all(argv, static_cast<std::size_t>(argc));
    const std::string command = argc > 1 ? argv[1] : "";
    const std::span<char* const> rest = argc > 2 ? all.subspan(2) : std::span<char* const>{};
    try {
        if (command.empty()) {
            Say("usage: levycalc calc|batch|eic|supp-rate|help [OPTIONS] (levycalc --help says more)");
            return 2;
        }
        if (command == "--help" || command == "-h") {
            Print(MainHelp());
            return 0;
        }
        // What the build installs beside the command: its manual page and
        // the completions of the shells, written from the same table as the
        // help.
        if (command == "--manual") {
            Print(ManualPage());
            return 0;
        }
        if (command == "--completion") {
            const std::string shell = argc > 2 ? argv[2] : "";
            const std::string script = Completion(shell);
            if (script.empty() || argc > 3) {
                Say("levycalc: --completion takes bash, zsh or fish");
                return 2;
            }
            Print(script);
            return 0;
        }
        if (command == "--version" || command == "-V") {
            Print("levycalc " LEVYCALC_VERSION_STRING " (liblevycalc " + std::string(levy_version()) +
                  "; pay dates of 2001 to " + std::to_string(T1TaxYear()) + ")\n");
            return 0;
        }
        try {
            for (const CommandSpec& c : Commands())
                if (command == c.name) return c.run(rest);
            if (command == "help") {
                const std::string topic = argc > 2 ? argv[2] : "";
                if (argc > 3) throw UsageError("takes one COMMAND");
                if (topic.empty()) {
                    Print(MainHelp());
                    return 0;
                }
                for (const CommandSpec& c : Commands())
                    if (topic == c.name) {
                        Print(c.help());
                        return 0;
                    }
                throw UsageError("knows no command " + Quoted(topic) + " (calc, batch, eic, supp-rate)");
            }
        } catch (const UsageError& e) {
            Say("levycalc " + command + ": " + e.what());
            return 2;
        }
        Say("levycalc: no command " + Quoted(command) + " (calc, batch, eic, supp-rate, help; levycalc --help)");
        return 2;
    } catch (const DataError& e) {
        Say("levycalc " + command + ": " + e.what());
        return 1;
    } catch (const IoError& e) {
        Say(std::string("levycalc: ") + e.what());
        return 1;
    } catch (const std::bad_alloc&) {
        Say("levycalc: out of memory");
        return 1;
    }
}

}  // namespace levycalc::cli
