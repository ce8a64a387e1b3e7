/*
 * Turns Python keyword arguments into the key and value texts of a recipe line. AppendWords sorts
 * each value by type, and asks the step's shape table whether the key is a time, since the same
 * integer is written differently for a time and for a plain number. Nothing is kept between calls.
 */
#include "python/PyWords.h"

#include "recipe/RecipeShapes.h"

namespace mrv::py {

namespace {

// "at" and "period" are times under every verb. An unknown verb or key gives false, so its value
// passes as an ordinary text or number.
bool IsTimeWord(const std::string& verb, const std::string& key) {
    if (key == "at" || key == "period") {
        return true;
    }
    const ShapeStep* step = FindShapeStep(verb);
    const ShapeField* field = step == nullptr ? nullptr : FindShapeField(*step, key);
    return field != nullptr && field->kind == ShapeFieldKind::Time;
}

// numpy's integer scalars are not int, but they do have __index__.
bool IsInteger(pb::handle value) {
    // Python's bool is a kind of int and would pass the index test, turning True into 1.
    return !pb::isinstance<pb::bool_>(value) && PyIndex_Check(value.ptr());
}

[[noreturn]] void WrongType(const std::string& key, pb::handle value, const char* wanted) {
    throw pb::type_error(key + "= takes " + wanted + ", not " +
                         std::string(pb::str(value.get_type().attr("__name__"))));
}

} // namespace

std::string NanosecondsText(int64_t ns) {
    // Zero divides by every unit and would otherwise come out as "0s".
    if (ns == 0) {
        return "0";
    }
    struct Unit {
        int64_t size;
        const char* name;
    };
    static const Unit kUnits[] = {{1000000000, "s"}, {1000000, "ms"}, {1000, "us"}, {1, "ns"}};
    // Largest unit first, so the first exact division wins: 2500000000 is not whole seconds but is
    // whole milliseconds, giving "2500ms".
    for (const Unit& unit : kUnits) {
        if (ns % unit.size == 0) {
            return std::to_string(ns / unit.size) + unit.name;
        }
    }
    return std::to_string(ns) + "ns";
}

std::string TimeWordText(const char* word, pb::handle value) {
    if (pb::isinstance<pb::str>(value)) {
        return value.cast<std::string>();
    }
    if (IsInteger(value)) {
        // An integer outside 64 bits makes the cast throw instead of wrapping.
        return NanosecondsText(pb::int_(pb::reinterpret_borrow<pb::object>(value)).cast<int64_t>());
    }
    WrongType(word, value, "a time text such as '10ms' or whole nanoseconds");
}

void AppendWords(RecipeLine& line, const pb::kwargs& words) {
    for (const auto& item : words) {
        std::string key = item.first.cast<std::string>();
        for (char& c : key) {
            c = c == '_' ? '-' : c;
        }
        const pb::handle value = item.second;
        RecipeWord word;
        word.key = key;
        word.hasValue = true;
        if (value.is_none() || (pb::isinstance<pb::bool_>(value) && !value.cast<bool>())) {
            continue;
        }
        if (pb::isinstance<pb::bool_>(value)) {
            // Tested before the time words, so True is a bare switch even for a time key.
            word.hasValue = false;
        } else if (IsTimeWord(line.verb, key)) {
            // Must come before the plain integer case: 1000 becomes "1us" here, but "1000" there.
            word.value = TimeWordText(key.c_str(), value);
        } else if (pb::isinstance<pb::str>(value)) {
            word.value = value.cast<std::string>();
        } else if (IsInteger(value)) {
            word.value = pb::str(pb::int_(pb::reinterpret_borrow<pb::object>(value)));
        } else if (pb::isinstance<pb::float_>(value) || PyFloat_Check(value.ptr())) {
            word.value = pb::repr(
                pb::float_(pb::reinterpret_borrow<pb::object>(value))); // reads back exactly
        } else if (pb::hasattr(value, "__fspath__")) {
            word.value = pb::str(pb::module_::import("os").attr("fspath")(value));
        } else {
            // Keywords accepted before this one are already in line when this throws.
            WrongType(key, value, "a text or a number");
        }
        line.words.push_back(std::move(word));
    }
}

} // namespace mrv::py
