// Loads the built shared library as a host application does: by path, resolving
// each entry point by name, passing records laid out byte by byte.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "x87_bytes.h"

extern "C" int levycalc_header_compiles_as_c(void);

namespace {

class HostLibrary : public ::testing::Test {
 protected:
    void SetUp() override {
        handle_ = dlopen(LEVYCALC_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }
    void TearDown() override {
        if (handle_) dlclose(handle_);
    }
    template <class Fn>
    Fn Resolve(const char* name) {
        void* p = dlsym(handle_, name);
        EXPECT_NE(p, nullptr) << name;
        return reinterpret_cast<Fn>(p);
    }
    void* handle_ = nullptr;
};

// The ten bytes of the x87 form, as a 32-bit host receives the result. A wider
// long double (AArch64) keeps its sign, exponent and the top of its
// significand beyond its first ten bytes, and must hold exactly such a value.
std::string Bits(long double v) {
    unsigned char raw[10];
    if (!LevyX87Bytes(v, raw)) return "no 80-bit form";
    return std::string(reinterpret_cast<char*>(raw), 10);
}

TEST_F(HostLibrary, ReportsYearVersionAndRelease) {
    auto taxYear = Resolve<int32_t (*)()>("T1TaxYear");
    auto version = Resolve<long double (*)()>("T1Version");
    auto release = Resolve<long double (*)()>("T1Release");
    ASSERT_TRUE(taxYear && version && release);
    EXPECT_EQ(taxYear(), 2008);
    EXPECT_EQ(Bits(version()), Bits(2.00999999999839928932487964630126953125L));
    EXPECT_EQ(Bits(release()), Bits(8.0L));
}

// A date of any length byte and content is accepted without reading past the
// 11 bytes of a date field.
TEST_F(HostLibrary, SetDateTakesAnyDateBytes) {
    auto setDate = Resolve<void (*)(const unsigned char*)>("T1SetDate");
    ASSERT_TRUE(setDate);
    const std::array<unsigned char, 11> dates[] = {
        {10, '0', '1', '/', '0', '1', '/', '2', '0', '0', '8'},
        {255, 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'},
        {0},
        {3, 0xFF, 0x00, 0x80},
    };
    for (const auto& d : dates) {
        // Exactly 11 bytes on the heap, so a sanitizer build sees any read beyond.
        auto* copy = new unsigned char[11];
        std::memcpy(copy, d.data(), 11);
        setDate(copy);
        delete[] copy;
    }
    setDate(nullptr);
}

// Real6 bytes worked by hand (exponent 129 + e, then the 39 fraction bits
// after the leading 1, least significant byte first):
//   1,000.00  = 2^9  x 1.953125     -> 8A 00 00 00 00 7A
//   10,400.00 = 2^13 x 1.26953125   -> 8E 00 00 00 80 22
//   50,000.00 = 2^15 x 1.52587890625 -> 90 00 00 00 50 43
//   97,000.00 = 2^16 x 1.48010253906 -> 91 00 00 00 74 3D
constexpr unsigned char kThousand[6] = {0x8A, 0x00, 0x00, 0x00, 0x00, 0x7A};
constexpr unsigned char kTenThousandFourHundred[6] = {0x8E, 0x00, 0x00, 0x00, 0x80, 0x22};
constexpr unsigned char kFiftyThousand[6] = {0x90, 0x00, 0x00, 0x00, 0x50, 0x43};
constexpr unsigned char kNinetySevenThousand[6] = {0x91, 0x00, 0x00, 0x00, 0x74, 0x3D};

// A record of exactly its size on the heap, so that a sanitizer build sees any
// read or write beyond it.
template <std::size_t N>
struct HeapRecord {
    HeapRecord() : bytes(new unsigned char[N]) { std::memset(bytes.get(), 0, N); }
    void Put(std::size_t offset, const unsigned char* src, std::size_t n) { std::memcpy(bytes.get() + offset, src, n); }
    void PutInt(std::size_t offset, int32_t v) {
        const unsigned char le[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                     static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        Put(offset, le, 4);
    }
    std::string Str() const { return std::string(reinterpret_cast<const char*>(bytes.get()), N); }
    std::unique_ptr<unsigned char[]> bytes;
};

class HostCalculations : public HostLibrary {
 protected:
    using Calc = long double (*)(unsigned char*);
    void SetDate(const char* mmddyyyy) {
        auto setDate = Resolve<void (*)(const unsigned char*)>("T1SetDate");
        ASSERT_TRUE(setDate);
        HeapRecord<11> date;
        date.bytes[0] = 10;
        std::memcpy(date.bytes.get() + 1, mmddyyyy, 10);
        setDate(date.bytes.get());
    }
};

// 06/15/2007, base 97,500.00: 500.00 of the 1,000.00 lies below it, 31.00 exactly.
// TaxDate is not read: its bytes are left damaged.
TEST_F(HostCalculations, SocialSecurityAndMedicare) {
    auto fica = Resolve<Calc>("T1CalculateFICATax");
    auto med = Resolve<Calc>("T1CalculateMEDTax");
    ASSERT_TRUE(fica && med);
    SetDate("06/15/2007");
    HeapRecord<29> f;
    std::memset(f.bytes.get(), 0xEE, 11);
    f.Put(11, kNinetySevenThousand, 6);
    f.Put(17, kThousand, 6);
    const std::string before = f.Str();
    EXPECT_EQ(Bits(fica(f.bytes.get())), Bits(31.0L));
    EXPECT_EQ(f.Str(), before);
    // 1,000.00 x 1.45% = 14.50 exactly
    HeapRecord<12> m;
    m.Put(0, kThousand, 6);
    EXPECT_EQ(Bits(med(m.bytes.get())), Bits(14.5L));
    EXPECT_EQ(Bits(fica(nullptr)), Bits(0.0L));
    EXPECT_EQ(Bits(med(nullptr)), Bits(0.0L));
}

TEST_F(HostCalculations, FederalWithholding) {
    auto fed = Resolve<Calc>("T1CalculateFEDTax");
    ASSERT_TRUE(fed);
    SetDate("03/15/2008");
    // One pay period of 50,000.00, single, no allowances:
    // (50,000 - 33,960) x 25% + 4,314 = 8,324.00 exactly.
    HeapRecord<52> annual;
    annual.Put(0, kFiftyThousand, 6);
    annual.bytes[42] = 1;
    annual.bytes[43] = 'S';
    annual.PutInt(48, 1);
    EXPECT_EQ(Bits(fed(annual.bytes.get())), Bits(8324.0L));
    // Weekly 1,000.00, 1 allowance: 152.87, whose Real6 is 88 EC 51 B8 DE 18:
    // 152.87 = 2^7 x 1.31BD70A3D70A...(hex); 39 fraction bits keep 31BD70A3D and
    // the top three bits of 7 (011), and the next bit (1) rounds them up to 100.
    HeapRecord<52> weekly;
    weekly.Put(0, kThousand, 6);
    weekly.bytes[42] = 1;
    weekly.bytes[43] = 'S';
    weekly.PutInt(44, 1);
    weekly.PutInt(48, 52);
    EXPECT_EQ(Bits(fed(weekly.bytes.get())), Bits(0x1.31BD70A3D8p+7L));
    // No pay periods: 0, not a division by zero.
    weekly.PutInt(48, 0);
    EXPECT_EQ(Bits(fed(weekly.bytes.get())), Bits(0.0L));
    EXPECT_EQ(Bits(fed(nullptr)), Bits(0.0L));
}

// 2008, "S", one pay period of 10,400.00: on the plateau, 1,750.00.
TEST_F(HostCalculations, AdvanceEarnedIncomeCredit) {
    auto eic = Resolve<Calc>("T1CalculateEICTax");
    ASSERT_TRUE(eic);
    SetDate("03/15/2008");
    HeapRecord<12> r;
    r.Put(0, kTenThousandFourHundred, 6);
    r.PutInt(6, 1);
    r.bytes[10] = 1;
    r.bytes[11] = 'S';
    EXPECT_EQ(Bits(eic(r.bytes.get())), Bits(1750.0L));
    r.PutInt(6, 0);
    EXPECT_EQ(Bits(eic(r.bytes.get())), Bits(0.0L));
    EXPECT_EQ(Bits(eic(nullptr)), Bits(0.0L));
}

// Both codes blank: California (2008: 0.8 percent of 1,000.00 = 8.00), and "CA"
// is written into both codes; no other byte changes.
TEST_F(HostCalculations, DisabilityInsuranceWritesTheDefaultCodes) {
    auto sdi = Resolve<Calc>("T1CalculateSDITax");
    ASSERT_TRUE(sdi);
    SetDate("03/15/2008");
    HeapRecord<34> r;
    const unsigned char blank[3] = {2, ' ', ' '};
    r.Put(3, blank, 3);
    r.Put(18, kThousand, 6);
    r.PutInt(30, 52);
    std::string expected = r.Str();
    expected.replace(0, 6,
                     std::string("\x02"
                                 "CA"
                                 "\x02"
                                 "CA",
                                 6));
    EXPECT_EQ(Bits(sdi(r.bytes.get())), Bits(8.0L));
    EXPECT_EQ(r.Str(), expected);
    EXPECT_EQ(Bits(sdi(nullptr)), Bits(0.0L));
}

// "NY": 9.05 percent as its Real6 84 CD CC CC CC 10 (9.05 = 2^3 x 1.21999...(hex),
// rounded up at the 39th fraction bit). With a length byte of 3 ("NY" and a
// blank) there is no rate, and nothing past the 3-byte field is read.
TEST_F(HostCalculations, SupplementalRate) {
    auto supp = Resolve<long double (*)(const unsigned char*, int32_t, int32_t)>("T1CalculateStateSuppTaxRate");
    ASSERT_TRUE(supp);
    HeapRecord<3> code;
    const unsigned char ny[3] = {2, 'N', 'Y'};
    code.Put(0, ny, 3);
    EXPECT_EQ(Bits(supp(code.bytes.get(), 0x11111111, 0x22222222)), Bits(0x1.219999999Ap+3L));
    code.bytes[0] = 3;
    EXPECT_EQ(Bits(supp(code.bytes.get(), 0, 0)), Bits(0.0L));
    EXPECT_EQ(Bits(supp(nullptr, 0, 0)), Bits(0.0L));
}

TEST_F(HostLibrary, ExportsOnlyTheEntryPoints) {
    EXPECT_EQ(dlsym(handle_, "_ZN8levycalc7SetDateERNS_11EngineStateESt17basic_string_viewIcSt11char_traitsIcEE"),
              nullptr);
    EXPECT_EQ(levycalc_header_compiles_as_c(), 12);
}

}  // namespace
