// The source of every period of a dated rule, as a payroll user reads it in the
// statement of a tax: a citation in one shape, the issuer first, then the title
// or form, then the edition or date where it is known, separated by ", ":
//
//   "Internal Revenue Service, Publication 15 (Circular E), 2008, Table 7"
//   "Colorado Department of Revenue, DR 1098 (2006)"
//
// A period whose values come from a payroll vendor's coding of a state's table
// names the vendor instead of the state, in the form
//
//   "payroll vendor's coding (Viewpoint), Maine, 2006 table"
//
// NewestFirst (STRunit/dates.h) applies IsCitation to every period of every
// dated list, so a source in another shape, or by an issuer not listed here,
// does not compile.
#pragma once

#include <cstddef>
#include <string_view>

namespace levycalc {

// Everyone whose publications the dated rules cite: the agency, legislature or
// city that issued them, by its own name.
inline constexpr std::string_view kIssuers[] = {
    // Federal
    "Internal Revenue Service",
    "Social Security Administration",
    "USDA National Finance Center",
    // States, their tax and labor departments
    "Alabama Department of Revenue",
    "Alaska Department of Labor and Workforce Development",
    "Arizona Department of Revenue",
    "California Employment Development Department",
    "Colorado Department of Revenue",
    "Connecticut Department of Revenue Services",
    "District of Columbia Office of Tax and Revenue",
    "Hawaii Department of Taxation",
    "Hawaii Department of Labor and Industrial Relations",
    "Idaho State Tax Commission",
    "Iowa Department of Revenue",
    "Kentucky Department of Revenue",
    "Louisiana Department of Revenue",
    "Maine Revenue Services",
    "Comptroller of Maryland",
    "Massachusetts Department of Revenue",
    "Michigan Department of Treasury",
    "Michigan Legislature",
    "Minnesota Department of Revenue",
    "Missouri Department of Revenue",
    "Montana Department of Revenue",
    "Nebraska Department of Revenue",
    "New Jersey Division of Taxation",
    "New Jersey Department of Labor and Workforce Development",
    "New Mexico Taxation and Revenue Department",
    "New York State Department of Taxation and Finance",
    "North Carolina Department of Revenue",
    "North Dakota Office of State Tax Commissioner",
    "Ohio Department of Taxation",
    "Oklahoma Tax Commission",
    "Oregon Department of Revenue",
    "Pennsylvania Department of Revenue",
    "Pennsylvania Department of Labor and Industry",
    "Puerto Rico Department of the Treasury",
    "Puerto Rico Department of Labor and Human Resources",
    "Rhode Island Division of Taxation",
    "Rhode Island Office of Accounts and Control",
    "Rhode Island Department of Labor and Training",
    "South Carolina Department of Revenue",
    "Utah State Tax Commission",
    "Vermont Department of Taxes",
    "Virginia Department of Taxation",
    "Wisconsin Department of Revenue",
    // Cities
    "City of Philadelphia Department of Revenue",
};

// The head of a source taken from a payroll vendor's coding: the vendor's name
// follows in parentheses, then ", " and what was coded.
inline constexpr std::string_view kVendorCoding = "payroll vendor's coding (";

// The note of a period of a published list in which the published rule is the
// compatible one (kAsCompatible): it has no source of its own, the compatible
// period's source applies.
inline constexpr char kNoPublishedDeparture[] = "no departure from these rules: the compatible period's source applies";

namespace sources_detail {
// text is head, ", " and at least one character that is not a blank.
consteval bool HeadThenText(std::string_view text, std::string_view head) {
    if (!text.starts_with(head)) return false;
    text.remove_prefix(head.size());
    if (!text.starts_with(", ")) return false;
    text.remove_prefix(2);
    return text.find_first_not_of(' ') != std::string_view::npos;
}
}  // namespace sources_detail

// True when text names one of the issuers and then what it published, or a
// payroll vendor by name and then what it coded.
consteval bool IsCitation(const char* text) {
    if (text == nullptr) return false;
    const std::string_view t(text);
    for (std::string_view issuer : kIssuers)
        if (sources_detail::HeadThenText(t, issuer)) return true;
    if (!t.starts_with(kVendorCoding)) return false;
    const std::size_t close = t.find(')', kVendorCoding.size());
    return close != std::string_view::npos && close > kVendorCoding.size() &&
           sources_detail::HeadThenText(t, t.substr(0, close + 1));
}

static_assert(IsCitation("Ohio Department of Taxation, withholding tables, 2008"));
static_assert(IsCitation("payroll vendor's coding (Viewpoint), Maine, 2006 table"));
// The old shapes, an issuer with nothing after it, and an unnamed vendor.
static_assert(!IsCitation("Ohio withholding tables, 2008"));
static_assert(!IsCitation("Ohio Department of Taxation"));
static_assert(!IsCitation("Ohio Department of Taxation,  "));
static_assert(!IsCitation("Ohio Department of Taxation withholding tables"));
static_assert(!IsCitation("payroll vendor's coding (), Maine, 2006 table"));
static_assert(!IsCitation("a payroll vendor's coding of Maine's 2006 table"));

}  // namespace levycalc
