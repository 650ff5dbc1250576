/*
 * Checks the kind of each parsed JSON value and converts it to its C++ form. Each reader takes the
 * value together with the path it sits at, checks the value's kind and, where asked, its count,
 * length or bounds through the rules helpers. On any mismatch it calls Fault with that path and a
 * reason. RequireObject and RequireArray check a container before its items are read.
 * RefuseUnknownFields is meant to be called with every key the format allows for that object.
 */
#include "data/JsonFields.h"

#include <algorithm>

namespace pddata::json {

using rules::Fault;
using rules::Member;

const Json& RequireObject(const Json& value, const std::string& path) {
    if (!value.is_object()) {
        // An empty path stands for the document's root, so the message names "the document" rather
        // than an empty place.
        Fault(path.empty() ? "the document" : path, "must be an object { ... }");
    }
    return value;
}

const Json& RequireArray(const Json& value, const std::string& path, std::size_t maxCount,
                         std::string_view what) {
    if (!value.is_array()) {
        Fault(path, "must be a list [ ... ]");
    }
    // The kind is checked first, so CheckCount only ever sees the size of a real list.
    rules::CheckCount(value.size(), path, maxCount, what);
    return value;
}

void RefuseUnknownFields(const Json& object, const std::string& path,
                         std::initializer_list<std::string_view> known) {
    for (const auto& item : object.items()) {
        // The object's keys are checked in their stored order, and the first key not in `known`
        // stops the reading.
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            Fault(Member(path, rules::Excerpt(item.key())), "is not a field of this format");
        }
    }
}

const Json& Field(const Json& object, std::string_view key, const std::string& path) {
    // The lookup needs a std::string key, so the view is copied for each call.
    const auto found = object.find(std::string(key));
    if (found == object.end()) {
        Fault(Member(path, key), "the field is missing");
    }
    return *found;
}

const Json* OptionalField(const Json& object, std::string_view key) {
    const auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
}

bool ReadBool(const Json& value, const std::string& path) {
    if (!value.is_boolean()) {
        Fault(path, "must be true or false");
    }
    return value.get<bool>();
}

std::string ReadText(const Json& value, const std::string& path, std::size_t maxCharacters) {
    if (!value.is_string()) {
        Fault(path, "must be a text in double quotes");
    }
    std::string text = value.get<std::string>();
    rules::CheckTextLength(text, path, maxCharacters);
    return text;
}

double ReadNumber(const Json& value, const std::string& path, double low, double high) {
    if (!value.is_number()) {
        Fault(path, "must be a number");
    }
    // Integer JSON numbers convert here as well, so 3 reads as 3.0.
    const double number = value.get<double>();
    rules::CheckNumber(number, path, low, high);
    return number;
}

float ReadFloat(const Json& value, const std::string& path, double low, double high) {
    // The bounds are applied to the double before it is narrowed.
    return static_cast<float>(ReadNumber(value, path, low, high));
}

std::int64_t ReadWhole(const Json& value, const std::string& path, std::int64_t low,
                       std::int64_t high) {
    if (!value.is_number()) {
        Fault(path, "must be a number");
    }
    // A number written as "2.0" is stored as a float and is refused here, even though its value is
    // whole.
    if (!value.is_number_integer()) {
        Fault(path, "must be a whole number");
    }
    // An unsigned value above the largest int64, such as 9223372036854775808, is refused here with
    // the range, before get<std::int64_t> would have to hold it.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        Fault(path, "must be a whole number " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not " + value.dump());
    }
    const std::int64_t number = value.get<std::int64_t>();
    // From here on the value fits an int64, and only the caller's low and high remain to check.
    rules::CheckWhole(number, path, low, high);
    return number;
}

}  // namespace pddata::json
