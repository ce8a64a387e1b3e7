/*
 * Cuts one line of text into fields and turns the fields into numbers, kinds or names. SeparatorOf
 * picks the separator, Split uses it to fill a list of pointer pairs into the caller's line, and
 * KindOf, ConvertField and NameOf then work on single fields. No state is kept between calls, so a
 * field is valid only as long as the line it points into.
 */
#include "file/TextTableFields.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "file/TextDataParser.h"

namespace mrv::texttable {

namespace {

// Where the quoted text that starts at p (on its opening quote) ends: just past its closing
// quote, or end when it is never closed. A doubled quote inside stands for one.
char* PastQuoted(char* p, char* end) {
    // In "a""b";1 the second quote is followed by another, so both are passed; the quote after b
    // is not, and the result points at the semicolon.
    for (++p; p != end; ++p) {
        if (*p == '"') {
            if (p + 1 != end && p[1] == '"') {
                ++p;
            } else {
                return p + 1;
            }
        }
    }
    return end;
}

// The loop above only reads, so one copy of it can serve const callers too.
const char* PastQuoted(const char* p, const char* end) {
    return PastQuoted(const_cast<char*>(p), const_cast<char*>(end));
}

// The length test matters: a lone quote would pass the others, and ConvertField, which steps
// inside both quotes, would get a negative length. In "a"b PastQuoted stops at b, so that field is
// not a quoted one.
bool ClosedQuotes(const char* begin, const char* end) {
    return end - begin >= 2 && *begin == '"' && PastQuoted(begin, end) == end && end[-1] == '"';
}

// Blanks go first, so that a quoted field with spaces around it is still seen as quoted.
Field MakeField(char* begin, char* end, char separator) {
    while (begin != end && IsBlank(*begin, separator)) {
        ++begin;
    }
    while (end != begin && IsBlank(end[-1], separator)) {
        --end;
    }
    return {begin, end, ClosedQuotes(begin, end)};
}

} // namespace

bool IsBlank(char c, char separator) {
    return c == ' ' || (c == '\t' && separator != '\t');
}

bool HoldsNothing(const char* begin, const char* end) {
    return std::all_of(begin, end,
                       [](char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; });
}

// The order in kOrder decides, not the position in the line: 1,5;2 gives the semicolon although
// the comma stands before it.
char SeparatorOf(const char* begin, const char* end) {
    bool found[3] = {false, false, false};
    static constexpr char kOrder[3] = {';', '\t', ','};
    for (const char* p = begin; p != end;) {
        if (*p == '"') {
            p = PastQuoted(p, end);
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            found[i] = found[i] || *p == kOrder[i];
        }
        ++p;
    }
    for (int i = 0; i < 3; ++i) {
        if (found[i]) {
            return kOrder[i];
        }
    }
    return ' ';
}

// With a semicolon, 1;;2;; first gives five fields; the last two are empty and dropped, while the
// empty one in the middle stays and counts.
void Split(char* begin, char* end, char separator, std::vector<Field>& fields) {
    fields.clear();
    const bool blanks = separator == ' ';
    char* p = begin;
    for (;;) {
        if (blanks) {
            while (p != end && IsBlank(*p, separator)) {
                ++p;
            }
            if (p == end) {
                break;
            }
        }
        char* const start = p;
        while (p != end && *p != separator && !(blanks && IsBlank(*p, separator))) {
            // A quoted part is passed as a whole, even in the middle of a field, so separators
            // inside it do not cut.
            p = *p == '"' ? PastQuoted(p, end) : p + 1;
        }
        fields.push_back(MakeField(start, p, separator));
        if (p == end) {
            break;
        }
        ++p; // the separator
        // A separator that ends the line still has an empty field after it; the loop would
        // otherwise go round with nothing to read.
        if (!blanks && p == end) {
            fields.push_back({end, end, false});
            break;
        }
    }
    while (!fields.empty() && fields.back().empty()) {
        fields.pop_back();
    }
}

bool ConvertField(const Field& field, bool decimalComma, double& value, bool& commas) {
    const char* begin = field.begin;
    const char* end = field.end;
    if (field.quoted) {
        ++begin;
        --end;
    }
    const auto length = static_cast<size_t>(end - begin);
    // A copy, so that a place shown later quotes the file: the converter may respell "D", and
    // the decimal comma becomes a point. One byte more, which the converter may write to.
    char small[72];
    std::string large;
    char* copy = small;
    if (length == 0) {
        return false;
    }
    if (length + 1 > sizeof small) {
        large.assign(begin, end);
        large.push_back('\0');
        copy = large.data();
    } else {
        std::memcpy(small, begin, length);
    }
    char* const copyEnd = copy + length;
    bool comma = false;
    // Only the first comma becomes a point, so 1,234,5 turns into 1.234,5 and does not convert.
    if (decimalComma) {
        char* at = std::find(copy, copyEnd, ',');
        if (at != copyEnd) {
            *at = '.';
            comma = true;
        }
    }
    if (!textdata::ConvertAnyToken(copy, copyEnd, value)) {
        return false;
    }
    // Set only after the field converted, and never cleared, so one flag can gather a whole line.
    commas = commas || comma;
    return true;
}

// Conversion is tried first, so a number in quotes is a Number. An empty field has no byte that
// could make it a Word and ends as Bad.
FieldKind KindOf(const Field& field, bool decimalComma, double& value, bool& commas) {
    if (ConvertField(field, decimalComma, value, commas)) {
        return FieldKind::Number;
    }
    if (field.quoted) {
        return FieldKind::Text;
    }
    const bool word = std::any_of(
        field.begin, field.end, [](char c) { return textdata::ClassOf(c) == textdata::kInvalid; });
    return word ? FieldKind::Word : FieldKind::Bad;
}

std::string NameOf(const Field& field) {
    if (!field.quoted) {
        return std::string(field.begin, field.end);
    }
    std::string name;
    for (const char* p = field.begin + 1; p < field.end - 1; ++p) {
        name += *p;
        if (*p == '"') {
            ++p; // the second of a doubled quote
        }
    }
    return name;
}

} // namespace mrv::texttable
