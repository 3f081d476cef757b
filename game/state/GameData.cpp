/*
 * Builds, resets, compares and serializes the game's record. Comparison, Encode and Decode each
 * pass VisitFields a generic lambda that picks its branch at compile time: lists are handled
 * through their pointers, other fields directly. Encode and Decode take their length limits from
 * LengthOf, so both apply the same ones. After a failure they skip the remaining fields and attach
 * the name of the failed field to the error.
 */
#include "game/state/GameData.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "game/state/DateTimeExtension.h"
#include "game/state/SaveReader.h"
#include "game/state/SaveWriter.h"

namespace tenfold {
namespace {

DateTime Yesterday() { return DateTimeExtension::AbsoluteStart(DateTime::Now()).AddDays(-1); }

// Both bounds are inclusive.
struct ListLength {
    std::size_t min;
    std::size_t max;
};

// The saved lists must have the lengths their users index: a file that claims otherwise is not a
// record this game can use, and a record that has otherwise is not saved (it would not read back).
ListLength LengthOf(const char* list) {
    constexpr std::size_t ANY = std::numeric_limits<std::uint32_t>::max();
    if (std::strcmp(list, "gridStatus") == 0) return {GameData::GRID_ENTRIES, GameData::GRID_ENTRIES};
    if (std::strcmp(list, "shapeData") == 0) return {GameData::SHAPE_ENTRIES, GameData::SHAPE_ENTRIES};
    if (std::strcmp(list, "checkinHistory") == 0) return {GameData::CHECKIN_DAYS, ANY};
    return {0, ANY};
}

// Expects a decayed type: with const or a reference left on, a list field would not match.
template <typename T>
constexpr bool IS_LIST =
    std::is_same_v<T, std::shared_ptr<std::vector<bool>>> || std::is_same_v<T, std::shared_ptr<ShapeNameList>>;

}  // namespace

struct GameData::Nested {
    std::shared_ptr<GameData> instance = std::make_shared<GameData>();
};

GameData::GameData()
    : checkinHistory(std::make_shared<std::vector<bool>>()),
      lastCheckinDay(Yesterday()),
      lastCalculateCheckin(Yesterday()),
      canMissingDay(1) {
    // The plain values are the member initialisers in the header.
    GenerateCheckinHistory();
    lastCheckinDay = Yesterday();
    GenerateEmptyGrid();
    GenerateShapeData();
}

const std::shared_ptr<GameData>& GameData::Instance() {
    // A local static, so the record is built at the first call (after the app has installed its
    // clock), not at program start.
    static const Nested holder;
    return holder.instance;
}

void GameData::GenerateEmptyGrid() { gridStatus = std::make_shared<std::vector<bool>>(GRID_ENTRIES, false); }

void GameData::GenerateShapeData() { shapeData = std::make_shared<ShapeNameList>(SHAPE_ENTRIES); }

void GameData::GenerateCheckinHistory() {
    // The list can be null, for instance in a record that has been moved from.
    if (!checkinHistory) checkinHistory = std::make_shared<std::vector<bool>>();
    // A second call on the same record makes 14 entries, not 7.
    checkinHistory->insert(checkinHistory->end(), CHECKIN_DAYS, false);
}

void GameData::ResetGridStatus() {
    if (!gridStatus) return;
    // A shorter list is cleared to its own end; entries beyond GRID_ENTRIES keep their values.
    const std::size_t n = std::min(gridStatus->size(), GRID_ENTRIES);
    std::fill_n(gridStatus->begin(), n, false);
}

void GameData::RestShapeData() {
    if (!shapeData) return;
    const std::size_t n = std::min(shapeData->size(), SHAPE_ENTRIES);
    // Only the entries change, not the vector object, so other holders of the list see the empty
    // slots.
    std::fill_n(shapeData->begin(), n, std::nullopt);
}

bool operator==(const GameData& a, const GameData& b) {
    bool same = true;
    GameData::VisitFields(
        [&same](const char*, const auto& x, const auto& y) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (IS_LIST<T>) {
                // The pointers are compared first: the same list, or two nulls, are equal at once,
                // and a null against a list is unequal without being dereferenced.
                same = same && (x == y || (x && y && *x == *y));
            } else {
                same = same && x == y;
            }
        },
        a, b);
    return same;
}

void GameData::Encode(SaveWriter& writer) const {
    const char* failedField = nullptr;
    VisitFields(
        [&](const char* name, const auto& field) {
            // VisitFields cannot be stopped early, so later fields are skipped here. This also
            // keeps failedField at the first field that failed.
            if (writer.Failed()) return;
            using T = std::decay_t<decltype(field)>;
            if constexpr (IS_LIST<T>) {
                const ListLength length = LengthOf(name);
                if (!field) {
                    writer.Fail("the list is missing");
                } else if (field->size() < length.min || field->size() > length.max) {
                    // A gridStatus of 99 entries reports "expected 100"; a checkinHistory of 5
                    // reports "expected 7 or more".
                    writer.Fail("the list has " + std::to_string(field->size()) + " entries, expected " +
                                std::to_string(length.min) + (length.min == length.max ? "" : " or more"));
                } else {
                    writer.Write(*field);
                }
            } else {
                writer.Write(field);
            }
            if (writer.Failed()) failedField = name;
        },
        *this);
    if (failedField != nullptr) writer.Annotate(failedField);
}

std::optional<GameData> GameData::Decode(SaveReader& reader) {
    // Starts with the defaults and overwrites them field by field; a partly filled record is
    // dropped on failure, not returned.
    GameData record;
    const char* failedField = nullptr;
    VisitFields(
        [&](const char* name, auto& field) {
            if (reader.Failed()) return;
            using T = std::decay_t<decltype(field)>;
            if constexpr (IS_LIST<T>) {
                const ListLength length = LengthOf(name);
                // Read into a fresh list, so the entries the constructor put in the default one
                // play no part.
                auto list = std::make_shared<typename T::element_type>();
                reader.Read(*list, length.min, length.max);
                field = std::move(list);
            } else {
                reader.Read(field);
            }
            if (reader.Failed()) failedField = name;
        },
        record);
    if (failedField != nullptr) {
        reader.Annotate(failedField);
        return std::nullopt;
    }
    // Leftover bytes mean the payload does not match the field list, so the record is refused
    // although each field could be read.
    if (reader.Remaining() != 0) {
        reader.Fail(std::to_string(reader.Remaining()) + " bytes follow the last field");
        return std::nullopt;
    }
    // Moved into the optional, as a record cannot be copied.
    return record;
}

}  // namespace tenfold
