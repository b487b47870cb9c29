#include "taxcfunc/combined.h"

#include "TaxLocal/local_tax.h"
#include "taxcfunc/disability.h"
#include "taxcfunc/effective_date.h"
#include "taxcfunc/federal.h"
#include "taxcfunc/payroll.h"
#include "taxcfunc/state_entry.h"

namespace levycalc {

namespace {

// The record of one local slot. Texts are copied as their fields hold them,
// cut to the capacity of the field they go into.
LocalTaxRecord LocalSlot(const AllTaxRecord& rec, const CountedString<10>& code, Real6 rate,
                         std::int32_t index) noexcept {
    LocalTaxRecord local{};
    local.LocalCode.Assign(code.View());
    local.LocalRate = rate;
    local.GrossWages = rec.GrossWages;
    local.PretaxDeductions = rec.PretaxDeductions;
    local.PayPeriods = rec.PayPeriods;
    local.Exemptions = rec.StateExemptions;
    local.LocalIndex = index;
    local.FilingStatus.Assign(rec.StateStatus.View());
    return local;
}

}  // namespace

void CalculateAllTax(EngineState& engine, AllTaxRecord& rec) noexcept {
    SetDate(engine, rec.TaxDate.View());

    FicaTaxRecord fica{};
    fica.YtdWages = rec.YtdWages;
    fica.GrossWages = rec.GrossWages;
    fica.PretaxDeductions = rec.PretaxDeductions;
    rec.FicaTax = CalculateFicaTax(engine, fica);

    MedTaxRecord med{};
    med.GrossWages = rec.GrossWages;
    med.PretaxDeductions = rec.PretaxDeductions;
    rec.MedTax = CalculateMedTax(engine, med);

    FedTaxRecord fed{};
    fed.GrossWages = rec.GrossWages;
    fed.IncomeTaxDeductions = rec.IncomeTaxDeductions;
    fed.PretaxDeductions = rec.PretaxDeductions;
    fed.ExtraAmount = rec.FedExtraAmount;
    fed.ExtraPercent = rec.FedExtraPercent;
    fed.FixedAmount = rec.FedFixedAmount;
    fed.FixedPercent = rec.FedFixedPercent;
    fed.FilingStatus.Assign(rec.FedStatus.View());
    fed.Exemptions = rec.FedExemptions;
    fed.PayPeriods = rec.PayPeriods;
    rec.FedTax = CalculateFedTax(engine, fed);

    rec.StateTax = 0.0L;
    rec.StateTax = CalculateStateTax(engine, rec);

    SdiTaxRecord sdi{};
    sdi.SdiStateCode.Assign(rec.SdiStateCode.View());
    sdi.StateCode.Assign(rec.StateCode.View());
    sdi.YtdWages = rec.YtdWages;
    sdi.YtdSdiWages = rec.YtdWages;
    sdi.GrossWages = rec.GrossWages;
    sdi.PretaxDeductions = rec.PretaxDeductions;
    sdi.PayPeriods = rec.PayPeriods;
    rec.SdiTax = CalculateSdiTax(engine, sdi);

    LocalTaxRecord local1 = LocalSlot(rec, rec.Local1Code, rec.Local1Rate, 1);
    rec.Local1Tax = CalculateOneLocalTax(engine, local1);
    LocalTaxRecord local2 = LocalSlot(rec, rec.Local2Code, rec.Local2Rate, 2);
    rec.Local2Tax = CalculateOneLocalTax(engine, local2);
}

}  // namespace levycalc
