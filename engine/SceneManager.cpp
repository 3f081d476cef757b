/*
 * Keeps the registered scene builders and swaps the active scene, beside a persistent scene that
 * stays live throughout. LoadSceneAsync only records a request; BuildPending turns it into a scene
 * that is not yet live, and ActivatePending unloads the old scene and activates the new one. The
 * caller and the manager share one AsyncOperation to follow the progress.
 */
#include "engine/SceneManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

SceneManager::SceneManager() : _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    // Being live from the start, it activates nodes as soon as they are added.
    _persistent->Activate();
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(std::string name, SceneBuilder builder) {
    _registry.push_back({std::move(name), std::move(builder)});
}

// When a name was registered twice, the first position wins.
int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < _registry.size(); ++i) {
        if (_registry[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::string SceneManager::NameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
    return _registry[static_cast<std::size_t>(buildIndex)].name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("LoadSceneAsync: no scene named '" + std::string(name) + "'");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("LoadSceneAsync: no scene at position " + std::to_string(buildIndex));
        return nullptr;
    }
    // A later request replaces one that has not been swapped in yet.
    _building.reset();
    _requested = buildIndex;
    _operation = std::make_shared<AsyncOperation>();
    _operation->sceneName = _registry[static_cast<std::size_t>(buildIndex)].name;
    return _operation;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("LoadScene: no scene named '" + std::string(name) + "'");
        return false;
    }
    auto scene = std::make_unique<Scene>(_registry[static_cast<std::size_t>(index)].name, index);
    // Built while the old scene is still active, so the two exist side by side until the Unload
    // below.
    _registry[static_cast<std::size_t>(index)].builder(*scene);
    if (_active) _active->Unload();
    _active = std::move(scene);
    _active->Activate();
    return true;
}

std::string SceneManager::activeSceneName() const { return _active ? _active->name() : std::string(); }

int SceneManager::activeSceneBuildIndex() const { return _active ? _active->buildIndex() : -1; }

void SceneManager::DontDestroyOnLoad(Node* node) {
    if (node == nullptr || node->scene() == _persistent.get()) return;
    if (node->parent() != nullptr) {
        // ReleaseRoot finds only roots, so a nested node has to leave its parent first.
        node->SetParent(nullptr);
    }
    Scene* from = node->scene();
    if (from == nullptr) {
        Log::Error("DontDestroyOnLoad: '" + node->name() + "' is not in a scene");
        return;
    }
    std::unique_ptr<Node> owned = from->ReleaseRoot(node);
    if (owned) _persistent->AddRoot(std::move(owned));
}

void SceneManager::BuildPending() {
    if (_requested < 0 || _building) return;
    const Entry& entry = _registry[static_cast<std::size_t>(_requested)];
    _building = std::make_unique<Scene>(entry.name, _requested);
    entry.builder(*_building);
    // Without this the same scene would be built again after the swap.
    _requested = -1;
    if (_operation) _operation->progress = 0.9f;
}

void SceneManager::ActivatePending() {
    if (!_building) return;
    if (_active) _active->Unload();
    _active = std::move(_building);
    // The new scene is already in _active here, so its Awake code sees it as the active one.
    _active->Activate();
    if (_operation) {
        _operation->progress = 1;
        _operation->isDone = true;
        // The manager lets go of its share; a caller's copy keeps the final values.
        _operation.reset();
    }
}

void SceneManager::UnloadAll() {
    // The persistent scene goes last, so teardown callbacks of the active scene can still reach
    // its nodes.
    _building.reset();
    if (_active) _active->Unload();
    _active.reset();
    if (_persistent) _persistent->Unload();
}

}  // namespace engine
