/*
 * Looks up text values in the current context's map and parses them on each read, so a value that
 * does not fit the requested type yields the fallback and stays stored as it was.
 */
#include "engine/Settings.h"

#include <charconv>
#include <cstdlib>
#include <map>

#include "engine/Context.h"

namespace engine {
namespace {

// std::less<> allows lookups by string_view without building a std::string.
std::map<std::string, std::string, std::less<>>& Values() { return Context::Current().settings; }

const std::string* Find(std::string_view key) {
    auto it = Values().find(key);
    return it == Values().end() ? nullptr : &it->second;
}

}  // namespace

void Settings::Set(std::string key, std::string value) { Values()[std::move(key)] = std::move(value); }
void Settings::Clear() { Values().clear(); }
bool Settings::Has(std::string_view key) { return Find(key) != nullptr; }

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    const std::string* v = Find(key);
    return v != nullptr ? *v : std::string(fallback);
}

long long Settings::GetInt(std::string_view key, long long fallback) {
    const std::string* v = Find(key);
    if (v == nullptr) return fallback;
    long long out = 0;
    auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // The whole text must be a number in range: "42" gives 42, while "42px", " 42" and an
    // overflowing value give the fallback.
    return (ec == std::errc() && ptr == v->data() + v->size()) ? out : fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) {
    const std::string* v = Find(key);
    // strtod would consume nothing from an empty text, pass the end check and return 0.
    if (v == nullptr || v->empty()) return fallback;
    char* end = nullptr;
    double out = std::strtod(v->c_str(), &end);
    return (end == v->c_str() + v->size()) ? out : fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    const std::string* v = Find(key);
    if (v == nullptr) return fallback;
    // Only these exact spellings count; "True" or "yes" gives the fallback.
    if (*v == "true" || *v == "1") return true;
    if (*v == "false" || *v == "0") return false;
    return fallback;
}

}  // namespace engine
