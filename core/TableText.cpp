#include "core/TableText.h"

#include <array>
#include <cctype>

namespace core {

TableTextError::TableTextError(const std::string& what, size_t offset)
    : std::runtime_error("table text: " + what + " at offset " + std::to_string(offset)),
      offset_(offset) {}

namespace {

constexpr std::array<std::string_view, 21> kKeywords = {
    "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto", "if",
    "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until"};

bool isKeyword(std::string_view name) {
    if (name == "while") return true;
    for (auto k : kKeywords)
        if (k == name) return true;
    return false;
}

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    return (std::tolower(static_cast<unsigned char>(c)) - 'a') + 10;
}

void appendUtf8(std::string& out, unsigned long cp) {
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

class Reader {
  public:
    explicit Reader(std::string_view text) : s_(text) {}

    TablePtr document() {
        if (s_.empty() || s_[0] != '{') fail("expected '{' at the start");
        TablePtr table = tableValue(0);
        skipSpace();
        if (pos_ != s_.size()) fail("unexpected text after the table");
        return table;
    }

  private:
    [[noreturn]] void fail(const std::string& what) const { throw TableTextError(what, pos_); }

    bool atEnd() const { return pos_ >= s_.size(); }
    char peek() const { return atEnd() ? '\0' : s_[pos_]; }

    void skipSpace() {
        while (!atEnd() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }

    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++pos_;
    }

    TablePtr tableValue(size_t depth) {
        if (depth >= TableText::kMaxDepth) fail("tables nested too deeply");
        expect('{');
        TablePtr table = Table::make();
        double nextIndex = 1;
        for (;;) {
            skipSpace();
            if (atEnd()) fail("unfinished table");
            if (peek() == '}') break;
            field(*table, nextIndex, depth);
            skipSpace();
            if (peek() == ',' || peek() == ';') {
                ++pos_;
                continue;
            }
            if (peek() != '}') fail(atEnd() ? "unfinished table" : "expected ',', ';' or '}'");
        }
        ++pos_;
        return table;
    }

    void field(Table& table, double& nextIndex, size_t depth) {
        if (peek() == '[') {
            size_t keyAt = pos_;
            ++pos_;
            skipSpace();
            Value key = value(depth);
            skipSpace();
            expect(']');
            skipSpace();
            expect('=');
            skipSpace();
            Value v = value(depth);
            if (key.isNil() || key.isTable()) {
                pos_ = keyAt;
                fail("a key must be a text, a number or a boolean");
            }
            table.set(key, std::move(v));
            return;
        }
        if (isNameStart(peek())) {
            size_t start = pos_;
            while (!atEnd() && isNameChar(s_[pos_])) ++pos_;
            std::string_view name = s_.substr(start, pos_ - start);
            if (name == "true" || name == "false" || name == "nil") {
                pos_ = start;
            } else {
                if (isKeyword(name)) {
                    pos_ = start;
                    fail("unexpected keyword '" + std::string(name) + "'");
                }
                skipSpace();
                if (peek() != '=') {
                    pos_ = start;
                    fail("a name is only allowed before '='");
                }
                ++pos_;
                skipSpace();
                table.set(Value(std::string(name)), value(depth));
                return;
            }
        }
        Value v = value(depth);
        table.set(Value(nextIndex), std::move(v));
        nextIndex += 1;
    }

    Value value(size_t depth) {
        char c = peek();
        if (c == '{') return Value(tableValue(depth + 1));
        if (c == '"' || c == '\'') return Value(quoted(c));
        if (c == '-' || isDigit(c) ||
            (c == '.' && isDigit(pos_ + 1 < s_.size() ? s_[pos_ + 1] : '\0')))
            return Value(number());
        if (isNameStart(c)) {
            size_t start = pos_;
            while (!atEnd() && isNameChar(s_[pos_])) ++pos_;
            std::string_view word = s_.substr(start, pos_ - start);
            if (word == "true") return Value(true);
            if (word == "false") return Value(false);
            if (word == "nil") return Value();
            pos_ = start;
            fail("names and calls are not allowed as values");
        }
        if (atEnd()) fail("unexpected end of text");
        fail("unexpected character");
    }

    double number() {
        size_t start = pos_;
        bool negative = false;
        if (peek() == '-') {
            negative = true;
            ++pos_;
            skipSpace();
            if (peek() == '-') fail("comments are not allowed");
        }
        size_t numeralAt = pos_;
        bool hex =
            pos_ + 1 < s_.size() && s_[pos_] == '0' && (s_[pos_ + 1] == 'x' || s_[pos_ + 1] == 'X');
        while (!atEnd()) {
            char ch = s_[pos_];
            bool exponentSign = (ch == '+' || ch == '-') && !hex && pos_ > numeralAt &&
                                (s_[pos_ - 1] == 'e' || s_[pos_ - 1] == 'E');
            if (!(isNameChar(ch) || ch == '.' || exponentSign)) break;
            ++pos_;
        }
        std::string_view numeral = s_.substr(numeralAt, pos_ - numeralAt);
        if (numeral.empty() || numeral[0] == '+') {
            pos_ = start;
            fail("malformed number");
        }
        auto n = parseNumeral(numeral);
        if (!n) {
            pos_ = start;
            fail("malformed number");
        }
        return negative ? -*n : *n;
    }

    std::string quoted(char quote) {
        ++pos_;
        std::string out;
        for (;;) {
            if (atEnd()) fail("unfinished text");
            char c = s_[pos_];
            if (c == quote) {
                ++pos_;
                return out;
            }
            if (c == '\n' || c == '\r') fail("line break inside a text");
            if (c == '\\') {
                escape(out);
                continue;
            }
            out += c;
            ++pos_;
        }
    }

    void escape(std::string& out) {
        ++pos_;
        if (atEnd()) fail("unfinished text");
        char c = s_[pos_];
        switch (c) {
            case 'a':
                out += '\a';
                ++pos_;
                return;
            case 'b':
                out += '\b';
                ++pos_;
                return;
            case 'f':
                out += '\f';
                ++pos_;
                return;
            case 'n':
                out += '\n';
                ++pos_;
                return;
            case 'r':
                out += '\r';
                ++pos_;
                return;
            case 't':
                out += '\t';
                ++pos_;
                return;
            case 'v':
                out += '\v';
                ++pos_;
                return;
            case '\\':
            case '"':
            case '\'':
                out += c;
                ++pos_;
                return;
            case '\n':
            case '\r': {
                // An escaped line break stands for one line break, whether it
                // is written "\n", "\r", "\r\n" or "\n\r".
                ++pos_;
                char next = peek();
                if ((next == '\n' || next == '\r') && next != c) ++pos_;
                out += '\n';
                return;
            }
            case 'x': {
                ++pos_;
                if (pos_ + 2 > s_.size() || !isHexDigit(s_[pos_]) || !isHexDigit(s_[pos_ + 1]))
                    fail("\\x needs two hexadecimal digits");
                out += static_cast<char>(hexValue(s_[pos_]) * 16 + hexValue(s_[pos_ + 1]));
                pos_ += 2;
                return;
            }
            case 'u': {
                ++pos_;
                expect('{');
                unsigned long cp = 0;
                size_t digits = 0;
                while (!atEnd() && isHexDigit(s_[pos_])) {
                    cp = cp * 16 + static_cast<unsigned long>(hexValue(s_[pos_]));
                    if (cp > 0x10FFFF) fail("\\u escape out of range");
                    ++pos_;
                    ++digits;
                }
                if (digits == 0) fail("\\u needs hexadecimal digits");
                expect('}');
                appendUtf8(out, cp);
                return;
            }
            default:
                break;
        }
        if (isDigit(c)) {
            int v = 0;
            for (int i = 0; i < 3 && !atEnd() && isDigit(s_[pos_]); ++i, ++pos_)
                v = v * 10 + (s_[pos_] - '0');
            if (v > 255) fail("decimal escape too large");
            out += static_cast<char>(v);
            return;
        }
        fail("invalid escape sequence");
    }

    std::string_view s_;
    size_t pos_ = 0;
};

}  // namespace

TablePtr TableText::parse(std::string_view text) { return Reader(text).document(); }

}  // namespace core
