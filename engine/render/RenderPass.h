#pragma once
// Draws the live trees of the engine in frame order into a render context.
namespace engine {

class Engine;
class RenderContext;

void RenderTree(Engine& engine, RenderContext& context);

}  // namespace engine
