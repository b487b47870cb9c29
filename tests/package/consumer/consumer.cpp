// The C++ side of the small host: the same paycheck, the entry point of the
// library-wide engine beside an engine of its own.
#include <cstdio>
#include <cstring>

#include "levycalc.h"
#include "levycalc_engine.h"

int main() {
    LevyEngine* engine = levy_engine_create();
    LevyPaycheck p;
    levy_paycheck_init(&p);
    p.year = 2008, p.month = 6, p.day = 13;
    p.pay_periods = 26;
    p.gross_wages_cents = 250000;
    p.fed_status = "S";
    p.fed_exemptions = 1;
    p.state_code = "CA";
    p.state_status = "S";
    p.state_exemptions = 1;
    LevyPaycheckResult r;
    levy_paycheck_result_init(&r);
    if (levy_calculate_paycheck(engine, &p, &r) != 0) return 2;
    levy_engine_free(engine);

    FedTaxRecord fed;
    std::memset(&fed, 0, sizeof fed);
    levy_real6_from_cents(&fed.GrossWages, 250000);
    levy_string1_set(&fed.FilingStatus, "S");
    fed.Exemptions = 1;
    fed.PayPeriods = 26;
    LevyString10 date;
    levy_date_set(&date, 2008, 6, 13);
    T1SetDate(&date);
    if (T1CalculateFEDTax(&fed) != static_cast<long double>(r.fed_tax.value)) return 3;
    std::printf("%s fed %lld state %lld\n", levy_version(), static_cast<long long>(r.fed_tax.cents),
                static_cast<long long>(r.state_tax.cents));
    return 0;
}
