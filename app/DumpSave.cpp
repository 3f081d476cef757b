/*
 * Turns a save file into readable JSON in three steps: read the raw bytes, decode them into a
 * record, then visit the record's fields and convert each one to a JSON value. The first step that
 * fails writes one line to err and returns 1, so out gets either the whole record or nothing.
 */
#include "app/DumpSave.h"

#include <ostream>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;
using tenfold::BinaryDataStream;
using tenfold::DateTime;
using tenfold::DecodeResult;
using tenfold::FileError;
using tenfold::GameData;
using tenfold::ShapeNameList;

// The branch is chosen at compile time by the field's exact type; a type not named here goes
// through the JSON library's own conversion.
template <typename T>
Json ToJson(const T& field) {
    if constexpr (std::is_same_v<T, DateTime>) {
        return field.ToString();
    } else if constexpr (std::is_same_v<T, std::shared_ptr<std::vector<bool>>>) {
        Json list = Json::array();
        // A null list pointer prints as [], just like an empty list.
        if (field) {
            for (bool entry : *field) list.push_back(entry);
        }
        return list;
    } else if constexpr (std::is_same_v<T, std::shared_ptr<ShapeNameList>>) {
        Json list = Json::array();
        if (field) {
            for (const auto& entry : *field) list.push_back(entry ? Json(*entry) : Json(nullptr));
        }
        return list;
    } else {
        return field;
    }
}

}  // namespace

int DumpSave(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string bytes;
    FileError error;
    switch (BinaryDataStream::ReadFileBytes(file, true, bytes, error)) {
        case tenfold::ReadStatus::Ok: break;
        case tenfold::ReadStatus::Damaged:
            err << "tenfold: " << file << " is not a readable save file: " << error.message << '\n';
            return 1;
        default: err << "tenfold: " << error.message << '\n'; return 1;
    }
    DecodeResult<GameData> decoded = BinaryDataStream::Decode<GameData>(bytes);
    if (!decoded.value) {
        err << "tenfold: " << file << " is not a readable save file: " << decoded.message << '\n';
        return 1;
    }
    Json record = Json::object();
    // The ordered JSON type keeps insertion order, so the visiting order is the printed order.
    GameData::VisitFields([&record](const char* name, const auto& field) { record[name] = ToJson(field); },
                          *decoded.value);
    // A name is stored as raw bytes; invalid UTF-8 is shown with replacement characters.
    out << record.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return 0;
}

}  // namespace app
