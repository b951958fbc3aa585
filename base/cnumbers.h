// C-locale number text for the cam file, the settings profile and the dialogs: printf's
// "%f", "%g" and "%d", scanf's rules for reals and integers, and the dialogs' own real and
// integer text, whatever the user's locale.
#pragma once

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <locale.h>

namespace cnum {

// "%.*f" (six decimals by default). Appends nothing and answers false when the text would
// not fit, which only a precision far beyond what printf would use can cause.
inline bool AppendFixed(std::string& out, double v, int precision = 6) {
    std::array<char, 512> buf; // DBL_MAX has 309 digits before the point
    const auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, precision);
    if (r.ec != std::errc()) return false;
    out.append(buf.data(), r.ptr);
    return true;
}

// "%.*g" (six significant digits by default): the shorter of fixed and exponent form.
inline bool AppendGeneral(std::string& out, double v, int precision = 6) {
    std::array<char, 512> buf;
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general,
                                 precision);
    if (r.ec != std::errc()) return false;
    out.append(buf.data(), r.ptr);
    return true;
}

// The longest shortest form, such as -2.2250738585072014e-308.
constexpr std::size_t kShortestMaxChars = 24;

// The shortest text that reads back as the same double: "0.1", "1e-07", "inf", "-inf", "nan",
// written at `first`, which has room for kShortestMaxChars; answers the end.
inline char* PutShortest(char* first, double v) {
    return std::to_chars(first, first + kShortestMaxChars, v).ptr;
}

inline void AppendShortest(std::string& out, double v) {
    std::array<char, kShortestMaxChars> buf;
    out.append(buf.data(), PutShortest(buf.data(), v));
}

inline std::string Shortest(double v) {
    std::string s;
    AppendShortest(s, v);
    return s;
}

// 0 for -0: a sign on a zero (a product or a difference that came out as -0) tells a reader
// nothing. NaN stays NaN.
inline double UnsignedZero(double v) {
    return v == 0.0 ? 0.0 : v;
}

// "%d".
inline void AppendInt(std::string& out, int v) {
    std::array<char, 16> buf;
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    out.append(buf.data(), r.ptr);
}

// "%*.*f": `precision` decimals, right-aligned in `width` characters, wider when the
// number needs it. The status bar's values and the table editor's rows use it.
inline void AppendFixedWidth(std::string& out, double v, int width, int precision) {
    std::string digits;
    if (!AppendFixed(digits, v, precision)) digits.push_back('0'); // nothing was appended
    if (width > 0 && digits.size() < static_cast<std::size_t>(width))
        out.append(static_cast<std::size_t>(width) - digits.size(), ' ');
    out += digits;
}

inline std::string FixedWidth(double v, int width, int precision) {
    std::string s;
    AppendFixedWidth(s, v, width, precision);
    return s;
}

inline std::string Fixed(double v, int precision = 6) {
    std::string s;
    AppendFixed(s, v, precision);
    return s;
}

inline std::string General(double v, int precision = 6) {
    std::string s;
    AppendGeneral(s, v, precision);
    return s;
}

// Real numbers as a dialog shows them: the shortest form with at most 15 significant
// digits that reads back as the same double, else the 15-digit rounding; exponents as
// "%g" writes them (2 -> "2", 0.1 -> "0.1", 1e-20 -> "1e-20").
inline std::string FormatReal(double value) {
    // The 15-digit rounding (trailing zeros dropped) is the shortest form that reads back
    // whenever one with at most 15 digits exists; fewer digits would also switch "%g" to
    // exponents too early (200 as "2e+02").
    return General(value, 15);
}

namespace detail {

inline std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// from_chars takes no '+'; people type one.
inline std::string_view SkipPlus(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        return text.substr(1);
    return text;
}

} // namespace detail

// What a dialog's edit box may hold: the whole text one finite number, blanks around it
// allowed.
inline std::optional<double> ParseReal(std::string_view text) {
    text = detail::SkipPlus(detail::TrimBlanks(text));
    if (text.empty()) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Infinities and NaN would pass every range check and poison the model.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

inline std::optional<int> ParseInt(std::string_view text) {
    text = detail::SkipPlus(detail::TrimBlanks(text));
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, 10);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// The "C" locale object, for the *_l conversions; glibc hands out a static one.
inline locale_t CLocale() {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// The shortest text that reads back as the same double, in "%g" form: "%.15g" (which,
// trailing zeros dropped, is already the shortest for any normal double that 15 digits
// hold), else 16 or 17 digits. 45.27 stays "45.27", 200 "200", 0.1 + 0.2 needs all 17.
// Infinities and NaN as "%g" has them.
inline std::string Exact(double v) {
    std::string s;
    for (int precision = 15; precision <= 17; ++precision) {
        s.clear();
        AppendGeneral(s, v, precision);
        if (::strtod_l(s.c_str(), nullptr, CLocale()) == v) break;
    }
    return s;
}

// Scans values from a NUL-terminated line the way sscanf does: white space before a
// number is skipped, each conversion takes the longest number there, and a value
// that does not parse leaves its target untouched (the caller stops there).
class Scanner {
  public:
    explicit Scanner(const char* text) : p_(text) {}
    explicit Scanner(const std::string& text) : p_(text.c_str()) {}

    // "%lf" / "%lg"
    bool Real(double& out) {
        if (CLocale() == static_cast<locale_t>(0)) return false;
        char* end = nullptr;
        const double v = ::strtod_l(p_, &end, CLocale());
        if (end == p_) return false;
        p_ = end;
        out = v;
        return true;
    }

    // "%d"; a number beyond the int range saturates.
    bool Int(int& out) {
        if (CLocale() == static_cast<locale_t>(0)) return false;
        char* end = nullptr;
        const long v = ::strtol_l(p_, &end, 10, CLocale());
        if (end == p_) return false;
        p_ = end;
        out = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
        return true;
    }

    // Nothing but white space is left of the line.
    bool AtEnd() const {
        const char* p = p_;
        while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
            ++p;
        return *p == '\0';
    }

    // An ordinary character of the format: must be the very next character.
    bool Literal(char ch) {
        if (*p_ != ch) return false;
        ++p_;
        return true;
    }

  private:
    const char* p_;
};

} // namespace cnum
