#pragma once
// Points the app's data folder at a new empty folder for the lifetime of a test, then removes it.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/Application.h"

namespace testing_support {

class TempDataFolder {
public:
    TempDataFolder() : _previous(engine::Application::persistentDataPath()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
        engine::Application::SetPersistentDataPath(_path);
    }
    ~TempDataFolder() {
        engine::Application::SetPersistentDataPath(_previous);
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& path() const { return _path; }
    std::string saves() const { return _path + "/saves"; }

private:
    std::string _previous;
    std::string _path;
};

}  // namespace testing_support
