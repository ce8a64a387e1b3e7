#pragma once
#include <string>
#include <vector>

namespace mrv::texttable {

// One field of a line, blanks around it trimmed. A quoted field spans its quotes, which
// begin and end include; separators between them belong to it.
struct Field {
    char* begin = nullptr;
    char* end = nullptr;
    bool quoted = false;

    bool empty() const { return begin == end; }
};

// What a field holds, for telling header lines from rows.
enum class FieldKind {
    Number, // converts, with or without quotes
    Text,   // quoted, and no number
    Word,   // unquoted text holding a byte that is no number character
    Bad,    // unquoted number characters that do not convert, or nothing at all
};

bool IsBlank(char c, char separator);

// A line of separators only holds no field, like a blank one.
bool HoldsNothing(const char* begin, const char* end);

// The separator a line uses: the first of ";", TAB and "," it holds outside quotes, else blanks.
char SeparatorOf(const char* begin, const char* end);

// Splits [begin, end) at separator (blanks: at runs of blanks) into fields. Empty fields at
// the end of the line are dropped, as oscilloscopes pad their rows with them.
void Split(char* begin, char* end, char separator, std::vector<Field>& fields);

// The field converted as the plain reader converts a token, inside its quotes, with a decimal
// comma read as a point (commas then says so). The field's bytes are left as they are.
bool ConvertField(const Field& field, bool decimalComma, double& value, bool& commas);

FieldKind KindOf(const Field& field, bool decimalComma, double& value, bool& commas);

// The field as a column name: without its quotes, a doubled quote read as one.
std::string NameOf(const Field& field);

} // namespace mrv::texttable
