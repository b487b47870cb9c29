/* The public header compiled as C11: its layout assertions run against the
 * plain byte types that C hosts see. */
#include "levycalc.h"

_Static_assert(sizeof(AllTaxRecord) == 205, "AllTaxRecord seen from C");

int levycalc_header_compiles_as_c(void) { return (int)sizeof(EicRecord); }
