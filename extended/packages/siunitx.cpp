/*
 * Turns siunitx's commands for numbers, units, quantities, ranges, lists and angles into LaTeX
 * source, which goes back on the input for the translator to read. The handler copies the lasting
 * settings into a working copy, lays the command's own options over it, reads the arguments and
 * builds the text from the helpers above it. Those helpers take no settings as parameters but read
 * the working copy, so it must be filled before one of them runs. Lasting settings and declared
 * units stay from command to command until the reset function drops them. A number that cannot be
 * parsed comes out as it was written.
 */
#include "extended/packages/siunitx.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "extended/engine/handler_args.h"
#include "input/ascii.h"

namespace {

// Once this many names are kept, further declarations are read but not stored.
constexpr std::size_t kUnitsDeclaredMax = 1000;   // \DeclareSIUnit units kept

// The settings of \sisetup that change what is printed.
struct Settings {
    std::string decimal_marker = ".";
    std::string group_separator = "~";    // a thin space in LaTeX; a no-break space here
    int group_minimum = 5;                // digits before an integer part is grouped
    bool group = true;
    bool per_fraction = false;            // per-mode=fraction or symbol: "km/s"
    std::string range_phrase = " to ";
    std::string list_separator = ", ";
    std::string list_final = " and ";
    std::string list_pair = " and ";
    bool repeat_units = true;             // range-units and list-units: repeat
    std::string product = "~";            // between a number and its unit
    bool separate_uncertainty = false;    // "1.2 ± 0.1", not the compact "1.2(1)"
};

Settings setup;      // \sisetup's
Settings now;        // for the command being set: \sisetup's with the command's options
// std::less<> lets unit() look a name up by string_view without building a string for it.
std::map<std::string, std::string, std::less<>> declared;   // \DeclareSIUnit: name -> source

struct Symbol {
    std::string_view name;
    std::string_view text;
};

// These texts are glued to the front of the next unit: "k" then "g" gives "kg".
constexpr Symbol kPrefixes[] = {
    {"yocto", "y"}, {"zepto", "z"}, {"atto", "a"}, {"femto", "f"}, {"pico", "p"}, {"nano", "n"},
    {"micro", "µ"}, {"milli", "m"}, {"centi", "c"}, {"deci", "d"}, {"deca", "da"}, {"deka", "da"},
    {"hecto", "h"}, {"kilo", "k"}, {"mega", "M"}, {"giga", "G"}, {"tera", "T"}, {"peta", "P"},
    {"exa", "E"}, {"zetta", "Z"}, {"yotta", "Y"}, {"kibi", "Ki"}, {"mebi", "Mi"}, {"gibi", "Gi"},
};

// The texts are read again as LaTeX source, so the percent sign is escaped: a bare one would start
// a comment and swallow what follows.
constexpr Symbol kUnits[] = {
    {"ampere", "A"}, {"angstrom", "Å"}, {"arcminute", "′"}, {"arcsecond", "″"}, {"astronomicalunit", "au"},
    {"atomicmassunit", "u"}, {"bar", "bar"}, {"barn", "b"}, {"becquerel", "Bq"}, {"bel", "B"}, {"bit", "bit"},
    {"byte", "B"}, {"candela", "cd"}, {"celsius", "°C"}, {"coulomb", "C"}, {"dalton", "Da"}, {"day", "d"},
    {"decibel", "dB"}, {"degree", "°"}, {"degreeCelsius", "°C"}, {"electronvolt", "eV"}, {"farad", "F"},
    {"gram", "g"}, {"gray", "Gy"}, {"hectare", "ha"}, {"henry", "H"}, {"hertz", "Hz"}, {"hour", "h"},
    {"joule", "J"}, {"katal", "kat"}, {"kelvin", "K"}, {"kilogram", "kg"}, {"knot", "kn"}, {"liter", "L"},
    {"litre", "L"}, {"lumen", "lm"}, {"lux", "lx"}, {"meter", "m"}, {"metre", "m"}, {"minute", "min"},
    {"mmHg", "mmHg"}, {"mole", "mol"}, {"nauticalmile", "M"}, {"neper", "Np"}, {"newton", "N"}, {"ohm", "Ω"},
    {"pascal", "Pa"}, {"percent", "\\%"}, {"radian", "rad"}, {"second", "s"}, {"siemens", "S"}, {"sievert", "Sv"},
    {"steradian", "sr"}, {"tesla", "T"}, {"tonne", "t"}, {"volt", "V"}, {"watt", "W"}, {"weber", "Wb"},
};

// Gives a pointer into the constant table, valid for the whole run, or nullptr when the name is
// not in it.
const std::string_view* find_symbol(const Symbol* first, const Symbol* last, std::string_view name) {
    for (const Symbol* s = first; s != last; ++s)
        if (s->name == name) return &s->text;
    return nullptr;
}


// Keys not named here are ignored. Several keys write the same field (locale, decimalsymbol and
// output-decimal-marker all set the decimal marker), so the last one given wins. The thin-space
// spellings become "~", the blank this code uses throughout.
void apply_option(Settings& s, const std::string& key, const std::string& value) {
    if (key == "output-decimal-marker") s.decimal_marker = value;
    else if (key == "group-separator") s.group_separator = value == "\\," || value == "\\ " || value.empty() ? "~" : value;
    else if (key == "group-minimum-digits") s.group_minimum = std::atoi(value.c_str());
    else if (key == "group-digits") s.group = value != "none" && value != "false";
    else if (key == "per-mode") s.per_fraction = value == "fraction" || value == "symbol" || value == "symbol-or-fraction";
    else if (key == "range-phrase") s.range_phrase = value;
    else if (key == "list-separator") s.list_separator = value;
    else if (key == "list-final-separator") s.list_final = value;
    else if (key == "list-pair-separator") s.list_pair = value;
    else if (key == "range-units" || key == "list-units" || key == "product-units") s.repeat_units = value == "repeat";
    else if (key == "number-unit-product") s.product = value == "\\," || value.empty() ? "~" : value;
    else if (key == "locale") s.decimal_marker = value == "DE" || value == "FR" || value == "ZA" ? "," : ".";
    else if (key == "decimalsymbol") s.decimal_marker = value == "comma" ? "," : ".";
    else if (key == "separate-uncertainty") s.separate_uncertainty = value.empty() || value == "true";
    else if (key == "uncertainty-mode") s.separate_uncertainty = value == "separate";
}

// A key without a value is skipped, except separate-uncertainty, whose bare form means "on" and is
// passed as an empty value.
void apply_options(Settings& s, std::string_view options) {
    // A value in braces keeps its blanks ({ to }); the braces go.
    for (const KeyValue& kv : key_values(options))
        if (!kv.bare || kv.key == "separate-uncertainty") apply_option(s, kv.key, kv.bare ? std::string() : kv.value);
}

// Digits in groups of three: from the right for an integer part, from the
// left for a fraction, when there are at least group_minimum of them.
std::string grouped(std::string_view digits, bool from_left) {
    // The same minimum holds for both parts of a number: with the default 5, "1234" stays whole
    // and "12345" is grouped.
    if (!now.group || static_cast<int>(digits.size()) < now.group_minimum) return std::string(digits);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // For an integer part this is the number of digits still to come, for a fraction the
        // number already written. "12345" thus breaks before index 2 as "12~345", while the
        // fraction "12345" breaks before index 3 as "123~45".
        const std::size_t left = from_left ? i : n - i;
        // The test on i keeps a separator from standing before the first digit, as in "123456",
        // where six digits are left at the start.
        if (i > 0 && left % 3 == 0) out += now.group_separator;
        out += digits[i];
    }
    return out;
}

std::string superscript(std::string_view power) {
    std::string p(power);
    // Only a leading hyphen becomes a true minus sign; the rest of the power is kept as it is.
    if (!p.empty() && p[0] == '-') p = "−" + p.substr(1);
    return "\\textsuperscript{" + p + "}";
}

// One number: sign, integer part, decimal marker, fraction, exponent;
// false for anything else (it is then printed as given).
bool format_one(std::string_view s, std::string& out) {
    std::size_t i = 0;
    std::string sign;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) sign = s[i++] == '-' ? "−" : "+";
    const std::size_t int_from = i;
    while (i < s.size() && is_ascii_digit(s[i])) ++i;
    const std::string_view whole = s.substr(int_from, i - int_from);
    std::string_view fraction;
    bool marker = false;
    // Point and comma are both read as the decimal marker, so "1,234" has the fraction "234". The
    // output uses the marker from the settings, whichever was written.
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        marker = true;
        const std::size_t from = ++i;
        while (i < s.size() && is_ascii_digit(s[i])) ++i;
        fraction = s.substr(from, i - from);
    }
    std::string exponent;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) exponent += s[i++];
        const std::size_t from = i;
        while (i < s.size() && is_ascii_digit(s[i])) ++i;
        // An exponent letter needs at least one digit after it: "1e" and "1e-" are no numbers.
        if (i == from) return false;
        exponent += std::string(s.substr(from, i - from));
        // A plus sign is dropped, so "1e+5" and "1e5" print alike. Digits are known to follow it
        // here, so the exponent cannot become empty.
        if (exponent[0] == '+') exponent.erase(0, 1);
    }
    // The whole input must have been used up, and at least one of the three parts must hold
    // digits. The output is not touched before this point, so a failed call leaves it as it was.
    if (i != s.size() || (whole.empty() && fraction.empty() && exponent.empty())) return false;
    out = sign;
    if (!whole.empty() || !fraction.empty()) {
        // A missing integer part is printed as zero: ".5" becomes "0.5".
        out += whole.empty() ? std::string("0") : grouped(whole, false);
        // A marker with nothing behind it is dropped: "5." prints as "5".
        if (marker && !fraction.empty()) out += now.decimal_marker + grouped(fraction, true);
    }
    // The times sign needs a number before it: "2e3" gives "2~×~10" with the power 3, while "e3"
    // gives just 10 with that power.
    if (!exponent.empty()) out += std::string(whole.empty() && fraction.empty() ? "" : "~×~") + "10" + superscript(exponent);
    return true;
}

// The digits of a plain decimal ("0.05" -> whole "0", fraction "05");
// false for anything else (a sign, an exponent).
bool plain_decimal(std::string_view s, std::string& whole, std::string& fraction) {
    const std::size_t marker = s.find_first_of(".,");
    whole = std::string(s.substr(0, marker));
    fraction = marker == std::string_view::npos ? std::string() : std::string(s.substr(marker + 1));
    // A lone marker or an empty string holds no digits and is refused, so a caller that gets true
    // has at least one digit to work with.
    if (whole.empty() && fraction.empty()) return false;
    for (char c : whole + fraction)
        if (!is_ascii_digit(c)) return false;
    return true;
}

// A value with its uncertainty (1.2\pm0.1): compact, its digits in
// parentheses at the value's last places, "1.2(1)", or separate, "1.2 ± 0.1".
bool format_uncertain(std::string_view value, std::string_view error, std::string& out) {
    std::string v, e;
    // Both sides must be numbers on their own, and v and e hold their printed forms from here on.
    if (!format_one(value, v) || !format_one(error, e)) return false;
    std::string vw, vf, ew, ef;
    // The sign is taken off for the digit test only; v still carries it.
    const std::string_view unsigned_value = !value.empty() && (value[0] == '-' || value[0] == '+') ? value.substr(1) : value;
    // The compact form needs plain digits on both sides, so an exponent in either, or a sign on
    // the uncertainty, gives the separate form even when that was not asked for.
    if (now.separate_uncertainty || !plain_decimal(unsigned_value, vw, vf) || !plain_decimal(error, ew, ef)) {
        out = v + "~±~" + e;
        return true;
    }
    // Value and uncertainty are brought to the same number of decimals, so that the digits in
    // parentheses line up with the value's last places. 1.2 with 0.05 needs two: the value becomes
    // "1.20" and the result "1.20(5)".
    const std::size_t places = std::max(vf.size(), ef.size());
    std::string padded(value);
    if (vf.size() < places) {
        // An integer needs a marker before zeros are added, or 12 with 0.5 would become 120
        // instead of "12.0(5)".
        if (vf.empty() && padded.find_first_of(".,") == std::string::npos) padded += '.';
        padded.append(places - vf.size(), '0');
        format_one(padded, v);
    }
    std::string digits = ew + ef + std::string(places - ef.size(), '0');
    // Leading zeros go, "005" to "5", but the last digit stays: for an uncertainty of zero the
    // search finds nothing and the limit size - 1 leaves one "0".
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    out = v + "(" + digits + ")";
    return true;
}

// Blanks and braces are dropped first, then an uncertainty is tried, then a product. If a piece is
// no number, the source is returned untouched, blanks and braces included.
std::string number(std::string_view src) {
    std::string s;
    for (char c : src)
        if (c != ' ' && c != '\t' && c != '\n' && c != '{' && c != '}') s += c;
    for (std::string_view pm : {"\\pm", "+-"})
        if (const std::size_t at = s.find(pm); at != std::string::npos && at > 0) {
            std::string out;
            if (format_uncertain(std::string_view(s).substr(0, at), std::string_view(s).substr(at + pm.size()), out))
                return out;
        }
    // Products of numbers: 2x3.
    std::string out;
    std::size_t start = 0;
    // The loop runs one step past the end so that the last factor is handled like those before an
    // "x". In "2x3" the pieces end at 1 and 3.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] != 'x') continue;
        std::string one;
        if (!format_one(std::string_view(s).substr(start, i - start), one)) return std::string(src);
        if (!out.empty()) out += "~×~";
        out += one;
        start = i + 1;
    }
    return out;
}

// A unit from its source: macros as symbols with their powers, or literal text.
std::string unit(std::string_view src) {
    struct Part {
        std::string text;
        int power = 1;
    };
    std::vector<Part> parts;
    std::string prefix;
    std::string literal;
    int power_next = 1;
    bool per = false;
    std::size_t i = 0;
    // Reads an argument at i and moves i past it: a braced one up to the first closing brace,
    // otherwise a single character. An unclosed brace takes the rest, and the end of the source
    // gives an empty string.
    const auto argument_at = [&]() {
        while (i < src.size() && src[i] == ' ') ++i;
        if (i >= src.size()) return std::string();
        if (src[i] != '{') return std::string(1, src[i++]);
        const std::size_t end = src.find('}', i);
        std::string a(src.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
        i = end == std::string_view::npos ? src.size() : end + 1;
        return a;
    };
    // Uses up what was waiting for a unit (prefix, power and \per) and clears it, so each \per
    // holds for one unit only. \per\square\metre becomes "m" with the power -2.
    const auto add = [&](std::string text) {
        Part p{prefix + text, power_next * (per ? -1 : 1)};
        parts.push_back(std::move(p));
        prefix.clear();
        power_next = 1;
        per = false;
    };
    // A macro or a literal character takes one step; after 1000 steps the rest of the source is
    // left out.
    for (int guard = 0; i < src.size() && guard < 1000; ++guard) {
        if (src[i] != '\\') {
            literal += src[i++];
            continue;
        }
        std::size_t j = i + 1;
        while (j < src.size() && ((src[j] >= 'a' && src[j] <= 'z') || (src[j] >= 'A' && src[j] <= 'Z'))) ++j;
        const std::string_view name = src.substr(i + 1, j - i - 1);
        i = j;
        // A backslash before something other than a letter, such as "\%" or "\,", adds only that
        // character to the literal text.
        if (name.empty()) {
            if (i < src.size()) literal += src[i++];
            continue;
        }
        if (name == "per") per = true;
        else if (name == "square") power_next = 2;
        else if (name == "cubic") power_next = 3;
        else if (name == "raiseto") power_next = std::atoi(argument_at().c_str());
        else if ((name == "squared" || name == "cubed" || name == "tothe") && !parts.empty()) {
            const int p = name == "squared" ? 2 : name == "cubed" ? 3 : std::atoi(argument_at().c_str());
            // Multiplying keeps the sign that \per gave: in \metre\per\second\squared the second
            // goes from -1 to -2.
            parts.back().power *= p;
        } else if (name == "highlight" || name == "cancel") {
            // The argument of \highlight, a colour, is read and dropped so that it does not end up
            // in the literal text.
            if (name == "highlight") argument_at();
        } else if (const std::string_view* p = find_symbol(std::begin(kPrefixes), std::end(kPrefixes), name)) {
            prefix += *p;
        } else if (const std::string_view* u = find_symbol(std::begin(kUnits), std::end(kUnits), name)) {
            add(std::string(*u));
        } else if (const auto d = declared.find(name); d != declared.end()) {
            // The stored text is already a finished unit, so it is used as one symbol and not
            // parsed again.
            add(d->second);
        } else {
            // An unknown macro is handed on as a command for the translator to expand. The empty
            // braces end its name, so that letters after it are not read as part of it.
            add("\\" + std::string(name) + "{}");
        }
    }
    if (parts.empty()) {
        // Literal units: "." and "~" are products, "^" a power.
        std::string out;
        for (std::size_t k = 0; k < literal.size(); ++k) {
            const char c = literal[k];
            if (c == '.' || c == '~') out += '~';
            else if (c == '^' && k + 1 < literal.size()) {
                std::size_t e = k + 1;
                if (literal[e] == '-' || literal[e] == '+') ++e;
                while (e < literal.size() && is_ascii_digit(literal[e])) ++e;
                if (e == k + 1) ++e;
                out += superscript(std::string_view(literal).substr(k + 1, e - k - 1));
                // The loop's own step then moves on to the first character after the power.
                k = e - 1;
            } else out += c;
        }
        return trimmed(out);
    }
    const auto with_power = [](const Part& p, int power) {
        return p.text + (power == 1 ? std::string() : superscript(std::to_string(power)));
    };
    std::string out;
    if (!now.per_fraction) {
        // With the default setting a divisor is shown by its negative power: metre per second
        // squared is "m~s" with −2 raised after the "s".
        for (const Part& p : parts) out += (out.empty() ? "" : "~") + with_power(p, p.power);
        return out;
    }
    std::string over, under;
    int unders = 0;
    for (const Part& p : parts) {
        if (p.power > 0) over += (over.empty() ? "" : "~") + with_power(p, p.power);
        else {
            under += (under.empty() ? "" : "~") + with_power(p, -p.power);
            ++unders;
        }
    }
    if (under.empty()) return over;
    // Several divisors are put in parentheses so that the slash covers them all, as in
    // "J/(mol~K)"; with nothing above the slash a "1" stands there, as in "1/s".
    return (over.empty() ? "1" : over) + "/" + (unders > 1 ? "(" + under + ")" : under);
}

// A quantity: the number, the space between and the unit (none before a
// degree or an angle's marks).
std::string quantity(std::string_view value, std::string_view unit_src) {
    const std::string u = unit(unit_src);
    if (u.empty()) return number(value);
    // Only the bare signs match; "°C" is a different text and keeps its space.
    const bool close = u == "°" || u == "′" || u == "″";
    return number(value) + (close ? "" : now.product) + u;
}

// Empty pieces are kept, since \ang counts on their position: "10;;5" gives three items, the
// middle one empty. An empty string gives one empty item.
std::vector<std::string> semicolon_list(std::string_view s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == ';') {
            out.push_back(trimmed(s.substr(start, i - start)));
            start = i + 1;
        }
    return out;
}

std::string joined(const std::vector<std::string>& items) {
    // Two items have a separator of their own; from three on, the final separator stands before
    // the last, as in "1, 2 and 3".
    if (items.size() == 2) return items[0] + now.list_pair + items[1];
    std::string out;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) out += k + 1 == items.size() ? now.list_final : now.list_separator;
        out += items[k];
    }
    return out;
}

}  // namespace

void h_siunitx(Translator& t, const Command& c) {
    const std::string_view n = c.name;
    std::string opts;
    // Starts afresh for each command, so the options of the one before do not carry over.
    now = setup;
    if (t.tok.read_optional(opts, kArgMax)) apply_options(now, opts);
    // \sisetup's options hold until the pass ends; a command's own only for it.
    if (n == "sisetup") return apply_options(setup, argument(t, kArgMax));
    if (n == "DeclareSIUnit") {
        const std::string name = macro_name(argument(t));
        const std::string symbol = argument(t, kArgMax);
        // What is kept is the text unit() makes now, under the settings in force at the
        // declaration; a later change of per-mode does not alter it. Both arguments are read
        // before the checks, so a declaration that is not stored leaves nothing behind on the
        // input.
        if (!name.empty() && declared.size() < kUnitsDeclaredMax) declared[name] = unit(symbol);
        return;
    }
    std::string out;
    if (n == "num") {
        out = number(argument(t));
    } else if (n == "si" || n == "unit") {
        out = unit(argument(t));
    } else if (n == "SI" || n == "qty") {
        const std::string value = argument(t);
        // siunitx 2's pre-unit in brackets (\SI{10}[\$]{}) comes before the number.
        std::string before;
        t.tok.read_optional(before, kArgMax);
        out = (before.empty() ? std::string() : before + "~") + quantity(value, argument(t));
    } else if (n == "numrange" || n == "SIrange" || n == "qtyrange") {
        // Each argument is read in a statement of its own: within one expression, C++ would not
        // fix which operand of + reads first.
        const std::string a = argument(t);
        const std::string b = argument(t);
        if (n == "numrange") {
            out = number(a) + now.range_phrase + number(b);
        } else {
            const std::string u = argument(t);
            // Without repeated units only the upper end carries one: "1 to 5 m" instead of "1 m to
            // 5 m".
            out = now.repeat_units ? quantity(a, u) + now.range_phrase + quantity(b, u)
                                   : number(a) + now.range_phrase + quantity(b, u);
        }
    } else if (n == "numlist" || n == "SIlist" || n == "qtylist") {
        const std::vector<std::string> values = semicolon_list(argument(t));
        const std::string u = n == "numlist" ? std::string() : argument(t);
        std::vector<std::string> items;
        for (std::size_t k = 0; k < values.size(); ++k)
            items.push_back(u.empty() || (!now.repeat_units && k + 1 < values.size()) ? number(values[k])
                                                                                       : quantity(values[k], u));
        out = joined(items);
    } else if (n == "ang") {
        const std::vector<std::string> parts = semicolon_list(argument(t));
        static constexpr std::string_view kMarks[] = {"°", "′", "″"};
        // Degrees, minutes and seconds go by position and an empty part prints nothing, so "10;;5"
        // gives "10°5″". Parts after the third are dropped.
        for (std::size_t k = 0; k < parts.size() && k < 3; ++k)
            if (!parts[k].empty()) out += number(parts[k]) + std::string(kMarks[k]);
    }
    t.tok.stream().push_expansion(std::move(out));
}

// Clears all the state held between commands, so a new pass does not see units or settings that
// its own source has not reached yet.
void reset_siunitx() {
    setup = Settings{};
    now = Settings{};
    declared.clear();
}
