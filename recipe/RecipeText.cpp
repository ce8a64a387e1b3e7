/*
 * Turns recipe text into step lines, and messages into printable text. The text is cut at each
 * '\n' after an optional byte order mark, each piece is split into words with quotes resolved, and
 * each word is cut at its first '='. Reading stops at the first bad line, but steps found before
 * it stay in the output, so callers must go by the return value.
 */
#include "recipe/RecipeText.h"

#include <set>

namespace mrv {

namespace {

// '\r' counts as blank so that a line ending in "\r\n" leaves no stray character on its last word.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The raw words of one line, quotes resolved; false with a reason on a bad quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& reason) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) {
            ++i;
        }
        if (i >= line.size() || line[i] == '#') {
            return true;
        }
        std::string word;
        // Quoted and plain parts join into one word: file="a b".txt gives file=a b.txt. Outside
        // quotes '#' ends a word even without a blank before it.
        while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Other backslashes are kept, so "C:\data" stays whole, but a backslash right
                // before the closing quote must be doubled or the quote counts as text.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else {
                    word += c;
                }
            }
            if (!closed) {
                reason = "a quoted value is not closed";
                return false;
            }
        }
        words.push_back(word);
    }
    return true;
}

} // namespace

std::string FormatRecipeMessage(const std::string& recipeName, const RecipeMessage& message) {
    return recipeName + ":" + std::to_string(message.line) + ": " +
           (message.warning ? "warning: " : "") + message.text;
}

bool SplitRecipeLine(const std::string& text, int32_t number, RecipeLine& line, bool& isStep,
                     RecipeMessage& error) {
    isStep = false;
    std::vector<std::string> words;
    std::string reason;
    if (!SplitWords(text, words, reason)) {
        error = {number, false, reason};
        return false;
    }
    if (words.empty()) {
        return true;
    }
    line = RecipeLine{};
    line.number = number;
    std::set<std::string> seen;
    for (size_t w = 0; w < words.size(); ++w) {
        // Only the first '=' divides: expr=a=b has the value a=b. Without one, eq is npos and
        // substr takes the whole word as key.
        const size_t eq = words[w].find('=');
        const std::string key = words[w].substr(0, eq);
        if (key.empty()) {
            error = {number, false, "'" + words[w] + "' has no name before '='"};
            return false;
        }
        if (w == 0) {
            line.verb = key;
            line.verbHasValue = eq != std::string::npos;
            line.verbValue = line.verbHasValue ? words[w].substr(eq + 1) : "";
            continue;
        }
        // Keys are compared as written, so a word and its alias, such as cycle and t1, both pass
        // here.
        if (!seen.insert(key).second) {
            error = {number, false, "'" + key + "' is given twice"};
            return false;
        }
        RecipeWord word;
        word.key = key;
        word.hasValue = eq != std::string::npos;
        word.value = word.hasValue ? words[w].substr(eq + 1) : "";
        line.words.push_back(word);
    }
    isStep = true;
    return true;
}

bool SplitRecipeText(const std::string& text, std::vector<RecipeLine>& lines,
                     RecipeMessage& error) {
    lines.clear();
    int32_t number = 0;
    size_t begin = SkipByteOrderMark(text);
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        RecipeLine line;
        bool isStep = false;
        // The number goes up for blank and comment lines too, so messages match the line count of
        // an editor.
        if (!SplitRecipeLine(text.substr(begin, end - begin), ++number, line, isStep, error)) {
            return false;
        }
        if (isStep) {
            lines.push_back(std::move(line));
        }
        begin = end + 1;
    }
    return true;
}

// rfind with position 0 can match only at the start, so the rest of the text is not searched.
size_t SkipByteOrderMark(const std::string& text) {
    // Editors on some systems start a UTF-8 file with a byte order mark.
    return text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
}

} // namespace mrv
