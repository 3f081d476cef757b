/*
 * Copies the points template under a parent and writes the same text into its labels, so 30 points
 * read "+30".
 */
#include "game/scoring/PointsText.h"

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/ui/Text.h"

namespace tenfold {

engine::Node* SpawnPointsText(const engine::Prefab& prefab, engine::Node* parent, std::int32_t points) {
    if (!prefab) return nullptr;
    engine::Node* copy = engine::Instantiate(prefab, parent);
    // An empty template and a failed copy both give null, so callers need one check.
    if (copy == nullptr) return nullptr;
    std::vector<engine::Text*> labels;
    copy->GetComponentsInChildren(labels, true);
    for (engine::Text* label : labels) label->text = "+" + std::to_string(points);
    return copy;
}

}  // namespace tenfold
