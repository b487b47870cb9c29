// Batch driver for the reference comparison: reads one call per line,
//   <call> <record bytes in hex>
// with <call> one of date, fica, med, fed, state, sdi, local, eic, all, and
// answers each line with the ten bytes of the extended result and the record
// bytes after the call, both in hex ("-" for date, which has no result; for
// all, which has no result either, an empty result before the record). Only the
// public entry points are used, on records filled byte by byte as a host fills
// them.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "levycalc.h"
#include "x87_bytes.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHex(const std::string& text, std::vector<unsigned char>& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

std::string Hex(const unsigned char* bytes, std::size_t n) {
    static const char kDigits[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s += kDigits[bytes[i] >> 4];
        s += kDigits[bytes[i] & 15];
    }
    return s;
}

// The ten bytes of the x87 extended result; empty when the result has no
// 80-bit form (a long double wider than the x87 format holding more bits).
std::string ResultHex(long double v) {
    unsigned char raw[10];
    if (!LevyX87Bytes(v, raw)) return {};
    return Hex(raw, 10);
}

template <typename Record, typename Call>
bool Run(const std::vector<unsigned char>& bytes, Call call, std::string& answer) {
    if (bytes.size() != sizeof(Record)) return false;
    Record rec;
    std::memcpy(&rec, bytes.data(), sizeof rec);
    long double result = call(&rec);
    const std::string hex = ResultHex(result);
    if (hex.empty()) {
        std::fprintf(stderr, "the result has no 80-bit form\n");
        return false;
    }
    answer = hex + " " + Hex(reinterpret_cast<const unsigned char*>(&rec), sizeof rec);
    return true;
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    std::vector<unsigned char> bytes;
    std::string out;
    long lineNo = 0;
    while (std::getline(std::cin, line)) {
        ++lineNo;
        std::size_t space = line.find(' ');
        std::string call = line.substr(0, space);
        std::string hex = space == std::string::npos ? std::string() : line.substr(space + 1);
        std::string answer;
        bool ok = ParseHex(hex, bytes);
        if (ok && call == "date") {
            ok = bytes.size() == sizeof(LevyString10);
            if (ok) {
                LevyString10 date;
                std::memcpy(&date, bytes.data(), sizeof date);
                T1SetDate(&date);
                answer = "-";
            }
        } else if (ok && call == "fica") {
            ok = Run<FicaTaxRecord>(
                bytes, [](FicaTaxRecord* r) { return T1CalculateFICATax(r); }, answer);
        } else if (ok && call == "med") {
            ok = Run<MedTaxRecord>(
                bytes, [](MedTaxRecord* r) { return T1CalculateMEDTax(r); }, answer);
        } else if (ok && call == "fed") {
            ok = Run<FedTaxRecord>(
                bytes, [](FedTaxRecord* r) { return T1CalculateFEDTax(r); }, answer);
        } else if (ok && call == "state") {
            ok = Run<AllTaxRecord>(
                bytes, [](AllTaxRecord* r) { return T1CalculateStateTax(r); }, answer);
        } else if (ok && call == "sdi") {
            ok = Run<SdiTaxRecord>(
                bytes, [](SdiTaxRecord* r) { return T1CalculateSDITax(r); }, answer);
        } else if (ok && call == "local") {
            ok = Run<LocalTaxRecord>(
                bytes, [](LocalTaxRecord* r) { return T1CalculateOneLocalTax(r); }, answer);
        } else if (ok && call == "all") {
            ok = bytes.size() == sizeof(AllTaxRecord);
            if (ok) {
                AllTaxRecord rec;
                std::memcpy(&rec, bytes.data(), sizeof rec);
                T1CalculateAllTax(&rec);
                answer = " " + Hex(reinterpret_cast<const unsigned char*>(&rec), sizeof rec);
            }
        } else if (ok && call == "eic") {
            ok = Run<EicRecord>(
                bytes, [](EicRecord* r) { return T1CalculateEICTax(r); }, answer);
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "line %ld: cannot run \"%s\"\n", lineNo, line.c_str());
            return 2;
        }
        out += answer;
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
