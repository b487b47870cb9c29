#include "json.h"

namespace levycalc::cli {

namespace {

class Parser {
 public:
    explicit Parser(std::string_view s) : s_(s) {}

    bool Object(std::vector<JsonMember>& members) {
        Blanks();
        if (!Take('{')) return Fail("expected '{': each line holds one JSON object");
        Blanks();
        if (Take('}')) return End();
        for (;;) {
            Blanks();
            JsonMember m;
            if (Peek() != '"') return Fail("expected the name of a member in double quotes");
            if (!String(&m.name)) return false;
            Blanks();
            if (!Take(':')) return Fail("expected ':' after the name of a member");
            Blanks();
            const std::size_t begin = i_;
            if (!Value(m, 0)) return false;
            m.raw = s_.substr(begin, i_ - begin);
            members.push_back(std::move(m));
            Blanks();
            if (Take(',')) continue;
            if (Take('}')) return End();
            return Fail("expected ',' or '}'");
        }
    }

    const std::string& Why() const { return why_; }
    std::size_t Where() const { return i_ + 1; }

 private:
    static constexpr int kMaxDepth = 64;

    int Peek() const { return i_ < s_.size() ? static_cast<unsigned char>(s_[i_]) : -1; }
    bool Take(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void Blanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
    }
    bool Fail(std::string why) {
        why_ = std::move(why);
        return false;
    }
    bool End() {
        Blanks();
        if (i_ != s_.size()) return Fail("text after the end of the object");
        return true;
    }

    bool Literal(std::string_view word) {
        if (s_.substr(i_, word.size()) != word) return Fail("expected a JSON value");
        i_ += word.size();
        return true;
    }

    bool Value(JsonMember& m, int depth) {
        switch (Peek()) {
            case '"': m.kind = JsonKind::String; return String(depth == 0 ? &m.text : nullptr);
            case '{':
            case '[': m.kind = JsonKind::Other; return Nested(depth + 1);
            case 't': m.kind = JsonKind::Other; return Literal("true");
            case 'f': m.kind = JsonKind::Other; return Literal("false");
            case 'n': m.kind = JsonKind::Null; return Literal("null");
            default: {
                const std::size_t begin = i_;
                if (!Number()) return false;
                m.kind = JsonKind::Number;
                if (depth == 0) m.text.assign(s_.substr(begin, i_ - begin));
                return true;
            }
        }
    }

    // An array or object inside a value: read for its syntax only.
    bool Nested(int depth) {
        if (depth > kMaxDepth) return Fail("values nested too deeply");
        const char close = s_[i_] == '{' ? '}' : ']';
        ++i_;
        Blanks();
        if (Take(close)) return true;
        for (;;) {
            Blanks();
            if (close == '}') {
                if (Peek() != '"') return Fail("expected the name of a member in double quotes");
                if (!String(nullptr)) return false;
                Blanks();
                if (!Take(':')) return Fail("expected ':' after the name of a member");
                Blanks();
            }
            JsonMember inner;
            if (!Value(inner, depth)) return false;
            Blanks();
            if (Take(',')) continue;
            if (Take(close)) return true;
            return Fail(close == '}' ? "expected ',' or '}'" : "expected ',' or ']'");
        }
    }

    bool Number() {
        const std::size_t begin = i_;
        Take('-');
        if (Take('0')) {
        } else if (Peek() >= '1' && Peek() <= '9') {
            while (Peek() >= '0' && Peek() <= '9') ++i_;
        } else {
            i_ = begin;
            return Fail("expected a JSON value (a number, a string in double quotes, null)");
        }
        if (Take('.')) {
            if (!(Peek() >= '0' && Peek() <= '9')) return Fail("expected a digit after the decimal point");
            while (Peek() >= '0' && Peek() <= '9') ++i_;
        }
        if (Take('e') || Take('E')) {
            if (!Take('+')) Take('-');
            if (!(Peek() >= '0' && Peek() <= '9')) return Fail("expected a digit in the exponent");
            while (Peek() >= '0' && Peek() <= '9') ++i_;
        }
        return true;
    }

    int Hex4() {
        int v = 0;
        for (int k = 0; k < 4; ++k) {
            const int c = Peek();
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return -1;
            v = v * 16 + d;
            ++i_;
        }
        return v;
    }

    static void Utf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // A string at i_ (which is '"'), decoded into out when given.
    bool String(std::string* out) {
        ++i_;
        for (;;) {
            if (i_ >= s_.size()) return Fail("a string without its closing quote");
            const char c = s_[i_];
            if (c == '"') {
                ++i_;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return Fail("a control character inside a string (write it \\u00XX)");
            if (c != '\\') {
                if (out) *out += c;
                ++i_;
                continue;
            }
            ++i_;
            const int e = Peek();
            ++i_;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    if (out) *out += static_cast<char>(e);
                    break;
                case 'b':
                    if (out) *out += '\b';
                    break;
                case 'f':
                    if (out) *out += '\f';
                    break;
                case 'n':
                    if (out) *out += '\n';
                    break;
                case 'r':
                    if (out) *out += '\r';
                    break;
                case 't':
                    if (out) *out += '\t';
                    break;
                case 'u': {
                    int cp = Hex4();
                    if (cp < 0) return Fail("expected four hexadecimal digits after \\u");
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("a low surrogate \\u escape without its high one");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (!(Take('\\') && Take('u'))) return Fail("a high surrogate \\u escape without its low one");
                        const int low = Hex4();
                        if (low < 0xDC00 || low > 0xDFFF)
                            return Fail("a high surrogate \\u escape without its low one");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    if (out) Utf8(*out, static_cast<unsigned>(cp));
                    break;
                }
                default:
                    --i_;
                    return Fail(
                        "an escape that JSON does not have (\\\", \\\\, \\/, \\b, \\f, \\n, \\r, \\t, \\uXXXX)");
            }
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
    std::string why_;
};

}  // namespace

bool ParseJsonObject(std::string_view line, std::vector<JsonMember>& members, std::string& why,
                     std::size_t& character) {
    members.clear();
    Parser p(line);
    if (p.Object(members)) return true;
    why = p.Why();
    character = p.Where();
    return false;
}

}  // namespace levycalc::cli
