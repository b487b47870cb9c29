/* The public headers as a C host sees them, compiled as C99 and C11 with
 * -Wall -Wextra -pedantic -Werror. Included twice, and in both orders, as a
 * host's own headers may do. */
#include "levycalc_engine.h"
#include "levycalc.h"
#include "levycalc_engine.h"

#if LEVYCALC_VERSION_NUMBER != LEVYCALC_VERSION_MAJOR * 10000 + LEVYCALC_VERSION_MINOR * 100 + LEVYCALC_VERSION_PATCH
#error "LEVYCALC_VERSION_NUMBER does not agree with its parts"
#endif

int levycalc_header_check(void);
int levycalc_header_check(void) {
    LevyPaycheck p;
    LevyPaycheckResult r;
    AllTaxRecord rec = {0}; /* the zero initializer hosts write */
    levy_paycheck_init(&p);
    levy_paycheck_result_init(&r);
    (void)p;
    (void)r;
    (void)rec;
    return (int)(sizeof(LevyPaycheck) + LEVYCALC_VERSION_NUMBER + (int)LEVY_WARNING_FLAG(LEVY_WARN_TEXT_TOO_LONG));
}
