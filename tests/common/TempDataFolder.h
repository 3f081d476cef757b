#pragma once
// A new empty data folder for the lifetime of a test, removed afterwards. By default it also
// brings a fresh engine context (ScopedEngineContext) whose data folder it is, so the test's
// other changes to engine state end with it too. A folder made inside a fixture that already has
// its engine, clock and log capture in place uses that context instead (InCurrentContext); the
// data path then stays set until that context ends.
#include <filesystem>
#include <optional>
#include <string>

#include <stdlib.h>

#include "common/ScopedEngineContext.h"
#include "engine/Application.h"

namespace testing_support {

class TempDataFolder {
public:
    struct InCurrentContext {};

    explicit TempDataFolder(ScopedEngineContext::Stderr stderrOutput = ScopedEngineContext::Stderr::Shown) {
        _context.emplace(stderrOutput);
        Create();
    }
    explicit TempDataFolder(InCurrentContext) { Create(); }
    ~TempDataFolder() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& path() const { return _path; }
    std::string saves() const { return _path + "/saves"; }

private:
    void Create() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
        engine::Application::SetPersistentDataPath(_path);
    }

    std::optional<ScopedEngineContext> _context;  // destroyed after the folder is removed
    std::string _path;
};

}  // namespace testing_support
