/*
 * Splits a text into named entries, turns their bodies into maps, finds an entry by name and
 * builds a skeleton from it. read strips the comments, cuts the text at its braces and hands each
 * plane body to fillMaps, which has parseBody turn it into numbers. Failures have two levels: a
 * fault in the brace structure refuses the whole text, while a bad body only leaves its problem in
 * that entry, which toSkeleton then refuses.
 */
#include "FractintReader.h"

#include "Skeleton.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace FractintReader {

namespace {

constexpr std::size_t planeNumbers = 7;

// Marks a text for the message catalogue; the window translates it when it shows it.
constexpr const char* N_(const char* text) {
    return text;
}

Reason reason(const char* format, std::string argument = "") {
    return {format, std::move(argument)};
}

// The line end that closes a comment is kept, so the numbers on either side stay apart: "1;x", a
// line end and "2" do not become "12".
std::string withoutComments(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    bool comment = false;
    for (char c : text) {
        if (c == ';')
            comment = true;
        else if (c == '\n' || c == '\r')
            comment = false;
        if (!comment)
            kept += c;
    }
    return kept;
}

std::string trimmed(std::string_view s) {
    // isspace is undefined for negative values, which a plain char can hold for bytes above 127;
    // hence the cast.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

std::string lowered(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "name (3D)" marks a three-dimensional entry; the name is what comes before the mark.
bool takeThreeDMark(std::string& name) {
    std::string low = lowered(name);
    if (low.size() < 4 || low.compare(low.size() - 4, 4, "(3d)") != 0)
        return false;
    name = trimmed(std::string_view(name).substr(0, name.size() - 4));
    return true;
}

bool parseNumber(std::string_view token, double& value) {
    // from_chars does not accept a leading plus sign.
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    const char* end = token.data() + token.size();
    auto [stop, code] = std::from_chars(token.data(), end, value);
    // The whole token must be used up, so "1.5x" is refused. from_chars also reads "inf" and
    // "nan", which isfinite turns away, and the range test keeps the later conversion to float
    // finite.
    return code == std::errc() && stop == end && std::isfinite(value) &&
           std::fabs(value) <= std::numeric_limits<float>::max();
}

// The numbers of an entry's body; false with the problem when a token is not a finite number.
bool parseBody(std::string_view body, std::vector<double>& numbers, Reason& problem) {
    std::size_t at = 0;
    while (true) {
        at = body.find_first_not_of(" \t\r\n,", at);
        if (at == std::string_view::npos)
            return true;
        std::size_t end = body.find_first_of(" \t\r\n,", at);
        // For a token that ends the body, end is npos, and substr cuts the oversized count down to
        // what is left.
        std::string_view token = body.substr(at, end - at);
        double value;
        if (!parseNumber(token, value)) {
            problem = reason(N_("\"%s\" is not a finite number"), std::string(token));
            return false;
        }
        numbers.push_back(value);
        if (end == std::string_view::npos)
            return true;
        at = end;
    }
}

void fillMaps(Entry& entry, std::string_view body) {
    std::vector<double> numbers;
    if (!parseBody(body, numbers, entry.problem))
        return;
    const std::size_t maps = numbers.size() / planeNumbers;
    // Zero numbers would pass the remainder test, so they are asked for separately. 14 numbers
    // make two maps; 15 leave a remainder of 1 and are refused.
    if (numbers.empty() || numbers.size() % planeNumbers != 0) {
        entry.problem = reason(N_("%s numbers, where a plane entry has seven for each map"),
                               std::to_string(numbers.size()));
        return;
    }
    static_assert(NBM - 1 == 64, "the text below names the largest map count");
    if (maps > static_cast<std::size_t>(NBM - 1)) {
        entry.problem = reason(N_("%s maps, more than 64"), std::to_string(maps));
        return;
    }
    for (std::size_t i = 0; i < maps; ++i) {
        // The constructor takes the columns (a, c), (b, d) and (e, f), so n[2] goes before n[1].
        // The seventh number, n[6], is not used.
        const double* n = &numbers[i * planeNumbers];
        // a b c d e f: x' = a x + b y + e, y' = c x + d y + f.
        entry.maps.emplace_back(float(n[0]), float(n[2]), float(n[1]), float(n[3]), float(n[4]),
                                float(n[5]));
    }
}

} // namespace

bool read(const std::string& text, std::vector<Entry>& entries, Reason& error) {
    const std::string plain = withoutComments(text);
    // Entries gather here and reach the caller only at the end, so a false result leaves the
    // caller's list as it was.
    std::vector<Entry> found;
    std::size_t at = 0;
    while (true) {
        std::size_t open = plain.find('{', at);
        if (open == std::string::npos) {
            // Without any entry this test is skipped, and the text is reported as having no entry
            // instead.
            if (!found.empty() && !trimmed(std::string_view(plain).substr(at)).empty()) {
                error = reason(N_("text outside of an entry after the last one"));
                return false;
            }
            break;
        }
        std::size_t close = plain.find('}', open);
        Entry entry;
        entry.name = trimmed(std::string_view(plain).substr(at, open - at));
        // The name is everything since the last closing brace, so a stray one shows up in it: "A {
        // } } B {" gives the second name as "} B".
        if (entry.name.find('}') != std::string::npos) {
            error = reason(N_("a \"}\" without its \"{\""));
            return false;
        }
        if (entry.name.empty()) {
            error = reason(N_("an entry without a name"));
            return false;
        }
        if (close == std::string::npos) {
            error = reason(N_("the entry \"%s\" is not closed by \"}\""), entry.name);
            return false;
        }
        std::string_view body = std::string_view(plain).substr(open + 1, close - open - 1);
        // In "A { 1 2 B { 3 }" the brace found belongs to B; the second opening brace inside the
        // body shows that A was never closed.
        if (body.find('{') != std::string_view::npos) {
            error = reason(N_("the entry \"%s\" is not closed by \"}\""), entry.name);
            return false;
        }
        // "Fern (3D)" is kept under the name "Fern" with a problem, and its body is not parsed.
        if (takeThreeDMark(entry.name))
            entry.problem = reason(N_("a three-dimensional entry"));
        else
            fillMaps(entry, body);
        found.push_back(std::move(entry));
        at = close + 1;
    }
    if (found.empty()) {
        error = reason(N_("no entry"));
        return false;
    }
    entries = std::move(found);
    return true;
}

std::string Reason::text() const {
    if (none())
        return "";
    // The argument goes in as plain text and is not scanned again, so a "%s" inside a quoted token
    // stays as it is.
    std::string s = format;
    std::size_t at = s.find("%s");
    return at == std::string::npos ? s : s.replace(at, 2, argument);
}

// Two passes, so that an exact match wins over an earlier one that differs in case. The result
// points into entries and is valid only while that vector is unchanged.
const Entry* find(const std::vector<Entry>& entries, const std::string& name) {
    for (const Entry& e : entries)
        if (e.name == name)
            return &e;
    for (const Entry& e : entries)
        if (lowered(e.name) == lowered(name))
            return &e;
    return nullptr;
}

bool toSkeleton(const Entry& entry, Skeleton& skeleton) {
    if (!entry.problem.none() || entry.maps.empty())
        return false;
    // Built apart and copied at the end. Maps count from 1 in a skeleton, so entry map 0 goes to
    // slot 1, and the probabilities come after all maps are in place.
    Skeleton read(static_cast<int>(entry.maps.size()));
    for (std::size_t i = 0; i < entry.maps.size(); ++i)
        read.functions[i + 1] = entry.maps[i];
    read.computeProbabilities();
    skeleton = read;
    return true;
}

} // namespace FractintReader
