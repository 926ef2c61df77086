#include "number.hpp"

#include <charconv>
#include <cstdlib>

namespace area {
namespace {

bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void skip_space(input& in)
{
    while (is_space(in.peek()))
        in.take();
}

int digit_value(int c, int base)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool take_byte(input& in, char byte)
{
    if (in.peek() != static_cast<unsigned char>(byte))
        return false;
    in.take();
    return true;
}

// Takes the next byte if it is the letter `lower` in either case.
bool take_letter(input& in, char lower)
{
    return take_byte(in, lower) || take_byte(in, static_cast<char>(lower - 'a' + 'A'));
}

bool take_letters(input& in, const char* lower)
{
    for (; *lower != '\0'; ++lower)
        if (!take_letter(in, *lower))
            return false;
    return true;
}

// Counters that a token of any length could push past any integer type stop
// here instead; a number this far out is zero or infinite either way.
constexpr long long saturation = 1'000'000'000'000'000;

void saturating_add(long long& counter, long long step)
{
    if (counter > -saturation && counter < saturation)
        counter += step;
}

// The longest binary32 midpoint, (2^25 - 1) * 2^-150, has 113 significant
// decimal digits; a midpoint has at most 8 significant hexadecimal digits.
// Keeping a few more than that, and one nonzero digit standing for all
// nonzero digits dropped after them, rounds exactly as the whole digit string
// would: no rounding boundary can fall between the two.
constexpr int kept_decimal_digits = 120;
constexpr int kept_hex_digits = 16;

// The significant digits of a number being read, in fixed space.
class digit_run {
public:
    explicit digit_run(int base) : base_(base) {}

    // Adds one digit character, read before or after the radix point.
    void add(char digit, bool after_point)
    {
        if (count_ == 0 && digit == '0') { // leading zero: only moves the point
            if (after_point)
                saturating_add(point_, -1);
            return;
        }
        if (count_ < kept())
            digits_[count_++] = digit;
        else if (digit != '0')
            dropped_nonzero_ = true;
        if (!after_point)
            saturating_add(point_, 1);
    }

    // Writes "0.DDD[1]e<exp>" (or "0x.HHH[1]p<exp>") for strtof, the value
    // being 0.DDD... times base^point times 10^exponent (2^exponent for hex).
    char* write(char* out, long long exponent) const
    {
        if (count_ == 0) {
            *out++ = '0';
            return out;
        }
        *out++ = '0';
        if (base_ == 16)
            *out++ = 'x';
        *out++ = '.';
        for (int i = 0; i < count_; ++i)
            *out++ = digits_[i];
        if (dropped_nonzero_)
            *out++ = '1';
        *out++ = base_ == 16 ? 'p' : 'e';
        long long scaled = base_ == 16 ? point_ * 4 + exponent : point_ + exponent;
        // 0.1 * 10^99999 overflows and 0.9 * 10^-99999 underflows binary32,
        // as does any hexadecimal number this far out.
        constexpr long long limit = 99999;
        scaled = scaled > limit ? limit : scaled < -limit ? -limit : scaled;
        return std::to_chars(out, out + 8, scaled).ptr;
    }

    static constexpr int capacity = kept_decimal_digits;

private:
    int kept() const { return base_ == 16 ? kept_hex_digits : kept_decimal_digits; }

    int base_;
    int count_ = 0;
    bool dropped_nonzero_ = false;
    long long point_ = 0;
    char digits_[capacity];
};

// Reads the digits, point and exponent of a decimal or hexadecimal number into
// `run`; false if the bytes taken do not form one. `have_digit` tells whether
// a leading "0" was already taken.
bool read_digits(input& in, digit_run& run, int base, bool have_digit, long long& exponent)
{
    for (bool after_point = false;; after_point = true) {
        for (int c = in.peek(); digit_value(c, base) >= 0; c = in.peek()) {
            run.add(static_cast<char>(c), after_point);
            have_digit = true;
            in.take();
        }
        if (after_point || in.peek() != '.')
            break;
        in.take();
    }
    if (!have_digit)
        return false;
    if (!take_letter(in, base == 16 ? 'p' : 'e'))
        return true;
    const bool negative = in.peek() == '-';
    if (negative || in.peek() == '+')
        in.take();
    if (digit_value(in.peek(), 10) < 0)
        return false;
    for (int d = digit_value(in.peek(), 10); d >= 0; d = digit_value(in.peek(), 10)) {
        if (exponent < saturation)
            exponent = exponent * 10 + d;
        in.take();
    }
    if (negative)
        exponent = -exponent;
    return true;
}

} // namespace

std::optional<std::int32_t> read_int(input& in)
{
    skip_space(in);
    const bool negative = in.peek() == '-';
    if (negative || in.peek() == '+')
        in.take();
    if (digit_value(in.peek(), 10) < 0)
        return std::nullopt;
    long long magnitude = 0;
    for (int d = digit_value(in.peek(), 10); d >= 0; d = digit_value(in.peek(), 10)) {
        if (magnitude < saturation)
            magnitude = magnitude * 10 + d;
        in.take();
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<float> read_float(input& in)
{
    skip_space(in);
    // What strtof is handed: the sign, then "inf", "nan" or the kept digits.
    char text[1 + 3 + digit_run::capacity + 1 + 1 + 8];
    char* end = text;
    if (in.peek() == '-') {
        *end++ = '-';
        in.take();
    } else if (in.peek() == '+') {
        in.take();
    }

    const int first = in.peek();
    if (first == 'i' || first == 'I') {
        if (!take_letters(in, "inf"))
            return std::nullopt;
        if (take_letter(in, 'i') && !take_letters(in, "nity"))
            return std::nullopt;
        *end++ = 'i';
        *end++ = 'n';
        *end++ = 'f';
    } else if (first == 'n' || first == 'N') {
        if (!take_letters(in, "nan"))
            return std::nullopt;
        // The optional "(chars)" only picks a NaN payload, which nothing here
        // shows; it is checked and skipped.
        if (take_byte(in, '(')) {
            for (int c = in.peek(); c == '_' || digit_value(c, 10) >= 0 ||
                                    (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                 c = in.peek())
                in.take();
            if (!take_byte(in, ')'))
                return std::nullopt;
        }
        *end++ = 'n';
        *end++ = 'a';
        *end++ = 'n';
    } else {
        int base = 10;
        bool have_digit = false;
        if (first == '0') {
            in.take();
            have_digit = true;
            if (take_letter(in, 'x')) {
                base = 16;
                have_digit = false;
            }
        }
        digit_run run(base);
        long long exponent = 0;
        if (!read_digits(in, run, base, have_digit, exponent))
            return std::nullopt;
        end = run.write(end, exponent);
    }
    *end = '\0';
    return std::strtof(text, nullptr);
}

} // namespace area
