/*
 * Builds a save file from JSON text, finishing every check on the text before the data folder is
 * touched. ParseRestoreRecord lets the record's own field visitor drive the work: each field's
 * name is looked up in the JSON, and ConvertField picks the conversion for its type. Errors travel
 * up as strings, empty meaning success, and the field name is added in one place. RestoreSave then
 * locks the folder and writes the record.
 */
#include "app/RestoreSave.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <ostream>
#include <set>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/DataFolderLock.h"
#include "engine/FileSystem.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"
#include "game/state/RecordLimits.h"

namespace app {
namespace {

using Json = nlohmann::json;
using tenfold::DateTime;
using tenfold::GameData;
using tenfold::ShapeNameList;

constexpr std::size_t MAX_JSON_BYTES = 1 << 20;
// A record is an object of scalars and flat lists: two levels. Deeper input is refused before it
// is parsed, so no hostile nesting reaches the parser's or the value's recursion.
constexpr int MAX_DEPTH = 2;

// Counts open brackets outside strings in one pass. {"a":[1]} reaches depth 2 and passes;
// {"a":[[1]]} reaches 3 and is refused. Unbalanced text is left for the parser to reject.
bool NestedTooDeep(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skip the escaped character; otherwise the quote in \" would seem to end the
                // string, and brackets after it would be counted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > MAX_DEPTH) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

// Each returns "" or what is wrong with the value (the caller names the field).
std::string Convert(const Json& value, bool& field) {
    if (!value.is_boolean()) return "expected true or false";
    field = value.get<bool>();
    return {};
}

std::string IntegerInRange(const Json& value, tenfold::Range range, std::int64_t& out) {
    const std::string expected =
        "expected an integer from " + std::to_string(range.min) + " to " + std::to_string(range.max);
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // Compared while still unsigned, because 9223372036854775808 would turn negative in the
        // cast and slip under the upper bound.
        if (u > static_cast<std::uint64_t>(range.max)) return expected + ", got " + std::to_string(u);
        out = static_cast<std::int64_t>(u);
    } else if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
    } else {
        return expected;
    }
    if (out < range.min || out > range.max) return expected + ", got " + std::to_string(out);
    return {};
}

std::string Convert(const Json& value, std::uint64_t& field) {
    // The parser stores an integer too large for 64 bits as a floating-point number, so
    // 18446744073709551616 fails both tests and is refused, not wrapped.
    if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<std::int64_t>() >= 0)) {
        return "expected an integer from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max());
    }
    field = value.get<std::uint64_t>();
    return {};
}

std::string Convert(const Json& value, std::string& field) {
    if (!value.is_string()) return "expected a string";
    field = value.get<std::string>();
    return {};
}

std::string Convert(const Json& value, DateTime& field) {
    constexpr const char* EXPECTED = "expected a date \"YYYY-MM-DDTHH:MM:SS.mmm\" from 0001-01-01 to 9999-12-31";
    if (!value.is_string()) return EXPECTED;
    const std::string text = value.get<std::string>();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    char tail = 0;
    // Exactly seven conversions must succeed; an eighth means %c found something after the
    // milliseconds. "2024-1-02T03:04:05.678x" has 23 characters but converts eight, so it is
    // refused.
    if (text.size() != 23 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &y, &mo, &d, &h, &mi, &s, &ms, &tail) != 7) {
        return EXPECTED;
    }
    // Fields out of range would roll over: only a date that prints back as given is one.
    const DateTime date = DateTime::FromFields(y, mo, d, h, mi, s, ms);
    // For example, 2023-02-30 rolls over to 2023-03-02, which prints differently from the input.
    if (y < 1 || date.ToString() != text) return std::string(EXPECTED) + ", got \"" + text + "\"";
    field = date;
    return {};
}

std::string Convert(const Json& value, std::vector<bool>& list, std::size_t minCount, std::size_t maxCount) {
    const std::string expected =
        minCount == maxCount ? "expected a list of " + std::to_string(minCount) + " true/false entries"
                             : "expected a list of at least " + std::to_string(minCount) + " true/false entries";
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return expected;
    // Entries collect in a local list, so a bad one halfway leaves the caller's list as it was.
    std::vector<bool> entries;
    for (const Json& entry : value) {
        if (!entry.is_boolean()) return expected;
        entries.push_back(entry.get<bool>());
    }
    list = std::move(entries);
    return {};
}

std::string Convert(const Json& value, ShapeNameList& list) {
    const std::string expected =
        "expected a list of " + std::to_string(GameData::SHAPE_ENTRIES) + " entries, each a shape name or null";
    if (!value.is_array() || value.size() != GameData::SHAPE_ENTRIES) return expected;
    ShapeNameList entries;
    for (const Json& entry : value) {
        if (entry.is_null()) {
            entries.emplace_back(std::nullopt);
        } else if (entry.is_string()) {
            entries.emplace_back(entry.get<std::string>());
        } else {
            return expected;
        }
    }
    list = std::move(entries);
    return {};
}

// The list branches write through field, so the record's list pointers must be non-null on entry.
std::string ConvertField(const char* name, const Json& value, auto& field) {
    using T = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        // Starts from the full width of the type; RangeOf gets the name and may replace the
        // bounds. The cast below loses nothing as long as they stay within that width.
        tenfold::Range range{std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
        tenfold::RecordLimits::RangeOf(name, range);
        std::int64_t number = 0;
        std::string why = IntegerInRange(value, range, number);
        if (why.empty()) field = static_cast<T>(number);
        return why;
    } else if constexpr (std::is_same_v<T, std::shared_ptr<std::vector<bool>>>) {
        // Both kinds of bool list share one C++ type, so the name decides: gridStatus needs an
        // exact count, another list only a minimum.
        const bool grid = std::string_view(name) == "gridStatus";
        return Convert(value, *field, grid ? GameData::GRID_ENTRIES : GameData::CHECKIN_DAYS,
                       grid ? GameData::GRID_ENTRIES : std::numeric_limits<std::uint32_t>::max());
    } else if constexpr (std::is_same_v<T, std::shared_ptr<ShapeNameList>>) {
        return Convert(value, *field);
    } else {
        return Convert(value, field);
    }
}

}  // namespace

std::string ParseRestoreRecord(const std::string& text, GameData& record) {
    if (NestedTooDeep(text)) return "nested deeper than a record is";
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) {
        return std::string("not valid JSON: ") + e.what();
    }
    if (!json.is_object()) return "expected a JSON object of record fields";
    std::set<std::string> names;
    std::string error;
    GameData::VisitFields(
        [&](const char* name, auto& field) {
            // Noted before the early return: after the first error the remaining fields are not
            // converted, but they must still count as known in the check below.
            names.insert(name);
            const auto it = json.find(name);
            if (!error.empty() || it == json.end()) return;
            if (std::string why = ConvertField(name, *it, field); !why.empty()) {
                error = std::string("field '") + name + "': " + why;
            }
        },
        record);
    // Runs before the stored error is returned, so an unknown name is reported ahead of a bad
    // value.
    for (const auto& item : json.items()) {
        if (names.count(item.key()) == 0) return "field '" + item.key() + "': the record has no such field";
    }
    if (!error.empty()) return error;
    // Encodes the record into memory only to learn its size; the bytes are then dropped. A record
    // too large for a save is thus refused before anything is written.
    std::vector<std::uint8_t> frame;
    tenfold::SaveFrame::Begin(frame);
    tenfold::SaveWriter writer(frame);
    record.Encode(writer);
    std::string tooLarge;
    if (!tenfold::SaveFrame::Fits(frame.size(), tooLarge)) return tooLarge;
    return {};
}

int RestoreSave(const std::string& jsonFile, const std::string& dataDir, std::ostream& out, std::ostream& err) {
    std::string text;
    if (auto read = engine::FileSystem::ReadRegularFile(jsonFile, MAX_JSON_BYTES, text); !read) {
        err << "tenfold: " << read.message << '\n';
        return 2;
    }
    // Conversion can stop with the record partly filled, so it is used only after an empty error.
    GameData record;
    if (std::string error = ParseRestoreRecord(text, record); !error.empty()) {
        err << "tenfold: " << jsonFile << ": " << error << '\n';
        return 2;
    }

    std::error_code ec;
    // The outcome in ec is not examined here, since the is_directory test below decides, whether
    // the folder is new or was already there.
    std::filesystem::create_directories(dataDir, ec);
    // Declared at function scope so that the lock object lives until return and covers the write
    // below.
    engine::DataFolderLock lock;
    std::string why;
    if (!std::filesystem::is_directory(dataDir, ec)) {
        err << "tenfold: cannot create the data folder " << dataDir << '\n';
        return 1;
    }
    if (!lock.Acquire(dataDir, why)) {
        err << "tenfold: " << why << '\n';
        return 1;
    }
    // Must come before Save and FilePath, which are given only a key and no folder.
    engine::Application::SetPersistentDataPath(dataDir);
    const std::string key = "puzzledat";
    if (tenfold::FileError error = tenfold::BinaryDataStream::Save(record, key)) {
        err << "tenfold: cannot write the save: " << error.message << '\n';
        return 1;
    }
    out << "Restored the save " << tenfold::BinaryDataStream::FilePath(key) << '\n';
    return 0;
}

}  // namespace app
