/* A small host: one paycheck on an engine of its own, and the same employee's
 * federal tax through a record filled with the helpers. Prints one line and
 * fails if the two disagree or the library is not the header's version. */
#include <stdio.h>
#include <string.h>

#include "levycalc_engine.h"

int main(void) {
    LevyEngine *engine = levy_engine_create();
    LevyPaycheck p;
    LevyPaycheckResult r;
    FedTaxRecord fed;
    LevyString10 date;
    double fedTax;

    if (!engine || strcmp(levy_version(), LEVYCALC_VERSION_STRING) != 0) return 1;
    levy_paycheck_init(&p);
    levy_paycheck_result_init(&r);
    p.year = 2008, p.month = 6, p.day = 13;
    p.pay_periods = 26;
    p.gross_wages_cents = 250000;
    p.fed_status = "S";
    p.fed_exemptions = 1;
    p.state_code = "CA";
    p.state_status = "S";
    p.state_exemptions = 1;
    if (levy_calculate_paycheck(engine, &p, &r) != 0) return 2;

    memset(&fed, 0, sizeof fed);
    levy_real6_from_cents(&fed.GrossWages, 250000);
    levy_string1_set(&fed.FilingStatus, "S");
    fed.Exemptions = 1;
    fed.PayPeriods = 26;
    levy_date_set(&date, 2008, 6, 13);
    levy_set_date(engine, &date);
    fedTax = levy_calculate_fed_tax(engine, &fed);
    levy_engine_free(engine);
    if (fedTax != r.fed_tax.value) return 3;
    printf("%s fed %lld state %lld\n", levy_version(), (long long)r.fed_tax.cents, (long long)r.state_tax.cents);
    return 0;
}
