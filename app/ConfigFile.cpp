#include "app/ConfigFile.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace app {
namespace {

using Json = nlohmann::json;

std::string Quoted(const std::string& text) { return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace); }

// Builds the flattened settings straight from the parser's events, with no document tree and no
// recursion: each open object or array costs one stack entry, and MAX_CONFIG_DEPTH bounds them.
// An array is kept whole as its JSON text under its key (as a document's dump would write it).
class FlatteningHandler final : public nlohmann::json_sax<Json> {
public:
    std::vector<std::pair<std::string, std::string>> values;  // in file order; a later key wins
    std::string error;                                        // why the parse stopped
    std::size_t errorByte = 0;                                // where, when hasPosition
    bool hasPosition = false;

    bool null() override { return Scalar("null", "null"); }
    bool boolean(bool value) override { return Scalar(value ? "true" : "false", value ? "true" : "false"); }
    bool number_integer(number_integer_t value) override { return Number(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Number(std::to_string(value)); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return Number(Json(value).dump()); }
    bool string(string_t& value) override { return Scalar(Quoted(value), value); }
    bool binary(binary_t& /*value*/) override { return Fail("binary values are not JSON"); }

    bool start_object(std::size_t /*size*/) override {
        if (!_started) {
            _started = true;
            _prefixes.emplace_back();
            return true;
        }
        if (!Deeper()) return false;
        if (Capturing()) {
            BeginElement();
            _text += '{';
            _capture.emplace_back();
        } else {
            _prefixes.push_back(KeyHere() + ".");
        }
        return true;
    }
    bool key(string_t& name) override {
        if (Capturing()) {
            BeginElement();
            _text += Quoted(name) + ':';
            _capture.back().afterKey = true;
        } else {
            _key = std::move(name);
        }
        return true;
    }
    bool end_object() override {
        if (Capturing()) {
            _text += '}';
            _capture.pop_back();
        } else {
            _prefixes.pop_back();
        }
        return true;
    }

    bool start_array(std::size_t /*size*/) override {
        if (!_started) return Fail("the top level must be an object");
        if (!Deeper()) return false;
        if (Capturing()) {
            BeginElement();
        } else {
            _arrayKey = KeyHere();
            _text.clear();
        }
        _text += '[';
        _capture.emplace_back();
        return true;
    }
    bool end_array() override {
        _text += ']';
        _capture.pop_back();
        if (!Capturing()) Emit(std::move(_arrayKey), std::move(_text));
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
        errorByte = position;
        hasPosition = true;
        constexpr int NUMBER_OVERFLOW = 406;
        if (e.id != NUMBER_OVERFLOW) {
            error = "not valid JSON";
        } else {
            // Name the setting too where one is being read, so the line says what to mend.
            const std::string where = !Capturing() && !_prefixes.empty() && !_key.empty() ? " (" + KeyHere() + ")" : "";
            error = "the number " + token + where + " is out of range";
        }
        return false;
    }

private:
    // One open array or object inside the array being kept as text.
    struct Level {
        bool hasElements = false;
        bool afterKey = false;  // a value follows its key with no comma
    };

    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }
    bool Capturing() const { return !_capture.empty(); }
    bool Deeper() {
        if (_prefixes.size() + _capture.size() < MAX_CONFIG_DEPTH) return true;
        return Fail("nested deeper than " + std::to_string(MAX_CONFIG_DEPTH) + " levels");
    }
    std::string KeyHere() const { return _prefixes.back() + _key; }

    // The comma before every element but the first of the text being captured.
    void BeginElement() {
        Level& level = _capture.back();
        if (level.afterKey) {
            level.afterKey = false;
            return;
        }
        if (level.hasElements) _text += ',';
        level.hasElements = true;
    }

    bool Number(std::string text) { return Scalar(text, text); }
    // json: the value's JSON text (inside arrays); plain: what the setting holds.
    bool Scalar(const std::string& json, std::string plain) {
        if (!_started) return Fail("the top level must be an object");
        if (Capturing()) {
            BeginElement();
            _text += json;
        } else {
            Emit(KeyHere(), std::move(plain));
        }
        return true;
    }
    void Emit(std::string key, std::string text) {
        if (!key.empty()) values.emplace_back(std::move(key), std::move(text));
    }

    bool _started = false;
    std::vector<std::string> _prefixes;  // per open object outside arrays: its dotted prefix ("a.b.")
    std::string _key;                    // the key just read in the innermost such object
    std::vector<Level> _capture;         // open levels of the array kept as text
    std::string _arrayKey;
    std::string _text;
};

// Line and column (1-based) of a byte offset.
std::string Position(const std::string& text, std::size_t byte) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

ConfigLoad LoadConfigText(const std::string& text, const std::string& name) {
    FlatteningHandler handler;
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text, &handler, Json::input_format_t::json, true);
    } catch (const std::exception& e) {
        // The handler never throws and reports every parse error itself; this is for what is left
        // (running out of memory on a huge but capped file).
        handler.error = e.what();
    }
    if (!parsed) {
        const std::size_t byte = handler.errorByte > 0 ? handler.errorByte - 1 : 0;
        // The parser knows where it stopped; a limit of ours (depth, top level) is about the file.
        const std::string where = handler.hasPosition ? ":" + Position(text, byte) : std::string();
        engine::Log::Error("Config " + name + where + ": " +
                           (handler.error.empty() ? std::string("not valid JSON") : handler.error) +
                           "; the file is ignored");
        return ConfigLoad::Malformed;
    }
    for (auto& [key, value] : handler.values) engine::Settings::Set(std::move(key), std::move(value));
    return ConfigLoad::Loaded;
}

ConfigLoad LoadConfigFile(const std::string& path, std::string* why) {
    std::string text;
    const engine::FileSystem::ReadResult read = engine::FileSystem::ReadRegularFile(path, MAX_CONFIG_BYTES, text);
    if (!read) {
        if (why != nullptr) *why = path + ": " + read.reason;
        return read.status == engine::FileSystem::Status::Missing ? ConfigLoad::Missing : ConfigLoad::Unreadable;
    }
    return LoadConfigText(text, path);
}

}  // namespace app
