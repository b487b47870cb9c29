// Loads the built shared library as a host application does: by path, resolving
// each entry point by name, passing records laid out byte by byte.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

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

std::string Bits(long double v) {
    unsigned char raw[sizeof v] = {};
    std::memcpy(raw, &v, sizeof v);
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

TEST_F(HostLibrary, ExportsOnlyTheEntryPoints) {
    EXPECT_EQ(dlsym(handle_, "_ZN8levycalc7SetDateERNS_11EngineStateESt17basic_string_viewIcSt11char_traitsIcEE"),
              nullptr);
    EXPECT_EQ(levycalc_header_compiles_as_c(), 12);
}

}  // namespace
