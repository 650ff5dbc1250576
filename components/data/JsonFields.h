#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "data/DiagramValidate.h"

// Reading the fields of a parsed document: each helper takes a value at its path and refuses
// it with the path and the reason (rules::TFieldFault) when it is not what the format holds.

namespace pddata::json {

using Json = nlohmann::ordered_json;

// The text of a regular file of at most `maxBytes`; `EDataFile` naming `source` otherwise,
// `what` saying what kind of file was too large.
std::string ReadWholeFile(const std::filesystem::path& path, const std::string& source,
                          std::string_view what, std::size_t maxBytes = MaxFileBytes);
// A document parsed with the reader's hardening: empty and oversized texts and nesting deeper
// than MaxNesting are refused before parsing, and bad JSON with its line and column.
Json ParseDocument(std::string_view text, const std::string& source, std::string_view what);

const Json& RequireObject(const Json& value, const std::string& path);
// A list of at most `maxCount` items, counted as `what` in the refusal.
const Json& RequireArray(const Json& value, const std::string& path, std::size_t maxCount,
                         std::string_view what);
// Fields not in `known` are refused, so that a misspelt optional field is never silently
// ignored.
void RefuseUnknownFields(const Json& object, const std::string& path,
                         std::initializer_list<std::string_view> known);
const Json& Field(const Json& object, std::string_view key, const std::string& path);
// Null when the field is absent.
const Json* OptionalField(const Json& object, std::string_view key);

bool ReadBool(const Json& value, const std::string& path);
std::string ReadText(const Json& value, const std::string& path,
                     std::size_t maxCharacters = std::numeric_limits<std::size_t>::max());
double ReadNumber(const Json& value, const std::string& path, double low, double high);
// A number read as a double, held to its bounds as written, then narrowed.
float ReadFloat(const Json& value, const std::string& path, double low, double high);
std::int64_t ReadWhole(const Json& value, const std::string& path, std::int64_t low,
                       std::int64_t high);

template <class T, std::size_t N>
T ReadChoice(const Json& value, const std::string& path, const rules::TChoices<T, N>& choices) {
    for (const auto& [name, choice] : choices) {
        if (value.is_string() && value.get<std::string>() == name) {
            return choice;
        }
    }
    rules::Fault(path, "must be one of " + rules::ChoiceList(choices));
}

}  // namespace pddata::json
