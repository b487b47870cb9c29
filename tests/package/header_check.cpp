// The public headers as a C++ host sees them, compiled as C++11, 14, 17 and 20
// with -Wall -Wextra -pedantic -Werror.
#include "levycalc.h"
#include "levycalc_engine.h"

static_assert(sizeof(AllTaxRecord) == 205, "the records keep their layout in C++");

int levycalc_header_check_cxx();
int levycalc_header_check_cxx() {
    LevyPaycheck p;
    LevyPaycheckResult r;
    levy_paycheck_init(&p);
    levy_paycheck_result_init(&r);
    return static_cast<int>(sizeof p + sizeof r) + LEVYCALC_VERSION_NUMBER +
           static_cast<int>(LEVY_WARNING_FLAG(LEVY_WARN_DATE_NOT_A_DAY));
}
